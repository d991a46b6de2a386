#!/usr/bin/env bash
# Builds the Release program folder build/release/zarv and starts ZARV from it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZARV_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/zarv/zarv
