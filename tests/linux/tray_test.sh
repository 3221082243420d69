#!/usr/bin/env bash
# A Qt tray icon seen by a desktop's tray, with sni_host in the tray's place: the item registers
# with the watcher, its properties read right, clicks on it reach the program, its menu lists the
# entries in order with the separator and without the hidden entry, a click on an entry triggers
# it, and the item registers again when the watcher restarts. Then the XEmbed way: with no
# watcher, a tray host (trayer) started after the program gets the icon embedded. Run on a bus of
# its own:
#   dbus-run-session -- tray_test.sh SNI_HOST TRAY_PROBE DESKTOP_STATE
set -euo pipefail
# shellcheck source=tests/linux/test_helpers.sh
source "$(dirname "$0")/test_helpers.sh"
sni_host=$1
probe=$2
start_session "$3"

says() { grep -qxF "$2" "$work/$1"; }                    # says FILE LINE
count() { grep -cxF "$2" "$work/$1" || true; }           # count FILE LINE
count_is() { [ "$(count "$1" "$2")" -eq "$3" ]; }        # count_is FILE LINE N

start_watcher() {  # start_watcher OUTPUT_FILE
  watcher_out=$1
  "$sni_host" watch >"$work/$watcher_out" 2>&1 &
  watcher_pid=$!
  wait_for 10 says "$watcher_out" "watcher ready" || fail "the watcher did not start: $(cat "$work/$watcher_out")"
}

stop_watcher() {
  local status=0
  kill "$watcher_pid"
  wait "$watcher_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the watcher ended with exit code $status: $(cat "$work/$watcher_out")"
}

start_watcher watch1.out
"$probe" >"$work/probe.out" 2>"$work/probe.err" &
probe_pid=$!
if ! wait_for 10 grep -q '^item ' "$work/watch1.out"; then
  fail "no item registered: $(cat "$work/watch1.out" "$work/probe.err")"
  finish "tray host test"
fi
read -r _ service path < <(grep -m1 '^item ' "$work/watch1.out")
items=$("$sni_host" items)
[ "$items" = "item $service $path" ] || fail "the watcher lists '$items', not the item $service $path"

# The properties a tray shows.
props=$("$sni_host" props) || fail "the properties could not be read"
for expected in "Id=Buzzwhirl" "Title=Buzzwhirl" "Status=Active" "ToolTip=Buzzwhirl tray probe"; do
  grep -qxF "prop $expected" <<<"$props" || fail "no 'prop $expected' among: $props"
done
sizes=$(sed -n 's/^prop IconPixmap=//p' <<<"$props" | tr , '\n' | sort -n | paste -sd,)
[ "$sizes" = 16x16,32x32 ] || fail "the icon comes in sizes '$sizes', not 16x16 and 32x32"

# Left, right and middle clicks on the icon.
for request in "activate activated trigger" "context-menu activated context" "secondary-activate activated middle"; do
  read -r command expected <<<"$request"
  "$sni_host" "$command" 10 20 || fail "$command failed"
  wait_for 5 says probe.out "$expected" || fail "$command did not reach the program as '$expected': $(cat "$work/probe.out")"
done

# The menu as a tray shows it: the visible entries in order.
menu=$("$sni_host" menu) || fail "the menu could not be read"
shown=$(sed -n 's/^menu [0-9]* parent=0 \(.*\) visible=1 \(.*\)$/\1 \2/p' <<<"$menu")
expected_shown="type=standard enabled=1 toggle=none label=Show settings
type=separator enabled=1 toggle=none label=
type=standard enabled=1 toggle=checkmark:1 label=On top
type=standard enabled=0 toggle=none label=Disabled
type=standard enabled=1 toggle=none label=Quit"
[ "$shown" = "$expected_shown" ] || fail "the menu shows other entries; it is: $menu"

# Clicks on entries trigger them; one on the hidden entry is refused, as no user could make it.
for label in "Show settings" "On top"; do
  "$sni_host" click "$label" >/dev/null || fail "click on '$label' failed"
  wait_for 5 says probe.out "triggered $label" || fail "click on '$label' did not trigger it: $(cat "$work/probe.out")"
done
grep -q ' toggle=checkmark:0 label=On top$' <<<"$("$sni_host" menu)" || fail "'On top' is still checked after its click"
if "$sni_host" click Hidden >/dev/null 2>&1; then fail "the hidden entry could be clicked"; fi
! says probe.out "triggered Hidden" || fail "the hidden entry was triggered"

# A tray that restarts: the item registers again and still answers.
stop_watcher
start_watcher watch2.out
wait_for 10 says watch2.out "item $service $path" || fail "the item did not register again: $(cat "$work/watch2.out")"
"$sni_host" activate || fail "activate after the restart failed"
wait_for 5 count_is probe.out "activated trigger" 2 || fail "activate after the restart did not reach the program"

# Quit from the menu ends the program, and its item leaves the watcher.
"$sni_host" click Quit >/dev/null || fail "click on Quit failed"
status=0
wait_for 10 bash -c "! kill -0 $probe_pid 2>/dev/null" || fail "Quit did not end the program"
wait "$probe_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with exit code $status after Quit"
wait_for 5 says watch2.out "gone $service $path" || fail "the watcher did not drop the item: $(cat "$work/watch2.out")"
stop_watcher

# XEmbed: no watcher, no tray; trayer starts later and embeds the icon's window.
"$probe" >"$work/xembed.out" 2>"$work/xembed.err" &
probe_pid=$!
wait_for 10 says xembed.out "tray unavailable" || fail "with no tray the program saw: $(cat "$work/xembed.out" "$work/xembed.err")"
trayer --edge top --align right --widthtype request --SetDockType true >"$work/trayer.log" 2>&1 &
trayer_pid=$!
wait_for 10 says xembed.out "tray available" || fail "the program did not see trayer: $(cat "$work/xembed.out" "$work/trayer.log")"

wait_for 10 embedded_window "$trayer_pid" "$probe_pid" >/dev/null || fail "no window of the program is embedded in trayer: $(xwininfo -root -tree)"

finish "tray host test"
