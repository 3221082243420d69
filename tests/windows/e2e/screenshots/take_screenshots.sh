#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots.md of the real Skitterling.exe under Wine on Xvfb (1365x768):
#   docs/settings-window.png  the settings window
#   docs/tray-menu.png        the tray icon's menu, opened with a real right click on the icon
#   docs/swarm.png            cockroaches walking, composed from their windows' own pixels over
#                             a background (Xvfb has no compositor; see compose_layered.py)
# Needs the windows build (cmake --build --preset windows) and fonts-wqy-microhei for the
# Chinese texts. The English edition's build (build/windows-en) gives settings-window-en.png and
# tray-menu-en.png instead of the first two, and no swarm. Usage: tests/windows/e2e/screenshots/take_screenshots.sh [BUILD_DIR]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../../../.." && pwd)
build=$(cd "${1:-$source_dir/build/windows}" && pwd)
exe=$build/app/Skitterling.exe
skitctl=$build/tests/windows/e2e/skitctl.exe
docs=$source_dir/docs
mkdir -p "$docs"
# The language the build was configured with (SKIT_LANGUAGE).
suffix=""
[ "$(sed -n 's/^SKIT_LANGUAGE:STRING=//p' "$build/CMakeCache.txt")" = en ] && suffix=-en

state=$(mktemp -d)
work=$state/shots
mkdir -p "$work"
"$source_dir/scripts/wine-session.sh" start "$state"
trap '"$source_dir/scripts/wine-session.sh" stop "$state"; rm -rf "$state"' EXIT
display=$(cat "$state/display")
export SKIT_WINE_STATE=$state DISPLAY=":$display"
run() { "$source_dir/scripts/wine-run.sh" "$@"; }

# Windows links a CJK font to its menu font; Wine's Tahoma needs the same link to show the
# menu's Chinese captions.
run reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
  /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null
# A first start in a fresh prefix: the settings window shows the defaults.
run "$exe" &
run "$skitctl" wait-flies 5

# The notification area is Wine's own tray window in the top-left corner; its first icon is
# ours. A real right click on it opens the menu at the pointer.
tray_icon_x=13 tray_icon_y=32
open_tray_menu() { xdotool mousemove $tray_icon_x $tray_icon_y click 3; sleep 1.5; }

# Close all cockroaches first, so that none walks through the pictures of the windows.
open_tray_menu
xdotool key Down Down Down Down Return
sleep 1

open_tray_menu
xwd -root -silent | convert xwd:- -crop 300x250+0+0 +repage "$docs/tray-menu$suffix.png"
xdotool key Escape
sleep 0.5

run "$skitctl" show-settings
xdotool mousemove 5 700
sleep 1.5
read -r left top width height < <(run "$skitctl" settings-rect | tr -d '\r')
xwd -root -silent | convert xwd:- -crop "${width}x${height}+${left}+${top}" +repage "$docs/settings-window$suffix.png"

# The swarm (the same in both languages, so taken from the Chinese edition only): ten
# cockroaches added from the menu (Add 5, twice), left to walk a while.
if [ -z "$suffix" ]; then
  for _ in 1 2; do
    open_tray_menu
    xdotool key Down Down Down Return
    sleep 0.5
  done
  run "$skitctl" wait-flies 10
  sleep 3
  # Xvfb has no compositor, so the root shows each cockroach as premultiplied colour over black.
  # Each window's own 32-bit pixels are blended over a desktop background instead.
  convert -size 1365x768 gradient:'#3a6ea5-#9cc3e6' -depth 8 "$work/background.ppm"
  mapfile -t windows < <(run "$skitctl" fly-windows | tr -d '\r' | cut -d' ' -f1)
  python3 "$(dirname "$0")/compose_layered.py" "$work/background.ppm" "$work/swarm.ppm" "${windows[@]}"
  convert "$work/swarm.ppm" -crop 900x520+232+124 +repage -resize 75% "$docs/swarm.png"
fi

run "$skitctl" close
wait
shots="settings-window$suffix.png tray-menu$suffix.png"
[ -n "$suffix" ] || shots+=" swarm.png"
echo "Screenshots in $docs: $shots"
