#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test headless: widget tests on Qt's offscreen platform, window tests under Xvfb, each
# fuzz target over its seeds. Then runs the clock window's tests again built without
# sanitizers, in the Release build the package is made from, and each fuzz target under
# libFuzzer for a short while. Ends with the time each stage took.
#     FUZZ_SECONDS=60 bash tools/test.sh     # a longer fuzzing run
set -euo pipefail
cd "$(dirname "$0")/.."

stages=()
stage() {
  local name="$1" began=$SECONDS
  shift
  echo "== $name"
  "$@"
  stages+=("$(printf '%-34s %5d s' "$name" $((SECONDS - began)))")
}
report() {
  echo "== stages"
  printf '%s\n' "${stages[@]}"
  echo "$(printf '%-34s %5d s' "in all" "$SECONDS")"
}
trap report EXIT

stage "install what is missing" bash tools/deps.sh test
stage "configure, with sanitizers" \
  cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DZARV_SANITIZE=ON
stage "build, with sanitizers" cmake --build build/test -j"$(nproc)"
runTests() {
  (cd build/test && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)")
}
stage "tests, with sanitizers" runTests
# The clock window's tests once more, built without sanitizers, each binary run whole
# (tools/test_plain.sh): a test that passes only by luck fails there. The desktop binary,
# which takes most of that time, runs in the sanitized build only.
stage "tests without sanitizers" env ZARV_PLAIN_DESKTOP=0 bash tools/test_plain.sh mainwindow
# Last, a short run of every fuzz target under libFuzzer (tools/fuzz.sh).
stage "fuzzing" bash tools/fuzz.sh "${FUZZ_SECONDS:-15}"
