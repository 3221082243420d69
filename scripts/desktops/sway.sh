# shellcheck shell=bash
# shellcheck disable=SC2154  # state, no_compositor, root_colour, screen_*, output_scale: set by x-desktop.sh
# sway, headless (pixman rendering, no input devices), with Xwayland: the tests and the program
# are X11 clients of that Xwayland. sway refuses to run as root, so root runs it as the ordinary
# user skit-desktop (made here when missing) and opens the Xwayland to itself with xhost.
# Sourced by scripts/x-desktop.sh.
sway_user=skit-desktop

# Runs a command as the user sway runs as, in sway's environment, in place of the calling shell:
# call it in a subshell, or in the background, so that the process id is the command's own.
as_sway_user() {
  local dir
  dir=$(cat "$state/sway-dir")
  local -a environment=(HOME="$dir" PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$dir/runtime")
  [ ! -f "$dir/wayland" ] || environment+=(WAYLAND_DISPLAY="$(cat "$dir/wayland")")
  if [ "$(id -u)" = 0 ]; then
    exec setpriv --reuid="$sway_user" --regid="$sway_user" --init-groups env -i "${environment[@]}" "$@"
  else
    exec env -i "${environment[@]}" "$@"
  fi
}

desktop_start() {
  if [ "$(id -u)" = 0 ] && ! id -u "$sway_user" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$sway_user" >"$state/useradd.log" 2>&1 ||
      fail "the sway desktop needs an ordinary user: useradd $sway_user failed: $(cat "$state/useradd.log")"
  fi
  # Its folder lies under /tmp, which the user can reach whatever the state folder's parents allow.
  local dir
  dir=$(mktemp -d /tmp/skit-sway.XXXXXX)
  echo "$dir" >"$state/sway-dir"
  mkdir -m 700 "$dir/runtime"
  # The environment of what sway starts names its X display, Wayland display and IPC socket.
  cat >"$dir/config" <<CONFIG
xwayland force
output HEADLESS-1 resolution ${screen_width}x${screen_height} scale $output_scale
output * bg $root_colour solid_color
exec echo \$WAYLAND_DISPLAY >$dir/wayland
exec echo \$SWAYSOCK >$dir/swaysock
exec echo \$DISPLAY >$dir/xdisplay
CONFIG
  [ "$(id -u)" != 0 ] || chown -R "$sway_user:" "$dir"
  as_sway_user env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$dir/config" >"$state/sway.log" 2>&1 &
  started sway sway $!
  await sway "name its Xwayland display" test -s "$dir/xdisplay"
  tr -d ': \n' <"$dir/xdisplay" >"$state/display"
  use_display
  # Xwayland ends when its last client other than sway has gone (and forgets xhost's grant): a
  # client of the desktop's own stays connected while the desktop runs.
  as_sway_user env DISPLAY="$DISPLAY" xprop -root -spy _NET_ACTIVE_WINDOW >"$state/keeper.log" 2>&1 &
  started keeper xprop $!
  await sway "let its own user connect to Xwayland $DISPLAY" xwayland_has_client
  (as_sway_user env DISPLAY="$DISPLAY" xhost "+SI:localuser:$(id -un)") >"$state/xhost.log" 2>&1 ||
    give_up xhost "xhost could not open Xwayland $DISPLAY to $(id -un)"
  await sway "answer the tests on Xwayland $DISPLAY" display_answers
  await sway "announce its X window manager (_NET_SUPPORTING_WM_CHECK)" window_manager_ready
  # The X server's id, for measurements; sway ends it (stopped first, sway would start another).
  pgrep -u "$(id -u "$sway_user" 2>/dev/null || id -u)" -f "^Xwayland $DISPLAY " >"$state/xwayland.pid" ||
    give_up sway "no Xwayland process for $DISPLAY"
}

xwayland_has_client() { grep -q _NET_ACTIVE_WINDOW "$state/keeper.log"; }

desktop_cleanup() {
  [ -f "$state/sway-dir" ] || return 0
  rm -rf "$(cat "$state/sway-dir")"
  rm -f "$state/sway-dir"
}

# grim, as sway's user, into sway's folder; then copied out.
desktop_screenshot() {
  local dir type=png
  dir=$(cat "$state/sway-dir")
  [[ $1 == *.ppm ]] && type=ppm
  (as_sway_user grim -t "$type" "$dir/screenshot") >"$state/grim.log" 2>&1 ||
    fail "grim could not capture the sway desktop: $(cat "$state/grim.log")"
  cp "$dir/screenshot" "$1"
  rm -f "$dir/screenshot"
}
