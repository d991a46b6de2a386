#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test headless: widget tests on Qt's offscreen platform, window tests under Xvfb. Then
# runs each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DZARV_SANITIZE=ON
cmake --build build/test -j"$(nproc)"
(cd build/test && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)")
# Then a short run of every fuzz target (tools/fuzz.sh; about 30 s each).
bash tools/fuzz.sh 30
# Then the clock window's tests once more, built without sanitizers, each binary run whole
# (tools/test_plain.sh): a test that passes only by luck fails there. The desktop binary,
# which takes most of that time, runs in the sanitized build only.
ZARV_PLAIN_DESKTOP=0 bash tools/test_plain.sh mainwindow
