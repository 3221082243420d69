# shellcheck shell=bash
# shellcheck disable=SC2154  # state, screen_*: set by x-desktop.sh
# KDE Plasma's Wayland session, headless: kwin_wayland on its virtual backend with Xwayland, on a
# session bus of its own, and Plasma's panel (plasmashell, with the activity manager and kded5
# it needs) as a Wayland client of it. KWin gives layer surfaces the whole output (Plasma's
# panel is no exclusive zone) and leaves the panel out of Xwayland's _NET_WORKAREA. The packaged
# kwin_wayland carries a file capability (cap_sys_resource) that these machines do not grant, so a
# copy of it runs. Screenshots come from KWin's own service (tests/linux/kwin_screenshot.cpp,
# named by SKIT_KWIN_SCREENSHOT). SKIT_KWIN_OUTPUTS gives it that many outputs side by side
# (default 1), named Virtual-0, Virtual-1, ... for kscreen-doctor. Sourced by scripts/x-desktop.sh.
desktop_start() {
  private_home
  start_session_bus
  cp /usr/bin/kwin_wayland "$state/kwin_wayland"
  echo "skit-kwin-$$" >"$state/wayland"
  KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$state/kwin_wayland" --virtual \
    --xwayland --no-lockscreen --width "$screen_width" --height "$screen_height" --socket "skit-kwin-$$" \
    --output-count "${SKIT_KWIN_OUTPUTS:-1}" \
    >"$state/kwin.log" 2>&1 &
  started kwin kwin_wayland $!
  await kwin "start its Xwayland" kwin_display
  use_display
  await kwin "answer X clients on $DISPLAY" display_answers
  await kwin "announce its X window manager (_NET_SUPPORTING_WM_CHECK)" window_manager_ready
  local -a plasma=(env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="skit-kwin-$$" XDG_CURRENT_DESKTOP=KDE
    KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)
  "${plasma[@]}" /usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd >"$state/activities.log" 2>&1 &
  started activities kactivitymanagerd $!
  "${plasma[@]}" kded5 >"$state/kded.log" 2>&1 &
  started kded kded5 $!
  "${plasma[@]}" plasmashell >"$state/plasmashell.log" 2>&1 &
  started plasmashell plasmashell $!
  await plasmashell "show its panel (a smaller _NET_WORKAREA)" panel_reserved
}

# The display of KWin's Xwayland, from its command line, into STATE_DIR/display.
kwin_display() {
  local display
  display=$(pgrep -a -P "$(cat "$state/kwin.pid")" Xwayland | sed -n 's/.*Xwayland :\([0-9]*\).*/\1/p')
  [ -n "$display" ] && echo "$display" >"$state/display"
}

panel_reserved() {
  local height
  height=$(xprop -root -notype 32c ' $3' _NET_WORKAREA 2>/dev/null | awk '{print $2}')
  [[ $height =~ ^[0-9]+$ ]] && [ "$height" -lt "$screen_height" ]
}

desktop_screenshot() { screenshot_through SKIT_KWIN_SCREENSHOT kwin_screenshot "$1"; }
