# shellcheck shell=bash
# shellcheck disable=SC2154  # state, no_compositor, root_colour, screen_*: set by x-desktop.sh
# KDE's window manager and compositor, kwin_x11, on Xvfb with its default settings (among them
# the one that hides utility windows of inactive applications), on a session bus of its own.
# Sourced by scripts/x-desktop.sh.
desktop_start() {
  start_server
  private_home
  start_session_bus
  paint_root
  start_window_manager kwin kwin_x11 kwin_x11 --replace
  await kwin "take the compositor selection _NET_WM_CM_S0" compositor_running
}
