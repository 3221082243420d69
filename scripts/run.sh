#!/usr/bin/env bash
# Installs what is missing, builds Skitterling.exe and starts it under Wine; or, with
# `linux` as the first argument, builds the Linux edition and starts it natively:
#   scripts/run.sh                      the Windows program under Wine
#   scripts/run.sh linux                the Linux edition (its settings under $XDG_CONFIG_HOME/skitterling)
# With DISPLAY set it runs on that display until the program ends. Without one it runs on a
# virtual screen (Xvfb, 1365x768), takes a screenshot after a few seconds (SKIT_RUN_SECONDS,
# default 15), says where it is and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

if [ "${1:-}" = linux ]; then
  shift
  cmake --preset linux >/dev/null
  cmake --build --preset linux -j "$(nproc)" --target skitterling
  program=$PWD/build/linux/skitterling
  [ -n "${DISPLAY:-}" ] && exec "$program"
  # A desktop as users have it (window manager, painted root, compositor), so that the
  # screenshot shows the cockroaches blended as a user sees them.
  state=$PWD/build/run-linux
  scripts/x-desktop.sh start "$state"
  trap 'kill "$pid" 2>/dev/null || true; scripts/x-desktop.sh stop "$state"' EXIT
  DISPLAY=":$(cat "$state/display")" "$program" &
  pid=$!
  sleep "${SKIT_RUN_SECONDS:-15}"
  DISPLAY=":$(cat "$state/display")" import -window root "$state/screenshot.png"
  echo "Screenshot of the running Linux edition: $state/screenshot.png"
  exit 0
fi
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target Skitterling
exe=$PWD/build/windows/app/Skitterling.exe

if [ -n "${DISPLAY:-}" ]; then
  export WINEPREFIX=${WINEPREFIX:-$PWD/build/run/prefix} WINEDEBUG=-all
  # Wine makes the prefix itself, but not the folders above it.
  mkdir -p "$(dirname "$WINEPREFIX")"
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
  exec wine "$exe"
fi

state=$PWD/build/run
scripts/wine-session.sh start "$state"
trap 'scripts/wine-session.sh stop "$state"' EXIT
SKIT_WINE_STATE=$state scripts/wine-run.sh "$exe" &
sleep "${SKIT_RUN_SECONDS:-15}"
DISPLAY=":$(cat "$state/display")"
export DISPLAY
shot=$state/screenshot.png
xwd -root -silent | convert xwd:- "$shot"
echo "Screenshot of the running program: $shot"
echo "  (Xvfb has no compositor: each cockroach shows its premultiplied colours over black there)"
# The same moment as a compositor would show it: each cockroach window's own pixels blended
# over a desktop background.
if command -v python3 >/dev/null; then
  mapfile -t flies < <(xwininfo -root -tree | awk '/ (90x90|80x80)\+/ {print $1}')
  convert -size 1365x768 gradient:'#3a6ea5-#9cc3e6' -depth 8 "$state/background.ppm"
  python3 tests/windows/e2e/screenshots/compose_layered.py "$state/background.ppm" "$state/composed.ppm" "${flies[@]}"
  convert "$state/composed.ppm" "$state/composed.png"
  echo "Composed picture of the ${#flies[@]} cockroaches: $state/composed.png"
fi
