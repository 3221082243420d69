#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Skitterling need.
# Does nothing when they are all present already.
set -euo pipefail
packages=(
  cmake g++ make pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev  # native
  g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev                        # Windows cross build
  nsis                                                                                 # Windows installer
  wine wine64 xvfb x11-apps imagemagick xdotool fonts-wqy-microhei                    # running under Wine
  libpng-dev libspng-dev libcairo2-dev clang libclang-rt-14-dev                       # benchmark, artwork, fuzzing
  qt6-base-dev libxcb1-dev libxcb-shape0-dev libxcb-xfixes0-dev                        # Linux edition
  libwayland-dev libwayland-bin wayland-protocols plasma-wayland-protocols             # its cockroaches on the Wayland layer shell (wayland-scanner; KDE's primary output)
  openbox picom hsetroot x11-utils python3 libxcb-damage0-dev libxcb-xtest0-dev xpenguins  # its desktop tests, benchmark
  dbus-daemon dbus-bin trayer                                                          # its session bus and tray host in tests
  xfwm4 xfce4-panel xfconf dbus-x11 kwin-x11 mutter i3-wm                              # the other X11 desktops it is tested on
  sway weston xwayland grim x11-xserver-utils                                          # Wayland sessions, through Xwayland (xhost opens it to the tests)
  qt6-wayland xrestop                                                                  # Qt's Wayland platform (tests keep the program off it), X resources in wayland-soak.sh
  kwin-wayland plasma-workspace plasma-desktop qtwayland5 kactivitymanagerd           # KDE Plasma's Wayland session with its panel,
  libkf5screen-bin                                                                     # and kscreen-doctor to change its outputs
  pipewire pipewire-bin wireplumber libpipewire-0.3-dev                                # GNOME's Wayland session's screen: mutter's screen cast through PipeWire
  dpkg-dev file lintian desktop-file-utils appstream                                   # its Debian package, built and checked
)
# One query for all of them: the packages dpkg knows as installed.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null | awk '$2 == "installed" {print $1}' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
