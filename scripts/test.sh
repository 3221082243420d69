#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests.
#   scripts/test.sh         every test: native unit tests, the same under the sanitizers, the
#                           Linux edition with its tests on a virtual desktop and its Debian
#                           package (installed with apt and removed again, as root only), the
#                           Windows build (the program, its zip and installer) with its tests
#                           under Wine, the English edition of both with its settings-window
#                           tests, and a 60 s fuzz run of the PNG reader and of the reader of the
#                           settings window's description
#   scripts/test.sh quick   the loop before every commit: the native unit tests and the Linux
#                           edition's tests on its virtual desktop
# `ctest --preset PRESET -L KIND` runs one kind: unit, fuzz, windows, linux-desktop, desktop-matrix, e2e,
# package.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-all}
case "$mode" in
  all | quick) ;;
  *)
    echo "usage: scripts/test.sh [quick]" >&2
    exit 2
    ;;
esac
scripts/install-deps.sh
jobs=$(nproc)

# build PRESET [cmake --build arguments...]
build() {
  echo "== $1"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$@" -j "$jobs"
}

if [ "$mode" = quick ]; then
  build native
  ctest --preset native -j "$jobs" -L unit
  build linux
  ctest --preset linux -j "$jobs" -L linux-desktop
  exit 0
fi

# Tests that mostly wait (on a virtual desktop, on Wine) run while the next tree builds; their
# output is shown when they end.
declare -A background_logs=()
test_in_background() {
  local log
  log=$(mktemp)
  "$@" >"$log" 2>&1 &
  background_logs[$!]=$log
}
finish_background_tests() {
  local pid status=0
  for pid in "${!background_logs[@]}"; do
    wait "$pid" || status=$?
    cat "${background_logs[$pid]}"
    rm -f "${background_logs[$pid]}"
    unset "background_logs[$pid]"
    [ "$status" -eq 0 ] || exit "$status"
  done
}

build native
ctest --preset native -j "$jobs"
build asan
ctest --preset asan -j "$jobs"
build linux
test_in_background ctest --preset linux -j "$jobs"
build windows
finish_background_tests
test_in_background ctest --preset windows -j "$jobs"

# The English edition of both programs (SKIT_LANGUAGE=en): the program and its packages, and the
# tests of its settings window against its own description (places, texts, room for each text).
# The Chinese edition above runs every test.
echo "== English edition"
cmake --preset linux -B build/linux-en -DSKIT_LANGUAGE=en >/dev/null
cmake --build build/linux-en -j "$jobs" --target deb main_form_linux_tests
cmake --preset windows -B build/windows-en -DSKIT_LANGUAGE=en >/dev/null
cmake --build build/windows-en -j "$jobs" --target packages app_wine_tests
finish_background_tests
ctest --test-dir build/linux-en -R '^main_form_linux_tests(_200)?$' --output-on-failure
ctest --test-dir build/windows-en -R '^(app_wine_tests(_main_form_(144|192))?|package_zip)$' --output-on-failure

# Both fuzz targets at once, one a core, after one build of both.
echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target png_fuzzer form_fuzzer
fuzzing=()
for target in png form; do
  scripts/fuzz.sh "$target" 60 &
  fuzzing+=($!)
done
for job in "${fuzzing[@]}"; do wait "$job"; done
