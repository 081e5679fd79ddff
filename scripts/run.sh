#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kavrund in a folder that holds
# the manual and the example populations.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
stage="build/stage"
mkdir -p "$stage"
cp examples/*.pop "$stage"/ 2>/dev/null || true
[ -f build/docs/Kavrund-Manual.pdf ] && cp build/docs/Kavrund-Manual.pdf "$stage"/
cd "$stage"
exec ../app/kavrund
