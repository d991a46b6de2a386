#!/usr/bin/env bash
# Builds the Debian package: a Release build in build/package, then CPack. The package's
# dependencies come from the libraries the program links (dpkg-shlibdeps). Prints the path
# of the .deb on its last line.
#     bash tools/package.sh && sudo apt install ./build/package/zarv_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh package
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DZARV_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build/package -j"$(nproc)"
rm -f build/package/zarv_*.deb
(cd build/package && cpack -G DEB >/dev/null)
ls "$PWD"/build/package/zarv_*.deb
