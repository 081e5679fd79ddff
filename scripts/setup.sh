#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build, the program and the tests need.
# Idempotent: asks apt only for what is missing.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  qt6-qpa-plugins
  libgl-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  fonts-liberation2
  fontconfig
  poppler-utils
  xvfb
  xauth
  xdotool
  openbox
  x11-utils
  clang
  libclang-rt-14-dev
  lld
  xdg-utils
  xdg-user-dirs
  desktop-file-utils
  qt6-base-private-dev
  at-spi2-core
  libqt6dbus6
  dbus-daemon
  libglib2.0-bin
  python3
  libcsv-dev
  libreadstat-dev
  libzip-dev
  libexpat1-dev
  qt6-translations-l10n
  qt6-l10n-tools
  lintian
  reuse
  appstream
  debootstrap
  locales
  # The core compiled to WebAssembly and its tests under Node: Emscripten's
  # tools need Debian's acorn module; fast_float and fmt read and write
  # its numbers.
  emscripten
  node-acorn
  nodejs
  libfast-float-dev
  libfmt-dev
  # To unpack and patch the Debian sources the WebAssembly build compiles
  # (libcsv, zlib, libzip, expat, ReadStat; scripts/debian-source.sh).
  patch
  xz-utils
)
source "$(dirname "${BASH_SOURCE[0]}")/install_missing.sh"
install_missing "${packages[@]}"

# Debian's security updates of expat (the XML parser the spreadsheet reader
# uses; 2.5.0-1+deb12u1 reparses a long token on every chunk): where the
# archive offers a newer libexpat1 than the one installed, take it. Nothing
# happens when the installed one is current.
expat_installed=$(dpkg-query -W -f='${Version}' libexpat1 2>/dev/null || true)
expat_candidate=$(apt-cache policy libexpat1 2>/dev/null | sed -n 's/^ *Candidate: *//p')
if [ -n "$expat_installed" ] && [ -n "$expat_candidate" ] && [ "$expat_candidate" != "(none)" ] &&
   dpkg --compare-versions "$expat_candidate" gt "$expat_installed"; then
  echo "Upgrading libexpat1 from $expat_installed to $expat_candidate"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get install -y -qq --no-install-recommends --only-upgrade libexpat1 libexpat1-dev >/dev/null
fi

# The comma-decimal test runs the number texts under a Dutch C locale; it
# fails where that locale cannot be set, so generate it when it is missing.
if ! locale -a 2>/dev/null | grep -qix 'nl_NL.utf8'; then
  echo "Generating the locale nl_NL.UTF-8"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO sed -i 's/^# *\(nl_NL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^nl_NL.UTF-8 UTF-8' /etc/locale.gen || echo 'nl_NL.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
  if ! locale -a 2>/dev/null | grep -qix 'nl_NL.utf8'; then
    echo "The locale nl_NL.UTF-8 could not be generated." >&2
    exit 1
  fi
fi
