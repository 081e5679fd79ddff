#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# libcsv's source for the WebAssembly build (the reader of text tables), from
# Debian's source package of the archive this machine already uses: fetched
# through a private source list (the machine's own apt lists stay as they
# are), unpacked with Debian's patches applied into DIR/libcsv, the version
# used written to DIR/libcsv/VERSION-USED. The web build's configure runs it.
# Usage: scripts/libcsv-source.sh DIR
set -euo pipefail
dir=$(realpath -m "${1:?usage: libcsv-source.sh DIR}")
[ -f "$dir/libcsv/libcsv.c" ] && exit 0
apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial"
sources=/etc/apt/sources.list.d/debian.sources
uri=$(sed -n 's/^URIs: *//p' "$sources" 2>/dev/null | head -1)
suite=$(sed -n 's/^Suites: *//p' "$sources" 2>/dev/null | head -1 | cut -d' ' -f1)
printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
  "${uri:-http://deb.debian.org/debian}" "${suite:-bookworm}" > "$apt_dir/debian-src.sources"
options=(-o "Dir::Etc::SourceList=$apt_dir/debian-src.sources" -o Dir::Etc::SourceParts=- -o "Dir::State::Lists=$apt_dir/lists")
apt-get "${options[@]}" update -qq
(cd "$dir" && apt-get "${options[@]}" source --download-only libcsv 2>/dev/null)
rm -rf "$dir/libcsv" && mkdir -p "$dir/libcsv"
tar xzf "$dir"/libcsv_*.orig.tar.gz -C "$dir/libcsv" --strip-components=1
tar xJf "$dir"/libcsv_*.debian.tar.xz -C "$dir/libcsv"
while read -r patch; do
  case "$patch" in ''|'#'*) continue ;; esac
  patch -s -d "$dir/libcsv" -p1 < "$dir/libcsv/debian/patches/$patch"
done < "$dir/libcsv/debian/patches/series"
basename "$dir"/libcsv_*.dsc .dsc > "$dir/libcsv/VERSION-USED"
