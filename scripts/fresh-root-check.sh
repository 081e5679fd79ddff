#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the Debian package on a fresh system. Builds the .deb, makes a minimal
# Debian 12 root with debootstrap from Debian's mirror (as this machine's apt
# sources name it), installs the package there with apt and nothing else (so
# that its dependencies are proved, not borrowed from this machine), then
# starts the menu entry's command as a new user of that root against an Xvfb
# display of this machine: the main window must appear, the program must run
# in Kavrund in the user's documents folder, and that folder must hold the
# manual and the example populations.
#   bash scripts/fresh-root-check.sh        (as root; takes about 10 minutes)
# KAVRUND_FRESH_ROOT_KEEP=1 keeps the root (its path is printed) for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
say() { echo "fresh-root: $*"; }
fail() { echo "fresh-root: FAIL: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "run as root (debootstrap and chroot need it)"

bash scripts/setup.sh
bash scripts/build.sh
build="${KAVRUND_BUILD_DIR:-build}"
rm -f "$build"/kavrund_*.deb
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack failed"
deb=$(ls "$build"/kavrund_*.deb | head -1)
say "package $deb"

# Debian's mirror and security archive as this machine's apt sources name them
# (one-line and deb822 files alike); deb.debian.org where none is named.
uris=$(for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && cat "$file"; done |
  sed -n -e 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' -e 's/^URIs: *//p' | tr ' ' '\n' | sed 's|/*$||' | sort -u)
mirror=$(grep -E '/debian$' <<<"$uris" | head -1 || true)
security=$(grep -E '/debian-security$' <<<"$uris" | head -1 || true)
mirror="${mirror:-http://deb.debian.org/debian}"
say "mirror $mirror${security:+, security $security}"

root=$(mktemp -d /var/tmp/kavrund-fresh-root.XXXXXX)
# The root's own / is open to its users, as on any system.
chmod 755 "$root"
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  for mounted in tmp/.X11-unix dev/pts dev sys proc; do
    mountpoint -q "$root/$mounted" && umount -l "$root/$mounted"
  done
  if [ "${KAVRUND_FRESH_ROOT_KEEP:-0}" = 1 ]; then
    say "root kept in $root"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

say "debootstrap (minbase, bookworm) into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -20 "$root.log"; fail "debootstrap failed (log: $root.log)"; }
rm -f "$root.log"
{
  echo "deb $mirror bookworm main"
  echo "deb $mirror bookworm-updates main"
  [ -n "$security" ] && echo "deb $security bookworm-security main"
} >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"

cp "$deb" "$root/tmp/"
# Without the recommended packages: what the package depends on must be enough
# to start it.
say "apt install $(basename "$deb") (its Depends only, nothing else)"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq || fail "apt-get update in the root failed"
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >"$root/tmp/install.log" 2>&1 ||
  { tail -20 "$root/tmp/install.log"; fail "apt could not install the package"; }
in_root dpkg-query -W -f='${Status}\n' kavrund | grep -q 'install ok installed' || fail "kavrund is not installed"

# A new user whose desktop has named its user folders, as a first login does.
in_root useradd -m -s /bin/sh student
in_root chroot --userspec=student:student / env HOME=/home/student xdg-user-dirs-update ||
  fail "xdg-user-dirs-update failed"
documents=$(in_root chroot --userspec=student:student / env HOME=/home/student xdg-user-dir DOCUMENTS)
say "the new user's documents folder: $documents"
[ "$documents" != /home/student ] || fail "xdg-user-dirs-update named no documents folder"

# An X display of this machine, its socket shared with the root.
display=$(for n in $(seq 90 130); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { echo ":$n"; break; }; done)
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.2; done
[ -e "/tmp/.X11-unix/X${display#:}" ] || fail "Xvfb did not start on $display"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/kavrund.desktop")
say "starting the menu entry's command '$command' as the new user on $display"
chroot --userspec=student:student "$root" env -i PATH=/usr/bin:/bin HOME=/home/student USER=student \
  DISPLAY="$display" LANG=C.UTF-8 $command >"$root/tmp/program.log" 2>&1 &
program_pid=$!

window=
for _ in $(seq 120); do
  window=$(DISPLAY="$display" xdotool search --onlyvisible --name 'Kavrund: Simulatie van peilingen' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || { cat "$root/tmp/program.log"; fail "the program ended before its window appeared"; }
  sleep 0.5
done
[ -n "$window" ] || { cat "$root/tmp/program.log"; fail "no main window within 60 seconds"; }
geometry=$(DISPLAY="$display" xwininfo -id "$window" | sed -n 's/^ *-geometry //p')
say "main window \"$(DISPLAY="$display" xdotool getwindowname "$window")\" shown, $geometry"

# The program (kavrund-start replaced itself with it) runs in the working folder.
working=$(readlink "/proc/$program_pid/cwd")
[ "$working" = "$root$documents/Kavrund" ] || fail "the program runs in ${working#"$root"}, not in $documents/Kavrund"
cmp -s "$root$documents/Kavrund/Kavrund-Manual.pdf" "$root/usr/share/kavrund/Kavrund-Manual.pdf" ||
  fail "the working folder does not hold the manual"
for population in "$root"/usr/share/kavrund/*.pop; do
  [ -f "$root$documents/Kavrund/${population##*/}" ] || fail "the working folder lacks ${population##*/}"
done
say "working folder $documents/Kavrund holds: $(cd "$root$documents/Kavrund" && echo *)"
say "PASS in $(($(date +%s) - started)) s"
