#!/usr/bin/env bash
# What the cockroaches cost, in CPU time, on a desktop: the Linux edition (one build or several)
# and the Windows edition under Wine with 5, 20 and 99 cockroaches, and xpenguins with as many
# toons, one after the other on ONE virtual desktop (scripts/x-desktop.sh; by default openbox with picom, or the
# desktop named: xfwm4, kwin, mutter, i3, sway, weston, where the Linux edition and xpenguins are
# measured, not Wine).
#   scripts/measure-frame-cost.sh [SECONDS] [DESKTOP]     (default 20 s per measurement, openbox)
# SKIT_COUNTS lists the numbers of cockroaches (and toons) measured (default "5 20 99").
# Programs measured, when present (each missing one is skipped with a message):
#   SKIT_LINUX_EXE    default build/linux/skitterling, run until SIGTERM with the start-up count N
#                     in its settings ($XDG_CONFIG_HOME/skitterling/settings.conf: Flies=N, Startup=0);
#                     its windows are told by WM_CLASS SKIT_LINUX_CLASS (default: skitterling).
#                     Several builds, each its own rows, in one run: "NAME=PATH NAME=PATH ..."
#                     (a plain PATH is named linux), e.g. one build per step of a change.
#   SKIT_WINDOWS_EXE  default build/windows/app/Skitterling.exe, run under Wine with the start-up
#                     count N in its settings (HKCU\Software\Skitterling\Flies, Startup=0)
#   xpenguins -n N
# The tools come from the native build, brought up to date here: build/native/tools/frame_counter.
#
# Each measurement starts the program, waits until its windows draw, lets it settle, then
# counts frames (tools/frame_counter) for SECONDS and reads the CPU time (utime + stime from
# /proc/PID/stat) that the program, the X server, the compositor and the window manager used
# meanwhile; then it stops the program. CPU per frame is their sum over the frames drawn.
#
# What counts as a frame: one drawing into a window, as the X server's Damage extension reports
# it, less the reports that a change of the window's shape causes (see
# tools/frame_counter/frame_tally.h): Wine reshapes a layered window twice per
# UpdateLayeredWindow, and counted this way Wine's cockroach frames match Wine's own trace of
# its UpdateLayeredWindow calls within 1 %. A program that draws one frame with several
# requests counts each request. frame_counter's own CPU is in the table: with Wine's shaped
# windows every report is about 140 events, which also costs the X server about a tenth more.
#
# xpenguins: it draws on the root window, but on a composited display the compositor's overlay
# window covers the root, so the server clips that drawing away: nothing reaches the screen and
# the Damage extension reports nothing on the root to count (measured here with picom 9.1). So
# xpenguins gets what desktop environments give it, a desktop window (tools/frame_counter/
# desktop_window, _NET_WM_WINDOW_TYPE_DESKTOP over the whole screen, xpenguins --id), which
# picom composites like any window. Each step xpenguins clears every toon's old place and draws
# the toon, one request each (99 toons: about 198 reports per step of 60 ms), so a toon's frame
# is two reports: sprite frames = frames counted / 2.
# Its row's frames are sprite frames, the unit a cockroach's window frame compares with.
#
# Beside the cost per frame the table gives each creature's share of a core: all the CPU time
# measured over the seconds measured and the number of creatures. A creature that draws more
# frames a second costs more even at the same cost per frame; the share is what a user pays.
#
# Wine runs with its X11 driver's unmanaged windows (Managed=N), as the Wine tests do. With
# managed cockroach windows openbox used a third of a core for 5 cockroaches, and once the
# program had ended it kept a core busy and managed no window any more (its client list kept
# the gone windows; a new window was never mapped), which would spoil every later measurement
# on the same desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
desktop_name=${2:-openbox}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "measure-frame-cost: SECONDS must be a whole number of seconds, not '$seconds'" >&2; exit 2; }
root=$PWD
read -r -a counts <<<"${SKIT_COUNTS:-5 20 99}"
read -r -a linux_builds <<<"${SKIT_LINUX_EXE:-$root/build/linux/skitterling}"
linux_class=${SKIT_LINUX_CLASS:-skitterling}
windows_exe=${SKIT_WINDOWS_EXE:-$root/build/windows/app/Skitterling.exe}
readonly windows_class=skitterling.exe
readonly appear_seconds=90 settle_seconds=5 stop_seconds=10
tools=$root/build/native/tools/frame_counter
work=$root/build/frame-cost
mkdir -p "$work"

say() { echo "measure-frame-cost: $*" >&2; }
fail() { say "$*"; exit 1; }

# One run at a time: the runs share the Wine prefix.
exec 9>"$work/lock"
flock -n 9 || fail "another run holds $work/lock"

# The tools, built or brought up to date.
: >"$work/cmake.log"
# Configured every time: a build tree made before the tools existed does not know them.
cmake --preset native >>"$work/cmake.log" 2>&1 || fail "cmake --preset native failed; see $work/cmake.log"
cmake --build --preset native -j2 --target frame_counter desktop_window >>"$work/cmake.log" 2>&1 ||
  fail "building frame_counter and desktop_window failed; see $work/cmake.log"

desktop=$work/desktop-$desktop_name
# On the way out: the programs this script started and that still run (jobs -p lists only
# those), the Wine prefix's processes, the desktop.
cleanup() {
  local running
  running=$(jobs -p)
  [ -z "$running" ] || kill -TERM $running 2>/dev/null || true
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; fi
  scripts/x-desktop.sh stop "$desktop" || true
}
trap cleanup EXIT
# A signal ends the script through exit, so that the cleanup runs then too.
trap 'exit 130' INT
trap 'exit 143' TERM
scripts/x-desktop.sh start "$desktop" --desktop "$desktop_name"
DISPLAY=":$(cat "$desktop/display")"
export DISPLAY
say "$desktop_name desktop on $DISPLAY"

# CPU time of processes in clock ticks (utime + stime); a process that is gone counts nothing.
ticks() {
  local pid total=0 fields
  for pid in "$@"; do
    fields=$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null) || continue
    total=$((total + $(awk '{print $12 + $13}' <<<"$fields")))
  done
  echo "$total"
}
hz=$(getconf CLK_TCK)
# The X server: Xvfb, or the Xwayland of a Wayland compositor.
if [ -f "$desktop/xvfb.pid" ]; then xserver_pid=$(cat "$desktop/xvfb.pid"); else xserver_pid=$(cat "$desktop/xwayland.pid"); fi
# The compositor where it is a program of its own (picom); the window manager: the rest of the
# desktop's processes (window manager, its compositor when it composites itself, its panel), not
# its session bus and not the client that keeps a Wayland compositor's Xwayland up.
compositor_pid=""
[ ! -f "$desktop/picom.pid" ] || compositor_pid=$(cat "$desktop/picom.pid")
desktop_pids() {
  local name
  while read -r name _; do
    case $name in xvfb | picom | bus | keeper) ;; *) cat "$desktop/$name.pid" ;; esac
  done <"$desktop/processes"
}
wm_pid=$(desktop_pids | tr '\n' ' ')

# Waits until `count` windows of the class have drawn, then lets the program settle. Fails,
# with the program's log, when the program ends first or too few windows draw in time.
#   wait_for_windows COUNT PROGRAM_LOG PROGRAM_PID FRAME_COUNTER_ARGS...
wait_for_windows() {
  local count=$1 log=$2 pid=$3
  shift 3
  "$tools/frame_counter" "$appear_seconds" --until-drawing "$count" "$@" >"$work/wait.out" 2>"$work/wait.err" &
  local waiter=$!
  while kill -0 "$waiter" 2>/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null; then
      kill "$waiter" 2>/dev/null || true
      fail "the program ended before its windows drew; its log ($log): $(tail -n 5 "$log")"
    fi
    sleep 0.2
  done
  wait "$waiter" || fail "waiting for $count windows ($*): $(grep -v -e "^counting$" -e "^stopped$" -e "^watching " "$work/wait.err"); the program's log ($log): $(tail -n 5 "$log")"
  sleep "$settle_seconds"
}

# One line per measurement: edition count seconds windows frames, then the CPU time in clock
# ticks of program, X server, compositor and window manager, then frame_counter's in ms.
results=()

# Waits until frame_counter (pid) writes the line on stderr (file).
await_line() {
  local line=$1 file=$2 counter=$3
  until grep -qx "$line" "$file" 2>/dev/null; do
    # It may have written the line and ended since the look above.
    kill -0 "$counter" 2>/dev/null || grep -qx "$line" "$file" || fail "frame_counter ended before '$line': $(cat "$file")"
    sleep 0.01
  done
}

# picom 9.1 can end on an assertion (paint_all_new: !(w->flags & WIN_FLAGS_PIXMAP_NONE)) after
# it failed to bind the pixmap of a window that went away meanwhile, as Wine's short-lived
# windows do. It is started again before a measurement, and a measurement during which it
# ended is made again once.
revive_compositor() {
  [ -n "$compositor_pid" ] || return 0
  scripts/x-desktop.sh check "$desktop" picom 2>"$work/check.err" && return 0
  say "$(cat "$work/check.err"); starting it again"
  scripts/x-desktop.sh compositor-start "$desktop"
  compositor_pid=$(cat "$desktop/picom.pid")
  sleep "$settle_seconds"
}

#   measure EDITION COUNT "PROGRAM PIDS" FRAME_COUNTER_ARGS...
measure() {
  for _ in 1 2; do
    revive_compositor
    measure_once "$@" && return 0
    say "picom ended while measuring $1 $2 (see above)"
  done
  fail "picom ended in both measurements of $1 $2"
}

# Counts frames for SECONDS and reads the CPU time used meanwhile: from frame_counter's
# "counting" to its "stopped". Returns 1 when the compositor ended meanwhile.
measure_once() {
  local edition=$1 count=$2 program_pids=$3
  shift 3
  local log=$work/frames-$edition-$count pid
  # A repeated measurement must not read the last one's "counting" and "stopped".
  : >"$log.out"
  : >"$log.err"
  "$tools/frame_counter" "$seconds" --per-window "$@" >"$log.out" 2>"$log.err" &
  local counter=$!
  local -a before after
  local -A program_before
  await_line counting "$log.err" "$counter"
  # shellcheck disable=SC2086  # the pid lists split into pids
  before=("$(ticks $program_pids)" "$(ticks "$xserver_pid")" "$(ticks $compositor_pid)" "$(ticks $wm_pid)")
  for pid in $program_pids; do program_before[$pid]=$(ticks "$pid"); done
  await_line stopped "$log.err" "$counter"
  # shellcheck disable=SC2086
  after=("$(ticks $program_pids)" "$(ticks "$xserver_pid")" "$(ticks $compositor_pid)" "$(ticks $wm_pid)")
  # Each process of the program, for the log: name and clock ticks.
  for pid in $program_pids; do
    echo "$(cat "/proc/$pid/comm" 2>/dev/null || echo "($pid ended)") $(($(ticks "$pid") - program_before[$pid]))"
  done >"$log.cpu"
  wait "$counter" || fail "frame_counter failed for $edition $count: $(cat "$log.err")"
  local name
  while read -r name _; do
    [ "$name" = picom ] || scripts/x-desktop.sh check "$desktop" "$name" ||
      fail "the $desktop_name desktop lost $name while measuring $edition $count"
  done <"$desktop/processes"
  [ -z "$compositor_pid" ] || scripts/x-desktop.sh check "$desktop" picom || return 1
  local summary measured windows frames counter_ms
  summary=$(tail -n 1 "$log.out")
  counter_ms=$(sed -n 's/.* cpu_ms=\([0-9]*\).*/\1/p' <<<"$summary")
  measured=$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' <<<"$summary")
  windows=$(sed -n 's/.* drawing=\([0-9]*\).*/\1/p' <<<"$summary")
  frames=$(sed -n 's/.* frames=\([0-9]*\).*/\1/p' <<<"$summary")
  # xpenguins: a toon's frame is two requests (see the top).
  [ "$edition" = xpenguins ] && frames=$((frames / 2))
  local used="" i
  for i in "${!before[@]}"; do used+=" $((after[i] - before[i]))"; done
  results+=("$edition $count $measured $windows $frames$used $counter_ms")
  say "$edition $count: $summary"
}

# A process and all its descendants, should the program run helpers of its own.
process_tree() {
  local child
  echo "$1"
  for child in $(pgrep -P "$1"); do process_tree "$child"; done
}

stop_pid() {
  local pid=$1 name=$2
  kill -TERM "$pid" 2>/dev/null || return 0
  local deadline=$((SECONDS + stop_seconds))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    say "$name ($pid) did not end within ${stop_seconds}s of SIGTERM; killing it"
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}

#   measure_linux COUNT NAME PROGRAM
measure_linux() {
  local count=$1 name=$2 exe=$3 home=$work/linux
  mkdir -p "$home/config/skitterling" "$home/runtime"
  chmod 700 "$home/runtime"
  printf 'Flies=%s\nOnTop=1\nStartup=0\n' "$count" >"$home/config/skitterling/settings.conf"
  local log=$work/$name-$count.log
  # Its settings, caches and second-start socket stay inside the work folder.
  XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime \
    "$exe" >"$log" 2>&1 &
  local pid=$!
  wait_for_windows "$count" "$log" "$pid" --class "$linux_class"
  measure "$name" "$count" "$(process_tree "$pid")" --class "$linux_class"
  stop_pid "$pid" "the Linux edition ($name)"
}

wine_processes() {
  local pid
  for pid in $(pgrep -x "$1"); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
}

measure_windows() {
  local count=$1
  local log=$work/windows-$count.log
  wine reg add 'HKCU\Software\Skitterling' /v Flies /t REG_DWORD /d "$count" /f >/dev/null 2>&1 ||
    fail "cannot store the start-up count in the Wine prefix $WINEPREFIX"
  wine reg add 'HKCU\Software\Skitterling' /v Startup /t REG_DWORD /d 0 /f >/dev/null 2>&1 ||
    fail "cannot store Startup=0 in the Wine prefix $WINEPREFIX"
  wine "$windows_exe" >"$log" 2>&1 &
  local launcher=$!
  wait_for_windows "$count" "$log" "$launcher" --class "$windows_class"
  # The program, the wineserver and Wine's helper processes of this prefix (explorer.exe draws
  # the notification area the program's icon sits in): together, what running it under Wine costs.
  local pids
  pids=$(for name in Skitterling.exe wineserver64 wineserver explorer.exe services.exe winedevice.exe plugplay.exe svchost.exe rpcss.exe; do
    wine_processes "$name"
  done | tr '\n' ' ')
  [ -n "$(wine_processes Skitterling.exe)" ] || fail "no Skitterling.exe process of $WINEPREFIX found"
  measure windows "$count" "$pids" --class "$windows_class"
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
}

#   measure_xpenguins COUNT
measure_xpenguins() {
  local penguins=$1 log=$work/xpenguins.log
  # Without a compositor (i3) the root is what the screen shows: xpenguins draws there, as on
  # any plain X desktop.
  if [ "$desktop_name" = i3 ]; then
    xpenguins -q -n "$penguins" >"$log" 2>&1 &
    local pid=$!
    wait_for_windows 1 "$log" "$pid" --root
    measure xpenguins "$penguins" "$(process_tree "$pid")" --root
    stop_pid "$pid" xpenguins
    return
  fi
  "$tools/desktop_window" '#3a6ea5' >"$work/desktop-window.id" 2>"$work/desktop-window.log" &
  local surface=$!
  local id="" deadline=$((SECONDS + appear_seconds))
  while [ -z "$id" ] && [ $SECONDS -lt $deadline ]; do
    kill -0 "$surface" 2>/dev/null || fail "desktop_window ended: $(cat "$work/desktop-window.log")"
    id=$(cat "$work/desktop-window.id"); sleep 0.1
  done
  [ -n "$id" ] || fail "desktop_window showed no window within ${appear_seconds}s"
  xpenguins -q -n "$penguins" --id "$id" >"$log" 2>&1 &
  local pid=$!
  wait_for_windows 1 "$log" "$pid" --class desktop_window
  measure xpenguins "$penguins" "$(process_tree "$pid")" --class desktop_window
  stop_pid "$pid" xpenguins
  stop_pid "$surface" desktop_window
}

for build in "${linux_builds[@]}"; do
  name=linux exe=$build
  if [[ $build == *=* ]]; then name=${build%%=*} exe=${build#*=}; fi
  [[ $name =~ ^[A-Za-z0-9_.-]+$ ]] && [ "$name" != windows ] && [ "$name" != xpenguins ] ||
    fail "a build's name is letters, digits, '.', '_' and '-', and not windows or xpenguins, not '$name' (SKIT_LINUX_EXE)"
  if [ -x "$exe" ]; then
    for count in "${counts[@]}"; do measure_linux "$count" "$name" "$exe"; done
  else
    say "skipping the Linux edition $name: $exe does not exist (build it, or set SKIT_LINUX_EXE)"
  fi
done

if [ "$desktop_name" != openbox ]; then
  say "skipping the Windows edition: it is measured on openbox only"
elif [ -f "$windows_exe" ]; then
  export WINEPREFIX=$work/prefix WINEDEBUG=-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    say "creating the Wine prefix $WINEPREFIX"
    wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot -i failed; see $work/wineboot.log"
  fi
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
    fail "cannot set Wine's X11 driver to unmanaged windows in $WINEPREFIX"
  wineserver -w
  for count in "${counts[@]}"; do measure_windows "$count"; done
else
  say "skipping the Windows edition: $windows_exe does not exist (cmake --preset windows && cmake --build --preset windows -j2 --target Skitterling, or set SKIT_WINDOWS_EXE)"
fi

if command -v xpenguins >/dev/null; then
  for count in "${counts[@]}"; do measure_xpenguins "$count"; done
else
  say "skipping xpenguins: it is not installed (scripts/install-deps.sh)"
fi

# The table, and each edition's share of a core per creature beside xpenguins' per toon at the
# same count. Total: program, X server, compositor and window manager; frame_counter's own CPU
# is shown beside it (it competes for the same cores).
printf '%s\n' "${results[@]}" | awk -v hz="$hz" -v counts="${counts[*]}" '
  {
    ms = 1000 / hz
    program = $6 * ms; xserver = $7 * ms; compositor = $8 * ms; wm = $9 * ms; counter = $10
    total = program + xserver + compositor + wm
    cost = $5 > 0 ? total * 1000 / $5 : 0
    share[$1, $2] = total / ($3 * 1000) * 100 / $2
    if (!($1 in seen)) { seen[$1] = 1; editions[++m] = $1 }
    rows[++n] = sprintf("%-10s %5d %7.1f %7d %9d %7.1f %9.0f %9.0f %10.0f %7.0f %9.0f %9.1f %9.3f %8.0f",
                        $1, $2, $3, $4, $5, $5 / $3 / $2, program, xserver, compositor, wm, total, cost, share[$1, $2], counter)
  }
  END {
    format = "%-10s %5s %7s %7s %9s %7s %9s %9s %10s %7s %9s %9s %9s %8s\n"
    printf format, "edition", "count", "seconds", "windows", "frames", "frames/s", "program", "X server", "compositor", "WM",
           "total", "total", "% of core", "counter"
    printf format, "", "", "", "drawing", "drawn", "each", "CPU ms", "CPU ms", "CPU ms", "CPU ms", "CPU ms", "us/frame",
           "each", "CPU ms"
    for (i = 1; i <= n; ++i) print rows[i]
    print ""
    split(counts, count, " ")
    for (i = 1; i in count; ++i)
      for (j = 1; j <= m; ++j) {
        c = count[i]; e = editions[j]
        if (e != "xpenguins" && share[e, c] > 0 && share["xpenguins", c] > 0)
          printf "%s / xpenguins, share of a core per creature at %d: %.2f\n", e, c, share[e, c] / share["xpenguins", c]
      }
  }' | tee "$work/results-$desktop_name.txt"
printf '%s\n' "${results[@]}" >"$work/results-$desktop_name.raw"
echo "program: the program's own process; under Wine also its wineserver and Wine's helper processes." \
  "xpenguins: frames are sprite frames (one toon drawn once). Logs: $work"
