#!/usr/bin/env python3
"""Writes a zarv.ini for trying the program out: seven clocks on real zones.

Usage: make_settings.py OUT [key=value ...]
Keys: width, height, hidden (analogues hidden), date (date panel shown), dark (black
panel), style (face style), minimized, firstrun, tray (minimize to the tray), launch
(start-up flags, "00001" opens the daylight map), mapcolour (daylight map sea colour, 0x00BBGGRR),
local (the local caption), captions (clocks 3 to 7, separated by |).
"""
import struct
import sys

if len(sys.argv) < 2 or sys.argv[1].startswith("-") or any("=" not in a for a in sys.argv[2:]):
    # An option or a stray word would otherwise become a settings file named after it.
    sys.exit(__doc__)
out = sys.argv[1]
opts = dict(a.split("=", 1) for a in sys.argv[2:])
rec = [bytearray(17) for _ in range(51)]


def text(n, s):
    b = s.encode("cp1252")[:15]
    rec[n - 1][0:2] = struct.pack("<H", len(b))
    rec[n - 1][2:2 + len(b)] = b


def i16(n, v):
    rec[n - 1][0:2] = struct.pack("<h", int(v))


def i32(n, v):
    rec[n - 1][0:4] = struct.pack("<i", int(v))


def single(n, v):
    rec[n - 1][0:4] = struct.pack("<f", float(v))


text(1, "ZARV WORLDCLOCK")
i16(2, opts.get("height", 2290))
i16(29, opts.get("width", 7625))
i32(17, 600)
i32(18, 600)
i16(38, 0 if opts.get("firstrun") == "1" else -1)
i16(19, -1 if opts.get("hidden") == "1" else 0)
i16(37, -1 if opts.get("date") == "1" else 0)
i16(16, 1 if opts.get("dark") == "1" else 0)
i16(47, opts.get("style", 0))
i16(28, -1 if opts.get("minimized") == "1" else 0)
i16(48, -1 if opts.get("tray") == "1" else 0)
text(20, opts.get("local", "LONDON"))
single(4, 0.0)
captions = opts.get("captions", "TOKYO|NEW YORK|DELHI|LOS ANGELES|SYDNEY").split("|")
for (n, offset, dst), caption in zip([(5, 9.0, 0), (7, -5.0, 0), (9, 5.5, 0), (22, -8.0, 0),
                                      (25, 10.0, 1)], captions):
    text(n, caption)
    single(n + 1, offset)
dst_record = {5: 12, 7: 13, 9: 14, 22: 24, 25: 27}
i16(27, 1)
if "launch" in opts:
    text(50, opts["launch"])
i32(42, int(opts.get("mapcolour", "0"), 0))
open(out, "wb").write(b"".join(rec))
