#!/usr/bin/env bash
# Writes the settings files kept in tests/core/settings_files/ anew with the current code.
# Only for a change of the file layout made on purpose: the files are there to show that
# everything else leaves zarv.ini byte for byte as it was.
# Usage: tools/make_settings_files.sh [BUILD_FOLDER]   (default: build/test)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/test}"
cmake --build "$build" --target core_tests -j2
ZARV_WRITE_SETTINGS_FILES=1 "$build/tests/core/core_tests" --gtest_filter='SettingsGolden.*'
