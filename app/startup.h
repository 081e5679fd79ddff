// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: every window of the program, created once in a fixed order.
#pragma once

// Sets the program icon, creates MainForm (its creation sets the start values), then, hidden,
// VariableForm, DistributionForm, StatisticsForm, AboutForm, IntervalsForm and
// SimulationForm. The windows live until DestroyForms.
void CreateForms();
void DestroyForms();

// Whether a screen can be reached; when not, `why` holds a Dutch explanation.
bool DisplayAvailable(const char** why);
