#!/usr/bin/env python3
"""Draws the space rocket's sprites and makes its sounds: run from the repository root.

    python3 tools/spacerocket/make_spacerocket_art.py

Writes assets/games/spacerocket/sprites/*.png with their .sprite.json and audio/*.wav.
Python 3 standard library only.
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from art_kit import draw_sparkle, env, rgba, write_sidecar  # noqa: E402
from png_canvas import Canvas, star_points  # noqa: E402
from wav_writer import write_normalized  # noqa: E402

BASE = "assets/games/spacerocket"
SPRITES = f"{BASE}/sprites"
AUDIO = f"{BASE}/audio"
RATE = 22050



def sidecar(name, pixels_per_unit, pivot=(0.5, 0.5)):
    write_sidecar(SPRITES, name, pixels_per_unit, pivot)


def rocket():
    """3 x 6 units, its pivot at the bottom of the fins, where it stands on the pad."""
    w, h = 300, 600
    c = Canvas(w, h)
    c.polygon([(40, 560), (100, 400), (100, 560)], rgba("#FF5A5F"))   # fins
    c.polygon([(260, 560), (200, 400), (200, 560)], rgba("#FF5A5F"))
    c.rounded_rect(95, 120, 205, 560, 50, rgba("#F4F6FF"))            # body
    # The nose's base sits on the dome's widest line, so the dome covers its corners.
    c.polygon([(96, 150), (150, 10), (204, 150)], rgba("#FF5A5F"))     # nose
    c.ellipse(150, 150, 56, 40, rgba("#F4F6FF"))
    c.ellipse(150, 290, 44, 44, rgba("#4D96FF"))                       # window
    c.ellipse(150, 290, 32, 32, rgba("#A8E0FF"))
    c.ellipse(140, 278, 10, 8, rgba("#FFFFFF"))
    c.rounded_rect(95, 430, 205, 455, 8, rgba("#FFD23F"))
    c.polygon([(120, 560), (180, 560), (165, 598), (135, 598)], rgba("#8A8FA8"))  # nozzle
    c.save(f"{SPRITES}/rocket.png")
    sidecar("rocket", 100, (0.5, 0.0))


def sticker(name, draw):
    c = Canvas(140, 140)
    draw(c)
    c.save(f"{SPRITES}/{name}.png")
    sidecar(name, 100)


def heart_shape(c, cx, cy, r, colour):
    c.ellipse(cx - r * 0.5, cy - r * 0.2, r * 0.55, r * 0.55, colour)
    c.ellipse(cx + r * 0.5, cy - r * 0.2, r * 0.55, r * 0.55, colour)
    c.polygon([(cx - r * 1.02, cy - 0.05 * r), (cx + r * 1.02, cy - 0.05 * r), (cx, cy + r)], colour)


def stickers():
    sticker("sticker_star", lambda c: (c.polygon(star_points(70, 74, 66, 30), rgba("#F5A300")),
                                       c.polygon(star_points(70, 74, 56, 25), rgba("#FFD93B"))))
    sticker("sticker_heart", lambda c: (heart_shape(c, 70, 62, 62, rgba("#D81B60")),
                                        heart_shape(c, 70, 62, 52, rgba("#FF5C9A"))))
    sticker("sticker_planet", lambda c: (c.ellipse(70, 70, 46, 46, rgba("#7B61FF")),
                                         c.ellipse(58, 58, 12, 10, rgba("#A996FF")),
                                         # The ring stays inside the sticker's round outline.
                                         c.polygon([(16, 86), (124, 56), (124, 66), (16, 96)],
                                                   rgba("#FFD23F"))))
    sticker("sticker_moon", lambda c: (c.ellipse(70, 70, 58, 58, rgba("#FFE88A")),
                                       c.ellipse(52, 60, 10, 10, rgba("#F2CF52")),
                                       c.ellipse(84, 92, 14, 14, rgba("#F2CF52"))))
    sticker("sticker_flower", lambda c: ([c.ellipse(70 + 36 * math.cos(a), 70 + 36 * math.sin(a),
                                                    26, 26, rgba("#FF8FB1"))
                                          for a in [k * 2 * math.pi / 6 for k in range(6)]],
                                         c.ellipse(70, 70, 26, 26, rgba("#FFD23F"))))
    sticker("sticker_smile", lambda c: (c.ellipse(70, 70, 64, 64, rgba("#FFC928")),
                                        c.ellipse(50, 56, 8, 11, rgba("#4A2E00")),
                                        c.ellipse(90, 56, 8, 11, rgba("#4A2E00")),
                                        c.polygon([(40, 82), (100, 82), (86, 104), (70, 110),
                                                   (54, 104)], rgba("#C2185B"))))


def button(name, pressed):
    c = Canvas(240, 240)
    c.ellipse(120, 140, 108, 92, rgba("#8A1C2B"))
    top = 140 if pressed else 116
    c.ellipse(120, top, 104, 88, rgba("#E53946"))
    c.ellipse(120, top - 8, 88, 70, rgba("#FF5A5F"))
    c.ellipse(92, top - 34, 24, 14, rgba("#FFB3B6"))
    c.save(f"{SPRITES}/{name}.png")
    sidecar(name, 100)


def pad():
    c = Canvas(440, 110)
    c.rounded_rect(0, 30, 440, 110, 20, rgba("#5B6178"))
    c.rounded_rect(20, 10, 420, 50, 16, rgba("#8A90AA"))
    for x in range(40, 420, 60):
        c.rounded_rect(x, 62, x + 30, 92, 6, rgba("#FFD23F"))
    c.save(f"{SPRITES}/pad.png")
    sidecar("pad", 100, (0.5, 1.0))


def ground():
    """24 x 4 units of a purple moon ground that tiles, at 50 pixels a unit."""
    s = 50
    w, h = 24 * s, 4 * s
    c = Canvas(w, h)
    c.rounded_rect(0, 30, w, h, 0, rgba("#6E5AA8"))
    for x, r in ((150, 220), (620, 260), (1050, 240)):
        for dx in (-w, 0, w):
            c.ellipse(x + dx, 30 + r * 0.9, r, r * 0.9, rgba("#6E5AA8"))
    rnd = random.Random(11)
    for i in range(12):
        x = rnd.uniform(0, w)
        y = rnd.uniform(80, h - 20)
        r = rnd.uniform(10, 26)
        for dx in (-w, 0, w):
            c.ellipse(x + dx, y, r, r * 0.6, rgba("#5A4890"))
    c.save(f"{SPRITES}/ground.png")
    sidecar("ground", s)


def sky_star():
    c = Canvas(48, 48)
    c.polygon(star_points(24, 24, 23, 7, count=4), rgba("#FFFFFF"))
    c.save(f"{SPRITES}/sky_star.png")
    sidecar("sky_star", 100)


def spark():
    draw_sparkle(SPRITES, "spark")


def panel():
    c = Canvas(560, 130)
    c.rounded_rect(0, 0, 560, 130, 60, rgba("#FFFFFF", 210))
    c.rounded_rect(8, 8, 552, 122, 54, rgba("#E7E0FF", 230))
    c.save(f"{SPRITES}/panel.png")
    sidecar("panel", 100)


def icon():
    """The menu icon, in the menu's style: a rounded night tile with a rocket."""
    c = Canvas(360, 360)
    c.rounded_rect(14, 22, 346, 354, 72, rgba("#1B1745"))
    c.rounded_rect(10, 8, 350, 340, 72, rgba("#3B348F"))
    for x, y in ((70, 80), (290, 100), (270, 260), (84, 250)):
        c.polygon(star_points(x, y, 16, 5, count=4), rgba("#FFFFFF"))
    c.polygon([(100, 290), (150, 200), (150, 290)], rgba("#FF5A5F"))
    c.polygon([(260, 290), (210, 200), (210, 290)], rgba("#FF5A5F"))
    c.rounded_rect(146, 96, 214, 296, 32, rgba("#F4F6FF"))
    c.polygon([(146, 124), (180, 34), (214, 124)], rgba("#FF5A5F"))
    c.ellipse(180, 178, 22, 22, rgba("#4D96FF"))
    c.polygon([(156, 296), (204, 296), (180, 336)], rgba("#FFB000"))
    c.rounded_rect(34, 26, 326, 110, 42, rgba("#FFFFFF", 40))
    c.save(f"{SPRITES}/icon.png")
    sidecar("icon", 100)


def write(name, samples, peak):
    write_normalized(f"{AUDIO}/{name}.wav", samples, RATE, peak)


def sounds():
    rnd = random.Random(2)
    # pop: a sticker appears.
    out, phase = [], 0.0
    for i in range(int(0.12 * RATE)):
        t = i / RATE
        phase += 2 * math.pi * (700 + 3000 * t) / RATE
        out.append(math.sin(phase) * env(t, 0.004, 0.12))
    write("pop", out, 0.5)
    # stick: a soft low thump.
    out = [math.sin(2 * math.pi * (260 - 600 * (i / RATE)) * i / RATE) * env(i / RATE, 0.003, 0.1)
           for i in range(int(0.1 * RATE))]
    write("stick", out, 0.5)
    # launch: a rising, rumbling whoosh of filtered noise.
    n = int(2.4 * RATE)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        low += (rnd.uniform(-1, 1) - low) * (0.02 + 0.1 * t / 2.4)
        rumble = math.sin(2 * math.pi * (55 + 40 * t) * t)
        out.append((low * 3 + 0.4 * rumble) * env(t, 0.4, 2.4, 1.5))
    write("launch", out, 0.45)
    # firework: a soft pop with a sparkling tail.
    n = int(1.0 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        boom = math.sin(2 * math.pi * 120 * t) * env(t, 0.005, 0.25)
        crackle = (rnd.uniform(-1, 1) if rnd.random() < 0.08 else 0) * env(t, 0.1, 1.0, 1)
        out.append(boom + 0.6 * crackle)
    write("firework", out, 0.45)
    # boop: the launch button.
    out = [math.sin(2 * math.pi * 440 * i / RATE) * env(i / RATE, 0.005, 0.15)
           for i in range(int(0.15 * RATE))]
    write("boop", out, 0.45)


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    for d in (SPRITES, AUDIO):
        os.makedirs(d, exist_ok=True)
    sounds()
    stickers()
    button("button_up", False)
    button("button_down", True)
    pad()
    sky_star()
    spark()
    panel()
    icon()
    rocket()
    ground()


if __name__ == "__main__":
    main()
