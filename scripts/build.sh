#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds into build/ (or $KAVRUND_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KAVRUND_BUILD_DIR:-build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
