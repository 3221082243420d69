#!/usr/bin/env bash
# A desktop as users have it, on a virtual display, chosen by name (default openbox):
#   openbox  Xvfb (1365x768x24, or the geometry in SKIT_SCREEN_GEOMETRY, e.g. 2730x1536x24 for a
#            screen of 200 %), the openbox window manager, a root painted by hsetroot
#            (compositors draw the root pixmap it publishes) and the picom compositor
#   xfwm4    Xvfb, xfwm4 with its own compositor, xfce4-panel (tray and taskbar) on a session bus
#   kwin     Xvfb, kwin_x11 with its default settings (it composites)
#   mutter   Xvfb, mutter as an X11 window manager (it composites)
#   i3       Xvfb, i3 (tiling, no compositor)
#   sway     sway, headless, run as an ordinary user; the tests are X11 clients of its Xwayland
#            (its output at the scale in SKIT_OUTPUT_SCALE, e.g. 2 for a screen of 200 %; 1 unset)
#   weston   weston, headless, root; the tests are X11 clients of its Xwayland
#   mutter-wayland  mutter as GNOME's headless Wayland display server, root, with PipeWire for
#            its screen cast; the tests are X11 clients of the Xwayland it starts
#   kwin-wayland  KDE Plasma's Wayland session: kwin_wayland headless with Xwayland and
#            Plasma's panel; the tests are X11 clients of its Xwayland
# Each desktop's start lives in scripts/desktops/NAME.sh. Each copy picks its own free display
# number, so several can run at once.
#   x-desktop.sh start STATE_DIR [--desktop NAME] [--no-compositor]
#                                                  start; the display number goes to STATE_DIR/display
#                                                  (--no-compositor: openbox only, without picom)
#   x-desktop.sh stop STATE_DIR                    stop all that start started, remove the display's lock
#   x-desktop.sh compositor-start STATE_DIR        start picom alone on the running openbox desktop
#   x-desktop.sh compositor-stop STATE_DIR         stop that picom, wait until the display has no compositor
#   x-desktop.sh check STATE_DIR [PROCESS]         fail, naming it, if a process of the desktop has ended
#                                                  (PROCESS: one of those in STATE_DIR/processes)
#   x-desktop.sh screenshot STATE_DIR FILE         the screen as the user sees it (FILE.png or FILE.ppm)
# Processes are listed in start order in STATE_DIR/processes ("NAME PROGRAM"), their ids kept in
# STATE_DIR/NAME.pid (xvfb, openbox, picom, ...), their logs in STATE_DIR/NAME.log; the desktop's
# name is in STATE_DIR/desktop.
set -euo pipefail

usage() {
  echo "usage: x-desktop.sh start STATE_DIR [--desktop NAME] [--no-compositor] | stop STATE_DIR | compositor-start STATE_DIR | compositor-stop STATE_DIR | check STATE_DIR [PROCESS] | screenshot STATE_DIR FILE" >&2
  exit 2
}
[ $# -ge 2 ] || usage
action=$1
state=$2
shift 2
desktops_dir=$(cd "$(dirname "$0")" && pwd)/desktops
readonly desktops_dir
desktop=openbox
no_compositor=0
checked=""
screenshot_file=""
while [ $# -gt 0 ]; do
  case $action:$1 in
    start:--no-compositor) no_compositor=1 ;;
    start:--desktop) [ $# -ge 2 ] || usage; desktop=$2; shift ;;
    check:*) [ -z "$checked" ] || usage; checked=$1 ;;
    screenshot:*) [ -z "$screenshot_file" ] || usage; screenshot_file=$1 ;;
    *) usage ;;
  esac
  shift
done

readonly deadline_seconds=15
readonly screen_geometry=${SKIT_SCREEN_GEOMETRY:-1365x768x24}
# The screen's size in pixels, for the desktops that make their screen themselves (sway, weston).
screen_width=${screen_geometry%%x*}
screen_height=$(cut -dx -f2 <<<"$screen_geometry")
readonly output_scale=${SKIT_OUTPUT_SCALE:-1}
[[ $output_scale =~ ^[1-9]$ ]] || {
  echo "x-desktop: SKIT_OUTPUT_SCALE must be a whole number from 1 to 9, not '$output_scale'" >&2
  exit 2
}
# shellcheck disable=SC2034  # used by the desktop files
readonly screen_width screen_height output_scale
readonly root_colour='#3a6ea5'
# Displays from here on; wine-session.sh takes :90 to :190, so the two rarely meet.
readonly first_display=200 display_attempts=100

fail() { echo "x-desktop: $*" >&2; exit 1; }

# The process of a pid file, if it is still the program that was started (a pid can be reused).
live_pid() {
  local file=$state/$1.pid program=$2 pid
  [ -f "$file" ] || return 1
  pid=$(cat "$file")
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 1
  tr '\0' '\n' <"/proc/$pid/cmdline" | head -1 | grep -q "$program\$" || return 1
  echo "$pid"
}

# Whether a process still runs. A process that has ended stays a zombie until its parent
# (init, for those an earlier call started) reaps it, which can take seconds.
running() {
  local process_state
  process_state=$(sed 's/^.*) //' 2>/dev/null "/proc/$1/stat" | cut -d' ' -f1) || return 1
  [ -n "$process_state" ] && [ "$process_state" != Z ]
}

# Ends one started process: TERM, then KILL if it has not gone within the deadline.
stop_process() {
  local name=$1 program=$2 pid
  if pid=$(live_pid "$name" "$program"); then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq $((deadline_seconds * 10))); do running "$pid" || break; sleep 0.1; done
    if running "$pid"; then
      echo "x-desktop: $program ($pid) of the $(desktop_name) desktop ignored TERM for ${deadline_seconds}s, killing it" >&2
      kill -KILL "$pid" 2>/dev/null || true
      # A killed process that is our child is reaped by our own shell; one started by an earlier
      # call of this script is reaped by init.
      for _ in $(seq 50); do running "$pid" || break; sleep 0.1; done
    fi
  fi
  rm -f "$state/$name.pid"
}

# Records a process that the desktop's start left running: NAME (its pid and log files), the
# PROGRAM its command line starts with, and its id. Stop ends them in the opposite order.
started() {
  local name=$1 program=$2 pid=$3
  echo "$pid" >"$state/$name.pid"
  echo "$name $program" >>"$state/processes"
}

desktop_name() { cat "$state/desktop" 2>/dev/null || echo "$desktop"; }

# Gives up the start: stops what it started and fails with the reason and the log's last lines.
#   give_up LOG_NAME REASON
give_up() {
  local log="(no log)"
  [ -f "$state/$1.log" ] && log=$(tail -n 8 "$state/$1.log")
  local name
  name=$(desktop_name)
  desktop_stop
  fail "the $name desktop did not come up: $2; the log of $1 ($state/$1.log): $log"
}

# Waits until CONDITION holds while the process NAME runs; gives up, saying WHAT was awaited,
# when the process ends first or the deadline passes.
#   await NAME WHAT CONDITION...
await() {
  local name=$1 what=$2 pid
  shift 2
  pid=$(cat "$state/$name.pid")
  for _ in $(seq $((deadline_seconds * 10))); do
    "$@" && return 0
    running "$pid" || give_up "$name" "$name ($pid) ended on ${DISPLAY:-its display} before $what"
    sleep 0.1
  done
  give_up "$name" "$name ($pid) did not $what on ${DISPLAY:-its display} within ${deadline_seconds}s"
}

# The owner of a selection on the display, as a window id (0 when it has none). xprop and
# xdotool cannot ask, so this asks libX11 directly, through python3.
selection_owner() {
  local owner
  owner=$(python3 - "$1" 2>&1 <<'EOF'
import ctypes, ctypes.util, sys
x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the X display")
print(x11.XGetSelectionOwner(display, x11.XInternAtom(display, sys.argv[1].encode(), 0)))
EOF
  ) || fail "cannot ask $DISPLAY for the owner of $1: $owner"
  [[ $owner =~ ^[0-9]+$ ]] || fail "asking $DISPLAY for the owner of $1 gave '$owner'"
  echo "$owner"
}

compositor_running() { [ "$(selection_owner _NET_WM_CM_S0)" != 0 ]; }

# The window manager is ready once the root names its check window and that window names itself.
window_manager_ready() {
  local check self
  check=$(xprop -root -notype 32x ' $0' _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{print $2}')
  [[ $check == 0x* ]] || return 1
  self=$(xprop -id "$check" -notype 32x ' $0' _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{print $2}')
  [ "$self" = "$check" ]
}

# A client gets an answer from the display.
display_answers() { xprop -root >/dev/null 2>&1; }

use_display() {
  [ -f "$state/display" ] || fail "no desktop runs for $state (no $state/display)"
  DISPLAY=":$(cat "$state/display")"
  export DISPLAY
}

# A home, configuration, cache, data and runtime folder inside the state folder, for desktops
# whose programs would otherwise write into the real home.
private_home() {
  mkdir -p "$state/home" "$state/xdg-config" "$state/xdg-cache" "$state/xdg-data" "$state/runtime"
  chmod 700 "$state/runtime"
  export HOME=$state/home XDG_CONFIG_HOME=$state/xdg-config XDG_CACHE_HOME=$state/xdg-cache
  export XDG_DATA_HOME=$state/xdg-data XDG_RUNTIME_DIR=$state/runtime
}

# A session bus of the desktop's own; its address goes to STATE_DIR/bus and into the environment.
start_session_bus() {
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$state/runtime/bus" >"$state/bus.log" 2>&1 &
  started bus dbus-daemon $!
  await bus "listen on its socket" test -S "$state/runtime/bus"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$state/runtime/bus
  echo "$DBUS_SESSION_BUS_ADDRESS" >"$state/bus"
}

# Starts Xvfb on the first free display number from first_display on. The server takes the
# display's lock file atomically and ends at once when another server holds it, so a copy of
# this script started at the same moment that picked the same number makes this one move on.
# -noreset keeps the root pixmap that hsetroot leaves behind when it exits.
start_server() {
  local display pid lock
  for display in $(seq $first_display $((first_display + display_attempts - 1))); do
    lock=/tmp/.X$display-lock
    [ -e "$lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
    Xvfb ":$display" -screen 0 "$screen_geometry" -noreset -nolisten tcp >"$state/xvfb.log" 2>&1 &
    pid=$!
    echo "$pid" >"$state/xvfb.pid"
    for _ in $(seq $((deadline_seconds * 10))); do
      running "$pid" || break
      # Ready when the lock is ours and a client gets an answer.
      if [ "$(tr -d ' \n' 2>/dev/null <"$lock")" = "$pid" ] && xprop -display ":$display" -root >/dev/null 2>&1; then
        echo "$display" >"$state/display"
        echo "xvfb Xvfb" >>"$state/processes"
        DISPLAY=":$display"
        export DISPLAY
        return 0
      fi
      sleep 0.1
    done
    if running "$pid"; then
      stop_process xvfb Xvfb
      fail "Xvfb :$display (pid $pid) did not accept connections within ${deadline_seconds}s; its log ($state/xvfb.log): $(tail -n 5 "$state/xvfb.log")"
    fi
    rm -f "$state/xvfb.pid"
    grep -q 'already active' "$state/xvfb.log" ||
      fail "Xvfb :$display ended before accepting connections; its log ($state/xvfb.log): $(tail -n 5 "$state/xvfb.log")"
  done
  fail "no free X display between :$first_display and :$((first_display + display_attempts - 1))"
}

# Paints the root (compositors draw the root pixmap that hsetroot publishes).
paint_root() {
  hsetroot -solid "$root_colour" >"$state/hsetroot.log" 2>&1 || give_up hsetroot "hsetroot could not paint the root of $DISPLAY"
}

# Starts a window manager on the running X server and waits until it has announced itself.
#   start_window_manager NAME PROGRAM COMMAND...
start_window_manager() {
  local name=$1 program=$2
  shift 2
  "$@" >"$state/$name.log" 2>&1 &
  started "$name" "$program" $!
  await "$name" "announce itself (_NET_SUPPORTING_WM_CHECK)" window_manager_ready
}

compositor_start() {
  use_display
  [ "$(desktop_name)" = openbox ] || fail "the $(desktop_name) desktop of $state has a compositor of its own: picom is for openbox"
  if live_pid picom picom >/dev/null; then fail "picom runs already on $DISPLAY (pid $(cat "$state/picom.pid"))"; fi
  local owner
  owner=$(selection_owner _NET_WM_CM_S0)
  [ "$owner" = 0 ] || fail "display $DISPLAY has a compositor already (window $owner), not started by $state"
  # Its output goes to a file, not to our caller: a crash leaves its last words there.
  picom --config /dev/null --experimental-backends --backend xrender --no-vsync >"$state/picom.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$state/picom.pid"
  grep -qx "picom picom" "$state/processes" 2>/dev/null || echo "picom picom" >>"$state/processes"
  for _ in $(seq $((deadline_seconds * 10))); do
    if ! running "$pid"; then
      local status=0
      wait "$pid" || status=$?
      rm -f "$state/picom.pid"
      fail "picom ended with status $status on $DISPLAY before owning _NET_WM_CM_S0; its log: $(tail -n 5 "$state/picom.log")"
    fi
    compositor_running && return 0
    sleep 0.1
  done
  fail "picom (pid $pid) did not take the compositor selection _NET_WM_CM_S0 of $DISPLAY within ${deadline_seconds}s"
}

compositor_stop() {
  use_display
  stop_process picom picom
  local owner
  for _ in $(seq $((deadline_seconds * 10))); do
    owner=$(selection_owner _NET_WM_CM_S0)
    [ "$owner" = 0 ] && return 0
    sleep 0.1
  done
  fail "_NET_WM_CM_S0 of $DISPLAY still has an owner ${deadline_seconds}s after picom was stopped"
}

# Each process that start (or compositor-start) left running must still run.
desktop_check() {
  local name program pid found=0
  [ -f "$state/processes" ] || fail "no desktop runs for $state (no $state/processes)"
  while read -r name program; do
    [ -z "$checked" ] || [ "$name" = "$checked" ] || continue
    found=1
    [ -f "$state/$name.pid" ] || continue
    pid=$(cat "$state/$name.pid")
    running "$pid" || fail "$name ($pid) of the $(desktop_name) desktop in $state has ended; its log ($state/$name.log): $(tail -n 5 "$state/$name.log")"
  done <"$state/processes"
  [ $found = 1 ] || fail "the $(desktop_name) desktop in $state has no process $checked (it has: $(cut -d' ' -f1 "$state/processes" | tr '\n' ' '))"
}

# The desktop file's own cleanup, if it has one, once its processes are stopped.
desktop_cleanup() { :; }

desktop_stop() {
  local display="" xvfb_pid="" name program
  [ -f "$state/display" ] && display=$(cat "$state/display")
  xvfb_pid=$(live_pid xvfb Xvfb) || true
  if [ -f "$state/processes" ]; then
    while read -r name program; do stop_process "$name" "$program"; done < <(tac "$state/processes")
    rm -f "$state/processes"
  fi
  desktop_cleanup
  # Xvfb removes its lock and socket when it ends normally; after a KILL they stay behind.
  if [ -n "$display" ] && [ -n "$xvfb_pid" ]; then
    local lock=/tmp/.X$display-lock
    if [ -f "$lock" ] && [ "$(tr -d ' \n' <"$lock")" = "$xvfb_pid" ]; then
      rm -f "$lock" "/tmp/.X11-unix/X$display"
    fi
  fi
  rm -f "$state/display"
}

# What the screen shows; a desktop whose screen the X server does not hold (a Wayland
# compositor's) brings a function of its own.
desktop_screenshot() { import -window root -depth 8 "$1"; }

# A screenshot by a program of the build that asks the compositor on the desktop's session bus
# (and reads what comes through its runtime folder), named by an environment variable.
#   screenshot_through VARIABLE PROGRAM FILE
screenshot_through() {
  local variable=$1 program=$2 file=$3
  local path=${!variable:-}
  [ -x "$path" ] || fail "$variable must name the $program program of the build (it is '$path')"
  DBUS_SESSION_BUS_ADDRESS=unix:path=$state/runtime/bus XDG_RUNTIME_DIR=$state/runtime "$path" "$file" \
    >"$state/screenshot.log" 2>&1 ||
    fail "$program could not capture the screen of the $(desktop_name) desktop into $file: $(cat "$state/screenshot.log")"
}

load_desktop() {
  local file=$desktops_dir/$1.sh
  [ -f "$file" ] || fail "no desktop '$1': choose one of $(cd "$desktops_dir" && ls -- *.sh | sed 's/\.sh$//' | tr '\n' ' ')"
  # shellcheck source=/dev/null
  source "$file"
}

start() {
  mkdir -p "$state"
  if [ -f "$state/desktop" ]; then
    load_desktop "$(cat "$state/desktop")"
    if [ -f "$state/processes" ]; then
      echo "x-desktop: stopping the $(desktop_name) desktop that $state still runs" >&2
      desktop_stop
    fi
  fi
  rm -f "$state/display" "$state/processes" "$state/bus"
  [ $no_compositor = 0 ] || [ "$desktop" = openbox ] || fail "--no-compositor is for openbox only, not $desktop"
  load_desktop "$desktop"
  echo "$desktop" >"$state/desktop"
  desktop_start
}

case $action in
  start) start ;;
  stop | check | screenshot | compositor-start | compositor-stop)
    [ ! -f "$state/desktop" ] || load_desktop "$(cat "$state/desktop")"
    case $action in
      stop) desktop_stop ;;
      check) desktop_check ;;
      screenshot) [ -n "$screenshot_file" ] || usage; use_display; desktop_screenshot "$screenshot_file" ;;
      compositor-start) compositor_start ;;
      compositor-stop) compositor_stop ;;
    esac
    ;;
  *) usage ;;
esac
