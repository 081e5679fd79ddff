// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/allocation_counter.h"

#include <cstdlib>
#include <new>

// GCC cannot see that the replaced new and delete match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
long long NewCalls = 0;
}  // namespace

long long AllocationCount() { return NewCalls; }

void* operator new(std::size_t size) {
  ++NewCalls;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
