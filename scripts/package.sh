#!/usr/bin/env bash
# Builds the packages and puts them into dist/ with the SHA-256 sums of everything there:
#   dist/Skitterling-<version>-win64.zip    Windows, portable (MinGW-w64 cross build)
#   dist/Skitterling-<version>-setup.exe    Windows, per-user installer (NSIS)
#   dist/skitterling_<version>_<arch>.deb   the Linux edition as a Debian package (CPack)
#   dist/SHA256SUMS                         check with: cd dist && sha256sum -c SHA256SUMS
# `scripts/package.sh windows` or `scripts/package.sh deb` builds only those; packages of the
# other kind already in dist/ stay and are summed too. The version is project()'s in
# CMakeLists.txt. scripts/test.sh builds the same packages and tests them (the Windows ones
# under Wine, the Debian one installed with apt when run as root).
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-all} in
  all) kinds=(windows deb) ;;
  windows | deb) kinds=("$1") ;;
  *) echo "usage: scripts/package.sh [windows|deb]" >&2; exit 2 ;;
esac
scripts/install-deps.sh

# The version that a configured build tree was made with.
built_version() {
  local version
  version=$(sed -n 's/^#define SKIT_VERSION_TEXT "\(.*\)"$/\1/p' "build/$1/generated/skit_version.h")
  [ -n "$version" ] || { echo "package.sh: no version in build/$1/generated/skit_version.h" >&2; exit 1; }
  echo "$version"
}

mkdir -p dist
rm -f dist/SHA256SUMS
for kind in "${kinds[@]}"; do
  case $kind in
    windows)
      cmake --preset windows >/dev/null
      cmake --build --preset windows -j "$(nproc)" --target packages
      version=$(built_version windows)
      # Windows packages of any earlier version go; whatever else is in dist/ stays.
      rm -f dist/Skitterling-*-win64.zip dist/Skitterling-*-setup.exe
      cp "build/windows/packages/Skitterling-$version-win64.zip" "build/windows/packages/Skitterling-$version-setup.exe" dist/
      ;;
    deb)
      cmake --preset linux >/dev/null
      cmake --build --preset linux -j "$(nproc)" --target deb
      version=$(built_version linux)
      rm -f dist/skitterling_*.deb
      cp "build/linux/packages/skitterling_${version}_$(dpkg --print-architecture).deb" dist/
      ;;
  esac
done
(cd dist && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
echo "dist/:"
ls -l dist
cat dist/SHA256SUMS
