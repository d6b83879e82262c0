#!/usr/bin/env python3
"""Draws the sparkle and the soft sound that answer a tap on nothing: run from the
repository root.

    python3 tools/app/make_tap_answer.py

Writes assets/app/sprites/tap_sparkle.png (a white four-pointed sparkle, tinted by the
effect) and assets/app/audio/tap_soft.wav (a short, bright two-note chime: soft on its own,
high enough to be heard over the music). The scenes add it through tools/app/tap_answer.py.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from art_kit import draw_sparkle  # noqa: E402
from wav_writer import write_normalized  # noqa: E402

OUT = "assets/app"
RATE = 22050
# Above the menu's own clicks: the chime plays over the music, which sits far lower.
PEAK = 10 ** (-4 / 20)


def chime():
    """Two quick bell-like notes a fifth apart (E6 then B6), each fading fast."""
    out = []
    seconds = 0.22
    for i in range(int(RATE * seconds)):
        t = i / RATE
        s = 0.0
        for start, freq in ((0.0, 1318.5), (0.06, 1975.5)):
            if t < start:
                continue
            u = t - start
            env = math.exp(-u * 22) * min(1.0, (u * RATE) / 60)
            s += env * (math.sin(2 * math.pi * freq * u) + 0.25 * math.sin(4 * math.pi * freq * u))
        out.append(s)
    return out


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    os.makedirs(f"{OUT}/sprites", exist_ok=True)
    os.makedirs(f"{OUT}/audio", exist_ok=True)
    draw_sparkle(f"{OUT}/sprites", "tap_sparkle")
    write_normalized(f"{OUT}/audio/tap_soft.wav", chime(), RATE, PEAK)


if __name__ == "__main__":
    main()
