#!/usr/bin/env bash
# Installs what building, running and testing ZARV needs on Debian 12, skipping what is
# already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ make pkg-config python3 ccache
  qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev libx11-dev
  libsodium-dev minisign                   # update files' signatures, and signing them
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth openbox time x11-apps x11-utils xdotool imagemagick poppler-utils
  dbus-daemon trayer faketime
  qt6-qpa-plugins
  qt6-wayland                              # the Wayland platform, where XWayland is missing
  desktop-file-utils libglib2.0-bin weston # launcher entry and Wayland session tests
  tzdata                                   # the zones the clocks are compared with
  dpkg-dev lintian appstream               # the Debian package and its checks
  clang libclang-rt-14-dev                  # the fuzz targets (libFuzzer)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
