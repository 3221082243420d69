# shellcheck shell=bash
# shellcheck disable=SC2154  # state, no_compositor, root_colour, screen_*: set by x-desktop.sh
# The i3 tiling window manager on Xvfb, without a compositor, with a configuration of its own
# and no bar. Sourced by scripts/x-desktop.sh.
desktop_start() {
  start_server
  private_home
  printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$state/i3.config"
  paint_root
  start_window_manager i3 i3 i3 -c "$state/i3.config"
}
