# shellcheck shell=bash
# shellcheck disable=SC2154  # state, no_compositor, root_colour, screen_*: set by x-desktop.sh
# openbox on Xvfb, the root painted, and picom as the compositor (unless --no-compositor): the
# desktop most tests run on. Sourced by scripts/x-desktop.sh.
desktop_start() {
  start_server
  # Openbox keeps its cache and any configuration of its own inside the state directory.
  mkdir -p "$state/xdg-config" "$state/xdg-cache"
  start_window_manager openbox openbox \
    env XDG_CONFIG_HOME="$state/xdg-config" XDG_CACHE_HOME="$state/xdg-cache" openbox --sm-disable
  paint_root
  if [ "$no_compositor" = 0 ]; then
    # A failed start of the compositor must not leave the rest of the desktop running.
    if ! (compositor_start); then desktop_stop; exit 1; fi
  fi
}
