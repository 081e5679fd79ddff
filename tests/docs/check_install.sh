#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a temporary prefix and checks that every file a
# desktop needs is there, and that the launcher starts the program in a folder
# of the user's own holding the manual and the examples.
#   check_install.sh BUILD_DIR EXAMPLE.pop...
set -euo pipefail
build="$1"; shift
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -gt 0 ] || fail "no example populations to install"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

expect_file() { [ -f "$prefix/$1" ] || fail "missing $1"; }
for program in bin/kavrund bin/kavrund-start; do
  expect_file "$program"
  [ -x "$prefix/$program" ] || fail "$program is not executable"
done
expect_file share/kavrund/Kavrund-Manual.pdf
cmp -s "$build/docs/Kavrund-Manual.pdf" "$prefix/share/kavrund/Kavrund-Manual.pdf" || fail "installed manual differs from the built one"
expect_file share/kavrund/Kavrund-Manual-en.pdf
cmp -s "$build/docs/Kavrund-Manual-en.pdf" "$prefix/share/kavrund/Kavrund-Manual-en.pdf" ||
  fail "installed English manual differs from the built one"
for population in "$@"; do
  expect_file "share/kavrund/$(basename "$population")"
done
expect_file share/applications/kavrund.desktop
expect_file share/metainfo/org.example.kavrund.metainfo.xml
expect_file share/man/man1/kavrund.1.gz
expect_file share/man/man1/kavrund-start.1.gz
expect_file share/doc/kavrund/copyright
expect_file share/doc/kavrund/changelog.gz
for size in 16 32 48 64 128; do
  icon="share/icons/hicolor/${size}x${size}/apps/kavrund.png"
  expect_file "$icon"
  # PNG: width and height are big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$prefix/$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$icon is ${w}x${h}"
done

desktop="$prefix/share/applications/kavrund.desktop"
grep -qx "Exec=kavrund-start" "$desktop" || fail "the desktop entry does not start kavrund-start"
grep -qx "Icon=kavrund" "$desktop" || fail "the desktop entry does not name the icon"
grep -qx "Type=Application" "$desktop" || fail "the desktop entry is not an application"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
# The software centre's description, and the desktop entry it names, as installed.
out=$(appstreamcli validate-tree --no-net --strict "$prefix" 2>&1) || fail "appstreamcli validate-tree: $out"

# The launcher, with the program replaced by a stand-in that reports where it
# was started and what it found there.
cp -a "$prefix" "$work/launch"
cat >"$work/launch/bin/kavrund" <<'STANDIN'
#!/bin/sh
pwd > "$KAVRUND_TEST_REPORT"
ls >> "$KAVRUND_TEST_REPORT"
STANDIN
chmod +x "$work/launch/bin/kavrund"
home="$work/home"
config="$work/config"
data="$work/data"
report="$work/report"
mkdir -p "$home" "$config"
# The desktop's own list of user folders, as xdg-user-dirs-update writes it.
echo 'XDG_DOCUMENTS_DIR="$HOME/Documenten"' > "$config/user-dirs.dirs"
start() {
  KAVRUND_TEST_REPORT="$report" HOME="$home" XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$data" \
    "$work/launch/bin/kavrund-start"
}
started_in() { [ "$(cd "$(head -1 "$report")" && pwd -P)" = "$(cd "$1" && pwd -P)" ] || fail "$2: launcher started in $(head -1 "$report")"; }
holds_everything() {
  grep -qx "Kavrund-Manual.pdf" "$report" || fail "$1: no manual in the working folder"
  grep -qx "Kavrund-Manual-en.pdf" "$report" || fail "$1: no English manual in the working folder"
  for population in "${populations[@]}"; do
    grep -qx "$(basename "$population")" "$report" || fail "$1: $(basename "$population") not in the working folder"
  done
}
populations=("$@")

# First start: Kavrund in the documents folder is made and filled.
start
started_in "$home/Documenten/Kavrund" "first start"
holds_everything "first start"

# Later start: an example the user changed stays, the manual is renewed.
first=$(basename "$1")
echo "changed by the user" > "$home/Documenten/Kavrund/$first"
echo "old manual" > "$home/Documenten/Kavrund/Kavrund-Manual.pdf"
start
[ "$(cat "$home/Documenten/Kavrund/$first")" = "changed by the user" ] || fail "the launcher overwrote the user's $first"
cmp -s "$home/Documenten/Kavrund/Kavrund-Manual.pdf" "$prefix/share/kavrund/Kavrund-Manual.pdf" || fail "the manual was not renewed"

# No documents folder named by the desktop: xdg-user-dir names the home folder.
rm "$config/user-dirs.dirs"
start
started_in "$home/Kavrund" "no documents folder"
holds_everything "no documents folder"

# The documents folder cannot hold a folder (it is a file): the data folder
# of old serves.
echo 'XDG_DOCUMENTS_DIR="$HOME/niet-een-map"' > "$config/user-dirs.dirs"
touch "$home/niet-een-map"
start
started_in "$data/kavrund" "documents folder unusable"
holds_everything "documents folder unusable"

# Without any folder of its own (the data folder's parent is a file too) the
# program starts beside the installed manual.
touch "$work/not-a-folder"
data="$work/not-a-folder"
start
started_in "$work/launch/share/kavrund" "no folder of its own"
echo "install: every file in place; launcher works"
