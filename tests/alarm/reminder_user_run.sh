#!/usr/bin/env bash
# As a user would: the real program under its own X display with a window manager. The
# alarm button opens the alarm window, a one-minute alarm is set from the keyboard, and a
# minute later the reminder must be up, flashing, above another program's window that was
# brought forward; "5 Minutes More" then hides it and the clock window keeps
# " (alarm set)" in its caption.
# Usage: reminder_user_run.sh PROGRAM_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
program="$1"
shots="${2:-${ZARV_SCREENSHOT_DIR:-}}"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp -r "$program"/. "$work/zarv"
python3 "$here/../../tools/make_settings.py" "$work/zarv/zarv.ini"

# A display of our own: the window manager must not disturb other tests.
Xvfb -displayfd 5 -screen 0 1024x600x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 80); do [ -s "$work/display" ] && break; sleep 0.25; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
export QT_QPA_PLATFORM=xcb TMPDIR="$work" XDG_RUNTIME_DIR="$work" ASAN_OPTIONS="detect_leaks=0"
"$work/zarv/zarv" >"$work/zarv.log" 2>&1 & pids+=($!)

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
wait_for() {  # NAME SECONDS: the id of a visible window with that name
  local id=""
  for _ in $(seq 1 $(( $2 * 4 ))); do
    id=$(visible "$1"); [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}
shot() { [ -n "$shots" ] && import -window root "$shots/$1.png" || true; }

main=$(wait_for "ZARV 2000" 20) || fail "the clock window did not open"
sleep 1

# The alarm button of the control strip (twips 7440+82, 60+390+90 of the window).
xdotool mousemove --window "$main" 501 36 click 1
alarm=$(wait_for "^ZARV - Alarm Settings$" 10) || fail "the alarm button opened no alarm window"
xdotool windowactivate --sync "$alarm" 2>/dev/null || true
sleep 0.5
shot alarm-window
# Timed is selected: Tab to the hour box, Tab to the minutes, type 1, then Alt+S (Set).
set_at=$(date +%s)
xdotool key --delay 150 Tab Tab ctrl+a 1 alt+s
sleep 1
[ -z "$(visible "^ZARV - Alarm Settings$")" ] || fail "Set left the alarm window up"
[ "$(xdotool getwindowname "$main")" = "ZARV 2000 (alarm set)" ] ||
  fail "caption after Set: '$(xdotool getwindowname "$main")'"

# Another program comes forward, over the middle of the screen, before the alarm fires.
xmessage -center "another program's window, brought forward" & pids+=($!)
other=$(wait_for "^xmessage$" 10) || fail "no other window"
xdotool windowactivate "$other" 2>/dev/null || true

reminder=$(wait_for "^ZARV Reminder$" 90) || fail "no reminder within 90 seconds"
after=$(( $(date +%s) - set_at ))
[ "$after" -ge 59 ] || fail "the reminder came after $after seconds, before the minute"
sleep 0.7

# Above the other windows: last in the window manager's stacking list, and kept above.
stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
top=$(printf '%d' "$(echo "$stack" | awk '{print $NF}')")
[ "$top" = "$reminder" ] || fail "the reminder is not the top window ($stack; reminder $reminder)"
xprop -id "$reminder" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the reminder is not kept above"
shot reminder

# Flashing: the window's picture changes between half-second ticks.
sums=""
for i in 1 2 3 4 5 6; do
  sums+="$(import -window "$reminder" rgb:- 2>/dev/null | md5sum | cut -c1-32) "
  sleep 0.3
done
distinct=$(echo "$sums" | tr ' ' '\n' | grep . | sort -u | wc -l)
[ "$distinct" -ge 2 ] || fail "the reminder does not flash"

# "5 Minutes More" (twips 2750+900, 1335+410 of the reminder).
xdotool mousemove --window "$reminder" 243 116 click 1
sleep 1
[ -z "$(visible "^ZARV Reminder$")" ] || fail "the reminder is still up after 5 Minutes More"
[ "$(xdotool getwindowname "$main")" = "ZARV 2000 (alarm set)" ] ||
  fail "caption after 5 Minutes More: '$(xdotool getwindowname "$main")'"
shot after-snooze
echo "PASS: reminder after $after s, flashing, on top; snoozed with the alarm still set"
