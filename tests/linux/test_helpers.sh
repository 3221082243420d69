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
