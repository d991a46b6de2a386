#!/usr/bin/env bash
# Screenshots of the clock window in its main layouts, for looking at it as a user does.
# Usage: tools/screenshots.sh PROGRAM_FOLDER OUT_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$1"; out="$2"
mkdir -p "$out"
shot() {
  local name="$1"; shift
  python3 "$here/make_settings.py" "$out/$name.ini" "$@"
  "$here/screenshot.sh" "$program" "$out/$name-screen.png" "$out/$name.ini"
  # The window sits at 40,40 (600 twips); keep the part of the screen around it.
  convert "$out/$name-screen.png" -crop 560x220+30+10 +repage "$out/$name.png"
  rm -f "$out/$name-screen.png" "$out/$name.ini"
}
shot wide
shot narrow width=5495
shot analogues-hidden hidden=1 height=1330
shot date-panel date=1
shot black-panel dark=1 style=2
# The longest shipped place names as captions, on the grey and on the black panel.
long="captions=TONGA (set +1)|RIO de JANEIRO|MASSACHUSETTS|LOUISVILLE KY|AUST CAP TERR"
shot long-captions "$long" "local=RIO de JANEIRO" date=1
shot long-captions-black "$long" "local=TONGA (set +1)" dark=1 style=2 date=1
# The README's picture (docs/zarv.png): the clock window alone, in the layout a first start
# has, trimmed to its frame.
shot readme
convert "$out/readme.png" -bordercolor black -border 1 -trim +repage "$out/readme.png"
