// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears for a value that a window shows beside its
// caption ("Aantal personen: 40", "Minimum: 18.000", "Melding: Gestopt: ..."),
// in the language chosen. Both front ends name their value labels with it.
#pragma once

#include <string>
#include <string_view>

// `caption` is the caption's Dutch source as the window's description or
// code writes it ("Variabele: ", "Aantal personen"), `shown` the value as the
// window shows it. The caption is read without its colon, then ": " and the
// value. A figure of the distribution window is read without the spaces that
// align it; its standard deviation shown as "-" reads "niet te berekenen".
// Nothing shown: the caption alone.
std::string SpokenValue(std::string_view caption, std::string_view shown);

// A value of the statistics window beside its row's caption (the Dutch source
// of the row, "Gemiddelde (gesimuleerd):"): the same, and "-" reads
// "nog niet bekend" (the run has not drawn enough samples for it yet).
std::string SpokenStatistic(std::string_view caption, std::string_view shown);
