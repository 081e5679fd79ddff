#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser edition: installs what is missing (Debian's Emscripten,
# Chromium and Firefox ESR, xmllint for the SCORM manifest, the Node packages pinned in web/package-lock.json; never a
# browser download), builds the WebAssembly core into build-web/ and writes
# build-web/kavrund.html, one self-contained page. Then opens that page from
# disk in Chromium and checks that the core runs in it (--no-test skips that).
# With --setup it only installs (scripts/test.sh, before the build whose
# tests use them).
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive

packages=(cmake ninja-build nodejs emscripten node-acorn libfast-float-dev libfmt-dev chromium firefox-esr fonts-liberation2 patch libxml2-utils)
# Debian's Node comes without npm; other builds of Node bring their own.
command -v npm >/dev/null 2>&1 || packages+=(npm)
source scripts/install_missing.sh
install_missing "${packages[@]}"

# The Node packages exactly as locked, installed again only when the lock
# file changed.
if ! cmp -s web/package-lock.json web/node_modules/.kavrund-installed-lock; then
  (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp web/package-lock.json web/node_modules/.kavrund-installed-lock
fi

[ "${1:-}" = --setup ] && exit 0

# Debian's emcc finds its acorn module only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build-web --parallel "$(nproc)"
node web/make_page.mjs build-web

if [ "${1:-}" != --no-test ]; then
  KAVRUND_PAGE=build-web/kavrund.html KAVRUND_CORE_MODULE=build-web/kavrund_core.js \
    timeout -k 10 300 node --test tests/web/page_smoke.test.mjs
fi
