#!/usr/bin/env bash
# Screenshots of the daylight map at four UTC times on four dates, the program's clock
# set by faketime, for looking at the night as a user does.
# Usage: tools/daylight-screenshots.sh PROGRAM_FOLDER OUT_FOLDER
# Writes OUT_FOLDER/daylight-YYYY-MM-DD-HHMM.png (the map window, enlarged 3 times) and
# OUT_FOLDER/daylight-all.png (all sixteen side by side, a row a date).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(cd "$1" && pwd)"; out="$2"
mkdir -p "$out"
command -v faketime >/dev/null || { echo "faketime is needed (Debian package faketime)" >&2; exit 1; }
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x400x24 >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb $wm 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.5
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
python3 "$here/make_settings.py" "$work/zarv.ini" launch=00001
rows=()
for date in 2026-03-20 2026-06-21 2026-09-23 2026-12-21; do
  row=()
  for time in 00:00 06:00 12:00 18:00; do
    name="daylight-$date-${time/:/}"
    rm -rf "$work/program" && mkdir "$work/program" && cp -r "$program"/. "$work/program"/
    cp "$work/zarv.ini" "$work/program/zarv.ini"
    # The clock starts at that instant and runs on; the monotonic clock, which the timers
    # use, is left alone. The computer's zone is UTC, as the settings' clocks assume. In a
    # process group of its own, so that the program under faketime ends with it.
    TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 DISPLAY=$display QT_QPA_PLATFORM=xcb \
      setsid faketime -f "@$date $time:00" "$work/program/zarv" >/dev/null 2>&1 &
    app=$!
    sleep "${ZARV_SHOT_DELAY:-4}"
    DISPLAY=$display timeout 10 import -window "Daylight Map" "$work/$name.png"
    kill -- -$app 2>/dev/null || true
    wait $app 2>/dev/null || true
    convert "$work/$name.png" -filter point -resize 300% \
      -gravity north -splice 0x24 -pointsize 16 -annotate +0+3 "$date $time UTC" "$out/$name.png"
    row+=("$out/$name.png")
  done
  convert "${row[@]}" +append "$work/row-$date.png"
  rows+=("$work/row-$date.png")
done
convert "${rows[@]}" -append "$out/daylight-all.png"
echo "screenshots in $out"
