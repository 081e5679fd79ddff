#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and starts Kavrund in build/stage, the
# folder the build fills with the manual and the example populations, so that
# "Handleiding" finds Kavrund-Manual.pdf and the open dialog shows the examples.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build/stage
exec ../app/kavrund
