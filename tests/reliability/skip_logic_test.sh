#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the test command does when a tool it needs is missing: xdotool is
# hidden from PATH (every other command stays). By hand the end-to-end stage
# is skipped with a message naming xdotool and the run goes on; under CI
# (CI=true) the stage, the tool check and the test command itself fail,
# naming it. Nothing is built or run beyond those checks.
# Usage: skip_logic_test.sh SOURCE_DIR
set -uo pipefail
root="$1"
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
IFS=: read -r -a folders <<<"$PATH"
for folder in "${folders[@]}"; do
  [ -d "$folder" ] || continue
  commands=()
  for path in "$folder"/*; do
    [ "${path##*/}" = xdotool ] || commands+=("$path")
  done
  # One ln a folder; names an earlier folder gave are kept, as PATH does.
  [ ${#commands[@]} -gt 0 ] && ln -s "${commands[@]}" "$bin/" 2>/dev/null
done
[ -e "$bin/xdotool" ] && { echo "FAILED: xdotool could not be hidden"; exit 1; }

failures=0
# expect WHAT STATUS(zero|nonzero) PATTERN -- command...
expect() {
  local what="$1" want="$2" pattern="$3"
  shift 4
  local out rc
  out="$(env -u CI -u KAVRUND_NO_SKIPS PATH="$bin" "$@" 2>&1)"
  rc=$?
  local ok=yes
  if [ "$want" = zero ] && [ $rc -ne 0 ]; then ok=no; fi
  if [ "$want" = nonzero ] && [ $rc -eq 0 ]; then ok=no; fi
  grep -qE "$pattern" <<<"$out" || ok=no
  if [ $ok = yes ]; then
    echo "ok: $what (exit $rc)"
  else
    echo "FAILED: $what: exit $rc, wanted $want and output matching /$pattern/; output:"
    sed 's/^/    /' <<<"$out"
    failures=$((failures + 1))
  fi
}

expect "by hand the tool check reports xdotool and passes" zero "SKIP: .*xdotool" -- \
  bash "$root/scripts/reliability.sh" --check e2e
expect "under CI the tool check fails naming xdotool" nonzero "FAILED \(missing under CI\): .*xdotool" -- \
  CI=true bash "$root/scripts/reliability.sh" --check e2e
expect "by hand the e2e stage is skipped, naming xdotool" zero "e2e: skipped" -- \
  bash "$root/scripts/reliability.sh" e2e
expect "under CI the e2e stage fails, naming xdotool" nonzero "missing under CI.*xdotool" -- \
  CI=true bash "$root/scripts/reliability.sh" e2e
expect "KAVRUND_NO_SKIPS=1 counts as CI" nonzero "xdotool" -- \
  KAVRUND_NO_SKIPS=1 bash "$root/scripts/reliability.sh" e2e
# The test command stops before building: under CI a missing tool ends it.
expect "under CI the test command fails naming xdotool" nonzero "missing under CI.*xdotool" -- \
  CI=true bash "$root/scripts/test.sh"

[ $failures -eq 0 ]
