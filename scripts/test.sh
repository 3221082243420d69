#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# native unit tests, the same under the sanitizers, the Linux edition with its tests on a
# virtual desktop and its Debian package (installed with apt and removed again, as root only),
# the Windows build (the program and its zip and installer) with its tests under Wine (the
# installer's among them), the English edition of both with its settings-window tests, and a
# short fuzz run (60 s each) of the PNG reader and of the reader of the settings window's
# description.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

# The sanitizer run leaves out the property checks of each of the 900 committed frames
# (AllFrames*, the filter of the asan test preset in CMakePresets.json): they check data, not
# code, and run in the native build; under the sanitizers they were half an hour of the run.
for preset in native asan linux windows; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" --output-on-failure
done

# The English edition of both programs (SKIT_LANGUAGE=en): built with its packages, and the
# tests of its settings window run against its own description (places, texts, room for each
# text). The Chinese edition above runs every test.
echo "== English edition"
cmake --preset linux -B build/linux-en -DSKIT_LANGUAGE=en >/dev/null
cmake --build build/linux-en -j "$jobs"
ctest --test-dir build/linux-en -R '^main_form_linux_tests(_200)?$' --output-on-failure
cmake --preset windows -B build/windows-en -DSKIT_LANGUAGE=en >/dev/null
cmake --build build/windows-en -j "$jobs"
ctest --test-dir build/windows-en -R '^app_wine_tests(_main_form_(144|192))?$' --output-on-failure

for target in png form; do
  echo "== fuzz $target"
  scripts/fuzz.sh "$target" 60
done
