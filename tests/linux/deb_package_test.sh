#!/usr/bin/env bash
# The Debian package as a user gets it: lintian finds no error or warning in it, it depends on
# what the program links to and, for the Chinese edition, on a CJK font, apt installs it, the installed program runs from
# /usr/bin on the virtual desktop and ends with 0 on SIGTERM, its launcher, AppStream entry and
# icons are in place and valid, and removing the package takes away every file of it while the
# user's settings stay. It installs the package on this machine, so it needs root (it skips
# otherwise) and removes the package again however it ends.
#   deb_package_test.sh DEB DESKTOP_STATE APPSTREAM_ID
set -euo pipefail
# shellcheck source=tests/linux/test_helpers.sh
source "$(dirname "$0")/test_helpers.sh"
deb=$(realpath "$1")
DISPLAY=":$(cat "$2/display")"
export DISPLAY
metainfo=/usr/share/metainfo/$3.metainfo.xml
readonly skipped=77  # SKIP_RETURN_CODE of the test
# skitterling, or skitterling-en for the English edition.
package=$(dpkg-deb -f "$deb" Package)

package_state() { dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true; }
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing the Debian package needs root; run this test as root (CI does)"
  exit $skipped
fi
# The package is installed machine-wide: a second test run on this machine (another clone's)
# waits for this one's install, run and removal instead of removing the package under it.
exec 8>/tmp/skitterling-deb-package-test.lock
flock -w 300 8 || { fail "another run's package test held the lock for 300 s"; exit 1; }
if [ "$(package_state)" = installed ]; then
  echo "SKIP: $package is installed on this machine already; the test would replace and then remove it"
  exit $skipped
fi

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"; }
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  if [ "$(package_state)" = installed ]; then
    apt_get remove "$package" >/dev/null 2>&1 || echo "FAIL: could not remove the package again" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
  fail "lintian: $(grep -v 'root privileges' <<<"$report")"
fi
depends=$(dpkg-deb -f "$deb" Depends)
needs=(libqt6widgets6 libxcb-shape0)
[ "$package" = skitterling ] && needs+=(fonts-wqy-microhei)
for needed in "${needs[@]}"; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

apt_get install "$deb" >"$work/apt.log" 2>&1 || { fail "apt-get install: $(tail -n 20 "$work/apt.log")"; exit 1; }
dpkg -L "$package" >"$work/files"

for path in /usr/bin/skitterling /usr/share/applications/skitterling.desktop \
            "$metainfo" /usr/share/man/man6/skitterling.6.gz \
            "/usr/share/doc/$package/copyright" "/usr/share/doc/$package/changelog.gz" \
            "/usr/share/doc/$package/THIRD-PARTY"; do
  if ! grep -qxF "$path" "$work/files" || [ ! -f "$path" ]; then fail "$path is not installed by the package"; fi
done
# The icon in each size of the hicolor theme, each a PNG of that size (IHDR's width and height).
for size in 16 24 32 48 64 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/skitterling.png
  if ! grep -qxF "$icon" "$work/files" || [ ! -f "$icon" ]; then fail "$icon is not installed by the package"; continue; fi
  dimensions=$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ')
  [ "$dimensions" = " $size $size" ] || fail "$icon is not ${size}x${size}:$dimensions"
done
desktop-file-validate /usr/share/applications/skitterling.desktop || fail "the launcher is not valid"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "AppStream: $(cat "$work/appstream.log")"

# The installed program, on a session bus and in a configuration folder of its own.
windows() { xdotool search --onlyvisible --class '^skitterling$' 2>/dev/null | wc -l; }
has_windows() { [ "$(windows)" -eq "$1" ]; }
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/skitterling/settings.conf
mkdir -p "$(dirname "$settings")"
printf 'Flies=3\nOnTop=1\nStartup=1\n' >"$settings"
autostart=$XDG_CONFIG_HOME/autostart/skitterling.desktop
/usr/bin/skitterling >"$work/program.log" 2>&1 &
pid=$!
if wait_for 20 has_windows 3; then
  [ "$(readlink "/proc/$pid/exe")" = /usr/bin/skitterling ] || fail "the program runs from $(readlink "/proc/$pid/exe")"
else
  fail "3 cockroach windows did not appear (saw $(windows)); the program said: $(cat "$work/program.log")"
fi
kill -TERM "$pid"
wait_for 20 bash -c "! kill -0 $pid 2>/dev/null" || { fail "SIGTERM did not end the program"; kill -KILL "$pid"; }
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "SIGTERM: exit code $status, not 0"
wait_for 10 has_windows 0 || fail "the program left $(windows) windows"
# Saving wrote the start-up entry; TryExec names the program, so that once the package is
# removed desktops skip the entry the user keeps.
if [ -f "$autostart" ]; then
  grep -qx 'TryExec=/usr/bin/skitterling' "$autostart" || fail "the start-up entry has no TryExec of the program: $(cat "$autostart")"
  desktop-file-validate "$autostart" || fail "the start-up entry is not valid"
else
  fail "saving with start-up ticked wrote no $autostart"
fi

apt_get remove "$package" >"$work/apt.log" 2>&1 || fail "apt-get remove: $(tail -n 20 "$work/apt.log")"
[ "$(package_state)" != installed ] || fail "the package is still installed after apt-get remove"
# Every file of the package goes, and every folder of it that nothing else fills or owns.
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then
    fail "$path is left after removal"
  elif [ -d "$path" ] && [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
    fail "the empty folder $path is left after removal"
  fi
done <"$work/files"
grep -qx 'Flies=3' "$settings" 2>/dev/null || fail "the user's settings did not stay: $(cat "$settings" 2>&1)"
[ -f "$autostart" ] || fail "removing the package removed the user's start-up entry"

finish "Debian package test"
