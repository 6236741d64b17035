#!/usr/bin/env python3
"""Writes ZEL22.WAV, the start chime: two soft bell tones, a major third apart, about a second.

Usage: make_chime.py [OUTPUT]   (default: data/ZEL22.WAV, the file the program ships)

Each tone is a sine with two quieter overtones, a short attack and an exponential decay, so it
sounds like a small bell rather than a beep. Output is 16-bit PCM mono at 22050 Hz. The result
is the same on every run: no randomness, no timestamps.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
LENGTH_SECONDS = 1.1
PEAK = 0.6 * 32767  # leaves headroom, so the chime is not loud

# (start in seconds, fundamental in Hz): E5 and then G#5
NOTES = [(0.0, 659.25), (0.18, 830.61)]
# (multiple of the fundamental, relative loudness, decay rate per second)
PARTIALS = [(1.0, 1.0, 4.0), (2.0, 0.35, 7.0), (3.0, 0.12, 10.0)]
ATTACK_SECONDS = 0.008
FADE_OUT_SECONDS = 0.05


def tone(t, frequency):
    if t < 0:
        return 0.0
    attack = min(1.0, t / ATTACK_SECONDS)
    return attack * sum(loudness * math.exp(-decay * t) * math.sin(2 * math.pi * frequency * multiple * t)
                        for multiple, loudness, decay in PARTIALS)


def samples():
    count = int(RATE * LENGTH_SECONDS)
    raw = [sum(tone(i / RATE - start, frequency) for start, frequency in NOTES) for i in range(count)]
    scale = PEAK / max(abs(s) for s in raw)
    fade_count = int(RATE * FADE_OUT_SECONDS)
    for i in range(count):
        fade = min(1.0, (count - 1 - i) / fade_count)  # ends on silence, no click
        yield int(round(raw[i] * scale * fade))


def main():
    default = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "ZEL22.WAV")
    path = sys.argv[1] if len(sys.argv) > 1 else default
    frames = b"".join(struct.pack("<h", s) for s in samples())
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    print(f"{path}: {len(frames) // 2} samples at {RATE} Hz")


if __name__ == "__main__":
    main()
