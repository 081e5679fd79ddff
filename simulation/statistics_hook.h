// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a simulation window opens the statistics window without depending on it.
#pragma once

class QWidget;

// Shows the statistics window modally over `opener` for the run of that window,
// of which `samplesDrawn` samples have been drawn so far. Installed by the
// statistics window when it is created; nullptr until then.
extern void (*ShowStatisticsWindow)(QWidget* opener, int samplesDrawn);
