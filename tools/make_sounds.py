#!/usr/bin/env python3
"""Writes the two sound assets, assets/sounds/Alarm.wav and Done.wav.

Alarm: a one-second pattern (two rising double beeps, then a rest) that loops
without a seam: every tone starts and ends at zero amplitude and the loop point
lies in silence. Done: a short rising four-note chime with bell-like decay.
44.1 kHz, 16-bit mono. Run it again after changing the sounds; commit the WAVs.
"""
import math
import os
import struct
import wave

RATE = 44100
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def write(name, samples):
    peak = max(abs(s) for s in samples) or 1.0
    gain = 0.7 / peak  # about -3 dBFS
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * gain * 32767))) for s in samples))


def tone(samples, start, length, freq, partials=((1, 1.0), (3, 0.25), (5, 0.08)), fade=0.006):
    """Adds a tone with a raised-cosine fade in and out (no clicks)."""
    n0, n = int(start * RATE), int(length * RATE)
    nf = int(fade * RATE)
    for i in range(n):
        env = 1.0
        if i < nf:
            env = 0.5 - 0.5 * math.cos(math.pi * i / nf)
        elif i > n - nf:
            env = 0.5 - 0.5 * math.cos(math.pi * (n - i) / nf)
        t = i / RATE
        samples[n0 + i] += env * sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in partials)


def alarm():
    s = [0.0] * RATE  # exactly one second, so it loops on the beat
    for base in (0.0, 0.30):
        tone(s, base, 0.11, 1318.5)         # E6
        tone(s, base + 0.14, 0.11, 1760.0)  # A6
    return s


def done():
    length = 1.7
    s = [0.0] * int(length * RATE)
    notes = [523.25, 659.25, 783.99, 1046.5]  # C5 E5 G5 C6
    for k, f in enumerate(notes):
        n0 = int(k * 0.11 * RATE)
        for i in range(len(s) - n0):
            t = i / RATE
            attack = min(1.0, t / 0.004)
            decay = math.exp(-t * (3.2 if k < 3 else 2.2))
            v = (math.sin(2 * math.pi * f * t) + 0.35 * math.sin(2 * math.pi * 2 * f * t) * math.exp(-t * 6)
                 + 0.12 * math.sin(2 * math.pi * 2.76 * f * t) * math.exp(-t * 9))
            s[n0 + i] += attack * decay * v * (0.8 if k < 3 else 1.0)
    # Fade the tail to exact silence.
    tail = int(0.15 * RATE)
    for i in range(tail):
        s[-tail + i] *= 0.5 + 0.5 * math.cos(math.pi * i / tail)
    return s


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("Alarm.wav", alarm())
    write("Done.wav", done())
