#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack and has Debian's package checker look
# at it: no error and no warning at its default level, and no override
# hiding one.
#   check_lintian.sh BUILD_DIR
set -euo pipefail
build="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed (scripts/setup.sh installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/kavrund_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no kavrund_*.deb written"
! dpkg-deb -c "$deb" | grep -q 'usr/share/lintian/overrides' || fail "the package hides tags with an override"

status=0
report=$(lintian --fail-on error,warning --no-cfg "$deb" 2>&1) || status=$?
echo "$report"
[ "$status" = 0 ] || fail "lintian reports errors or warnings (status $status)"
if grep -E '^[EW]: ' <<<"$report"; then fail "lintian reports errors or warnings"; fi
echo "lintian: $(basename "$deb") has no error and no warning"
