#!/usr/bin/env bash
# Installs what ZARV needs on Debian 12, skipping what is already there. Uses sudo when
# not run as root.
#
#   tools/deps.sh [run|test|package]
#
#   run      building the program and running it (the default; tools/run.sh)
#   test     that, and everything the tests, the fuzz targets and the screenshots use
#            (tools/test.sh)
#   package  that of `run`, and the Debian package and its checks (tools/package.sh)
set -euo pipefail

role=${1:-run}

# Building and running: the compiler, Qt with its X11 and Wayland platforms, the tools
# that turn the translations into .qm files, and the time zones.
run_packages=(
  cmake g++ make pkg-config python3 ccache
  qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev libx11-dev
  libsodium-dev                            # checking update files' signatures
  qt6-qpa-plugins
  qt6-wayland                              # the Wayland platform, where XWayland is missing
  qt6-l10n-tools                           # lupdate and lrelease: the translations
  tzdata                                   # the zones the clocks show
)
test_packages=(
  minisign openssl                         # signing the tests' update files; their TLS server
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth openbox time x11-apps x11-utils xdotool imagemagick poppler-utils
  dbus-daemon trayer faketime
  locales                                  # the German locale of the translation tests
  desktop-file-utils libglib2.0-bin weston # launcher entry and Wayland session tests
  dpkg-dev lintian appstream               # the package checks of the tests
  clang libclang-rt-14-dev                 # the fuzz targets (libFuzzer)
)
package_packages=(
  dpkg-dev lintian appstream desktop-file-utils
)

case "$role" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  *) echo "usage: tools/deps.sh [run|test|package]" >&2; exit 2 ;;
esac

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
