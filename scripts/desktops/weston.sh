# shellcheck shell=bash
# shellcheck disable=SC2154  # state, no_compositor, root_colour, screen_*: set by x-desktop.sh
# weston, headless, with Xwayland: the tests and the program are X11 clients of that Xwayland.
# Weston starts Xwayland at the first X client. Sourced by scripts/x-desktop.sh.
desktop_start() {
  private_home
  # Its socket's name, for Wayland clients of the tests: a socket left by a weston that was
  # killed may lie beside it.
  echo "skit-weston-$$" >"$state/wayland"
  weston --backend=headless-backend.so --xwayland --socket="skit-weston-$$" --width="$screen_width" \
    --height="$screen_height" --idle-time=0 >"$state/weston.log" 2>&1 &
  started weston weston $!
  await weston "listen for X clients (xserver listening on display :N)" weston_display
  use_display
  # Xwayland ends when its last client has gone: a client of the desktop's own stays connected.
  xprop -root -spy _NET_ACTIVE_WINDOW >"$state/keeper.log" 2>&1 &
  started keeper xprop $!
  await weston "start Xwayland for $DISPLAY" display_answers
  await weston "announce its X window manager (_NET_SUPPORTING_WM_CHECK)" window_manager_ready
  # The X server's id, for measurements; weston ends it.
  pgrep -P "$(cat "$state/weston.pid")" -x Xwayland >"$state/xwayland.pid" || give_up weston "no Xwayland process of weston"
}

# The display weston's Xwayland listens on, from weston's log, into STATE_DIR/display.
weston_display() {
  local display
  display=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$state/weston.log" | tail -1)
  [ -n "$display" ] && echo "$display" >"$state/display"
}

desktop_screenshot() {
  fail "the weston desktop offers no screen capture here (weston-screenshooter needs weston's debug protocol)"
}
