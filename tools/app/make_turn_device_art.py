#!/usr/bin/env python3
"""Draws the picture shown while the screen is held upright: run from the repository root.

    python3 tools/app/make_turn_device_art.py

Writes assets/app/sprites/turn-device-phone.png (a friendly phone, upright, smiling from
its screen) and turn-device-arrow.png (a curved arrow turning to the left); the engine
turns the phone on its side under the arrow, over a plain sky blue. No words: a child who
cannot read yet still sees what to do.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from art_kit import rgba  # noqa: E402
from png_canvas import Canvas  # noqa: E402

OUT = "assets/app/sprites"


def draw_phone():
    c = Canvas(220, 380)
    c.rounded_rect(14, 16, 214, 376, 40, rgba("#1E2A5A", 90))  # a soft shadow
    c.rounded_rect(8, 6, 208, 366, 40, rgba("#FF7A59"))  # the body
    c.rounded_rect(26, 40, 190, 316, 18, rgba("#FFF6D8"))  # the screen
    c.rounded_rect(84, 18, 132, 28, 5, rgba("#C8523A"))  # the speaker
    c.ellipse(108, 340, 15, 15, rgba("#C8523A"))  # the button
    # A smiling face on the screen.
    c.ellipse(78, 148, 13, 17, rgba("#3A2E5C"))
    c.ellipse(138, 148, 13, 17, rgba("#3A2E5C"))
    c.ellipse(82, 142, 4, 5, rgba("#FFFFFF"))
    c.ellipse(142, 142, 4, 5, rgba("#FFFFFF"))
    c.ellipse(60, 196, 14, 9, rgba("#FF9BB0", 200))
    c.ellipse(156, 196, 14, 9, rgba("#FF9BB0", 200))
    smile = []
    for i in range(21):
        a = math.pi * (0.15 + 0.7 * i / 20)
        smile.append((108 - 44 * math.cos(a), 186 + 40 * math.sin(a)))
    for i in range(20, -1, -1):
        a = math.pi * (0.15 + 0.7 * i / 20)
        smile.append((108 - 32 * math.cos(a), 186 + 26 * math.sin(a)))
    c.polygon(smile, rgba("#3A2E5C"))
    return c


def draw_arrow():
    """An arc over the top, from the right end round to the left, its head pointing down."""
    c = Canvas(360, 200)
    cx, cy, outer, inner = 180, 190, 150, 118
    start, end = math.radians(20), math.radians(146)
    band = []
    steps = 32
    for i in range(steps + 1):
        a = start + (end - start) * i / steps
        band.append((cx + outer * math.cos(a), cy - outer * math.sin(a)))
    for i in range(steps, -1, -1):
        a = start + (end - start) * i / steps
        band.append((cx + inner * math.cos(a), cy - inner * math.sin(a)))
    c.polygon(band, rgba("#FFFFFF"))
    # The head: a triangle at the left end, pointing on along the circle (down and left).
    a = end
    mid = (outer + inner) / 2
    base = (cx + mid * math.cos(a), cy - mid * math.sin(a))
    radial = (math.cos(a), -math.sin(a))
    along = (-math.sin(a), -math.cos(a))  # the direction of travel, anticlockwise
    half, length = 34, 44
    head = [
        (base[0] + radial[0] * half, base[1] + radial[1] * half),
        (base[0] + along[0] * length, base[1] + along[1] * length),
        (base[0] - radial[0] * half, base[1] - radial[1] * half),
    ]
    c.polygon(head, rgba("#FFFFFF"))
    return c


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    os.makedirs(OUT, exist_ok=True)
    draw_phone().save(f"{OUT}/turn-device-phone.png")
    draw_arrow().save(f"{OUT}/turn-device-arrow.png")


if __name__ == "__main__":
    main()
