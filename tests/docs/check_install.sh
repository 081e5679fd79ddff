#!/usr/bin/env bash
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
for population in "$@"; do
  expect_file "share/kavrund/$(basename "$population")"
done
expect_file share/applications/kavrund.desktop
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

# The launcher, with the program replaced by a stand-in that reports where it
# was started and what it found there.
cp -a "$prefix" "$work/launch"
cat >"$work/launch/bin/kavrund" <<'STANDIN'
#!/bin/sh
pwd > "$KAVRUND_TEST_REPORT"
ls >> "$KAVRUND_TEST_REPORT"
STANDIN
chmod +x "$work/launch/bin/kavrund"
data="$work/data"
report="$work/report"

# First start: the folder is made and filled.
KAVRUND_TEST_REPORT="$report" XDG_DATA_HOME="$data" "$work/launch/bin/kavrund-start"
[ "$(head -1 "$report")" = "$data/kavrund" ] || fail "launcher started in $(head -1 "$report")"
grep -qx "Kavrund-Manual.pdf" "$report" || fail "no manual in the working folder"
for population in "$@"; do
  grep -qx "$(basename "$population")" "$report" || fail "$(basename "$population") not in the working folder"
done

# Later start: an example the user changed stays, the manual is renewed.
first=$(basename "$1")
echo "changed by the user" > "$data/kavrund/$first"
echo "old manual" > "$data/kavrund/Kavrund-Manual.pdf"
KAVRUND_TEST_REPORT="$report" XDG_DATA_HOME="$data" "$work/launch/bin/kavrund-start"
[ "$(cat "$data/kavrund/$first")" = "changed by the user" ] || fail "the launcher overwrote the user's $first"
cmp -s "$data/kavrund/Kavrund-Manual.pdf" "$prefix/share/kavrund/Kavrund-Manual.pdf" || fail "the manual was not renewed"

# Without a folder of its own (its parent is a file) the program starts
# beside the installed manual.
touch "$work/not-a-folder"
KAVRUND_TEST_REPORT="$report" XDG_DATA_HOME="$work/not-a-folder" "$work/launch/bin/kavrund-start"
[ "$(cd "$(head -1 "$report")" && pwd -P)" = "$(cd "$work/launch/share/kavrund" && pwd -P)" ] ||
  fail "fallback started in $(head -1 "$report")"
echo "install: every file in place; launcher works"
