# shellcheck shell=bash
# shellcheck disable=SC2154  # state, screen_*: set by x-desktop.sh
# GNOME's Wayland session without its shell: mutter as a headless Wayland display server on a
# session bus of its own, with one virtual monitor. It starts its Xwayland itself, on the first
# free display from :0, and lets in only clients that hold its key: the tests and the program
# are X11 clients of that Xwayland (mutter offers no layer shell), let in by user with xhost.
# Its screen is read through mutter's screen cast, whose frames come through PipeWire: a PipeWire
# daemon and its session manager (which links the reader's stream to mutter's) run in the
# desktop's own runtime folder (tests/linux/mutter_screenshot.cpp, named by
# SKIT_MUTTER_SCREENSHOT). Sourced by scripts/x-desktop.sh.
desktop_start() {
  private_home
  start_session_bus
  start_pipewire
  echo "skit-mutter-$$" >"$state/wayland"
  mutter --wayland --headless --virtual-monitor "${screen_width}x${screen_height}" \
    --wayland-display "skit-mutter-$$" >"$state/mutter.log" 2>&1 &
  started mutter mutter $!
  await mutter "name its Xwayland display" mutter_display
  use_display
  await mutter "write the key of its Xwayland" has_mutter_key
  XAUTHORITY=$(mutter_key) xhost +SI:localuser:root >"$state/xhost.log" 2>&1 || give_up xhost "xhost refused to let root in"
  await mutter "start Xwayland for $DISPLAY" display_answers
  await mutter "announce its X window manager (_NET_SUPPORTING_WM_CHECK)" window_manager_ready
}

# The display mutter's Xwayland listens on, from mutter's log, into STATE_DIR/display.
mutter_display() {
  local display
  display=$(sed -n 's/.*Using public X11 display :\([0-9]*\).*/\1/p' "$state/mutter.log" | tail -1)
  [ -n "$display" ] && echo "$display" >"$state/display"
}

# The file of the key mutter gives its Xwayland's clients.
mutter_key() { compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -1; }
has_mutter_key() { [ -n "$(mutter_key)" ]; }

# PipeWire and WirePlumber on the desktop's runtime folder and session bus.
start_pipewire() {
  pipewire >"$state/pipewire.log" 2>&1 &
  started pipewire pipewire $!
  await pipewire "listen on its socket" test -S "$state/runtime/pipewire-0"
  wireplumber >"$state/wireplumber.log" 2>&1 &
  started wireplumber wireplumber $!
  await wireplumber "join PipeWire" wireplumber_joined
}

wireplumber_joined() { pw-cli ls Client 2>/dev/null | grep -q 'application.name = "WirePlumber"'; }

desktop_screenshot() { screenshot_through SKIT_MUTTER_SCREENSHOT mutter_screenshot "$1"; }
