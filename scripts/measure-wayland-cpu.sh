#!/usr/bin/env bash
# What the cockroaches cost on a Wayland desktop, by the way they reach the screen: on the
# compositor's layer shell (SKIT_DISPLAY=wayland) and as X11 windows on its Xwayland
# (SKIT_DISPLAY=x11), with 5, 20 and 99 cockroaches, one after the other on ONE headless sway
# (scripts/x-desktop.sh --desktop sway).
#   scripts/measure-wayland-cpu.sh [SECONDS]      (default 20 s per measurement)
# SKIT_COUNTS lists the numbers of cockroaches measured (default "5 20 99"); SKIT_LINUX_EXE the
# program (default build/linux/skitterling).
#
# Each measurement starts the program with the count in its settings (Flies=N, Startup=0), on a
# session bus of its own, waits until the swarm is built (on the X11 path: N cockroach windows)
# and settles, then reads the CPU time (utime + stime from /proc/PID/stat) that the program,
# sway and Xwayland used over SECONDS, and the program's resident memory; then it stops the
# program with SIGTERM. CPU is in per cent of one core; "per cockroach" is the sum over N.
set -euo pipefail
cd "$(dirname "$0")/.."
# x_cockroaches, shared with the tests (its fail is replaced below).
# shellcheck source=tests/linux/test_helpers.sh
source tests/linux/test_helpers.sh
seconds=${1:-20}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "measure-wayland-cpu: SECONDS must be a whole number, not '$seconds'" >&2; exit 2; }
read -r -a counts <<<"${SKIT_COUNTS:-5 20 99}"
program=${SKIT_LINUX_EXE:-$PWD/build/linux/skitterling}
readonly build_seconds=60 settle_seconds=5
work=$PWD/build/wayland-cost
desktop=$work/desktop
mkdir -p "$work"

say() { echo "measure-wayland-cpu: $*" >&2; }
fail() { say "$*"; exit 1; }
[ -x "$program" ] || fail "no program at $program (cmake --build --preset linux --target skitterling)"

program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill -TERM "$program_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  scripts/x-desktop.sh stop "$desktop" || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
scripts/x-desktop.sh start "$desktop" --desktop sway
DISPLAY=":$(cat "$desktop/display")"
sway_dir=$(cat "$desktop/sway-dir")
export DISPLAY WAYLAND_DISPLAY=$sway_dir/runtime/$(cat "$sway_dir/wayland")
sway_pid=$(cat "$desktop/sway.pid")
xwayland_pid=$(cat "$desktop/xwayland.pid")
hz=$(getconf CLK_TCK)

ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
share() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / (hz * s) }'; }

# measure PATH N: one line of the table.
measure() {
  local path=$1 count=$2 run=$work/$1-$2
  rm -rf "$run"
  mkdir -p "$run/config/skitterling" "$run/runtime"
  chmod 700 "$run/runtime"
  printf 'Flies=%s\nStartup=0\n' "$count" >"$run/config/skitterling/settings.conf"
  SKIT_DISPLAY=$path XDG_CONFIG_HOME=$run/config XDG_RUNTIME_DIR=$run/runtime \
    dbus-run-session -- sh -c 'echo $$ >"$1"; exec "$2"' sh "$run/pid" "$program" >"$run/program.log" 2>&1 &
  local tries=$((build_seconds * 10))
  until [ -s "$run/pid" ]; do sleep 0.1; done
  program_pid=$(cat "$run/pid")
  if [ "$path" = x11 ]; then
    until [ "$(x_cockroaches "$program_pid")" -ge "$count" ]; do
      tries=$((tries - 1))
      [ $tries -gt 0 ] || fail "$path, $count: only $(x_cockroaches "$program_pid") cockroach windows after ${build_seconds}s"
      sleep 0.1
    done
  fi
  sleep "$settle_seconds"
  kill -0 "$program_pid" 2>/dev/null || fail "$path, $count: the program ended: $(cat "$run/program.log")"
  local before_program before_sway before_xwayland
  before_program=$(ticks "$program_pid")
  before_sway=$(ticks "$sway_pid")
  before_xwayland=$(ticks "$xwayland_pid")
  sleep "$seconds"
  local used_program=$(($(ticks "$program_pid") - before_program))
  local used_sway=$(($(ticks "$sway_pid") - before_sway))
  local used_xwayland=$(($(ticks "$xwayland_pid") - before_xwayland))
  local total=$((used_program + used_sway + used_xwayland))
  local memory
  memory=$(awk '/^VmRSS/ {print $2}' "/proc/$program_pid/status")
  printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$path" "$count" "$(share "$used_program")" \
    "$(share "$used_sway")" "$(share "$used_xwayland")" "$(share "$total")" \
    "$(awk -v t="$total" -v n="$count" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / (hz * s) / n }')" \
    "$((memory / 1024))"
  kill -TERM "$program_pid"
  wait 2>/dev/null || true
  program_pid=""
}

echo "| path | cockroaches | program % | sway % | Xwayland % | all % | all % per cockroach | program memory (MB) |"
echo "| --- | --- | --- | --- | --- | --- | --- | --- |"
for count in "${counts[@]}"; do
  for path in wayland x11; do measure "$path" "$count"; done
done
