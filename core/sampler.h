// The program's one random generator and the drawing of samples.
#pragma once

#include <cstdint>

// Next 32-bit output of the generator (MT19937, seeded with 0 at first use).
uint32_t NextRandomOutput();

// 1..n with equal probability: the high 32 bits of n x u, plus 1.
// 0 without consuming an output when n <= 0.
int32_t DrawInt(int32_t n);

// u / 2^32: a real in [0, 1), exact.
double DrawReal();

// Draws MM of N records into SAM[1..MM] (Fisher-Yates), then, with NONRESP,
// decides each record's response from NRA + NRB x its NRPVAR value; sets M.
void DrawRandomSample();

// Tests only: the generator as in a fresh process.
void RestartGeneratorForTesting();
