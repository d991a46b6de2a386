#!/usr/bin/env bash
# What ZARV costs while it only shows the time, beside `xclock -update 1`.
#
# Every program runs at the same time on one Xvfb display with a window manager
# (openbox), each from its own scratch program folder:
#   xclock        xclock -update 1
#   zarv-xor      seven clocks, clock 7 on local time: an ordinary tick only moves the
#                 second hands (exclusive-or)
#   zarv-full     seven clocks on seven zones: every tick clears and redraws every face
#   zarv-xor-min, zarv-full-min   the same two, started minimized (the caption shows
#                 the local time and changes every second)
#   zarv-min-c3   minimized with the caption showing clock 3 (changes once a minute)
#   qt-floor, qt-floor-min   (with FLOOR=path to benchmarks/qt_floor) a Qt window with a
#                 one-second timer that does nothing: what any Qt program pays to wake
#   qt-floor-min-title   (also FLOOR_TITLE=1) the same minimized, writing the time into
#                 its title every second
#   qt-floor-min-raw-title   (also FLOOR_TITLE=1) the same, writing the title straight
#                 to the X server and not hearing of its changes: the least a minimized
#                 caption that changes every second can cost
#   qt-floor-touchN   (also FLOOR_TOUCH="N ...") shown, writing to N pages of its memory
#                 every second: what a page touched on each wake costs on this machine
#   qt-floor-callsN   (also FLOOR_CALLS="N ...") shown, making N system calls that do
#                 nothing every second: what a system call costs on this machine
# After a settle period the CPU time of each process (every thread, from
# /proc/PID/task/*/schedstat, nanoseconds) and its voluntary context switches (wake-ups)
# are read over the same SECONDS; peak RSS is VmHWM at the end. This repeats for ROUNDS
# rounds and prints each round, then the medians. The ratio is to xclock of the same
# round. Last, the time from start to the window being mapped, median of STARTS runs,
# for zarv and xclock one after the other.
#
# Usage: benchmarks/idle_cost.sh PROGRAM_FOLDER [SECONDS] [ROUNDS]
# Environment: SETTLE (seconds, default 10), STARTS (default 10), ONLY (a space-separated
# subset of the names above, for trials; xclock always runs), ZARV_ENV (extra
# environment for every zarv, e.g. "QT_XCB_NO_MITSHM=1"), SERVER=1 also prints the X
# server's CPU over the same period (shared by every client on the display), BASELINE=
# another program folder (an older build): its copies run beside, named base-..., so that
# a change is measured in the same rounds as what it changes.
set -euo pipefail
program="$(cd "$1" && pwd)"; seconds="${2:-120}"; rounds="${3:-3}"
settle="${SETTLE:-10}"; starts="${STARTS:-10}"
names=(zarv-xor zarv-full zarv-xor-min zarv-full-min zarv-min-c3)
[ -n "${ONLY:-}" ] && read -r -a names <<<"$ONLY"
floors=()
[ -n "${FLOOR:-}" ] && floors=(qt-floor qt-floor-min)
# Busies the X server and the window manager too, which every other program then feels.
[ -n "${FLOOR:-}" ] && [ "${FLOOR_TITLE:-0}" = 1 ] && floors+=(qt-floor-min-title qt-floor-min-raw-title)
if [ -n "${FLOOR:-}" ]; then
  for t in ${FLOOR_TOUCH:-}; do floors+=("qt-floor-touch$t"); done
  for t in ${FLOOR_CALLS:-}; do floors+=("qt-floor-calls$t"); done
fi
if [ -n "${BASELINE:-}" ]; then
  baseline="$(cd "$BASELINE" && pwd)"
  for n in "${names[@]}"; do names+=("base-$n"); done
fi
for tool in Xvfb openbox xclock xev python3; do
  command -v "$tool" >/dev/null || { echo "idle_cost: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A program folder with seven clocks: clock 2 knows the local zone; in "xor" clock 7
# shows local time (so the hands drawn last match the local minute), in "full" it does not.
make_folder() {  # dir mode minimized left top [caption mode] [program folder]
  local dir="$1"
  mkdir -p "$dir/tmp" && chmod 700 "$dir/tmp"
  cp -r "${7:-$program}"/. "$dir"/
  python3 - "$dir/zarv.ini" "$2" "$3" "$4" "$5" "${6:-0}" <<'PY'
import struct, sys, time
out, mode, minimized, left, top = sys.argv[1], sys.argv[2], sys.argv[3] == "1", int(sys.argv[4]), int(sys.argv[5])
caption_mode = int(sys.argv[6])
rec = [bytearray(17) for _ in range(51)]
def text(n, s): b = s.encode('cp1252'); rec[n-1][0:2] = struct.pack('<H', len(b)); rec[n-1][2:2+len(b)] = b
def i16(n, v): rec[n-1][0:2] = struct.pack('<h', v)
def i32(n, v): rec[n-1][0:4] = struct.pack('<i', v)
def single(n, v): rec[n-1][0:4] = struct.pack('<f', v)
local = time.localtime().tm_gmtoff / 3600.0
i16(2, 2290); i16(29, 7625); i16(38, -1)          # height, width, has run before
i32(17, top * 15); i32(18, left * 15)              # position, twips
i16(28, -1 if minimized else 0)                    # start minimized
i16(39, caption_mode)                              # minimized caption: 0 local, -1 clock 3
single(4, -local)                                  # clock B: minus the local offset
last = ('HERE', local) if mode == 'xor' else ('SYDNEY', 10.0 if local != 10.0 else 11.0)
for n, cap, off in [(5, 'TOKYO', 9.0), (7, 'NEW YORK', -5.0), (9, 'DELHI', 5.5),
                    (22, 'LOS ANGELES', -8.0), (25, last[0], last[1])]:
    text(n, cap); single(n + 1, off)
open(out, 'wb').write(b''.join(rec))
PY
}

# The server picks a display number nobody uses and says which.
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$work/display" >/dev/null 2>&1 &
xvfb=$!; pids+=("$xvfb")
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"
[ "$display" != ":" ] || { echo "idle_cost: Xvfb did not start" >&2; exit 2; }
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=("$!")
sleep 1

cpu_ns() {  # every thread's time on the CPU
  local sum=0 t v
  for t in /proc/"$1"/task/*/schedstat; do read -r v _ <"$t" 2>/dev/null && sum=$((sum + v)); done
  echo "$sum"
}
wakeups() {
  local sum=0 t v
  for t in /proc/"$1"/task/*/status; do
    v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t" 2>/dev/null || echo 0)
    sum=$((sum + ${v:-0}))
  done
  echo "$sum"
}
peak_kib() { awk '/^VmHWM/ {print $2}' /proc/"$1"/status; }
threads() { ls /proc/"$1"/task | wc -l; }

start_zarv() {  # dir [env...]: runs zarv from its folder with its own runtime folder
  local dir="$1"; shift
  env DISPLAY="$display" QT_QPA_PLATFORM=xcb TMPDIR="$dir/tmp" XDG_RUNTIME_DIR="$dir/tmp" \
    ${ZARV_ENV:-} "$@" "$dir/zarv" >/dev/null 2>&1 &
  echo $!
}

declare -A ratio cpu wake rss
results="$work/results"
: >"$results"
for round in $(seq 1 "$rounds"); do
  declare -A pid=()
  DISPLAY=$display xclock -update 1 -geometry 164x164+1100+0 >/dev/null 2>&1 &
  pid[xclock]=$!; pids+=("${pid[xclock]}")
  row=0; baserow=0
  for n in "${names[@]}"; do
    mode=xor; [[ $n == *zarv-full* ]] && mode=full
    minimized=0; [[ $n == *-min* ]] && minimized=1
    caption=0; [[ $n == *-c3 ]] && caption=-1
    if [[ $n == base-* ]]; then  # a second column
      make_folder "$work/r$round-$n" "$mode" "$minimized" 540 $((baserow * 180)) "$caption" \
        "$baseline"
      baserow=$((baserow + 1))
    else
      make_folder "$work/r$round-$n" "$mode" "$minimized" 0 $((row * 180)) "$caption"
      row=$((row + 1))
    fi
    pid[$n]=$(start_zarv "$work/r$round-$n"); pids+=("${pid[$n]}")
  done
  for n in "${floors[@]}"; do
    args=(); [[ $n == *-min* ]] && args=(--minimized); [[ $n == *-title ]] && args+=(--clock-title)
    [[ $n == *-raw-title ]] && args+=(--raw-title)
    [[ $n == *-touch* ]] && args+=(--touch-pages "${n##*-touch}")
    [[ $n == *-calls* ]] && args+=(--syscalls "${n##*-calls}")
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$FLOOR" "${args[@]}" >/dev/null 2>&1 &
    pid[$n]=$!; pids+=("${pid[$n]}")
  done
  sleep "$settle"
  all=(xclock "${floors[@]}" "${names[@]}")
  declare -A c0=() w0=()
  for n in "${all[@]}"; do c0[$n]=$(cpu_ns "${pid[$n]}"); w0[$n]=$(wakeups "${pid[$n]}"); done
  s0=$(cpu_ns "$xvfb")
  sleep "$seconds"
  s1=$(cpu_ns "$xvfb")
  for n in "${all[@]}"; do
    c=$(( $(cpu_ns "${pid[$n]}") - ${c0[$n]} ))
    w=$(( $(wakeups "${pid[$n]}") - ${w0[$n]} ))
    echo "$round $n $c $w $(peak_kib "${pid[$n]}") $(threads "${pid[$n]}")" >>"$results"
  done
  [ "${SERVER:-0}" = 1 ] && echo "$round Xvfb $((s1 - s0)) 0 $(peak_kib "$xvfb") 1" >>"$results"
  for n in "${all[@]}"; do kill "${pid[$n]}" 2>/dev/null || true; wait "${pid[$n]}" 2>/dev/null || true; done
  rm -rf "$work"/r"$round"-*
done

echo "Idle cost over ${seconds} s after ${settle} s, ${rounds} rounds, all at once on one Xvfb + openbox"
python3 - "$results" "$seconds" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
seconds = float(sys.argv[2])
rounds = sorted({int(r[0]) for r in rows})
names = []
for r in rows:
    if r[1] not in names: names.append(r[1])
data = {(int(r[0]), r[1]): dict(cpu=int(r[2]) / 1e6, wake=int(r[3]) / seconds,
                                 rss=int(r[4]) / 1024, threads=int(r[5])) for r in rows}
print(f"{'round':>5} {'program':<18} {'CPU ms':>8} {'x xclock':>9} {'wake-ups/s':>11} {'peak RSS MB':>12} {'threads':>8}")
for rd in rounds:
    base = data[(rd, 'xclock')]['cpu']
    for n in names:
        d = data.get((rd, n))
        if not d: continue
        d['ratio'] = d['cpu'] / base if base else float('nan')
        print(f"{rd:>5} {n:<18} {d['cpu']:>8.1f} {d['ratio']:>9.2f} {d['wake']:>11.2f} {d['rss']:>12.1f} {d['threads']:>8}")
print()
print(f"{'median':>5} {'program':<18} {'CPU ms':>8} {'x xclock':>9} {'wake-ups/s':>11} {'peak RSS MB':>12}")
for n in names:
    ds = [data[(rd, n)] for rd in rounds if (rd, n) in data]
    med = lambda k: statistics.median(d[k] for d in ds)
    print(f"{'':>5} {n:<18} {med('cpu'):>8.1f} {med('ratio'):>9.2f} {med('wake'):>11.2f} {med('rss'):>12.1f}")
PY

# Start to window: from the start of the process to its window being mapped, as the
# root window's substructure events report it.
echo
events="$work/events"; mkfifo "$events"
DISPLAY=$display stdbuf -oL xev -root -event substructure >"$events" 2>/dev/null &
pids+=("$!")
exec 3<"$events"
sleep 0.5
make_folder "$work/start" xor 0 0 0
[ -n "${baseline:-}" ] && make_folder "$work/start-base" xor 0 0 0 0 "$baseline"
time_to_map() {  # command...: prints milliseconds
  local line t0 t1 p
  while read -r -t 0.2 -u 3 line; do :; done  # drop older events
  t0=$EPOCHREALTIME
  "$@" &
  p=$!
  t1=""
  while read -r -t 10 -u 3 line; do
    if [[ $line == MapNotify* ]]; then t1=$EPOCHREALTIME; break; fi
  done
  kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true
  [ -n "$t1" ] && echo "$t0 $t1" | awk '{printf "%.1f\n", ($2 - $1) * 1000}' || echo nan
}
run_zarv() {  # folder
  exec env DISPLAY="$display" QT_QPA_PLATFORM=xcb TMPDIR="$1/tmp" XDG_RUNTIME_DIR="$1/tmp" \
    ${ZARV_ENV:-} "$1/zarv" >/dev/null 2>&1
}
run_xclock() { exec env DISPLAY="$display" xclock -update 1 >/dev/null 2>&1; }
zs=(); xs=(); bs=()
for _ in $(seq 1 "$starts"); do
  zs+=("$(time_to_map run_zarv "$work/start")")
  xs+=("$(time_to_map run_xclock)")
  [ -n "${baseline:-}" ] && bs+=("$(time_to_map run_zarv "$work/start-base")")
done
python3 - "${zs[*]}" "${xs[*]}" "${bs[*]}" <<'PY'
import statistics, sys
def show(name, values):
    v = [float(x) for x in values.split()]
    return f"{name} {statistics.median(v):.0f} ms (range {min(v):.0f}-{max(v):.0f})"
line = f"start to window, median of {len(sys.argv[1].split())}: " + show("zarv", sys.argv[1])
line += ", " + show("xclock", sys.argv[2])
if sys.argv[3].strip():
    line += ", " + show("base-zarv", sys.argv[3])
print(line)
PY
