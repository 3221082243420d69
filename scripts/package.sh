#!/usr/bin/env bash
# Builds the Windows packages (MinGW-w64 cross build, NSIS) and puts them into dist/ with the
# SHA-256 sums of everything there:
#   dist/Skitterling-<version>-win64.zip    portable
#   dist/Skitterling-<version>-setup.exe    per-user installer
#   dist/SHA256SUMS                         check with: cd dist && sha256sum -c SHA256SUMS
# The version is project()'s in CMakeLists.txt. scripts/test.sh builds the same packages and
# tests them under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target packages
version=$(sed -n 's/^#define SKIT_VERSION_TEXT "\(.*\)"$/\1/p' build/windows/generated/skit_version.h)
[ -n "$version" ] || { echo "package.sh: no version in build/windows/generated/skit_version.h" >&2; exit 1; }

mkdir -p dist
# Windows packages of any earlier version go; whatever else is in dist/ stays.
rm -f dist/Skitterling-*-win64.zip dist/Skitterling-*-setup.exe dist/SHA256SUMS
cp "build/windows/packages/Skitterling-$version-win64.zip" "build/windows/packages/Skitterling-$version-setup.exe" dist/
(cd dist && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
echo "dist/:"
ls -l dist
cat dist/SHA256SUMS
