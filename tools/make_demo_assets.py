#!/usr/bin/env python3
"""Makes the demo scene's sprites and sound: run from the repository root.

    python3 tools/make_demo_assets.py

Writes assets/sprites/demo/*.png and assets/audio/demo/*.wav.
"""

import math
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(__file__))
from png_canvas import Canvas, star_points  # noqa: E402

SPRITES = "assets/sprites/demo"
AUDIO = "assets/audio/demo"


def sprites():
    os.makedirs(SPRITES, exist_ok=True)
    star = Canvas(256, 256)
    star.polygon(star_points(128, 132, 120, 52), (255, 196, 0, 255))
    star.polygon(star_points(128, 132, 92, 40), (255, 226, 64, 255))
    star.ellipse(100, 120, 12, 16, (60, 40, 20, 255))
    star.ellipse(156, 120, 12, 16, (60, 40, 20, 255))
    star.save(f"{SPRITES}/star.png")

    ball = Canvas(200, 200)
    ball.ellipse(100, 100, 96, 96, (230, 40, 90, 255))
    ball.ellipse(72, 70, 26, 20, (255, 160, 190, 255))
    ball.save(f"{SPRITES}/ball.png")

    ground = Canvas(512, 64)
    ground.rounded_rect(0, 0, 512, 64, 24, (70, 180, 80, 255))
    ground.rounded_rect(8, 8, 504, 28, 10, (120, 220, 110, 255))
    ground.save(f"{SPRITES}/ground.png")

    button = Canvas(320, 140)
    button.rounded_rect(4, 10, 316, 136, 40, (20, 90, 200, 255))
    button.rounded_rect(4, 4, 316, 124, 40, (40, 140, 255, 255))
    button.save(f"{SPRITES}/button.png")

    tile = Canvas(160, 160)
    tile.rounded_rect(6, 6, 154, 154, 30, (255, 255, 255, 255))
    tile.save(f"{SPRITES}/tile.png")


def pop():
    os.makedirs(AUDIO, exist_ok=True)
    rate = 22050
    frames = []
    length = int(rate * 0.25)
    for i in range(length):
        t = i / rate
        freq = 520 + 900 * t
        envelope = math.exp(-t * 14) * min(1.0, i / 80)
        frames.append(int(12000 * envelope * math.sin(2 * math.pi * freq * t)))
    with wave.open(f"{AUDIO}/pop.wav", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", s) for s in frames))


if __name__ == "__main__":
    sprites()
    pop()
