#!/usr/bin/env bash
# Which way the real program's cockroaches reach the screen, one case per run, each with a
# configuration folder (three stored cockroaches) and a runtime folder of its own:
#   native                 sway (it has the layer shell): the tray icon registers with the
#                          StatusNotifierWatcher (SNI_HOST), no cockroach is an X window, the
#                          screen (grim) shows them, the icon's Activate shows the settings window
#                          (an X window on Xwayland); SIGTERM ends the program with exit code 0
#                          and saves the settings
#   forced-x11             sway with SKIT_DISPLAY=x11: the cockroaches are X windows on Xwayland
#   kde-panel              KDE Plasma's Wayland session (the layer shell on KWin, with Plasma's
#                          panel, which is no exclusive zone): twenty cockroaches walk for 20 s,
#                          and the screen never shows one over the panel
#   kde-outputs            a KDE Plasma Wayland session of the case's own (in DESKTOP_STATE) with
#                          two outputs side by side: the cockroaches walk on the primary one, move
#                          to the other when it becomes the primary, and go on on the first when
#                          the primary is switched off under the program (kscreen-doctor)
#   kde-scale              a KDE Plasma Wayland session of the case's own whose output is set to
#                          150 % (a fractional scale) under the program started at 100 %, and
#                          then with the program started at 150 %: each time the cockroaches show
#                          and for 10 s none walks over the panel; SIGTERM ends the program
#   fallback               weston (no layer shell): the cockroaches are X windows on Xwayland
#   forced-wayland-refused weston with SKIT_DISPLAY=wayland: exit code 1, and the error names
#                          the variable and what the compositor lacks
#   unknown-choice         SKIT_DISPLAY=vulkan: exit code 1, and the error names the value
#   compositor-gone        a sway of the case's own (in DESKTOP_STATE) stops under the running
#                          program: it says so, saves the settings and ends by itself, not by a
#                          signal
#   xwayland-gone          the Xwayland of a sway of the case's own ends under the running program
#                          (where its tray icon and settings window live): the same
# DESKTOP_STATE is the state folder of scripts/x-desktop.sh's sway or weston desktop (for
# compositor-gone and xwayland-gone, a folder for the case's own sway). Run on a bus of its own:
#   dbus-run-session -- display_path_test.sh CASE PROGRAM SNI_HOST DESKTOP_STATE
set -euo pipefail
# shellcheck source=tests/linux/test_helpers.sh
source "$(dirname "$0")/../test_helpers.sh"
[ $# -eq 4 ] || { echo "usage: display_path_test.sh CASE PROGRAM SNI_HOST DESKTOP_STATE" >&2; exit 2; }
test_case=$1
program=$2
sni_host=$3
state=$4
readonly flies=3 desktop_colour='#3a6ea5'

desktop_script=$(dirname "$0")/../../../scripts/x-desktop.sh
own_desktop=0
case $test_case in
  kde-outputs | kde-scale | *-gone) own_desktop=1 ;;
esac
# A desktop of the case's own starts afresh: KDE Plasma keeps the outputs' last settings in it.
[ "$own_desktop" = 0 ] || rm -rf "$state"
case $test_case in
  kde-outputs) SKIT_KWIN_OUTPUTS=2 "$desktop_script" start "$state" --desktop kwin-wayland >/dev/null ;;
  kde-scale) "$desktop_script" start "$state" --desktop kwin-wayland >/dev/null ;;
  *-gone) "$desktop_script" start "$state" --desktop sway >/dev/null ;;
esac
start_session "$state"
# The case's own desktop goes with the case, whatever happens.
[ "$own_desktop" = 0 ] || trap '"$desktop_script" stop "$state"; end_session' EXIT
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/skitterling/settings.conf
mkdir -p "$(dirname "$settings")"
printf 'Flies=%s\n' $flies >"$settings"

# The compositor's socket, as a path: sway's in its own user's folder, weston's in the state's.
if [ -f "$state/sway-dir" ]; then
  sway_dir=$(cat "$state/sway-dir")
  WAYLAND_DISPLAY=$sway_dir/runtime/$(cat "$sway_dir/wayland")
else
  WAYLAND_DISPLAY=$state/runtime/$(cat "$state/wayland")
fi
export WAYLAND_DISPLAY
[ -S "$WAYLAND_DISPLAY" ] || { echo "FAIL: no Wayland socket for the desktop in $state" >&2; exit 1; }

# The program's cockroaches among the X windows.
x_cockroaches_are() { [ "$(x_cockroaches "$pid")" -eq "$1" ]; }
# The share of the screen that is not the desktop's background, from a grim screenshot.
covered_share() {
  "$desktop_script" screenshot "$state" "$work/screen.png"
  convert "$work/screen.png" -fill black -opaque "$desktop_colour" -fill white +opaque black -format '%[fx:mean]' info:
}
screen_shows_something() { awk -v share="$(covered_share)" 'BEGIN { exit !(share > 0) }'; }
# On the layer shell the program's only shown X window is its settings window.
settings_window_shown() { [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)" ]; }
# The program has made its (hidden) settings window: it has started.
started() { [ -n "$(xdotool search --pid "$pid" 2>/dev/null || true)" ]; }

# KDE Plasma's outputs, changed through its own tool.
kscreen() { QT_QPA_PLATFORM=wayland kscreen-doctor "$@" >"$work/kscreen.log" 2>&1 || fail "kscreen-doctor $*: $(cat "$work/kscreen.log")"; }
# Sets the output's scale and waits until Xwayland has the output's size in pixels again and
# KWin leaves the panel (PANEL pixels high at that scale) out of its work area: Xwayland takes
# the logical size for a moment.
scale_output() {  # scale_output SCALE PANEL
  kscreen "output.Virtual-0.scale.$1"
  wait_for 10 work_area_is "0, 0, $output_width, $((output_height - $2))" ||
    fail "the work area is $(xprop -root _NET_WORKAREA), not the panel's $2 pixels less at scale $1"
}
work_area_is() { [ "$(xprop -root _NET_WORKAREA)" = "_NET_WORKAREA(CARDINAL) = $1" ]; }

# KDE Plasma's panel as the screen shows it before the program starts: all of it but its tray
# and clock at the right, from 20 pixels (at 100 %; OVERHANG at the output's scale) below the
# top of the panel on: a cockroach's window may reach that far past the bottom of its work
# area, as over a taskbar.
remember_panel() {  # remember_panel [OVERHANG]
  local work_height screen_width screen_height overhang=${1:-20}
  work_height=$(xprop -root -notype 32c ' $3' _NET_WORKAREA | awk '{print $2}')
  # Plasma draws its panel anew for a new scale in its own time: the screen, once it holds still.
  "$desktop_script" screenshot "$state" "$work/before.png"
  wait_for 10 screen_still || fail "the screen does not hold still"
  read -r screen_width screen_height < <(identify -format '%w %h\n' "$work/before.png")
  panel="$((screen_width * 4 / 5))x$((screen_height - work_height - overhang))+0+$((work_height + overhang))"
  convert "$work/before.png" -crop "$panel" +repage "$work/panel.png"
}

# Whether a screenshot a moment after before.png is the same; before.png becomes the newer.
screen_still() {
  sleep 0.5
  "$desktop_script" screenshot "$state" "$work/again.png"
  local differs
  differs=$(compare -metric AE "$work/again.png" "$work/before.png" null: 2>&1 || true)
  mv "$work/again.png" "$work/before.png"
  [ "$differs" = 0 ]
}

# For SECONDS seconds the screen shows cockroaches and that part of the panel as it was.
expect_panel_clear() {
  local covered=0 changed
  for _ in $(seq "$1"); do
    sleep 1
    "$desktop_script" screenshot "$state" "$work/screen.png"
    [ "$covered" = 1 ] || [ "$(compare -metric AE "$work/screen.png" "$work/before.png" null: 2>&1 || true)" = 0 ] ||
      covered=1
    # The panel is translucent: the wallpaper behind it, drawn anew at each scale, may differ by
    # a shade; a cockroach's body by far more.
    changed=$(convert "$work/screen.png" -crop "$panel" +repage miff:- |
      compare -fuzz 10% -metric AE - "$work/panel.png" null: 2>&1 || true)
    [ "$changed" = 0 ] || { fail "$changed pixels of the panel ($panel) changed: a cockroach walks over it"; cp "$work/screen.png" "/tmp/skit-$test_case-$$.png"; return; }
  done
  [ "$covered" = 1 ] || fail "the screen never showed a cockroach"
}

start_program() {
  "$program" >"$work/out.log" 2>"$work/err.log" &
  pid=$!
}

# Waits for the program to end by itself; its exit code goes to $code.
await_end() {
  code=0
  wait_for 20 bash -c "[ \"\$(ps -o stat= -p $pid)\" = Z ] || ! kill -0 $pid 2>/dev/null" ||
    { fail "the program did not end"; kill -KILL "$pid"; }
  wait "$pid" || code=$?
}

# Ends the program with SIGTERM, as a session does; one that ended before fails the test.
terminate() {
  kill -0 "$pid" 2>/dev/null || fail "the program had ended by itself: $(cat "$work/err.log")"
  kill -TERM "$pid" 2>/dev/null || true
  await_end
}

expect_refused() {  # expect_refused TEXT...: exit code 1, each TEXT in the error stream
  local text
  await_end
  [ "$code" -eq 1 ] || fail "exit code $code, not 1"
  for text in "$@"; do
    grep -qF -- "$text" "$work/err.log" || fail "the error does not say '$text': $(cat "$work/err.log")"
  done
}

case $test_case in
  native)
    unset SKIT_DISPLAY
    "$sni_host" watch >"$work/tray.log" 2>&1 &
    wait_for 10 grep -q "watcher ready" "$work/tray.log" || fail "the tray's watcher did not start: $(cat "$work/tray.log")"
    start_program
    wait_for 20 started || fail "the program did not start: $(cat "$work/err.log")"
    wait_for 10 grep -q "^item " "$work/tray.log" || fail "the tray icon did not register: $(cat "$work/tray.log")"
    wait_for 10 screen_shows_something || fail "the screen shows no cockroach"
    sleep 1
    [ "$(x_cockroaches "$pid")" -eq 0 ] || fail "$(x_cockroaches "$pid") cockroaches are X windows"
    "$sni_host" activate >/dev/null || fail "the tray icon's Activate failed"
    wait_for 10 settings_window_shown || fail "Activate did not show the settings window"
    terminate
    [ "$code" -eq 0 ] || fail "SIGTERM: exit code $code, not 0: $(cat "$work/err.log")"
    grep -qx "OnTop=1" "$settings" || fail "SIGTERM did not save the settings: $(cat "$settings")"
    ;;
  kde-panel)
    unset SKIT_DISPLAY
    printf 'Flies=20\n' >"$settings"
    remember_panel
    start_program
    wait_for 20 started || fail "the program did not start: $(cat "$work/err.log")"
    expect_panel_clear 20
    [ "$(x_cockroaches "$pid")" -eq 0 ] || fail "$(x_cockroaches "$pid") cockroaches are X windows, not layer surfaces"
    terminate
    [ "$code" -eq 0 ] || fail "SIGTERM: exit code $code, not 0: $(cat "$work/err.log")"
    ;;
  kde-scale)
    unset SKIT_DISPLAY
    printf 'Flies=20\n' >"$settings"
    geometry=${SKIT_SCREEN_GEOMETRY:-1365x768x24}
    IFS=x read -r output_width output_height _ <<<"$geometry"
    # Plasma's panel is 44 logical pixels high.
    scale_output 1.5 66
    remember_panel 30
    # Started at 100 %, the output then set to 150 %.
    scale_output 1 44
    start_program
    wait_for 20 started || fail "the program did not start: $(cat "$work/err.log")"
    scale_output 1.5 66
    expect_panel_clear 10
    terminate
    [ "$code" -eq 0 ] || fail "SIGTERM after the scale changed: exit code $code, not 0: $(cat "$work/err.log")"
    # Started at 150 %.
    start_program
    wait_for 20 started || fail "the program did not start at 150 %: $(cat "$work/err.log")"
    expect_panel_clear 10
    terminate
    [ "$code" -eq 0 ] || fail "SIGTERM at 150 %: exit code $code, not 0: $(cat "$work/err.log")"
    ;;
  kde-outputs)
    unset SKIT_DISPLAY
    width=${SKIT_SCREEN_GEOMETRY:-1365x768x24}
    width=${width%%x*}
    # Whether the cockroaches' brown shows above the panel on output N of the screen (the
    # outputs side by side, each as wide as the screen's geometry says): 1 or 0, nothing when
    # the screen has no such output.
    brown_on() {
      [ "$screen_width" -gt $(($1 * width)) ] || return 0
      convert "$work/screen.png" -crop "${width}x700+$(($1 * width))+0" +repage -fx 'r > g + 0.2 && r > b + 0.3' \
        -format '%[fx:mean > 0]' info:
    }
    # Whether the cockroaches show on output N of the screen and not on the other.
    shown_on_output() {
      "$desktop_script" screenshot "$state" "$work/screen.png"
      screen_width=$(identify -format '%w' "$work/screen.png")
      [ "$(brown_on "$1")" = 1 ] && [ "$(brown_on $((1 - $1)))" != 1 ]
    }
    kscreen output.Virtual-1.priority.1
    start_program
    wait_for 20 started || fail "the program did not start: $(cat "$work/err.log")"
    wait_for 10 shown_on_output 1 || fail "the cockroaches do not walk on the primary output, the second"
    kscreen output.Virtual-0.priority.1
    wait_for 10 shown_on_output 0 || fail "the cockroaches did not move to the new primary output, the first"
    kscreen output.Virtual-0.disable
    wait_for 10 shown_on_output 0 || fail "no cockroach shows on the output left"
    [ "$screen_width" -eq "$width" ] || fail "the screen is $screen_width wide: the first output was not switched off"
    kill -0 "$pid" 2>/dev/null || fail "the program ended with the output: $(cat "$work/err.log")"
    ! grep -q "program ends" "$work/err.log" || fail "the program is ending: $(cat "$work/err.log")"
    terminate
    [ "$code" -eq 0 ] || fail "SIGTERM: exit code $code, not 0: $(cat "$work/err.log")"
    grep -qx "OnTop=1" "$settings" || fail "SIGTERM did not save the settings: $(cat "$settings")"
    ;;
  forced-x11 | fallback)
    if [ "$test_case" = forced-x11 ]; then export SKIT_DISPLAY=x11; else unset SKIT_DISPLAY; fi
    start_program
    wait_for 20 x_cockroaches_are $flies || fail "$(x_cockroaches "$pid") cockroaches are X windows, not $flies: $(cat "$work/err.log")"
    terminate
    [ "$code" -eq 0 ] || fail "SIGTERM: exit code $code, not 0"
    ;;
  forced-wayland-refused)
    export SKIT_DISPLAY=wayland
    start_program
    expect_refused "SKIT_DISPLAY=wayland" "zwlr_layer_shell_v1"
    ;;
  compositor-gone | xwayland-gone)
    unset SKIT_DISPLAY
    start_program
    wait_for 20 started || fail "the program did not start: $(cat "$work/err.log")"
    wait_for 10 screen_shows_something || fail "the screen shows no cockroach"
    if [ "$test_case" = compositor-gone ]; then
      "$desktop_script" stop "$state"
    else
      kill -KILL "$(cat "$state/xwayland.pid")"
    fi
    await_end
    [ "$code" -lt 128 ] || fail "the program ended by signal $((code - 128))"
    grep -q "the program ends" "$work/err.log" || fail "the program did not say why it ends: $(cat "$work/err.log")"
    grep -qx "OnTop=1" "$settings" || fail "the settings were not saved: $(cat "$settings")"
    ;;
  unknown-choice)
    export SKIT_DISPLAY=vulkan
    start_program
    expect_refused "SKIT_DISPLAY='vulkan'"
    ;;
  *)
    echo "display_path_test.sh: no case '$test_case'" >&2
    exit 2
    ;;
esac
finish "display path: $test_case"
