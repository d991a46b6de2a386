#!/usr/bin/env bash
# CPU time and peak memory of ZARV idle for 60 seconds with seven clocks, beside
# `xclock -update 1` for the same time, both under the same Xvfb display.
# Usage: benchmarks/idle_cost.sh PROGRAM_FOLDER [SECONDS]
set -euo pipefail
program="$1"; seconds="${2:-60}"
work=$(mktemp -d)
cp -r "$program"/. "$work"/
# Seven clocks on different zones, run before (no help window at start).
python3 - "$work/zarv.ini" <<'PY'
import struct, sys
rec = [bytearray(17) for _ in range(51)]
def text(n, s): rec[n-1][0:2] = struct.pack('<H', len(s)); rec[n-1][2:2+len(s)] = s.encode('cp1252')
def i16(n, v): rec[n-1][0:2] = struct.pack('<h', v)
def single(n, v): rec[n-1][0:4] = struct.pack('<f', v)
i16(2, 2290); i16(29, 7625); i16(38, -1)
single(4, -1.0)
for n, cap, off in [(5, 'TOKYO', 9.0), (7, 'NEW YORK', -5.0), (9, 'DELHI', 5.5),
                    (22, 'LOS ANGELES', -8.0), (25, 'SYDNEY', 10.0)]:
    text(n, cap); single(n + 1, off)
open(sys.argv[1], 'wb').write(b''.join(rec))
PY
display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.5
measure() {
  local name="$1"; shift
  DISPLAY=$display /usr/bin/time -f "$name: user %U s  system %S s  peak RSS %M KiB" \
    timeout --preserve-status -s TERM "$seconds" "$@" 2>&1 >/dev/null | grep "^$name" || true
}
measure zarv env QT_QPA_PLATFORM=xcb "$work/zarv"
measure xclock xclock -update 1
