#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The source of C libraries for the WebAssembly build (libcsv for text
# tables; zlib, libzip and expat for spreadsheets), from Debian's source packages of the
# archive this machine already uses: fetched through a private source list
# (the machine's own apt lists stay as they are), each unpacked with Debian's
# patches applied into DIR/PACKAGE, the version used written to
# DIR/PACKAGE/VERSION-USED. A package already unpacked is not fetched again.
# The web build's configure runs it.
# Usage: scripts/debian-source.sh DIR PACKAGE...
set -euo pipefail
dir=$(realpath -m "${1:?usage: debian-source.sh DIR PACKAGE...}")
shift
wanted=()
for package in "$@"; do
  [ -f "$dir/$package/VERSION-USED" ] || wanted+=("$package")
done
[ ${#wanted[@]} -eq 0 ] && exit 0
apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial"
sources=/etc/apt/sources.list.d/debian.sources
uri=$(sed -n 's/^URIs: *//p' "$sources" 2>/dev/null | head -1)
suite=$(sed -n 's/^Suites: *//p' "$sources" 2>/dev/null | head -1 | cut -d' ' -f1)
printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
  "${uri:-http://deb.debian.org/debian}" "${suite:-bookworm}" > "$apt_dir/debian-src.sources"
options=(-o "Dir::Etc::SourceList=$apt_dir/debian-src.sources" -o Dir::Etc::SourceParts=- -o "Dir::State::Lists=$apt_dir/lists")
apt-get "${options[@]}" update -qq >/dev/null
for package in "${wanted[@]}"; do
  download=$dir/download-$package
  rm -rf "$download" && mkdir -p "$download"
  if ! (cd "$download" && apt-get "${options[@]}" source --download-only "$package" > log 2>&1); then
    cat "$download/log" >&2
    exit 1
  fi
  rm -rf "${dir:?}/$package" && mkdir -p "$dir/$package"
  tar xf "$download"/*.orig.tar.* -C "$dir/$package" --strip-components=1
  tar xf "$download"/*.debian.tar.* -C "$dir/$package"
  if [ -f "$dir/$package/debian/patches/series" ]; then
    while read -r patch _; do
      case "$patch" in ''|'#'*) continue ;; esac
      patch -s -d "$dir/$package" -p1 < "$dir/$package/debian/patches/$patch"
    done < "$dir/$package/debian/patches/series"
  fi
  basename "$download"/*.dsc .dsc > "$dir/$package/VERSION-USED"
done
