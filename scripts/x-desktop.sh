#!/usr/bin/env bash
# A desktop as users have it, on a virtual X display: Xvfb (1365x768x24, or the geometry in
# SKIT_SCREEN_GEOMETRY, e.g. 2730x1536x24 for a screen of 200 %), the openbox window
# manager, a root painted by hsetroot (compositors draw the root pixmap it publishes), and the
# picom compositor. Each copy picks its own free display number, so several can run at once.
#   x-desktop.sh start STATE_DIR [--no-compositor]   start; the display number goes to STATE_DIR/display
#   x-desktop.sh stop STATE_DIR                      stop all that start started, remove the display's lock
#   x-desktop.sh compositor-start STATE_DIR          start picom alone on the running desktop
#   x-desktop.sh compositor-stop STATE_DIR           stop that picom, wait until the display has no compositor
#   x-desktop.sh check STATE_DIR [xvfb|openbox|picom] fail, naming it, if a process of the desktop has ended
# Process ids are kept in STATE_DIR/{xvfb,openbox,picom}.pid, logs in STATE_DIR/*.log.
set -euo pipefail

usage() {
  echo "usage: x-desktop.sh start STATE_DIR [--no-compositor] | stop STATE_DIR | compositor-start STATE_DIR | compositor-stop STATE_DIR | check STATE_DIR [xvfb|openbox|picom]" >&2
  exit 2
}
[ $# -ge 2 ] || usage
action=$1
state=$2
shift 2
no_compositor=0
checked=(xvfb openbox picom)
for option in "$@"; do
  case $action:$option in
    start:--no-compositor) no_compositor=1 ;;
    check:xvfb | check:openbox | check:picom) checked=("$option") ;;
    *) usage ;;
  esac
done

readonly deadline_seconds=15
readonly screen_geometry=${SKIT_SCREEN_GEOMETRY:-1365x768x24}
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
      echo "x-desktop: $program ($pid) ignored TERM for ${deadline_seconds}s, killing it" >&2
      kill -KILL "$pid" 2>/dev/null || true
      # A killed process that is our child is reaped by our own shell; one started by an earlier
      # call of this script is reaped by init.
      for _ in $(seq 50); do running "$pid" || break; sleep 0.1; done
    fi
  fi
  rm -f "$state/$name.pid"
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

# The window manager is ready once the root names its check window and that window names itself.
window_manager_ready() {
  local check self
  check=$(xprop -root -notype 32x ' $0' _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{print $2}')
  [[ $check == 0x* ]] || return 1
  self=$(xprop -id "$check" -notype 32x ' $0' _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{print $2}')
  [ "$self" = "$check" ]
}

use_display() {
  [ -f "$state/display" ] || fail "no desktop runs for $state (no $state/display)"
  DISPLAY=":$(cat "$state/display")"
  export DISPLAY
  live_pid xvfb Xvfb >/dev/null || fail "the Xvfb of $state (display $DISPLAY) is not running"
}

compositor_start() {
  use_display
  if live_pid picom picom >/dev/null; then fail "picom runs already on $DISPLAY (pid $(cat "$state/picom.pid"))"; fi
  local owner
  owner=$(selection_owner _NET_WM_CM_S0)
  [ "$owner" = 0 ] || fail "display $DISPLAY has a compositor already (window $owner), not started by $state"
  # Its output goes to a file, not to our caller: a crash leaves its last words there.
  picom --config /dev/null --experimental-backends --backend xrender --no-vsync >"$state/picom.log" 2>&1 &
  echo $! >"$state/picom.pid"
  local pid=$!
  for _ in $(seq $((deadline_seconds * 10))); do
    if ! running "$pid"; then
      local status=0
      wait "$pid" || status=$?
      rm -f "$state/picom.pid"
      fail "picom ended with status $status on $DISPLAY before owning _NET_WM_CM_S0; its log: $(tail -n 5 "$state/picom.log")"
    fi
    owner=$(selection_owner _NET_WM_CM_S0)
    [ "$owner" != 0 ] && return 0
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
  local name pid
  for name in "${checked[@]}"; do
    [ -f "$state/$name.pid" ] || continue
    pid=$(cat "$state/$name.pid")
    running "$pid" || fail "$name ($pid) of $state has ended; its log ($state/$name.log): $(tail -n 5 "$state/$name.log")"
  done
}

desktop_stop() {
  stop_process picom picom
  stop_process openbox openbox
  local display=""
  [ -f "$state/display" ] && display=$(cat "$state/display")
  local xvfb_pid=""
  xvfb_pid=$(live_pid xvfb Xvfb) || true
  stop_process xvfb Xvfb
  # Xvfb removes its lock and socket when it ends normally; after a KILL they stay behind.
  if [ -n "$display" ] && [ -n "$xvfb_pid" ]; then
    local lock=/tmp/.X$display-lock
    if [ -f "$lock" ] && [ "$(tr -d ' \n' <"$lock")" = "$xvfb_pid" ]; then
      rm -f "$lock" "/tmp/.X11-unix/X$display"
    fi
  fi
  rm -f "$state/display"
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

desktop_start() {
  mkdir -p "$state"
  if live_pid xvfb Xvfb >/dev/null; then
    echo "x-desktop: stopping the desktop that $state still runs" >&2
    desktop_stop
  fi
  rm -f "$state/display"
  start_server
  DISPLAY=":$(cat "$state/display")"
  export DISPLAY

  # Openbox keeps its cache and any configuration of its own inside the state directory.
  mkdir -p "$state/xdg-config" "$state/xdg-cache"
  XDG_CONFIG_HOME=$state/xdg-config XDG_CACHE_HOME=$state/xdg-cache openbox --sm-disable >"$state/openbox.log" 2>&1 &
  local openbox=$!
  echo "$openbox" >"$state/openbox.pid"
  local ready=0
  for _ in $(seq $((deadline_seconds * 10))); do
    window_manager_ready && { ready=1; break; }
    running "$openbox" || break
    sleep 0.1
  done
  if [ $ready = 0 ]; then
    local log what
    log=$(tail -n 5 "$state/openbox.log")
    what="did not announce itself (_NET_SUPPORTING_WM_CHECK) on $DISPLAY within ${deadline_seconds}s"
    running "$openbox" || what="ended on $DISPLAY before it announced itself (_NET_SUPPORTING_WM_CHECK)"
    desktop_stop
    fail "openbox $what; its log: $log"
  fi

  if ! hsetroot -solid "$root_colour" >"$state/hsetroot.log" 2>&1; then
    local log; log=$(cat "$state/hsetroot.log")
    desktop_stop
    fail "hsetroot could not paint the root of $DISPLAY: $log"
  fi

  if [ $no_compositor = 0 ]; then
    # A failed start of the compositor must not leave the rest of the desktop running.
    if ! (compositor_start); then desktop_stop; exit 1; fi
  fi
}

case $action in
  start) desktop_start ;;
  stop) desktop_stop ;;
  compositor-start) compositor_start ;;
  compositor-stop) compositor_stop ;;
  check) desktop_check ;;
  *) usage ;;
esac
