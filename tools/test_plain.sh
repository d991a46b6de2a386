#!/usr/bin/env bash
# Builds the tests of some folders of tests/ without sanitizers, in the Release build the
# package is made from (build/package, configured as tools/package.sh does, so one build
# serves both), and runs each of their binaries whole, under Xvfb as CTest runs them. A
# test that leans on luck fails here: on the sanitizers' memory layout (a freed object's
# address that does not come back at once), or on running alone.
#     bash tools/test_plain.sh                  # the clock window's tests, as CI runs them
#     bash tools/test_plain.sh timesync zones   # those folders
#     bash tools/test_plain.sh all              # every folder
set -euo pipefail
cd "$(dirname "$0")/.."
folders=("${@:-mainwindow}")
if [[ "${folders[0]}" == all ]]; then
  folders=()
  for list in tests/*/CMakeLists.txt; do
    folders+=("$(basename "$(dirname "$list")")")
  done
fi
# The test binaries of a folder; with ZARV_PLAIN_DESKTOP=0, not those that start a desktop
# of their own (their window states are the same code in both builds, and they are the
# slowest).
testsOf() {
  if [[ "${ZARV_PLAIN_DESKTOP:-1}" == 0 ]]; then
    sed -n '/^zarv_test([A-Za-z0-9_]* DESKTOP/d; s/^zarv_test(\([A-Za-z0-9_]*\).*/\1/p' \
      "tests/$1/CMakeLists.txt"
  else
    sed -n 's/^zarv_test(\([A-Za-z0-9_]*\).*/\1/p' "tests/$1/CMakeLists.txt"
  fi
}

build=build/package
start=$SECONDS
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZARV_SANITIZE=OFF -DZARV_TESTS=ON \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
targets=()
for folder in "${folders[@]}"; do
  mapfile -t -O "${#targets[@]}" targets < <(testsOf "$folder")
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
echo "Built without sanitizers in $((SECONDS - start)) s"

# Each binary whole, on an X server of its own; as many at once as there are processors.
runWhole() {
  local folder="$1" name="$2" began=$SECONDS log="$build/tests/$1/$2.plain.log"
  if (cd "$build/tests/$folder" &&
      xvfb-run -a -s "-screen 0 1280x1024x24" "./$name" --gtest_brief=1) >"$log" 2>&1; then
    echo "$name passed whole in $((SECONDS - began)) s"
  else
    cat "$log"
    echo "!! $name failed whole (log: $log)"
    return 1
  fi
}
status=0
running=0
for folder in "${folders[@]}"; do
  for name in $(testsOf "$folder"); do
    if [ "$running" -ge "$(nproc)" ]; then
      wait -n || status=1
      running=$((running - 1))
    fi
    runWhole "$folder" "$name" &
    running=$((running + 1))
  done
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
echo "Ran without sanitizers in $((SECONDS - start)) s in all"
if ((status)); then
  echo "Some tests failed without sanitizers: see the lines marked !! above" >&2
  exit 1
fi
