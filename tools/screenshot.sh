#!/usr/bin/env bash
# Starts ZARV from a scratch copy of a program folder under Xvfb with a window manager
# and saves screenshots of the screen: tools/screenshot.sh PROGRAM_FOLDER OUT.png [SETTINGS]
# SETTINGS, when given, is copied in as zarv.ini first. Used to look at the window as a
# user sees it.
set -euo pipefail
program="$1"; out="$2"; settings="${3:-}"
work=$(mktemp -d)
cp -r "$program"/. "$work"/
[ -n "$settings" ] && cp "$settings" "$work/zarv.ini"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 ${ZARV_SCREEN:-1024x400}x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.5
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
DISPLAY=$display QT_QPA_PLATFORM=xcb ${ZARV_SCALE:+QT_SCALE_FACTOR=$ZARV_SCALE} "$work/zarv" >/dev/null 2>&1 &
app=$!
sleep "${ZARV_SHOT_DELAY:-5}"
DISPLAY=$display import -window root "$out"
