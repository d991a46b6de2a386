#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for SECONDS seconds
# (default 30), as many at once as there are processors, from a copy of its seed corpus
# in fuzz/corpus/<target>. A crash or a broken rule fails the run and leaves the input
# that caused it in build/fuzz/findings.
#     bash tools/fuzz.sh          # the short run CI makes
#     bash tools/fuzz.sh 3600     # a long run: an hour per target
#     bash tools/fuzz.sh 60 fuzz_update_signature     # only the targets named
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")
build=build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZARV_FUZZ=ON -DZARV_TESTS=OFF \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build "$build" --target zarv_fuzzers -j"$(nproc)"
  for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
else
  cmake --build "$build" --target "${targets[@]}" -j"$(nproc)"
fi
mkdir -p "$build/findings"

# One target's run; its summary is printed when it ends.
fuzzOne() {
  local target="$1" work="$build/corpus/$1"
  mkdir -p "$work"
  cp -n "fuzz/corpus/$target/"* "$work"/ 2>/dev/null || true
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$work" \
      >"$build/$target.log" 2>&1; then
    echo "!! $target failed: see $build/$target.log and $build/findings"
    tail -n 30 "$build/$target.log"
    return 1
  fi
  # In one write, so that the summaries of targets ending together do not mix.
  printf '== %s: %s s\n%s\n' "$target" "$seconds" \
    "$(grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log")"
}

# As many targets at once as there are processors: each is one process of its own.
status=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzzOne "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
