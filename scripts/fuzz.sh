#!/usr/bin/env bash
# Fuzzes one reader with libFuzzer under the address and undefined-behaviour sanitizers,
# starting from a copy of its corpus tests/fuzz/corpus/TARGET and with tests/fuzz/TARGET.dict:
#   png    the PNG reader (tests/fuzz/png_fuzz.cpp)
#   form   the reader of the settings window's description (tests/fuzz/form_fuzz.cpp)
# Builds with the fuzz preset in build/fuzz; new inputs that libFuzzer finds stay in
# build/fuzz/TARGET/corpus, a crashing input is saved as build/fuzz/TARGET/crash-*.
#   scripts/fuzz.sh TARGET [SECONDS]     (default 60)
# Exits non-zero when an input crashes the reader, and when clang is not installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
target=${1:-}
seconds=${2:-60}

case "$target" in
  png|form) ;;
  *)
    echo "usage: scripts/fuzz.sh png|form [SECONDS]" >&2
    exit 2
    ;;
esac

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found; install clang and libclang-rt-14-dev (scripts/install-deps.sh does)" >&2
  exit 1
fi

# The fuzz preset builds the readers' own CMake targets with clang and libFuzzer. Two runs at
# once (scripts/test.sh fuzzes both readers together) must not configure the one tree at the
# same time: configure_file's temporary files would collide.
mkdir -p "$root/build"
exec {lock}>"$root/build/fuzz.lock"
flock "$lock"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${target}_fuzzer" -j "$(nproc)"
flock -u "$lock"
fuzzer=$root/build/fuzz/tests/fuzz/${target}_fuzzer
out=$root/build/fuzz/$target
mkdir -p "$out"
rm -rf "$out/corpus"
cp -r "$root/tests/fuzz/corpus/$target" "$out/corpus"
# libFuzzer reports every new input; keep that in a log and show the end of it.
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -dict="$root/tests/fuzz/$target.dict" \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" >"$out/fuzz.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$out/fuzz.log"
  echo "fuzz $target: the reader failed on an input (exit $status); see $out/fuzz.log"
  exit "$status"
fi
# The last coverage report, the number of runs and the speed.
grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|Done [0-9]+ runs' \
  "$out/fuzz.log" || true
echo "fuzz $target: no crash in ${seconds} s; log in $out/fuzz.log"
