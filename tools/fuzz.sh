#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for SECONDS seconds
# (default 30), from a copy of its seed corpus in fuzz/corpus/<target>. A crash or a
# broken rule fails the run and leaves the input that caused it in build/fuzz/findings.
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
status=0
for target in "${targets[@]}"; do
  seeds="fuzz/corpus/$target/"
  work="$build/corpus/$target"
  mkdir -p "$work"
  cp -n "$seeds"* "$work"/ 2>/dev/null || true
  echo "== $target: $seconds s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$work" \
      >"$build/$target.log" 2>&1; then
    echo "!! $target failed: see $build/$target.log and $build/findings"
    tail -n 30 "$build/$target.log"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" || true
done
exit $status
