# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shared by scripts/test.sh and scripts/reliability.sh (sourced, not run).
#
# A check that cannot run here (a tool missing, a build not there) is skipped
# with its reason when run by hand. Under CI (CI=true) or with
# KAVRUND_NO_SKIPS=1 it fails instead, naming what was missing: a green run
# there proves that everything ran. The test programs and the Python checks
# read the same two variables.

no_skips() {
  case "${CI:-}" in
    true | TRUE | True | 1 | yes) return 0 ;;
  esac
  [ "${KAVRUND_NO_SKIPS:-}" = 1 ]
}

# Set once here, so that every program started below sees one variable.
if no_skips; then export KAVRUND_NO_SKIPS=1; fi

have() { command -v "$1" >/dev/null 2>&1; }

# missing "what": says that a check cannot run and why. Returns 77 (the
# skip code): the caller passes that on; the stage runner or the script turns
# it into a failure under CI.
missing() {
  if no_skips; then
    echo "FAILED (missing under CI): $*"
  else
    echo "SKIP: $*"
  fi
  return 77
}

# run_ctest DIR SECONDS [ctest arguments]: the CTest suite of a build folder
# with the whole run bounded. Tests that did not run (skipped, or not built)
# fail the run under CI, by name; by hand they are listed and pass.
run_ctest() {
  local dir="$1" limit="$2"
  shift 2
  local log
  log="$(mktemp)"
  local rc=0
  # (Written so that a caller under "set -e", with or without pipefail, still
  # gets ctest's own status and the checks below.)
  {
    (cd "$dir" && timeout -k 30 "$limit" ctest --output-on-failure --no-tests=error "$@") 2>&1 | tee "$log"
    rc=${PIPESTATUS[0]}
  } || true
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    echo "FAILED: the tests in $dir did not finish within ${limit}s"
  fi
  # A test disabled on purpose (a helper another test starts) is not a skip.
  local not_run
  not_run="$(sed -n '/^The following tests did not run:/,/^$/p' "$log" | tail -n +2 | grep -v '(Disabled)$' | grep .)" || true
  if [ -n "$not_run" ]; then
    if no_skips; then
      echo "FAILED: under CI every test must run; these did not (ctest -R NAME -V shows why):"
      echo "$not_run"
      [ "$rc" -eq 0 ] && rc=1
    else
      echo "NOTE: some tests did not run here (listed above); under CI that fails."
    fi
  fi
  rm -f "$log"
  return "$rc"
}
