#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and runs the whole test suite, then the
# reliability stages. Under CI (CI=true, or KAVRUND_NO_SKIPS=1) nothing may be
# skipped: a missing tool or a test that cannot run fails the run by name.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/check_common.sh
timeout -k 30 1800 bash scripts/setup.sh
# What the browser page's test needs besides: Chromium and the Node packages
# (from the npm registry). Without them that test reports what is missing: a
# skip by hand, a failure under CI.
if ! timeout -k 30 900 bash scripts/web.sh --setup; then
  echo "NOTE: Chromium or the Node packages could not be installed; ctest -R WebPage says which."
fi
# Before the long build: every tool the stages need (under CI a missing one
# fails here, named; by hand it is reported and its stage skipped later).
bash scripts/reliability.sh --check
timeout -k 30 2400 bash scripts/build.sh
run_ctest build 1200 --parallel "$(nproc)" --timeout 600
echo "normal build and tests: ${SECONDS}s"
bash scripts/reliability.sh
