#!/usr/bin/env bash
# Measures what a swarm costs under Wine on a virtual screen: starts Skitterling.exe with the
# start-up count N stored in its settings, waits until the swarm is built, then reports the CPU
# time of the program, its wineserver and Xvfb over SECONDS, and the program's resident memory.
#   scripts/measure-cpu.sh N [SECONDS]     (build the windows preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
count=$1
seconds=${2:-30}
exe=$PWD/build/windows/app/Skitterling.exe
state=$PWD/build/measure
scripts/wine-session.sh start "$state"
trap 'scripts/wine-session.sh stop "$state"' EXIT
display=$(cat "$state/display")
export WINEPREFIX=$state/prefix WINEDEBUG=-all DISPLAY=":$display"
wine reg add 'HKCU\Software\Skitterling' /v Flies /t REG_DWORD /d "$count" /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Skitterling' /v Startup /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine "$exe" &

flies() { xwininfo -root -tree | grep -cE ' (90x90|80x80)\+' || true; }
for _ in $(seq 240); do [ "$(flies)" -ge "$count" ] && break; sleep 0.5; done
echo "cockroach windows: $(flies)"
sleep 5

program=$(pgrep -x Skitterling.exe | head -1)
server=""
for pid in $(pgrep -f wineserver); do
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && server=$pid
done
xvfb=$(cat "$state/xvfb.pid")
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
declare -A before
for pid in $program $server $xvfb; do before[$pid]=$(cpu_ticks "$pid"); done
sleep "$seconds"
hz=$(getconf CLK_TCK)
share() { awk -v t="$(( $(cpu_ticks "$1") - before[$1] ))" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f%%", 100 * t / (hz * s) }'; }
echo "CPU of one core over ${seconds}s: Skitterling.exe $(share "$program"), wineserver $(share "$server"), Xvfb $(share "$xvfb")"
echo "Skitterling.exe resident memory: $(awk '/VmRSS/ {print $2, $3}' "/proc/$program/status")"
