#!/usr/bin/env python3
"""Writes the program's three sounds as 16-bit mono WAV files into a folder.

b.wav: a short two-tone chime when a window opens; a.wav: a soft click for small
selections; alarm.wav: a bright triple beep for the reminder.
Usage: make_sounds.py OUTPUT_FOLDER
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def tone(freq, seconds, volume=0.5, decay=6.0):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t) * min(1.0, i / (RATE * 0.004))
        out.append(volume * env * math.sin(2 * math.pi * freq * t))
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767))
                               for s in samples))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "b.wav"), tone(880, 0.12) + tone(1320, 0.25))
    write(os.path.join(folder, "a.wav"), tone(1800, 0.05, volume=0.35, decay=40))
    beep = tone(2000, 0.12, volume=0.6, decay=2) + silence(0.06)
    write(os.path.join(folder, "alarm.wav"), beep * 3 + silence(0.2))


if __name__ == "__main__":
    main()
