#!/usr/bin/env bash
# Builds the packages of both languages and puts them into dist/ with the SHA-256 sums of
# everything there (the English edition's names carry "-en", its Debian package is skitterling-en):
#   dist/Skitterling-<version>[-en]-win64.zip    Windows, portable (MinGW-w64 cross build)
#   dist/Skitterling-<version>[-en]-setup.exe    Windows, per-user installer (NSIS)
#   dist/skitterling[-en]_<version>_<arch>.deb   the Linux edition as a Debian package (CPack)
#   dist/SHA256SUMS                              check with: cd dist && sha256sum -c SHA256SUMS
# `scripts/package.sh windows` or `scripts/package.sh deb` builds only those; packages of the
# other kind already in dist/ stay and are summed too. The version is project()'s in
# CMakeLists.txt. The Chinese edition is built in build/<preset>, the English one in
# build/<preset>-en. scripts/test.sh builds the Chinese packages and tests them (the Windows ones
# under Wine, the Debian one installed with apt when run as root).
# The packages name the project's web and mail addresses, taken from the environment:
#   SKIT_HOMEPAGE=https://.../ SKIT_CONTACT=name@host [SKIT_ABOUT_PAGE=...] [SKIT_LIKE_PAGE=...]
# and the build stops while any is still a placeholder (cmake/WebAddresses.cmake), unless
# SKIT_TEST_BUILD=ON says the packages are for testing.
set -euo pipefail
shopt -s inherit_errexit  # a failed step inside $(...) stops the script too
cd "$(dirname "$0")/.."
case ${1:-all} in
  all) kinds=(windows deb) ;;
  windows | deb) kinds=("$1") ;;
  *) echo "usage: scripts/package.sh [windows|deb]" >&2; exit 2 ;;
esac
scripts/install-deps.sh

release_options=("-DSKIT_TEST_BUILD=${SKIT_TEST_BUILD:-OFF}")
for setting in SKIT_HOMEPAGE SKIT_CONTACT SKIT_ABOUT_PAGE SKIT_LIKE_PAGE; do
  [ -z "${!setting:-}" ] || release_options+=("-D$setting=${!setting}")
done

# Configures and builds the preset's TARGET for LANGUAGE; prints the build folder.
build_edition() {
  local preset=$1 language=$2 target=$3 folder=build/$1
  [ "$language" = zh ] || folder=build/$1-$language
  cmake --preset "$preset" -B "$folder" -DSKIT_LANGUAGE="$language" "${release_options[@]}" >/dev/null
  cmake --build "$folder" -j "$(nproc)" --target "$target" >&2
  echo "$folder"
}

# The version that a configured build tree was made with.
built_version() {
  local version
  version=$(sed -n 's/^#define SKIT_VERSION_TEXT "\(.*\)"$/\1/p' "$1/generated/skit_version.h")
  [ -n "$version" ] || { echo "package.sh: no version in $1/generated/skit_version.h" >&2; exit 1; }
  echo "$version"
}

mkdir -p dist
rm -f dist/SHA256SUMS
for kind in "${kinds[@]}"; do
  case $kind in
    windows)
      # Windows packages of any earlier version go; whatever else is in dist/ stays.
      rm -f dist/Skitterling-*-win64.zip dist/Skitterling-*-setup.exe
      for language in zh en; do
        folder=$(build_edition windows "$language" packages)
        suffix=""
        [ "$language" = zh ] || suffix=-$language
        version=$(built_version "$folder")
        cp "$folder/packages/Skitterling-$version$suffix-win64.zip" "$folder/packages/Skitterling-$version$suffix-setup.exe" dist/
      done
      ;;
    deb)
      rm -f dist/skitterling_*.deb dist/skitterling-*_*.deb
      for language in zh en; do
        folder=$(build_edition linux "$language" deb)
        package=skitterling
        [ "$language" = zh ] || package=skitterling-$language
        version=$(built_version "$folder")
        cp "$folder/packages/${package}_${version}_$(dpkg --print-architecture).deb" dist/
      done
      ;;
  esac
done
(cd dist && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
echo "dist/:"
ls -l dist
cat dist/SHA256SUMS
