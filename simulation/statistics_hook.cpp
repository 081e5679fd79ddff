// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/statistics_hook.h"

void (*ShowStatisticsWindow)(QWidget* opener, int samplesDrawn) = nullptr;
