#!/usr/bin/env bash
# The program's tray icon and menu as a desktop's tray sees them, with sni_host in the place of a
# StatusNotifier tray and trayer in the place of an XEmbed one. One case per run, each with a
# configuration folder (one stored cockroach) and a runtime folder of its own:
#   item          a watcher is there before the start: one item registers; its tip, icon and
#                 status; its menu over dbusmenu is the visible entries of the menu table, in
#                 order; Activate shows the settings window
#   commands      the menu's entries clicked over dbusmenu: add one, add five, close all, the
#                 settings, About (the browser, through xdg-open), Exit (exit code 255, the
#                 settings saved, the item gone)
#   exit-unsaved  Exit when the settings folder has become a file: the failure in a box, then
#                 the end anyway with exit code 2 (the settings could not be saved)
#   host-restart  the watcher stops and starts again: the item registers again and answers;
#                 SIGTERM ends the program with exit code 0 and the item goes
#   swarm         Add 5 clicked a hundred times: 500 cockroaches, and the program still answers
#                 at once: the menu opens, Close all frees them all, SIGTERM saves and ends it
#                 (on a desktop of its own, whose window manager manages only the cockroaches)
#   xembed        no watcher, trayer running: the icon is embedded; a right click on it opens
#                 the menu, Escape closes it; a double click shows the settings window
#   xembed-late   trayer starts after the program and still gets the icon
#   panel         the desktop's own panel (xfce4-panel, on the desktop's session bus in
#                 DESKTOP_STATE/bus) is the tray: the program's item registers with the panel's
#                 watcher; Activate shows the settings window
# TRAY_FACTS prints what the program is built to show (tray_facts.cpp). Run on a bus of its own:
#   dbus-run-session -- tray_program_test.sh CASE PROGRAM SNI_HOST TRAY_FACTS DESKTOP_STATE
set -euo pipefail
# shellcheck source=tests/linux/test_helpers.sh
source "$(dirname "$0")/test_helpers.sh"
[ $# -eq 5 ] || { echo "usage: tray_program_test.sh CASE PROGRAM SNI_HOST TRAY_FACTS DESKTOP_STATE" >&2; exit 2; }
test_case=$1
program=$2
sni_host=$3
facts=$("$4")

readonly tip=Skitterling
readonly app_title=Buzzwhirl
title=$(sed -n 's/^title //p' <<<"$facts")
icon_size=$(sed -n 's/^icon-size //p' <<<"$facts")
about_page=$(sed -n 's/^about-page //p' <<<"$facts")
caption() { sed -n "s/^menu $1 //p" <<<"$facts"; }  # caption NAME: the caption of a menu entry

start_session "$5"
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/skitterling/settings.conf
mkdir -p "$(dirname "$settings")"
printf 'Flies=1\n' >"$settings"
# The browser: an xdg-open first on the path that writes down what it was asked to open.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

# The program's shown windows: cockroaches keep out of the taskbar, the settings window has the
# caption, the popup menu is an override-redirect window straight under the root.
shown_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
cockroaches() { x_cockroaches "$pid"; }
cockroaches_are() { [ "$(cockroaches)" -eq "$1" ]; }
settings_shown() {
  local window
  for window in $(shown_windows); do [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$title" ] && return 0; done
  return 1
}
menu_shown() {
  local window
  for window in $(shown_windows); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      xwininfo -children -id "$window" 2>/dev/null | grep -q '^ *Parent window id: .*(the root window)' && return 0
  done
  return 1
}
# Escape, again while the menu shows: the first may come before the menu has the keyboard.
escape_closes_menu() {
  menu_shown || return 0
  xdotool key Escape
  sleep 0.5
  ! menu_shown
}
# The program's message box, captioned with the application's title.
box_window() {
  local window
  for window in $(shown_windows); do
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$app_title" ] && { echo "$window"; return 0; }
  done
  return 1
}
box_shown() { box_window >/dev/null; }
return_closes_box() {
  local box
  box=$(box_window) || return 0
  xdotool windowactivate --sync "$box" key Return 2>/dev/null || true
  sleep 0.5
  ! box_shown
}
opened() { [ "$(cat "$work/opened" 2>/dev/null)" = "$about_page" ]; }

start_program() {  # waits for the one stored cockroach: the start is done
  "$program" >"$work/program.out" 2>"$work/program.err" &
  pid=$!
  wait_for 20 cockroaches_are 1 || fail "the program did not show its one cockroach (saw $(cockroaches)): $(cat "$work/program.err")"
}

# Waits for the program to end by itself; its exit code must be EXPECTED.
program_ends() {  # program_ends EXPECTED WHY
  local status=0
  if ! wait_for 20 bash -c "! kill -0 $pid 2>/dev/null"; then
    fail "$2 did not end the program"
    return
  fi
  wait "$pid" || status=$?
  [ "$status" -eq "$1" ] || fail "$2: exit code $status, not $1; stderr: $(cat "$work/program.err")"
}

watcher_says() { grep -qxF "$1" "$work/$watcher_out"; }
start_watcher() {  # start_watcher OUTPUT_FILE
  watcher_out=$1
  "$sni_host" watch >"$work/$watcher_out" 2>&1 &
  watcher_pid=$!
  wait_for 10 watcher_says "watcher ready" || fail "the watcher did not start: $(cat "$work/$watcher_out")"
}
stop_watcher() {
  local status=0
  kill "$watcher_pid"
  wait "$watcher_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the watcher ended with exit code $status: $(cat "$work/$watcher_out")"
}
# Waits for the program's item to register with the watcher; sets `item` to "SERVICE PATH".
registered_item() {
  wait_for 20 grep -q '^item ' "$work/$watcher_out" ||
    { fail "no item registered: $(cat "$work/$watcher_out" "$work/program.err")"; finish "tray $test_case test"; }
  item=$(grep -m1 '^item ' "$work/$watcher_out" | cut -d' ' -f2-)
}
# The item is gone from the watcher: it said so and lists nothing.
item_gone() {
  wait_for 10 watcher_says "gone $item" || fail "the watcher did not drop the item $item: $(cat "$work/$watcher_out")"
  local items
  items=$("$sni_host" items) || fail "the watcher's items could not be read"
  [ -z "$items" ] || fail "the watcher still lists: $items"
}
click() {  # click NAME: the menu entry of that name in the table, clicked over dbusmenu
  "$sni_host" click "$(caption "$1")" >/dev/null ||
    { fail "the click on $1 ('$(caption "$1")') failed"; finish "tray $test_case test"; }
}

start_trayer() {
  trayer --edge top --align right --widthtype request --SetDockType true >"$work/trayer.log" 2>&1 &
  trayer_pid=$!
}
# Waits for the icon to be embedded in trayer; sets `icon` to its window.
embedded_icon() {
  wait_for 20 embedded_window "$trayer_pid" "$pid" >/dev/null ||
    { fail "no window of the program is embedded in trayer: $(cat "$work/trayer.log" "$work/program.err")"; finish "tray $test_case test"; }
  icon=$(embedded_window "$trayer_pid" "$pid")
}
# The icon's place once trayer has stopped moving it (it grows and moves as icons come in).
icon_place=""
icon_settled() {
  local place
  place=$(xdotool getwindowgeometry --shell "$icon" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=') || return 1
  [ "$place" = "$icon_place" ] && return 0
  icon_place=$place
  sleep 0.2
  return 1
}
click_icon() {  # click_icon BUTTON [TIMES]: at the middle of the embedded icon
  local X Y WIDTH HEIGHT
  wait_for 10 icon_settled || fail "trayer kept moving the icon"
  eval "$icon_place"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat "${2:-1}" --delay 80 "$1"
}

case $test_case in
  item)
    start_watcher watch.out
    start_program
    registered_item
    [ "$("$sni_host" items)" = "item $item" ] || fail "the watcher lists '$("$sni_host" items)', not the item $item"

    props=$("$sni_host" props) || fail "the item's properties could not be read"
    for expected in "ToolTip=$tip" "Status=Active"; do
      grep -qxF "prop $expected" <<<"$props" || fail "no 'prop $expected' among: $props"
    done
    sizes=$(sed -n 's/^prop IconPixmap=//p' <<<"$props")
    [ -n "$sizes" ] || fail "the item has no icon image"
    for size in ${sizes//,/ }; do
      [ "$size" = "${icon_size}x$icon_size" ] || fail "an icon image is $size, the program's icon is ${icon_size}x$icon_size"
    done

    # The menu a tray draws: the entries shown, in order, as the menu table gives them.
    menu=$("$sni_host" menu) || fail "the menu could not be read"
    shown=$(sed -n 's/^menu [0-9]* \(.* visible=1 .*\)$/\1/p' <<<"$menu")
    expected=$(sed -n 's/^menu [^ ]* //p' <<<"$facts" | while IFS= read -r label; do
      if [ "$label" = - ]; then
        echo "parent=0 type=separator visible=1 enabled=1 toggle=none label="
      else
        echo "parent=0 type=standard visible=1 enabled=1 toggle=none label=$label"
      fi
    done)
    [ "$shown" = "$expected" ] || fail "the menu shows other entries than the table's visible ones ($expected); it is: $menu"
    # A host reads the menu once and, when the user opens it again, clicks the ids it read: the
    # menu, unchanged meanwhile, keeps them.
    menu_again=$("$sni_host" menu) || fail "the menu could not be read again"
    [ "$menu_again" = "$menu" ] || fail "opening the menu again changed it from: $menu; to: $menu_again"

    settings_shown && fail "the settings window shows before Activate"
    "$sni_host" activate || fail "Activate failed"
    wait_for 10 settings_shown || fail "Activate did not show the window '$title'"
    [ "$(grep -c '^item ' "$work/watch.out")" -eq 1 ] || fail "the program registered more than once: $(cat "$work/watch.out")"
    ;;

  commands)
    start_watcher watch.out
    start_program
    registered_item
    # Each entry, then the cockroaches it leaves, which stay so.
    for step in "pmiAdd 2" "Add5flies1 7" "Closeallflies1 0"; do
      read -r name count <<<"$step"
      click "$name"
      if wait_for 10 cockroaches_are "$count"; then
        sleep 0.3
        cockroaches_are "$count" || fail "after $name the cockroaches went on to $(cockroaches), not $count"
      else
        fail "after $name: $(cockroaches) cockroaches, not $count"
      fi
    done
    settings_shown && fail "the settings window shows before Settings1"
    click Settings1
    wait_for 10 settings_shown || fail "Settings1 did not show the window '$title'"
    click pmiAbout
    wait_for 10 opened || fail "pmiAbout opened '$(cat "$work/opened" 2>/dev/null)', not $about_page"
    click pmiExit
    program_ends 255 pmiExit
    for value in 'OnTop=[01]' 'Startup=[01]' 'Flies=1'; do
      grep -qx "$value" "$settings" || fail "Exit did not save $value: $(cat "$settings")"
    done
    item_gone
    ;;

  exit-unsaved)
    start_watcher watch.out
    start_program
    registered_item
    rm -r "$(dirname "$settings")"
    printf 'not a folder\n' >"$(dirname "$settings")"
    click pmiExit
    wait_for 10 box_shown || fail "Exit did not report the failed save in a box '$app_title'"
    # Return until the box goes: a key before the box has the keyboard is lost.
    wait_for 10 return_closes_box || fail "Return did not close the box '$app_title'"
    program_ends 2 "pmiExit after the failed save"
    grep -qxF "$app_title: Failed to set data for 'OnTop'." "$work/program.err" ||
      fail "the failed save is not on the error stream: $(cat "$work/program.err")"
    [ "$(cat "$(dirname "$settings")")" = "not a folder" ] || fail "the file in the folder's place changed"
    ;;

  swarm)
    start_watcher watch.out
    start_program
    registered_item
    for _ in $(seq 100); do click Add5flies1; done
    # The windows the window manager manages: on this desktop of its own, the program's shown
    # cockroaches. One request: asking 500 windows one by one takes minutes on a busy server.
    managed_count() { { xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' || true; } | wc -l; }
    managed_are() { [ "$(managed_count)" -eq "$1" ]; }
    wait_for 150 managed_are 501 || fail "a hundred Add 5 showed $(managed_count) windows, not 501 cockroaches"
    # A tray reads the menu when the user opens it: the program answers while all of them walk.
    started=$SECONDS
    timeout 10 "$sni_host" menu >/dev/null || fail "the menu could not be read within 10 s beside 501 cockroaches"
    [ $((SECONDS - started)) -le 3 ] || fail "reading the menu beside 501 cockroaches took $((SECONDS - started)) s"
    click Closeallflies1
    # Freed: the program shows no window any more (openbox, busy, may list them for a while).
    none_shown() { [ -z "$(shown_windows)" ]; }
    wait_for 30 none_shown || fail "Close all left $(shown_windows | wc -l) of 501 cockroaches after 30 s"
    kill -TERM "$pid"
    program_ends 0 SIGTERM
    grep -qx 'Flies=1' "$settings" || fail "SIGTERM did not save the settings: $(cat "$settings")"
    ;;
  host-restart)
    start_watcher watch1.out
    start_program
    registered_item
    stop_watcher
    "$sni_host" items >/dev/null 2>&1 && fail "a watcher still answers after the stop"
    start_watcher watch2.out
    wait_for 20 watcher_says "item $item" || fail "the item $item did not register again: $(cat "$work/watch2.out")"
    props=$("$sni_host" props) || fail "the properties of the item registered again could not be read"
    grep -qxF "prop ToolTip=$tip" <<<"$props" || fail "the item registered again gives another tip: $props"
    "$sni_host" activate || fail "Activate after the restart failed"
    wait_for 10 settings_shown || fail "Activate after the restart did not show the window '$title'"
    kill -TERM "$pid"
    program_ends 0 SIGTERM
    item_gone
    ;;

  xembed)
    start_trayer
    wait_for 10 bash -c "xdotool search --onlyvisible --pid $trayer_pid >/dev/null 2>&1" ||
      fail "trayer did not show: $(cat "$work/trayer.log")"
    start_program
    embedded_icon
    click_icon 3
    wait_for 10 menu_shown || fail "a right click on the icon did not open the menu"
    wait_for 10 escape_closes_menu || fail "Escape did not close the menu"
    settings_shown && fail "the settings window shows before the double click"
    click_icon 1 2
    wait_for 10 settings_shown || fail "a double click on the icon did not show the window '$title'"
    ;;

  xembed-late)
    start_program
    start_trayer
    embedded_icon
    ;;

  panel)
    [ -f "$5/bus" ] || fail "the desktop in $5 has no session bus of its own (no $5/bus): no panel to test"
    DBUS_SESSION_BUS_ADDRESS=$(cat "$5/bus")
    export DBUS_SESSION_BUS_ADDRESS
    panel_lists_item() { [ -n "$("$sni_host" items 2>/dev/null)" ]; }
    start_program
    wait_for 20 panel_lists_item || fail "the panel's watcher lists no item: $("$sni_host" items 2>&1); $(cat "$work/program.err")"
    items=$("$sni_host" items) || fail "the panel's watcher's items could not be read"
    [ "$(wc -l <<<"$items")" -eq 1 ] || fail "the panel's watcher lists more than the program's item: $items"
    props=$("$sni_host" props) || fail "the item's properties could not be read from the panel's bus"
    grep -qxF "prop ToolTip=$tip" <<<"$props" || fail "the item on the panel's bus gives another tip: $props"
    settings_shown && fail "the settings window shows before Activate"
    "$sni_host" activate || fail "Activate failed"
    wait_for 10 settings_shown || fail "Activate did not show the window '$title'"
    ;;

  *)
    echo "unknown case $test_case" >&2
    exit 2
    ;;
esac

finish "tray $test_case test"
