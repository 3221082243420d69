#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# native unit tests, the same under the sanitizers, the Linux edition with its tests on a
# virtual desktop and its Debian package (installed with apt and removed again, as root only),
# the Windows build (the program and its zip and installer) with its tests under Wine (the
# installer's among them), and a short fuzz run (60 s each) of the PNG reader and of the reader
# of the settings window's description.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

for preset in native asan linux windows; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

for target in png form; do
  echo "== fuzz $target"
  scripts/fuzz.sh "$target" 60
done
