// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run the page makes on the class example: the mathematics mark in
// samples of 10, non-response by travel time, weighting by sex.
export const pageRun = { trgvar: 4, mm: 10, sim: 1000, nonresp: 1, nrpvar: 3, nr1: 0.05, nr2: 0.95,
                         weighting: 1, auxvar: 5, interval: 0, seed: 0 };
