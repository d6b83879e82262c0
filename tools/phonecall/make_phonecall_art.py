#!/usr/bin/env python3
"""Makes the sprites of the toy-phone game: run from the repository root.

    python3 tools/phonecall/make_phonecall_art.py

Writes assets/games/phonecall/sprites/*.png at 100 pixels to a world unit. Shapes are
big and flat with one highlight each, so a small child reads them at a glance. Sprites
that the scene tints (keys, the call-screen background) are drawn white and grey.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from png_canvas import Canvas, star_points  # noqa: E402

OUT = "assets/games/phonecall/sprites"

WHITE = (255, 255, 255, 255)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def handset(canvas, cx, cy, size, turn_degrees, color):
    """The classic receiver: an arched handle with a round cup at each end."""
    turn = math.radians(turn_degrees)
    radius = 0.34 * size
    handle = 0.11 * size
    cup = 0.16 * size
    arc = []
    for i in range(17):
        a = math.radians(25 + i * 130 / 16)
        arc.append((radius * math.cos(a), -radius * math.sin(a) + 0.08 * size))
    left_end, right_end = arc[-1], arc[0]
    cups = [
        (left_end, (left_end[0] + 0.06 * size, left_end[1] + 0.12 * size)),
        (right_end, (right_end[0] - 0.06 * size, right_end[1] + 0.12 * size)),
    ]

    def inside(x, y):
        # Into the icon's own frame, turned back.
        lx, ly = x - cx, y - cy
        ux = lx * math.cos(-turn) - ly * math.sin(-turn)
        uy = lx * math.sin(-turn) + ly * math.cos(-turn)
        best = -1e9
        for (ax, ay), (bx, by) in zip(arc, arc[1:]):
            best = max(best, handle - segment_distance(ux, uy, ax, ay, bx, by))
        for (ax, ay), (bx, by) in cups:
            best = max(best, cup - segment_distance(ux, uy, ax, ay, bx, by))
        return best

    reach = size * 0.6
    canvas.shape(inside, color, (cx - reach, cy - reach, cx + reach, cy + reach))


def round_button(name, size, base, shade, turn):
    c = Canvas(size, size)
    r = size / 2 - 3
    c.ellipse(size / 2, size / 2 + 3, r, r - 2, shade)
    c.ellipse(size / 2, size / 2, r - 2, r - 5, base)
    c.ellipse(size / 2 - r * 0.45, size / 2 - r * 0.55, r * 0.22, r * 0.13, (255, 255, 255, 110))
    handset(c, size / 2, size / 2 + 2, size * 0.7, turn, WHITE)
    c.save(f"{OUT}/{name}.png")


def key():
    size = 140
    c = Canvas(size, size)
    c.ellipse(70, 73, 66, 64, (170, 170, 170, 255))
    c.ellipse(70, 69, 64, 62, WHITE)
    c.ellipse(52, 44, 22, 12, (255, 255, 255, 255))
    c.save(f"{OUT}/key.png")


def phone_body():
    w, h = 620, 1050
    c = Canvas(w, h)
    c.rounded_rect(0, 0, w, h, 110, (74, 34, 150, 255))
    c.rounded_rect(12, 10, w - 12, h - 14, 100, (130, 84, 232, 255))
    # The face the keypad and the call screen sit on.
    c.rounded_rect(40, 65, w - 40, h - 40, 60, (246, 240, 255, 255))
    c.rounded_rect(w / 2 - 70, 22, w / 2 + 70, 44, 11, (52, 22, 110, 255))
    c.ellipse(w / 2 + 110, 33, 10, 10, (52, 22, 110, 255))
    c.save(f"{OUT}/phone_body.png")


def display():
    w, h = 480, 120
    c = Canvas(w, h)
    c.rounded_rect(0, 0, w, h, 34, (74, 34, 150, 255))
    c.rounded_rect(8, 8, w - 8, h - 8, 28, (226, 255, 240, 255))
    c.save(f"{OUT}/display.png")


def call_background():
    w, h = 540, 945
    c = Canvas(w, h)
    c.rounded_rect(0, 0, w, h, 60, WHITE)
    # Faint stars and hearts that the tint turns into a pattern of the same colour.
    light = (236, 236, 236, 255)
    for i, (x, y) in enumerate([(90, 120), (430, 200), (150, 420), (470, 560), (80, 700),
                                (400, 820), (270, 90), (300, 640)]):
        if i % 2 == 0:
            c.polygon(star_points(x, y, 34, 15), light)
        else:
            heart(c, x, y, 30, light)
    c.save(f"{OUT}/call_background.png")


def heart(c, cx, cy, s, color):
    c.ellipse(cx - s * 0.5, cy - s * 0.25, s * 0.56, s * 0.56, color)
    c.ellipse(cx + s * 0.5, cy - s * 0.25, s * 0.56, s * 0.56, color)
    c.polygon([(cx - s * 1.02, cy - s * 0.05), (cx + s * 1.02, cy - s * 0.05),
               (cx, cy + s * 1.1)], color)


def cloud():
    w, h = 320, 170
    c = Canvas(w, h)
    puffs = [(80, 110, 62), (150, 80, 72), (230, 100, 64), (190, 125, 50), (110, 128, 44)]
    for x, y, r in puffs:
        c.ellipse(x, y + 6, r, r * 0.9, (200, 226, 246, 255))
    for x, y, r in puffs:
        c.ellipse(x, y, r, r * 0.9, WHITE)
    c.save(f"{OUT}/cloud.png")


def sun():
    s = 280
    c = Canvas(s, s)
    ray = (255, 176, 0, 255)
    for i in range(12):
        a = i * math.pi / 6
        tip = (140 + 134 * math.cos(a), 140 + 134 * math.sin(a))
        left = (140 + 84 * math.cos(a - 0.2), 140 + 84 * math.sin(a - 0.2))
        right = (140 + 84 * math.cos(a + 0.2), 140 + 84 * math.sin(a + 0.2))
        c.polygon([left, tip, right], ray)
    c.ellipse(140, 140, 88, 88, (255, 206, 0, 255))
    c.ellipse(140, 140, 76, 76, (255, 226, 60, 255))
    c.ellipse(112, 128, 9, 13, (110, 60, 10, 255))
    c.ellipse(168, 128, 9, 13, (110, 60, 10, 255))
    c.ellipse(96, 156, 13, 8, (255, 150, 120, 255))
    c.ellipse(184, 156, 13, 8, (255, 150, 120, 255))
    c.ellipse(140, 160, 26, 18, (110, 60, 10, 255))
    c.ellipse(140, 152, 28, 14, (255, 226, 60, 255))
    c.save(f"{OUT}/sun.png")


def decor_star():
    s = 180
    c = Canvas(s, s)
    c.polygon(star_points(90, 96, 86, 38), (255, 170, 0, 255))
    c.polygon(star_points(90, 94, 68, 30), (255, 214, 40, 255))
    c.ellipse(72, 90, 7, 10, (110, 60, 10, 255))
    c.ellipse(108, 90, 7, 10, (110, 60, 10, 255))
    c.save(f"{OUT}/star.png")


def decor_heart():
    s = 170
    c = Canvas(s, s)
    heart(c, 85, 70, 68, (230, 40, 110, 255))
    heart(c, 85, 66, 54, (255, 84, 150, 255))
    c.ellipse(58, 46, 14, 9, (255, 200, 225, 255))
    c.save(f"{OUT}/heart.png")


def balloon():
    w, h = 160, 300
    c = Canvas(w, h)
    for i in range(40):
        y = 175 + i * 3
        x = 80 + 8 * math.sin(i / 5)
        c.ellipse(x, y, 2.2, 2.6, (90, 90, 110, 255))
    c.polygon([(70, 168), (90, 168), (80, 152)], (40, 170, 90, 255))
    c.ellipse(80, 82, 72, 84, (40, 170, 90, 255))
    c.ellipse(80, 78, 64, 76, (70, 210, 120, 255))
    c.ellipse(56, 50, 16, 24, (200, 255, 220, 255))
    c.save(f"{OUT}/balloon.png")


def flower():
    w, h = 180, 260
    c = Canvas(w, h)
    c.rounded_rect(84, 110, 96, 258, 6, (40, 150, 60, 255))
    c.ellipse(62, 190, 28, 12, (60, 180, 80, 255))
    c.ellipse(118, 170, 28, 12, (60, 180, 80, 255))
    for i in range(6):
        a = i * math.pi / 3
        c.ellipse(90 + 44 * math.cos(a), 86 + 44 * math.sin(a), 32, 32, (255, 110, 180, 255))
    c.ellipse(90, 86, 30, 30, (255, 214, 40, 255))
    c.save(f"{OUT}/flower.png")


def hills():
    # 24 units across and down to 7.4 below the middle: wide phones (up to 2:1) and 4:3
    # tablets, which show more sky and ground than 16:9, never see where the hills end.
    w, h = 2400, 460
    c = Canvas(w, h)
    c.ellipse(500, 250, 520, 200, (92, 196, 96, 255))
    c.ellipse(1900, 250, 560, 210, (92, 196, 96, 255))
    c.ellipse(60, 260, 300, 150, (92, 196, 96, 255))
    c.ellipse(2360, 265, 320, 150, (92, 196, 96, 255))
    c.ellipse(1200, 290, 700, 190, (120, 214, 110, 255))
    c.rounded_rect(0, 200, w, h, 0, (120, 214, 110, 255))
    c.save(f"{OUT}/hills.png")


def sparkle():
    s = 64
    c = Canvas(s, s)
    c.polygon(star_points(32, 32, 31, 8, count=4), WHITE)
    c.ellipse(32, 32, 9, 9, WHITE)
    c.save(f"{OUT}/sparkle.png")


def main():
    os.makedirs(OUT, exist_ok=True)
    key()
    round_button("button_call", 150, (40, 190, 90, 255), (20, 130, 60, 255), -20)
    round_button("button_hangup", 150, (235, 60, 60, 255), (160, 30, 40, 255), 135)
    phone_body()
    display()
    call_background()
    cloud()
    sun()
    decor_star()
    decor_heart()
    balloon()
    flower()
    hills()
    sparkle()


if __name__ == "__main__":
    main()
