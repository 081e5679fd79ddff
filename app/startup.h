// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: every window of the program, created once in a fixed order.
#pragma once

class QString;
class QTranslator;

// Sets the program icon, creates MainForm (its creation sets the start values), then, hidden,
// VariableForm, DistributionForm, StatisticsForm, AboutForm, IntervalsForm and
// SimulationForm. The windows live until DestroyForms.
void CreateForms();
void DestroyForms();

// Whether a screen can be reached; when not, `why` holds a Dutch explanation.
bool DisplayAvailable(const char** why);

// Installs Qt's own Dutch texts (qtbase_nl) from `folder`, so that the file
// dialogs and the standard buttons speak Dutch. Returns the translator (owned
// by the application), or nullptr when the texts are not there: the program
// then carries on with Qt's built-in English.
QTranslator* LoadQtTranslation(const QString& folder);
