#!/usr/bin/env bash
# The Linux edition as a user starts it: it shows its cockroaches on the desktop, ends with exit
# code 0 and no window left on SIGTERM and on SIGINT, and refuses bad arguments with its usage.
#   program_test.sh PROGRAM DESKTOP_STATE
set -euo pipefail
# shellcheck source=tests/linux/test_helpers.sh
source "$(dirname "$0")/test_helpers.sh"
program=$1
display=$(cat "$2/display")
export DISPLAY=":$display"

windows() { xdotool search --onlyvisible --class '^skitterling$' 2>/dev/null | wc -l; }
has_windows() { [ "$(windows)" -eq "$1" ]; }

for signal in TERM INT; do
  "$program" --flies 3 &
  pid=$!
  wait_for 20 has_windows 3 || fail "3 cockroach windows did not appear (saw $(windows))"
  kill -s "$signal" "$pid"
  status=0
  wait_for 20 bash -c "! kill -0 $pid 2>/dev/null" || { fail "SIG$signal did not end the program"; kill -KILL "$pid"; }
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "SIG$signal: exit code $status, not 0"
  wait_for 10 has_windows 0 || fail "SIG$signal left $(windows) windows"
done

for arguments in "--flies 0" "--flies 100" "--flies x" "--flies" "--fly 3"; do
  status=0
  # shellcheck disable=SC2086  # the arguments are split on purpose
  output=$("$program" $arguments 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "'$arguments': exit code $status, not 2"
  [[ $output == *"usage:"* ]] || fail "'$arguments' did not print the usage: $output"
done

finish "program test"
