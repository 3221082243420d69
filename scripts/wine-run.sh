#!/usr/bin/env bash
# Runs a Windows program under Wine inside the test run's own prefix and Xvfb display,
# both made by scripts/wine-session.sh start. Used as CMake's cross-compiling emulator.
set -euo pipefail
state=${SKIT_WINE_STATE:-$(cd "$(dirname "$0")/.." && pwd)/build/windows/wine}
[ -f "$state/display" ] || { echo "wine-run: no Wine session in $state (run scripts/wine-session.sh start)" >&2; exit 2; }
display=$(cat "$state/display")
export WINEPREFIX="$state/prefix" WINEDEBUG=-all DISPLAY=":$display"
status=0
wine "$@" || status=$?
# A test program that fails says why; Wine failing to start it may say nothing at all.
[ "$status" -eq 0 ] || echo "wine-run: $1 ended with exit code $status" >&2
exit "$status"
