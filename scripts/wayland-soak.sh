#!/usr/bin/env bash
# Runs the Linux edition for a while in a headless Wayland session, through Xwayland, and records
# whether Xwayland, the compositor or the program ends, with their open file descriptors and
# memory over time.
#   wayland-soak.sh sway|weston STATE_DIR [MINUTES] [PROGRAM]
# MINUTES defaults to 30, PROGRAM to build/linux/skitterling (5 cockroaches: a fresh settings
# folder). Run it as an ordinary user (sway refuses root); as root:
#   runuser -u USER -- scripts/wayland-soak.sh sway /tmp/soak-sway
# The session: the compositor (sway: WLR_BACKENDS=headless, the pixman renderer, Xwayland on;
# weston: the headless backend with --xwayland), a session bus of its own with
# build/linux/tests/linux/sni_host as the tray's StatusNotifierWatcher, and the program. Every
# SKIT_SOAK_INTERVAL seconds (default 30) a line goes to STATE_DIR/samples.tsv: the time, the
# seconds since the start, open descriptors and resident memory (kB) of Xwayland, the compositor
# and the program, and the program's X windows and pixmaps (when xrestop is installed). The run
# stops early when one of the three ends; the last line of samples.tsv says which. Logs:
# STATE_DIR/{compositor,program,tray}.log. Exit code 0 when all three lasted, 1 when one ended.
set -euo pipefail

usage() {
  echo "usage: wayland-soak.sh sway|weston STATE_DIR [MINUTES] [PROGRAM]" >&2
  exit 2
}
[ $# -ge 2 ] && [ $# -le 4 ] || usage
compositor=$1
state=$2
minutes=${3:-30}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
program=${4:-$source_dir/build/linux/skitterling}
sni_host=$source_dir/build/linux/tests/linux/sni_host
interval=${SKIT_SOAK_INTERVAL:-30}
readonly deadline_seconds=20
case $compositor in sway | weston) ;; *) usage ;; esac
[[ $minutes =~ ^[0-9]+$ ]] || usage

fail() { echo "wayland-soak: $*" >&2; exit 1; }
[ "$(id -u)" -ne 0 ] || [ "$compositor" != sway ] || fail "sway refuses to run as root; run this as an ordinary user"
[ -x "$program" ] || fail "no program at $program (build it: cmake --build --preset linux --target skitterling)"
[ -x "$sni_host" ] || fail "no tray watcher at $sni_host (cmake --build --preset linux --target sni_host)"

mkdir -p "$state/runtime" "$state/config"
chmod 700 "$state/runtime"
export XDG_RUNTIME_DIR=$state/runtime
unset DISPLAY WAYLAND_DISPLAY

# What the script started, ended in the reverse order at the end: the program first, the
# compositor last.
started=()
cleanup() {
  local index
  for ((index = ${#started[@]} - 1; index >= 0; index--)); do
    kill "${started[index]}" 2>/dev/null || true
    wait "${started[index]}" 2>/dev/null || true
  done
}
trap cleanup EXIT

# Waits until the command succeeds, for up to the deadline.
wait_for() {
  local tries=$((deadline_seconds * 10))
  while ! "$@" 2>/dev/null; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.1
  done
}

# The compositor, its Wayland socket and the X display of its Xwayland.
if [ "$compositor" = sway ]; then
  printf 'xwayland enable\noutput HEADLESS-1 resolution 1365x768 bg #3a6ea5 solid_color\n' >"$state/sway.config"
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$state/sway.config" >"$state/compositor.log" 2>&1 &
  compositor_pid=$!
  started+=("$compositor_pid")
  wait_for compgen -G "$XDG_RUNTIME_DIR/wayland-*[0-9]" >/dev/null || fail "sway made no socket: $(tail -5 "$state/compositor.log")"
  wayland_socket=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-*[0-9]" | head -1)")
  # sway starts its commands with the environment it gives its clients, DISPLAY among them.
  wait_for swaymsg -s "$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -1)" \
    exec "echo \$DISPLAY >'$state/display'" >/dev/null || fail "sway does not answer on its socket"
  wait_for test -s "$state/display" || fail "sway gave no X display"
  display=$(cat "$state/display")
else
  wayland_socket=skit-soak
  weston --backend=headless-backend.so --xwayland --socket=$wayland_socket --width=1365 --height=768 \
    --log="$state/compositor.log" >"$state/compositor.out" 2>&1 &
  compositor_pid=$!
  started+=("$compositor_pid")
  wait_for grep -q "xserver listening on display" "$state/compositor.log" ||
    fail "weston started no Xwayland: $(tail -5 "$state/compositor.log")"
  display=$(grep -o "xserver listening on display :[0-9]*" "$state/compositor.log" | grep -o ":[0-9]*" | tail -1)
fi

# The session bus and the tray's watcher, which the program's icon registers with.
bus_address=unix:path=$XDG_RUNTIME_DIR/bus
dbus-daemon --session --address="$bus_address" --nofork >"$state/bus.log" 2>&1 &
started+=("$!")
wait_for test -S "$XDG_RUNTIME_DIR/bus" || fail "the session bus did not start: $(cat "$state/bus.log")"
export DBUS_SESSION_BUS_ADDRESS=$bus_address
"$sni_host" watch >"$state/tray.log" 2>&1 &
started+=("$!")
wait_for grep -q "watcher ready" "$state/tray.log" || fail "the tray watcher did not start: $(cat "$state/tray.log")"

DISPLAY=$display WAYLAND_DISPLAY=$wayland_socket XDG_SESSION_TYPE=wayland XDG_CONFIG_HOME=$state/config \
  "$program" >"$state/program.log" 2>&1 &
program_pid=$!
started+=("$program_pid")
wait_for grep -q "^item " "$state/tray.log" || echo "wayland-soak: the program's tray icon did not register" >&2
# The Xwayland of the display (weston starts it when the first X client connects).
xwayland_of_display() { pgrep -u "$(id -u)" -x Xwayland -a | awk -v display="$display" '$3 == display {print $1}' | head -1; }
wait_for test -n "$(xwayland_of_display)" || fail "no Xwayland process for display $display"
xwayland_pid=$(xwayland_of_display)
echo "wayland-soak: $compositor $compositor_pid, Xwayland $xwayland_pid on $display, program $program_pid"

descriptors() { find "/proc/$1/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l; }
resident() { awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo -; }
# The program's X windows and pixmaps, as the X server counts them.
x_resources() {
  command -v xrestop >/dev/null || { printf -- '-\t-'; return; }
  DISPLAY=$display timeout 10 xrestop -b -m 1 2>/dev/null |
    awk '/skitterling/ {mine = 1} mine && /^\twindows/ {w = $3} mine && /^\tpixmaps/ {p = $3; mine = 0} END {printf "%s\t%s", w, p}'
}
alive() { [ -d "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat")" != Z ]; }

samples=$state/samples.tsv
printf 'time\tseconds\txwayland_fds\txwayland_rss_kb\tcompositor_fds\tcompositor_rss_kb\tprogram_fds\tprogram_rss_kb\tx_windows\tx_pixmaps\n' >"$samples"
start=$(date +%s)
result=0
while :; do
  elapsed=$(($(date +%s) - start))
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$(date -u +%T)" "$elapsed" \
    "$(descriptors "$xwayland_pid")" "$(resident "$xwayland_pid")" "$(descriptors "$compositor_pid")" \
    "$(resident "$compositor_pid")" "$(descriptors "$program_pid")" "$(resident "$program_pid")" "$(x_resources)" >>"$samples"
  ended=""
  alive "$xwayland_pid" || ended+=" Xwayland"
  alive "$compositor_pid" || ended+=" $compositor"
  alive "$program_pid" || ended+=" program"
  if [ -n "$ended" ]; then
    echo "ended after $elapsed s:$ended" | tee -a "$samples"
    result=1
    break
  fi
  [ "$elapsed" -lt $((minutes * 60)) ] || { echo "all ran for $elapsed s" | tee -a "$samples"; break; }
  sleep "$interval"
done
grep -h -e "(EE)" -e "connection broke" "$state"/compositor.* "$state/program.log" 2>/dev/null | sort -u || true
exit $result
