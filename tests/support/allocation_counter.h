// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Counts every operator new of the program, to show that a run allocates
// nothing per sample. allocation_counter.cpp replaces the global operator new
// and delete, so a program that links it counts all its allocations: the
// allocation test program and the benchmarks, nothing else.
#pragma once

// The operator new calls of the program so far; the difference across a
// piece of work is what it allocated.
long long AllocationCount();
