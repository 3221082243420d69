# shellcheck shell=bash
# Shared by the shell tests of the Linux edition; source it after `set -euo pipefail`.

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# The shown X windows of process PID that are cockroaches: they keep out of the taskbar.
x_cockroaches() {  # x_cockroaches PID
  local count=0 window
  for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR && count=$((count + 1))
  done
  echo "$count"
}

# Ends the test with its verdict: exit code 0 when nothing failed, else 1.
finish() {
  [ $failures -eq 0 ] && echo "$1 passed"
  exit $((failures > 0))
}

# Prints a shown window of the process PID that has a window of the process HOST_PID among its
# ancestors: a tray icon that the tray host has embedded. False when there is none.
embedded_window() {  # embedded_window HOST_PID PID
  local host_windows window parent
  host_windows=$(xdotool search --pid "$1" 2>/dev/null) || return 1
  for window in $(xdotool search --onlyvisible --pid "$2" 2>/dev/null); do
    parent=$window
    while parent=$(xwininfo -children -id "$parent" 2>/dev/null | awk '/^ *Parent window id:/ { print $4 }') &&
      [ -n "$parent" ] && [ $((parent)) -ne 0 ]; do
      if grep -qx "$((parent))" <<<"$host_windows"; then
        echo "$window"
        return 0
      fi
    done
  done
  return 1
}

# The test's session on the virtual desktop whose state folder is DESKTOP_STATE: its display,
# the session bus that dbus-run-session started for it, and a work folder $work holding the
# runtime folder Qt wants ($work/runtime, mode 0700). When the test ends, whatever it started in
# the background is stopped and the work folder goes.
start_session() {  # start_session DESKTOP_STATE
  DISPLAY=":$(cat "$1/display")"
  export DISPLAY
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: no session bus; run under dbus-run-session" >&2; exit 1; }
  work=$(mktemp -d)
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  trap end_session EXIT
}

end_session() {
  local background
  background=$(jobs -p)
  # shellcheck disable=SC2086  # one process id per word
  [ -z "$background" ] || kill $background 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
