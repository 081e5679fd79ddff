#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package with CPack and checks what it holds and needs.
#   check_package.sh BUILD_DIR EXAMPLE.pop...
set -euo pipefail
build="$1"; shift
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/kavrund_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no kavrund_*.deb written"

contents=$(dpkg-deb -c "$deb")
listing=$(awk '{print $NF}' <<<"$contents" | sed 's|^\./|/|')
expect() { grep -qx "$1" <<<"$listing" || fail "the package lacks $1"; }
expect /usr/bin/kavrund
expect /usr/bin/kavrund-start
expect /usr/share/kavrund/Kavrund-Manual.pdf
expect /usr/share/kavrund/Kavrund-Manual-en.pdf
expect /usr/share/man/nl/man1/kavrund.1.gz
expect /usr/share/man/nl/man1/kavrund-start.1.gz
for population in "$@"; do expect "/usr/share/kavrund/$(basename "$population")"; done
expect /usr/share/applications/kavrund.desktop
expect /usr/share/metainfo/org.example.kavrund.metainfo.xml
expect /usr/share/man/man1/kavrund.1.gz
expect /usr/share/man/man1/kavrund-start.1.gz
expect /usr/share/doc/kavrund/copyright
expect /usr/share/doc/kavrund/changelog.gz
for size in 16 32 48 64 128; do expect "/usr/share/icons/hicolor/${size}x${size}/apps/kavrund.png"; done
grep -q '^-rwxr-xr-x.* \./usr/bin/kavrund-start$' <<<"$contents" || fail "kavrund-start is not executable in the package"

[ "$(dpkg-deb -f "$deb" Package)" = kavrund ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.01 ] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2 xdg-utils xdg-user-dirs; do
  grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The packaged (stripped) program starts and keeps running until stopped.
dpkg-deb -x "$deb" "$work/root"
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$work/root/usr/bin/kavrund" >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] || fail "the packaged program ended by itself with status $status"
# The changelog's newest entry is this version.
newest=$(gzip -dc "$work/root/usr/share/doc/kavrund/changelog.gz" | head -1)
[[ "$newest" == "kavrund ($(dpkg-deb -f "$deb" Version)) "* ]] || fail "the changelog starts with another version: $newest"
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q '\bat-spi2-core\b' <<<"$recommends" || fail "Recommends lacks the accessibility bus at-spi2-core: $recommends"
echo "package: $(basename "$deb") holds every file; Depends: $depends"
