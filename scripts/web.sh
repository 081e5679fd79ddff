#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser edition: installs what is missing (Debian's Emscripten and
# Chromium, the Node packages pinned in web/package-lock.json; never a
# browser download), builds the WebAssembly core into build-web/ and writes
# build-web/kavrund.html, one self-contained page. Then opens that page from
# disk in Chromium and checks that the core runs in it (--no-test skips that).
# With --setup it only installs (scripts/test.sh, before the build whose
# tests use them).
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive

packages=(cmake ninja-build nodejs emscripten node-acorn libfast-float-dev libfmt-dev chromium fonts-liberation2 patch)
# Debian's Node comes without npm; other builds of Node bring their own.
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Node packages exactly as locked, installed again only when the lock
# file changed.
if ! cmp -s web/package-lock.json web/node_modules/.kavrund-installed-lock; then
  (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp web/package-lock.json web/node_modules/.kavrund-installed-lock
fi

[ "${1:-}" = --setup ] && exit 0

# libcsv for the reader of text tables, from Debian's source package of the
# archive this machine uses: fetched through a private source list into
# build-web/debian-src (the machine's own apt lists stay as they are),
# unpacked with Debian's patches applied.
libcsv_source=build-web/debian-src/libcsv
if [ ! -f "$libcsv_source/libcsv.c" ]; then
  apt_dir=$PWD/build-web/debian-src/apt
  mkdir -p "$apt_dir/lists/partial"
  uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  suite=$(sed -n 's/^Suites: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d' ' -f1)
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${uri:-http://deb.debian.org/debian}" "${suite:-bookworm}" > "$apt_dir/debian-src.sources"
  apt_options=(-o "Dir::Etc::SourceList=$apt_dir/debian-src.sources" -o Dir::Etc::SourceParts=- -o "Dir::State::Lists=$apt_dir/lists")
  apt-get "${apt_options[@]}" update -qq
  (cd build-web/debian-src && apt-get "${apt_options[@]}" source --download-only libcsv 2>/dev/null)
  rm -rf "$libcsv_source" && mkdir -p "$libcsv_source"
  tar xzf build-web/debian-src/libcsv_*.orig.tar.gz -C "$libcsv_source" --strip-components=1
  tar xJf build-web/debian-src/libcsv_*.debian.tar.xz -C "$libcsv_source"
  while read -r patch; do
    case "$patch" in ''|'#'*) continue ;; esac
    patch -s -d "$libcsv_source" -p1 < "$libcsv_source/debian/patches/$patch"
  done < "$libcsv_source/debian/patches/series"
  basename build-web/debian-src/libcsv_*.dsc .dsc > "$libcsv_source/VERSION-USED"
fi

# Debian's emcc finds its acorn module only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKAVRUND_LIBCSV_SOURCE="$PWD/$libcsv_source" >/dev/null
fi
cmake --build build-web --parallel "$(nproc)"
node web/make_page.mjs build-web

if [ "${1:-}" != --no-test ]; then
  KAVRUND_PAGE=build-web/kavrund.html KAVRUND_CORE_MODULE=build-web/kavrund_core.js \
    timeout -k 10 300 node --test tests/web/page_smoke.test.mjs
fi
