#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser edition's speed on this machine: builds the page
# (scripts/web.sh) and the native probe of the desktop's core and charts,
# then times the same "Snel" run of 1000 samples of 1000 on groot.pop (30000
# x 10, non-response and weighting on) in both, each try from the generator
# as at the program's start, page and native tries alternated, and prints
# each pair's ratio and their median. The first WARMUP pairs (5 unless told)
# warm up the browser's compilers and the disk cache: they are shown but
# left out of the median. Exits non-zero when the median is above the goal
# (1.3). Not part of the tests: times depend on the machine.
# Usage: scripts/bench-web.sh [TRIES [WARMUP]]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --no-test
bash scripts/setup.sh >/dev/null
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build --target kavrund_core_probe >/dev/null
node bench/web_page_bench.mjs build-web/kavrund.html build/tests/web/kavrund_core_probe examples "${1:-9}" "${2:-5}"
