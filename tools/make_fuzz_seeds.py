#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Usage: make_fuzz_seeds.py [FOLDER]   (default: fuzz/corpus beside this tools folder)

Each seed is a small, valid example of what the decoder reads, so the fuzzer starts from
inputs that reach deep into it; a few edge cases go with them.
"""
import os
import struct
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "fuzz", "corpus")


def put(target, name, data):
    folder = os.path.join(root, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


# zarv.ini: a user's file, a first run's, an earlier version's (records 1 to 42).
with tempfile.TemporaryDirectory() as tmp:
    for name, args in [("used", ["style=6", "date=1", "dark=1", "local=HOME", "launch=10001"]),
                       ("first_run", ["firstrun=1"])]:
        out = os.path.join(tmp, name)
        subprocess.run([sys.executable, os.path.join(here, "make_settings.py"), out] + args,
                       check=True)
        data = open(out, "rb").read()
        put("fuzz_settings_file", name + ".ini", data)
        if name == "used":
            put("fuzz_settings_file", "before_record_43.ini", data[:42 * 17])
put("fuzz_settings_file", "empty.ini", b"")

# dst.txt: record 1 is a 2-byte length and the text.
def dst(text):
    b = text.encode("cp1252")
    return struct.pack("<H", len(b)) + b


put("fuzz_dst_text", "rules.txt", dst("EUROPE\r\nClocks go forward 1 hour at 01:00 GMT on the last "
                                      "Sunday in March.%\r\nBack on the last Sunday in October.\n"))
put("fuzz_dst_text", "length_past_end.txt", struct.pack("<H", 500) + b"short")
put("fuzz_dst_text", "accents.txt", dst("S\u00e3o Paulo: hor\u00e1rio de ver\u00e3o \u2013 none"))

put("fuzz_servers_text", "servers.txt",
    "# my servers\n\nsource4 = time.example.org\n  source5=127.0.0.1:8080/my/date   # own page\n"
    "source8 = date-header https://www.example.org/\nSource18 = https://secure.example.org\n"
    "update1 = 127.0.0.1:8080\nupdate2 = mirror.example.org/zarv/\r\n")
put("fuzz_servers_text", "bom.txt", b"\xef\xbb\xbfupdate1 = 127.0.0.1:4321/\r\n")


# Reply line: slot, clock B's offset (single), DST hours (int16), the reply.
def reply(slot, offset, dst_hours, line):
    return bytes([slot]) + struct.pack("<fh", offset, dst_hours) + line.encode("latin-1")


put("fuzz_reply_line", "utc_slot4.bin", reply(4, 0.0, 0, "Mon Dec 14 15:24:42 UTC 2026\n"))
put("fuzz_reply_line", "pst_india.bin", reply(8, -5.5, 0, "Mon Dec 14 22:10:05 PST 2026"))
put("fuzz_reply_line", "jst_west.bin", reply(30, 5.0, -1, "Tue Dec 15 03:00:00 JST 2026"))
put("fuzz_reply_line", "midnight.bin", reply(30, 0.0, 0, "Thu Dec 31 23:59:59 GMT 2026"))

put("fuzz_availability_code", "fetched.txt", "ZYDEHRW\0ZY10")
put("fuzz_availability_code", "rejected.txt", "ZYDEHRWX1234567890\0ZY0")
put("fuzz_availability_code", "page.txt", "<html>404</html>\0")

put("fuzz_newsletter", "free_space.txt", "Running out of free disk space? ZARV can help.")
put("fuzz_newsletter", "saved.txt", "ZARV 5 is here: the new version is saved in your folder")
put("fuzz_newsletter", "pattern.txt", "Tokyo 12:00\0[A-Z]*##:##")
put("fuzz_newsletter", "cp1252.txt", b"Caf\xe9 \x80 news")

put("fuzz_date_header", "rfc1123.txt", "Sun, 06 Nov 1994 08:49:37 GMT")
put("fuzz_date_header", "rfc850.txt", "Sunday, 06-Nov-94 08:49:37 GMT")
put("fuzz_date_header", "asctime.txt", "Sun Nov  6 08:49:37 1994")

put("fuzz_codepage", "cp1252.bin", b"Z\xfcrich \x80 \x9f caf\xe9")
put("fuzz_codepage", "utf8.txt", "Z\u00fcrich \u20ac caf\u00e9")
put("fuzz_codepage", "holes.bin", b"\x81\x8d\x8f\x90\x9d")


# HTTP answers: the first byte is the piece size (and HEAD, and the connection's end).
def http(flags, answer):
    return bytes([flags]) + answer.encode("latin-1")


put("fuzz_http_reply", "length.bin", http(0x10, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"))
put("fuzz_http_reply", "chunked.bin",
    http(0x03, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x\r\nhello\r\n0\r\nX: y\r\n\r\n"))
put("fuzz_http_reply", "chunked_cut.bin",
    http(0x01, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"))
put("fuzz_http_reply", "until_close.bin", http(0x21, "HTTP/1.0 200 OK\r\n\r\nbody"))
put("fuzz_http_reply", "head.bin",
    http(0x80, "HTTP/1.1 404 Not Found\r\nDate: Mon, 14 Dec 2026 15:24:42 GMT\r\n"
               "Content-Length: 9\r\n\r\n"))
put("fuzz_http_reply", "continue.bin",
    http(0x02, "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\nContent-Length: 2\n\nok"))


# A time server's answer: the first byte 1 takes the packet's origin as the question's
# cookie, then the send time's shift and the round trip (little-endian 32-bit, ns), then
# the 48-byte packet.
def sntp(own_cookie, first, stratum, ref=b"GPS\0", receive=0, transmit=0, origin=0x0102030405060708):
    head = bytes([1 if own_cookie else 0]) + struct.pack("<iI", 0, 2_000_000)
    packet = (bytes([first, stratum, 6, 0xEC]) + b"\0" * 8 + ref +
              struct.pack(">QQQQ", 0, origin, receive, transmit))
    return head + packet


now = (1_797_000_000 + 2_208_988_800) << 32  # December 2026 in NTP seconds
put("fuzz_sntp_reply", "good.bin", sntp(True, 0x24, 1, receive=now + 5, transmit=now + 9))
put("fuzz_sntp_reply", "kiss_rate.bin", sntp(True, 0x24, 0, ref=b"RATE"))
put("fuzz_sntp_reply", "leap_alarm.bin", sntp(True, 0xE4, 2, receive=now, transmit=now))
put("fuzz_sntp_reply", "wrong_origin.bin", sntp(False, 0x24, 2, receive=now, transmit=now))
put("fuzz_sntp_reply", "short.bin", sntp(True, 0x24, 1)[:40])
