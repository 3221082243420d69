#!/usr/bin/env bash
# Checks that frame_counter counts the frames that frame_drawer draws, on a virtual desktop
# (scripts/x-desktop.sh) with and without a compositor: windows that appear while it counts and
# windows already there, managed (reparented by openbox) and override-redirect, frames drawn by
# image puts, by background pixmaps, with a reshape per frame, and on the root window. Each count
# ends by signal once its drawers are done, so a slow machine changes no figure.
#   frame_counter_check.sh TOOLS_DIR STATE_DIR     (exit 77: the desktop's programs are missing)
set -euo pipefail
tools=$1
state=$2
desktop=$(cd "$(dirname "$0")/../.." && pwd)/scripts/x-desktop.sh

for program in Xvfb openbox picom hsetroot xprop python3; do
  command -v "$program" >/dev/null || { echo "skipped: $program is not installed"; exit 77; }
done

"$desktop" start "$state"
trap '"$desktop" stop "$state"' EXIT
export DISPLAY=":$(cat "$state/display")"
failures=0

# Starts frame_counter (its options) and returns once it counts. It counts until stop_counter,
# or at most a minute. Its lines per window show on a failure.
start_counter() {
  # Emptied here, not only by the redirection in the background job: until that job runs, the
  # last count's "counting" would still be in the file.
  : >"$state/count.out"
  : >"$state/count.err"
  "$tools/frame_counter" 60 "$@" --per-window >"$state/count.out" 2>"$state/count.err" &
  counter=$!
  wait_for_counter_line '^counting$'
}

# Waits until frame_counter has written a line matching the pattern on stderr.
wait_for_counter_line() {
  until grep -q -- "$1" "$state/count.err"; do
    kill -0 "$counter" 2>/dev/null || { echo "frame_counter ended before writing '$1': $(cat "$state/count.err")"; exit 1; }
    sleep 0.05
  done
}

# Ends the count once everything drawn so far is in: frame_drawer returns only after the server
# has taken all its frames.
stop_counter() { kill -USR1 "$counter"; }

# Starts frame_drawer with --wait-signal and returns once its window is mapped.
start_waiting_drawer() {
  : >"$state/drawer.out"  # as in start_counter: the last drawer's "ready" must not count
  : >"$state/drawer.err"
  "$tools/frame_drawer" "$@" --wait-signal >"$state/drawer.out" 2>"$state/drawer.err" &
  drawer=$!
  until grep -q '^ready$' "$state/drawer.out"; do
    kill -0 "$drawer" 2>/dev/null || { echo "frame_drawer did not start: $(cat "$state/drawer.err")"; exit 1; }
    sleep 0.05
  done
}

# Lets the waiting drawers draw and waits until they are done.
draw() {
  kill -USR1 "$@"
  wait "$@" || { echo "FAIL frame_drawer: $(cat "$state/drawer.err")"; failures=$((failures + 1)); }
}

# expect CASE KEY=VALUE...: ends the count and compares its summary line.
expect() {
  local name=$1 pair summary
  shift
  stop_counter
  if ! wait "$counter"; then
    echo "FAIL $name: frame_counter failed: $(cat "$state/count.err")"
    failures=$((failures + 1))
    return
  fi
  summary=$(tail -n 1 "$state/count.out")
  for pair in "$@"; do
    # Whole words: frames=40 must not match frames=400.
    if ! grep -qw -- "$pair" <<<"$summary"; then
      echo "FAIL $name: expected $pair; counted:"
      cat "$state/count.out"
      failures=$((failures + 1))
      return
    fi
  done
  echo "ok   $name: $summary"
}

# The window manager takes the window in and shows it while the counter runs; the counter must
# find it inside its frame. It draws once the counter says it watches it.
start_counter --class drawer_a
start_waiting_drawer background 40 --class drawer_a
wait_for_counter_line ' drawer_a/FrameDrawer$'
draw "$drawer"
expect "managed window appearing while counting, new background pixmap per frame" \
  windows=1 drawing=1 frames=40 reports=40

start_waiting_drawer reshape 40 --class drawer_b --override-redirect
start_counter --class drawer_b
draw "$drawer"
expect "override-redirect window present at the start, reshaped before each put" \
  windows=1 drawing=1 frames=40 reports=80

start_waiting_drawer put 30 --class drawer_c --override-redirect
first=$drawer
start_waiting_drawer put 20 --class drawer_d --override-redirect
start_counter --class drawer_c
draw "$first" "$drawer"
expect "only the windows of the class asked for" windows=1 drawing=1 frames=30

# The frames a count of 25 drawings on the root window sees, as "frames=N".
root_drawing_count() {
  start_counter --root
  "$tools/frame_drawer" root 25
  stop_counter
  wait "$counter" && grep -ow 'frames=[0-9]*' <(tail -n 1 "$state/count.out")
}

# A compositor's overlay window covers the root, and the server clips drawing on the root
# away under it. picom gives up the compositor selection before the server has taken its
# overlay and redirection away: on a busy machine drawing on the root can still be clipped
# for a moment, so this waits (at most 15 s) for a whole count before the case proper.
"$desktop" compositor-stop "$state"
deadline=$((SECONDS + 15))
until [ "$(root_drawing_count)" = frames=25 ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.2; done
start_counter --root
"$tools/frame_drawer" root 25
expect "drawing on the root window without a compositor" drawing=1 frames=25

# With a compositor nothing drawn on the root reaches the screen, and there is nothing to
# count. picom maps the overlay some time after it owns the compositor selection: until then
# drawing on the root still counts, so this waits (at most 15 s) for a count of nothing.
"$desktop" compositor-start "$state"
deadline=$((SECONDS + 15))
until [ "$(root_drawing_count)" = frames=0 ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.2; done
start_counter --root
"$tools/frame_drawer" root 25
expect "drawing on the root window under a compositor" drawing=0 frames=0

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
