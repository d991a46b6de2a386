#!/usr/bin/env python3
"""Writes a zarv.ini for trying the program out: seven clocks on real zones.

Usage: make_settings.py OUT [key=value ...]
Keys: width, height, hidden (analogues hidden), date (date panel shown), dark (black
panel), style (face style), minimized, firstrun, tray (minimize to the tray), launch
(start-up flags, "00001" opens the daylight map), mapcolour (daylight map sea colour, 0x00BBGGRR),
local (the local caption), captions (clocks 3 to 7, separated by |).
"""
import os
import re
import struct
import sys

if len(sys.argv) < 2 or sys.argv[1].startswith("-") or any("=" not in a for a in sys.argv[2:]):
    # An option or a stray word would otherwise become a settings file named after it.
    sys.exit(__doc__)
out = sys.argv[1]
opts = dict(a.split("=", 1) for a in sys.argv[2:])

# The records as the program declares them: (record, kind, what) where what is a field
# name, "C.caption" for a clock's field, or the fixed value of a record never loaded.
DECLARATION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "core",
                           "settings_records.def")
rows = []
for line in open(DECLARATION, encoding="utf-8"):
    m = re.match(r"ZARV_(SETTING|CLOCK|PART|FIXED)\((\d+), (\w+), ([^,)]+)(?:, ([^,)]+))?\)", line)
    if not m:
        continue
    macro, record, kind, first, second = m.groups()
    if macro == "CLOCK":
        what = "%s.%s" % (first[len("kClock"):], second)
    elif macro == "FIXED":
        what = None if first == "std::nullopt" else (first.strip('"') if first.startswith('"')
                                                    else int(first, 0))
    else:
        what = first
    rows.append((int(record), macro, kind, what))

# Values by field; a field not set here is written empty, as the program writes zero.
values = {
    "windowHeight": opts.get("height", 2290),
    "windowWidth": opts.get("width", 7625),
    "windowTop": 600,
    "windowLeft": 600,
    "hasRunBefore": 0 if opts.get("firstrun") == "1" else -1,
    "analoguesHidden": -1 if opts.get("hidden") == "1" else 0,
    "datePanelShown": -1 if opts.get("date") == "1" else 0,
    "darkPanel": 1 if opts.get("dark") == "1" else 0,
    "faceStyle": opts.get("style", 0),
    "startMinimized": -1 if opts.get("minimized") == "1" else 0,
    "minimizeToTray": -1 if opts.get("tray") == "1" else 0,
    "A.caption": opts.get("local", "LONDON"),
    "daylightMapBackColour": int(opts.get("mapcolour", "0"), 0),
    "G.dstHours": 1,
}
if "launch" in opts:
    values["startupLaunchFlags"] = opts["launch"]
captions = opts.get("captions", "TOKYO|NEW YORK|DELHI|LOS ANGELES|SYDNEY").split("|")
for (clock, offset), caption in zip([("C", 9.0), ("D", -5.0), ("E", 5.5), ("F", -8.0),
                                     ("G", 10.0)], captions):
    values[clock + ".caption"] = caption
    values[clock + ".gmtOffsetHours"] = offset

unknown = set(values) - {what for _, macro, _, what in rows if macro in ("SETTING", "CLOCK")}
if unknown:
    sys.exit("make_settings.py: no such setting in %s: %s" % (DECLARATION, ", ".join(unknown)))


def text(s, limit=15):
    b = s.encode("cp1252")[:limit]
    return struct.pack("<H", len(b)) + b


def encode(macro, kind, value):
    if kind == "Int16":
        return struct.pack("<h", int(value))
    if kind in ("Int32", "Rgb"):
        return struct.pack("<i", int(value))
    if kind == "Single":
        return struct.pack("<f", float(value))
    if kind == "Tagged":
        return struct.pack("<H", 0) if value is None else struct.pack("<H", 8) + text(value, 13)
    if kind == "Halves":
        b = value.encode("cp1252")
        half = b[:15].lstrip(b" ") if macro != "PART" else b[15:30].rstrip(b" ")
        return text(half.decode("cp1252"))
    return text(value)


image = b""
for record, macro, kind, what in sorted(rows):
    if macro == "FIXED":
        value = what
    elif what in values:
        value = values[what]
    else:
        value = None if kind == "Tagged" else "" if kind in ("Text", "Halves") else 0
    image += encode(macro, kind, value).ljust(17, b"\0")
open(out, "wb").write(image)
