// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run on the class example as a student sets it up in the main window: the
// mathematics mark in samples of 10, non-response by travel time (95 and 5
// per cent response, which the main window turns into these non-response
// probabilities in single precision), weighting by sex.
export const pageRun = { trgvar: 4, mm: 10, sim: 1000, nonresp: 1, nrpvar: 3, nr1: 0.050000011920928955,
                         nr2: 0.949999988079071, weighting: 1, auxvar: 5, interval: 0, seed: 0 };
