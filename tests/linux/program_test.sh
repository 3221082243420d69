#!/usr/bin/env bash
# The Linux edition as a user starts it: it shows the stored number of cockroaches on the
# desktop, and on SIGTERM and on SIGINT saves its settings and ends with exit code 0 and no
# window left.
#   program_test.sh PROGRAM DESKTOP_STATE
set -euo pipefail
program=$1
export DISPLAY=":$(cat "$2/display")"
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
settings=$XDG_CONFIG_HOME/skitterling/settings.conf
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

windows() { xdotool search --onlyvisible --class '^skitterling$' 2>/dev/null | wc -l; }
has_windows() { [ "$(windows)" -eq "$1" ]; }

wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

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

[ $failures -eq 0 ] && echo "program test passed"
exit $((failures > 0))
