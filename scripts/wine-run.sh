#!/usr/bin/env bash
# Runs a Windows program under Wine inside the test run's own prefix and Xvfb display,
# both made by scripts/wine-session.sh start. Used as CMake's cross-compiling emulator.
set -euo pipefail
state=${SKIT_WINE_STATE:-$(cd "$(dirname "$0")/.." && pwd)/build/windows/wine}
[ -f "$state/display" ] || { echo "wine-run: no Wine session in $state (run scripts/wine-session.sh start)" >&2; exit 2; }
export WINEPREFIX="$state/prefix" WINEDEBUG=-all DISPLAY=":$(cat "$state/display")"
exec wine "$@"
