#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser edition's speed on this machine: builds the page
# (scripts/web.sh) and the native probe of the desktop's core, then times a
# "Snel" run of 1000 samples on 30000 x 10 in both and prints the ratio.
# Not part of the tests: times depend on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --no-test
bash scripts/setup.sh >/dev/null
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build --target kavrund_core_probe >/dev/null
node bench/web_page_bench.mjs build-web/kavrund.html build/tests/web/kavrund_core_probe examples
