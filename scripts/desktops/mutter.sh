# shellcheck shell=bash
# shellcheck disable=SC2154  # state, no_compositor, root_colour, screen_*: set by x-desktop.sh
# GNOME's window manager and compositor, mutter, as an X11 window manager on Xvfb, on a session
# bus of its own. Plain GNOME has no tray. Sourced by scripts/x-desktop.sh.
desktop_start() {
  start_server
  private_home
  start_session_bus
  paint_root
  start_window_manager mutter mutter mutter --x11 --replace --sm-disable
  await mutter "take the compositor selection _NET_WM_CM_S0" compositor_running
}
