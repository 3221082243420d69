#!/usr/bin/env bash
# One running copy per session: a later start asks the running copy to show its settings and
# ends with exit code 0; once the running copy has ended, a start runs again; callers that send
# anything but the one request get an error and reach nothing; a later start beside a copy that
# does not answer (stopped) ends too, saying why; one without a session bus runs with a warning;
# one beside a copy that ends meanwhile takes its place. Run on a bus of its own:
#   dbus-run-session -- instance_test.sh INSTANCE_PROBE DESKTOP_STATE
set -euo pipefail
# shellcheck source=tests/linux/test_helpers.sh
source "$(dirname "$0")/test_helpers.sh"
probe=$1
start_session "$2"

readonly service=org.skitterling.Skitterling path=/org/skitterling/Skitterling
readonly interface=org.skitterling.Skitterling
# A later start must be done well within the running copy's answer timeout (5 s).
readonly quick_ms=3000

asked() { grep -c '^asked$' "$work/first.out" || true; }
asked_is() { [ "$(asked)" -eq "$1" ]; }
first_said_first() { grep -qx first "$work/first.out"; }

# Starts the copy that runs on (ASKS as the probe takes it) and waits until it holds the name.
start_first() {
  # Emptied before the job starts: until its redirection runs, the last copy's "first" and
  # "asked" lines would still be read.
  : >"$work/first.out"
  : >"$work/first.err"
  "$probe" "$1" >"$work/first.out" 2>"$work/first.err" &
  first_pid=$!
  wait_for 15 first_said_first || fail "the first start did not say 'first': $(cat "$work/first.out" "$work/first.err")"
}

# Waits for the running copy to end by itself and checks its exit code.
first_ends() {
  local status=0
  wait_for 10 bash -c "! kill -0 $first_pid 2>/dev/null" || fail "the first copy did not end after its last request"
  wait "$first_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the first copy ended with exit code $status; stderr: $(cat "$work/first.err")"
}

# A later start: says "second", ends quickly with exit code 0, and the first copy is asked.
later_start() {
  local expected_asks=$1 status=0 output started elapsed_ms
  started=$(date +%s%N)
  output=$(timeout 10 "$probe" 0 2>"$work/later.err") || status=$?
  elapsed_ms=$((($(date +%s%N) - started) / 1000000))
  [ "$status" -eq 0 ] || fail "later start $expected_asks: exit code $status; stderr: $(cat "$work/later.err")"
  [ "$output" = second ] || fail "later start $expected_asks said '$output', not 'second'"
  [ "$elapsed_ms" -lt $quick_ms ] || fail "later start $expected_asks took ${elapsed_ms} ms"
  ! grep -q Skitterling: "$work/later.err" || fail "later start $expected_asks warned: $(cat "$work/later.err")"
  wait_for 5 asked_is "$expected_asks" || fail "after later start $expected_asks the first copy was asked $(asked) times"
}

# A second and a third start each ask the running copy once; after two asks it ends.
start_first 2
later_start 1
later_start 2
first_ends

# With the first copy gone the name is free: the next start is first again.
start_first 1
! grep -q Skitterling: "$work/first.err" || fail "the new first copy warned: $(cat "$work/first.err")"

# Foreign callers: each sends something other than the one request and must get an error.
foreign_calls=(
  "$path $interface.Quit"
  "$path $interface.ShowSettings string:now"
  "$path $interface.ShowSettings int32:1"
  "$path org.skitterling.Other.ShowSettings"
  "/org/skitterling/Other $interface.ShowSettings"
  "/ $interface.ShowSettings"
)
for call in "${foreign_calls[@]}"; do
  status=0
  # shellcheck disable=SC2086  # the path, the method and the arguments are split on purpose
  output=$(dbus-send --session --print-reply --reply-timeout=3000 --dest=$service $call 2>&1) || status=$?
  [ "$status" -ne 0 ] || fail "'$call' was answered: $output"
  [[ $output == *"Error org.freedesktop.DBus.Error."* ]] || fail "'$call' did not get a bus error: $output"
done
# The one request, from the same caller, reaches the copy: the errors above were refusals, and
# it was asked exactly once.
output=$(dbus-send --session --print-reply --reply-timeout=3000 --dest=$service $path $interface.ShowSettings 2>&1) ||
  fail "ShowSettings from dbus-send failed: $output"
wait_for 5 asked_is 1 || fail "after the foreign calls and one ShowSettings the copy was asked $(asked) times"
first_ends

# A running copy that does not answer (stopped): a later start waits for its answer, then ends
# with exit code 0 and says why, since a copy runs. The stopped copy gets the request once it
# goes on.
start_first 1
kill -STOP "$first_pid"
status=0
output=$(timeout 15 "$probe" 0 2>"$work/later.err") || status=$?
kill -CONT "$first_pid"
[ "$status" -eq 0 ] || fail "beside a stopped copy: exit code $status; stderr: $(cat "$work/later.err")"
[ "$output" = second ] || fail "beside a stopped copy the later start said '$output', not 'second'"
grep -q "Skitterling: a copy is running (process $first_pid), but the running copy did not answer .*NoReply.*; not starting another" \
  "$work/later.err" || fail "beside a stopped copy the report is missing or gives no reason: $(cat "$work/later.err")"
wait_for 5 asked_is 1 || fail "the stopped copy, once going on, was asked $(asked) times, not once"
first_ends

# A running copy that ends while a later start waits for its answer: the later start takes the
# name in its place, without a warning.
start_first 1
kill -STOP "$first_pid"
timeout 20 "$probe" 0 >"$work/later.out" 2>"$work/later.err" &
later_pid=$!
sleep 1  # the later start has found the name taken and waits for the stopped copy's answer
kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null || true
status=0
wait "$later_pid" || status=$?
[ "$status" -eq 0 ] || fail "after the running copy ended: exit code $status; stderr: $(cat "$work/later.err")"
[ "$(cat "$work/later.out")" = first ] || fail "after the running copy ended the later start said '$(cat "$work/later.out")'"
! grep -q Skitterling: "$work/later.err" || fail "after the running copy ended the later start warned: $(cat "$work/later.err")"

# No session bus: the copy runs as the only one, and says why it cannot check.
status=0
output=$(DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus timeout 10 "$probe" 0 2>"$work/nobus.err") || status=$?
[ "$status" -eq 0 ] || fail "without a session bus: exit code $status; stderr: $(cat "$work/nobus.err")"
[ "$output" = first ] || fail "without a session bus the probe said '$output', not 'first'"
grep -q 'Skitterling: no session bus (.\+)' "$work/nobus.err" ||
  fail "without a session bus the warning is missing or gives no reason: $(cat "$work/nobus.err")"

finish "single instance test"
