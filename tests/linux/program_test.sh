#!/usr/bin/env bash
# The Linux edition as a user starts it: it shows the stored number of cockroaches on the
# desktop, and on SIGTERM and on SIGINT saves its settings and ends with exit code 0 and no
# window left.
#   program_test.sh PROGRAM DESKTOP_STATE
set -euo pipefail
# shellcheck source=tests/linux/test_helpers.sh
source "$(dirname "$0")/test_helpers.sh"
program=$1
export DISPLAY=":$(cat "$2/display")"
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
settings=$XDG_CONFIG_HOME/skitterling/settings.conf

windows() { xdotool search --onlyvisible --class '^skitterling$' 2>/dev/null | wc -l; }
has_windows() { [ "$(windows)" -eq "$1" ]; }

for signal in TERM INT; do
  mkdir -p "$(dirname "$settings")"
  printf 'Flies=3\nOnTop=1\nStartup=0\n' >"$settings"
  "$program" &
  pid=$!
  wait_for 20 has_windows 3 || fail "3 cockroach windows did not appear (saw $(windows))"
  kill -s "$signal" "$pid"
  status=0
  wait_for 20 bash -c "! kill -0 $pid 2>/dev/null" || { fail "SIG$signal did not end the program"; kill -KILL "$pid"; }
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "SIG$signal: exit code $status, not 0"
  wait_for 10 has_windows 0 || fail "SIG$signal left $(windows) windows"
  grep -qx 'Flies=3' "$settings" || fail "SIG$signal: the settings were not saved: $(cat "$settings")"
done

finish "program test"
