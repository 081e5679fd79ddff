// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's one random generator and the drawing of samples.
#pragma once

#include <cstdint>
#include <vector>

// Next 32-bit output of the generator (MT19937, seeded with 0 at first use).
uint32_t NextRandomOutput();

// 1..n with equal probability: the high 32 bits of n x u, plus 1.
// 0 without consuming an output when n <= 0.
int32_t DrawInt(int32_t n);

// u / 2^32: a real in [0, 1), exact.
double DrawReal();

// Draws MM of N records into SAM[1..MM] (Fisher-Yates), then, with NONRESP,
// decides each record's response from NRA + NRB x its NRPVAR value; sets M.
// SAM[1..N] ends exactly as if it had been refilled with 1..N first, but only
// the slots the previous call moved are put back, so a call costs O(MM). The
// sampler keeps a mark in SAM[0] (a slot no one else uses) and falls back to a
// full refill when the mark is gone (ResetCoreState), N changed, or slots
// 1..MM no longer hold what it left there.
void DrawRandomSample();

// Makes the next DrawRandomSample refill all N slots. For code that writes SAM
// itself beyond the slots of the last sample.
void InvalidateSampleSlots();

// Tests only: the generator as in a fresh process (also invalidates the slots).
void RestartGeneratorForTesting();

// "Opnieuw beginnen": the generator seeded with `seed` as if the program had
// just started with it (0 is the program's own start), the sample slots
// refilled at the next draw. Changes nothing else.
void RestartGenerator(uint32_t seed);

// The seed the generator last started from (0 at the program's start), and
// how many outputs it has given since: together they name the point of the
// stream a run starts at, so that the run can be repeated.
uint32_t GeneratorSeed();
uint64_t GeneratorOutputs();

// The records of the last DrawRandomSample in draw order, non-respondents
// included (SAM holds 0 for them): replays the exchanges it made on 1..N.
// Empty when no sample has been drawn since the last restart.
std::vector<int32_t> LastSampleRecords();
