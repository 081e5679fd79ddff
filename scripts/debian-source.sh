#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The source of C libraries for the WebAssembly build (libcsv for text
# tables; zlib, libzip and expat for spreadsheets; ReadStat for the files of
# SPSS, Stata and SAS), from Debian's source packages of the
# archive this machine already uses: fetched through a private source list
# (the machine's own apt lists stay as they are), each unpacked with Debian's
# patches applied into DIR/PACKAGE, the version used written to
# DIR/PACKAGE/VERSION-USED. A package already unpacked is not fetched again.
# Where the machine's suite cannot give a package's whole source (a mirror
# that lost an old release's tarballs), a package named in `newer_suites`
# is taken from the newer suite's source index instead, verified the same
# way (the index signed with Debian's archive keys, every file checked
# against the SHA256 the index gives); when only the upstream tarball of
# that suite can be had, it is used without Debian's patches and
# VERSION-USED says so.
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
# Packages that may come from a newer suite, and which suite that is.
declare -A newer_suites=([readstat]=trixie)
apt_dir=$dir/apt
sources=/etc/apt/sources.list.d/debian.sources
uri=$(sed -n 's/^URIs: *//p' "$sources" 2>/dev/null | head -1)
uri=${uri:-http://deb.debian.org/debian}
suite=$(sed -n 's/^Suites: *//p' "$sources" 2>/dev/null | head -1 | cut -d' ' -f1)
suite=${suite:-bookworm}

# apt's options for a private source list of SUITE (its lists kept apart
# per suite), set in `options` once the index is fetched (once a run).
declare -A updated=()
use_suite() {
  local lists=$apt_dir/lists-$1
  mkdir -p "$lists/partial"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$1" > "$apt_dir/debian-src-$1.sources"
  options=(-o "Dir::Etc::SourceList=$apt_dir/debian-src-$1.sources" -o Dir::Etc::SourceParts=-
           -o "Dir::State::Lists=$lists")
  if [ -z "${updated[$1]:-}" ]; then
    apt-get "${options[@]}" update -qq >/dev/null
    updated[$1]=1
  fi
}

# Unpacks the downloaded orig tarball into DIR/PACKAGE, then the Debian
# tarball, if there is one, with its patches applied.
unpack() {
  local package=$1 download=$2
  rm -rf "${dir:?}/$package" && mkdir -p "$dir/$package"
  tar xf "$download"/*.orig.tar.* -C "$dir/$package" --strip-components=1
  compgen -G "$download/*.debian.tar.*" >/dev/null || return 0
  tar xf "$download"/*.debian.tar.* -C "$dir/$package"
  if [ -f "$dir/$package/debian/patches/series" ]; then
    while read -r patch _; do
      case "$patch" in ''|'#'*) continue ;; esac
      patch -s -d "$dir/$package" -p1 < "$dir/$package/debian/patches/$patch"
    done < "$dir/$package/debian/patches/series"
  fi
}

# The source of PACKAGE in the newer SUITE: each file the index names is
# downloaded by apt's own helper, which refuses one whose SHA256 differs
# from the index's. The upstream tarball is required; without the Debian
# tarball the source is used as upstream released it.
from_newer_suite() {
  local package=$1 newer=$2 download=$3 line file_uri file hash version='' missing=''
  use_suite "$newer"
  rm -rf "$download" && mkdir -p "$download"
  local uris
  if ! uris=$(cd "$download" && apt-get "${options[@]}" source --print-uris "$package" 2>>"$download/log"); then
    cat "$download/log" >&2
    return 1
  fi
  while read -r line; do
    read -r file_uri file _ hash <<< "$line"
    file_uri=${file_uri//\'/}
    case "$hash" in SHA256:?*) ;; *) echo "$file: the index gives no SHA256" >&2; return 1 ;; esac
    case "$file" in *.dsc) version=${file%.dsc} ;; esac
    if ! /usr/lib/apt/apt-helper download-file "$file_uri" "$download/$file" "$hash" >>"$download/log" 2>&1; then
      rm -f "$download/$file"
      case "$file" in
        *.orig.tar.*) cat "$download/log" >&2; echo "$file could not be downloaded from Debian $newer" >&2; return 1 ;;
        *.debian.tar.*) missing=$file ;;
      esac
    fi
  done < <(grep "^'" <<< "$uris")
  compgen -G "$download/*.orig.tar.*" >/dev/null || { echo "Debian $newer names no upstream tarball of $package" >&2; return 1; }
  unpack "$package" "$download"
  local orig
  orig=$(basename "$download"/*.orig.tar.*)
  if [ -n "$missing" ]; then
    echo "$orig of Debian $newer (${version:-$package}), without Debian's patches: $missing could not be downloaded" \
      > "$dir/$package/VERSION-USED"
  else
    echo "${version:-$package} (Debian $newer)" > "$dir/$package/VERSION-USED"
  fi
}

use_suite "$suite"
own_options=("${options[@]}")
for package in "${wanted[@]}"; do
  download=$dir/download-$package
  rm -rf "$download" && mkdir -p "$download"
  if (cd "$download" && apt-get "${own_options[@]}" source --download-only "$package" > log 2>&1); then
    unpack "$package" "$download"
    basename "$download"/*.dsc .dsc > "$dir/$package/VERSION-USED"
  elif [ -n "${newer_suites[$package]:-}" ]; then
    echo "$package: Debian $suite's source could not be had; trying Debian ${newer_suites[$package]}" >&2
    from_newer_suite "$package" "${newer_suites[$package]}" "$download"
  else
    cat "$download/log" >&2
    exit 1
  fi
done
