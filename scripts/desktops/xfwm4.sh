# shellcheck shell=bash
# shellcheck disable=SC2154  # state, no_compositor, root_colour, screen_*: set by x-desktop.sh
# Xfce's window manager with its own compositor on Xvfb, and xfce4-panel (its tray hosts
# StatusNotifierItems and XEmbed icons, its tasklist is the taskbar) on a session bus of the
# desktop's own (STATE_DIR/bus). Sourced by scripts/x-desktop.sh.
desktop_start() {
  start_server
  private_home
  start_session_bus
  paint_root
  start_window_manager xfwm4 xfwm4 xfwm4 --compositor=on --sm-client-disable
  await xfwm4 "take the compositor selection _NET_WM_CM_S0" compositor_running
  xfce4-panel --disable-wm-check >"$state/xfce4-panel.log" 2>&1 &
  started xfce4-panel xfce4-panel $!
  # The panel is up when its tray holds the system tray selection.
  await xfce4-panel "take the system tray selection _NET_SYSTEM_TRAY_S0" tray_running
}

tray_running() { [ "$(selection_owner _NET_SYSTEM_TRAY_S0)" != 0 ]; }
