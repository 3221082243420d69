#!/usr/bin/env bash
# Fuzzes the PNG reader with libFuzzer under the address and undefined-behaviour sanitizers,
# starting from a copy of tests/fuzz/corpus. Builds in build/fuzz; new inputs that libFuzzer
# finds stay in build/fuzz/corpus, a crashing input is saved as build/fuzz/crash-*.
#   scripts/fuzz-png.sh [SECONDS]     (default 60)
# Exits non-zero when an input crashes the reader, and when clang is not installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}

compiler=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$compiler" ]; then
  echo "fuzz-png: clang++ not found; install clang and libclang-rt-14-dev (scripts/install-deps.sh does)" >&2
  exit 1
fi

out=$root/build/fuzz
mkdir -p "$out"
sources=()
for source in "$root"/png/png_*.cpp; do
  [ "$(basename "$source")" = png_resource.cpp ] || sources+=("$source")  # Windows only
done
"$compiler" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" "${sources[@]}" "$root/tests/fuzz/png_fuzz.cpp" -lz -o "$out/png_fuzzer"

rm -rf "$out/corpus"
cp -r "$root/tests/fuzz/corpus" "$out/corpus"
# libFuzzer reports every new input; keep that in a log and show the end of it.
status=0
"$out/png_fuzzer" -max_total_time="$seconds" -timeout=10 -dict="$root/tests/fuzz/png.dict" \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" >"$out/fuzz.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$out/fuzz.log"
  echo "fuzz-png: the reader failed on an input (exit $status); see $out/fuzz.log"
  exit "$status"
fi
grep -E '^stat::(number_of_executed_units|peak_rss_mb)|Done [0-9]+ runs' "$out/fuzz.log" || true
echo "fuzz-png: no crash in ${seconds} s; log in $out/fuzz.log"
