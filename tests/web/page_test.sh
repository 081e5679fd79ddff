#!/bin/sh

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the page from the WebAssembly core in WEB_BUILD and runs a test of
# it in Chromium (tests/web/NAME.test.mjs, page_smoke unless named); reports
# a skip (77) naming what is missing.
# Usage: page_test.sh SOURCE WEB_BUILD [NAME]
set -eu
root="$1"
build="$2"
name="${3:-page_smoke}"
missing=""
if [ "$name" = page_firefox ]; then
  [ -x /usr/bin/firefox-esr ] || missing="Debian's firefox-esr"
else
  [ -x /usr/bin/chromium ] || missing="Debian's chromium"
fi
if [ ! -d "$root/web/node_modules/playwright-core" ] || [ ! -d "$root/web/node_modules/esbuild" ] ||
   [ ! -d "$root/web/node_modules/puppeteer-core" ] || [ ! -d "$root/web/node_modules/axe-core" ]; then
  missing="${missing:+$missing and }the Node packages of web/package-lock.json"
fi
if [ -n "$missing" ]; then
  echo "Missing: $missing (bash scripts/web.sh --setup installs them)"
  exit 77
fi
node "$root/web/make_page.mjs" "$build"
KAVRUND_PAGE="$build/kavrund.html" KAVRUND_CORE_MODULE="$build/kavrund_core.js" \
  exec node --test "$root/tests/web/$name.test.mjs"
