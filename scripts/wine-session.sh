#!/usr/bin/env bash
# One Wine prefix and one Xvfb display (1365x768x24, or SKIT_SCREEN_GEOMETRY) for a whole test run.
#   wine-session.sh start STATE_DIR [DPI]  creates the prefix once, starts Xvfb on a free
#                                          display; the screen's resolution is DPI (96 unless
#                                          given: 144 is 150 %, 192 is 200 %)
# With SKIT_WINE_TEMPLATE set (a folder), sessions copy their prefix from one made there once by
# wineboot, which saves a quarter of a minute a prefix: the test runs of a build tree share one.
#   wine-session.sh stop STATE_DIR         stops Xvfb and the prefix's wineserver
set -euo pipefail
action=$1
state=$2
dpi=${3:-96}
mkdir -p "$state"
export WINEPREFIX="$state/prefix" WINEDEBUG=-all

free_display() {
  local n
  for n in $(seq 90 190); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then echo "$n"; return; fi
  done
  echo "wine-session: no free X display between :90 and :190" >&2
  return 1
}

case $action in
  start)
    "$0" stop "$state" >/dev/null 2>&1 || true
    # Sessions of different resolutions start side by side: choosing a display and starting
    # Xvfb on it is one step for each, or two could choose the same one.
    exec 9>/tmp/skit-wine-session-display.lock
    flock 9
    n=$(free_display)
    Xvfb ":$n" -screen 0 "${SKIT_SCREEN_GEOMETRY:-1365x768x24}" -nolisten tcp >"$state/xvfb.log" 2>&1 9>&- &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    [ -e "/tmp/.X11-unix/X$n" ] || { echo "wine-session: Xvfb :$n did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
    exec 9>&-
    echo "$n" >"$state/display"
    export DISPLAY=":$n"
    if [ ! -f "$state/prefix/system.reg" ]; then
      if [ -n "${SKIT_WINE_TEMPLATE:-}" ]; then
        exec 8>"$SKIT_WINE_TEMPLATE.lock"
        flock 8
        if [ ! -f "$SKIT_WINE_TEMPLATE/system.reg" ]; then
          rm -rf "$SKIT_WINE_TEMPLATE"
          WINEPREFIX=$SKIT_WINE_TEMPLATE wineboot -i >"$state/wineboot.log" 2>&1
          WINEPREFIX=$SKIT_WINE_TEMPLATE wineserver -w
        fi
        rm -rf "$state/prefix"
        cp -a "$SKIT_WINE_TEMPLATE" "$state/prefix"
        exec 8>&-
      else
        wineboot -i >"$state/wineboot.log" 2>&1
      fi
    fi
    # Xvfb runs no window manager, and Wine's X11 driver in its managed mode waits up to two
    # seconds for one whenever a managed window (activated, captioned, or owning others) is
    # hidden: each new cockroach, each closed message box. Unmanaged is how Wine works without one.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # The text size of Windows' display settings: Wine gives every monitor this resolution.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w 2>/dev/null || true
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    if [ -f "$state/xvfb.pid" ]; then kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true; rm -f "$state/xvfb.pid"; fi
    rm -f "$state/display"
    ;;
  *) echo "usage: wine-session.sh start STATE_DIR [DPI] | stop STATE_DIR" >&2; exit 2 ;;
esac
