#!/usr/bin/env python3
"""Makes the touch demo's button sprites: run from the repository root.

    python3 tools/touchdemo/make_touchdemo_art.py

Writes assets/sprites/touchdemo/*.png (100 pixels per world unit; y grows downwards on
the canvas). The demo also reuses assets/sprites/demo and assets/audio/demo.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from png_canvas import Canvas, star_points  # noqa: E402

OUT = "assets/sprites/touchdemo"

WHITE = (255, 255, 255, 255)
SHADOW = (0, 0, 0, 60)


def push_button(pressed):
    """A big red push button on a grey base; pressed, the dome sinks and darkens."""
    c = Canvas(260, 240)
    c.ellipse(130, 200, 120, 34, SHADOW)
    c.rounded_rect(16, 150, 244, 214, 30, (90, 100, 120, 255))
    c.rounded_rect(16, 140, 244, 196, 28, (140, 150, 170, 255))
    top = 92 if pressed else 40
    dome = (190, 20, 45, 255) if pressed else (240, 40, 60, 255)
    rim = (150, 10, 30, 255) if pressed else (200, 20, 40, 255)
    c.rounded_rect(46, top + 40, 214, 168, 24, rim)
    c.ellipse(130, top + 40, 84, 64 if not pressed else 44, dome)
    c.ellipse(104, top + 24, 26, 14, (255, 150, 160, 200))
    c.save(f"{OUT}/push_up.png" if not pressed else f"{OUT}/push_down.png")


def drum():
    """A toy drum: red body with white zig-zag, a cream skin on top."""
    c = Canvas(240, 240)
    c.ellipse(120, 214, 104, 22, SHADOW)
    c.rounded_rect(22, 70, 218, 206, 22, (230, 50, 70, 255))
    zig = []
    for i in range(9):
        zig.append((22 + i * 24.5, 96 if i % 2 == 0 else 182))
    for a, b in zip(zig, zig[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy)
        ox, oy = -dy / n * 6, dx / n * 6
        c.polygon([(a[0] + ox, a[1] + oy), (b[0] + ox, b[1] + oy),
                   (b[0] - ox, b[1] - oy), (a[0] - ox, a[1] - oy)], (255, 230, 120, 255))
    c.rounded_rect(14, 190, 226, 214, 12, (250, 200, 60, 255))
    c.ellipse(120, 72, 100, 32, (250, 200, 60, 255))
    c.ellipse(120, 68, 90, 26, (255, 246, 220, 255))
    c.save(f"{OUT}/drum.png")


def flower():
    """A flower with six pink petals and a yellow smiling centre."""
    c = Canvas(240, 240)
    for i in range(6):
        a = i * math.pi / 3
        c.ellipse(120 + 62 * math.cos(a), 120 + 62 * math.sin(a), 46, 46, (255, 110, 180, 255))
    for i in range(6):
        a = i * math.pi / 3 + math.pi / 6
        c.ellipse(120 + 56 * math.cos(a), 120 + 56 * math.sin(a), 30, 30, (255, 160, 210, 255))
    c.ellipse(120, 120, 50, 50, (255, 214, 40, 255))
    c.ellipse(104, 110, 7, 9, (70, 40, 20, 255))
    c.ellipse(136, 110, 7, 9, (70, 40, 20, 255))
    c.polygon([(100, 128), (140, 128), (130, 142), (110, 142)], (200, 60, 40, 255))
    c.save(f"{OUT}/flower.png")


def bubble_pad():
    """A round violet pad with three bubbles: hold it to blow bubbles."""
    c = Canvas(240, 240)
    c.ellipse(120, 126, 112, 112, (0, 0, 0, 50))
    c.ellipse(120, 118, 110, 110, (120, 70, 230, 255))
    c.ellipse(120, 118, 94, 94, (160, 110, 255, 255))
    for cx, cy, r in ((92, 140, 34), (150, 100, 26), (118, 70, 16)):
        c.ellipse(cx, cy, r, r, WHITE)
        c.ellipse(cx, cy, r - 7, r - 7, (190, 230, 255, 255))
        c.ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.22, r * 0.22, WHITE)
    c.save(f"{OUT}/bubble_pad.png")


def bubble():
    """A soap bubble: a thin light rim, a clear middle and a shine."""
    c = Canvas(96, 96)
    c.ellipse(48, 48, 45, 45, (230, 250, 255, 235))
    c.ellipse(48, 48, 39, 39, (200, 235, 255, 90))
    c.ellipse(34, 32, 11, 8, WHITE)
    c.ellipse(62, 66, 5, 4, (255, 255, 255, 200))
    c.save(f"{OUT}/bubble.png")


def sparkle():
    """A small four-pointed sparkle for particle bursts."""
    c = Canvas(64, 64)
    c.polygon(star_points(32, 32, 30, 9, count=4), WHITE)
    c.save(f"{OUT}/sparkle.png")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    push_button(False)
    push_button(True)
    drum()
    flower()
    bubble_pad()
    bubble()
    sparkle()
