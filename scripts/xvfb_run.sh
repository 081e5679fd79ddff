#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# xvfb-run, then waits until the X server it started has really gone.
# xvfb-run only signals its server on the way out; a server still shutting
# down removes its socket after the next xvfb-run has taken the same display
# number, and a program of that next run then cannot connect.
# Usage: scripts/xvfb_run.sh XVFB-RUN-ARGUMENTS...
before=" $(pgrep -x Xvfb | tr '\n' ' ') "
xvfb-run "$@"
status=$?
for _ in $(seq 100); do
  left=0
  for pid in $(pgrep -x Xvfb); do
    case "$before" in *" $pid "*) ;; *) left=1 ;; esac
  done
  [ $left -eq 0 ] && break
  sleep 0.1
done
exit $status
