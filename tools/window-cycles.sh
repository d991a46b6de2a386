#!/bin/sh
# The clock window's tray and taskbar cycles, driven from outside the real program on a
# desktop of their own (Xvfb, openbox, trayer) with two busy processes running, and the
# faults counted. CI runs a short version; this runs as many cycles as asked.
#
# Usage: tools/window-cycles.sh [CYCLES] [BUILD]
#   CYCLES  minimise-button cycles in each mode (default 100: 100 with the icon's
#           double-click, 50 with "Restore ZARV" and 50 of the window manager's minimise in
#           tray mode; 100 and 50 in taskbar mode; the pin set in every fourth)
#   BUILD   the build folder (default build/test)
set -eu
cycles=${1:-100}
build=${2:-build/test}
cmake --build "$build" --target zarv zarv_sounds window_cycles_tests
ZARV_WINDOW_CYCLES=$cycles "$build/tests/mainwindow/window_cycles_tests" \
    --gtest_filter='WindowCycles.*' | grep -v '^XGetWindowProperty'
