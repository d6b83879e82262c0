#!/usr/bin/env python3
"""Draws the animal band's sprites and makes its sounds: run from the repository root.

    python3 tools/animalband/make_animalband_art.py

Writes assets/games/animalband/sprites/*.png with their .sprite.json and audio/*.wav: five
animals (frog, cat, duck, bear, pig), each on a xylophone bar of its own colour, the glow
that lights the next animal of a tune, a music note and confetti for the particles, the
meadow, the menu icon; and the sounds: one synthesised xylophone note per animal, the notes
of one scale (C major pentatonic, C5 D5 E5 G5 A5), and the applause.
Python 3 standard library only.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from art_kit import applause, rgba, write_sidecar  # noqa: E402
from png_canvas import Canvas, star_points  # noqa: E402
from wav_writer import write_normalized  # noqa: E402

BASE = "assets/games/animalband"
SPRITES = f"{BASE}/sprites"
AUDIO = f"{BASE}/audio"
RATE = 22050

# Left to right: (name, fur, shade, bar colour); the notes rise along the row.
ANIMALS = [
    ("frog", "#7ED957", "#4CAF50", "#FF5A5F"),
    ("cat", "#FFB04D", "#E68A00", "#FFB000"),
    ("duck", "#FFE14D", "#F5B800", "#7ED957"),
    ("bear", "#C68A5A", "#8D5A35", "#4D96FF"),
    ("pig", "#FFB3CF", "#F080A8", "#B58CFF"),
]
NOTES_HZ = [523.25, 587.33, 659.25, 783.99, 880.0]


def sidecar(name, pixels_per_unit=100, pivot=(0.5, 0.5)):
    write_sidecar(SPRITES, name, pixels_per_unit, pivot)


def face(c, kind, fur, shade):
    """An animal's round head on a 260 x 260 canvas, ears by kind."""
    cx, cy = 130, 140
    if kind == "cat":
        c.polygon([(52, 90), (70, 12), (120, 62)], rgba(shade))
        c.polygon([(208, 90), (190, 12), (140, 62)], rgba(shade))
    elif kind == "bear":
        for x in (58, 202):
            c.ellipse(x, 58, 36, 36, rgba(shade))
            c.ellipse(x, 58, 20, 20, rgba("#F2C9A0"))
    elif kind == "pig":
        c.polygon([(50, 80), (62, 20), (108, 58)], rgba(shade))
        c.polygon([(210, 80), (198, 20), (152, 58)], rgba(shade))
    elif kind == "frog":
        for x in (78, 182):
            c.ellipse(x, 62, 44, 44, rgba(fur))
    elif kind == "duck":
        c.ellipse(130, 30, 16, 26, rgba(shade))
    c.ellipse(cx, cy, 112, 104, rgba(shade))
    c.ellipse(cx, cy - 4, 106, 98, rgba(fur))
    # Eyes: big and friendly, with a shine.
    ey = 62 if kind == "frog" else 118
    for x in (cx - 42, cx + 42):
        c.ellipse(x, ey, 22, 24, rgba("#FFFFFF"))
        c.ellipse(x + 3, ey + 3, 12, 14, rgba("#2B2B3A"))
        c.ellipse(x + 7, ey - 3, 4, 4, rgba("#FFFFFF"))
    for x in (cx - 70, cx + 70):
        c.ellipse(x, 170, 16, 10, rgba("#FF8FB1", 150))
    if kind == "duck":
        c.ellipse(cx, 176, 46, 20, rgba("#FF9E2C"))
        c.ellipse(cx, 188, 38, 12, rgba("#E67E00"))
    elif kind == "pig":
        c.ellipse(cx, 170, 34, 24, rgba("#F080A8"))
        for x in (cx - 11, cx + 11):
            c.ellipse(x, 170, 6, 9, rgba("#B0456E"))
        c.ellipse(cx, 210, 16, 8, rgba("#B0456E"))
    elif kind == "bear":
        c.ellipse(cx, 178, 38, 28, rgba("#F2C9A0"))
        c.ellipse(cx, 166, 14, 10, rgba("#3A2A20"))
        c.ellipse(cx, 196, 14, 8, rgba("#7A3A2A"))
    elif kind == "cat":
        c.polygon([(cx - 10, 158), (cx + 10, 158), (cx, 170)], rgba("#FF6F91"))
        c.ellipse(cx, 190, 18, 12, rgba("#7A3A2A"))
    else:  # frog: a wide smile
        c.ellipse(cx, 176, 60, 26, rgba("#2E7D32"))
        c.ellipse(cx, 166, 62, 20, rgba(fur))


def animals():
    for kind, fur, shade, bar in ANIMALS:
        c = Canvas(260, 260)
        face(c, kind, fur, shade)
        c.save(f"{SPRITES}/{kind}.png")
        sidecar(kind)
        b = Canvas(300, 96)
        b.rounded_rect(4, 10, 296, 94, 30, rgba("#000000", 48))
        b.rounded_rect(4, 2, 296, 86, 30, rgba(bar))
        b.rounded_rect(20, 10, 280, 34, 12, rgba("#FFFFFF", 80))
        for x in (34, 266):
            b.ellipse(x, 46, 10, 10, rgba("#FFFFFF", 200))
        b.save(f"{SPRITES}/bar_{kind}.png")
        sidecar(f"bar_{kind}")


def glow():
    c = Canvas(340, 340)
    for k in range(12, 0, -1):
        r = 168 * k / 12
        c.ellipse(170, 170, r, r, rgba("#FFF08A", int(60 * (1 - k / 13) + 16)))
    c.save(f"{SPRITES}/glow.png")
    sidecar("glow")


def note():
    c = Canvas(64, 80)
    white = (255, 255, 255, 255)
    c.ellipse(22, 62, 18, 14, white)
    c.rounded_rect(32, 6, 40, 62, 3, white)
    c.polygon([(36, 6), (60, 18), (60, 32), (36, 22)], white)
    c.save(f"{SPRITES}/note.png")
    sidecar("note")


def confetti():
    c = Canvas(32, 20)
    c.rounded_rect(1, 1, 31, 19, 4, (255, 255, 255, 255))
    c.save(f"{SPRITES}/confetti.png")
    sidecar("confetti")


def meadow():
    """A 7 x 3 unit piece of grass with flowers; the scene lays it out wide and tall enough
    for every screen shape."""
    w, h = 700, 300
    c = Canvas(w, h)
    c.rounded_rect(-40, 0, w + 40, h + 40, 40, rgba("#8BD96B"))
    c.rounded_rect(-40, 0, w + 40, 26, 12, rgba("#A5E68A"))
    for i, x in enumerate(range(40, w, 110)):
        y = 90 + (i * 53) % 160
        colour = ("#FFFFFF", "#FF8FB1", "#FFD23F")[i % 3]
        for k in range(5):
            a = k * 2 * math.pi / 5
            c.ellipse(x + 9 * math.cos(a), y + 9 * math.sin(a), 7, 7, rgba(colour))
        c.ellipse(x, y, 5, 5, rgba("#FFB000"))
    c.save(f"{SPRITES}/meadow.png")
    sidecar("meadow", 100, (0.5, 1.0))


def icon():
    """The menu icon: a rainbow xylophone with a note above it."""
    c = Canvas(360, 360)
    c.rounded_rect(14, 22, 346, 354, 72, rgba("#C2185B"))
    c.rounded_rect(10, 8, 350, 340, 72, rgba("#FF7AB8"))
    for i, (_, _, _, bar) in enumerate(ANIMALS):
        x = 62 + i * 52
        top = 150 + i * 14
        c.rounded_rect(x - 20, top, x + 20, 300 - i * 8, 14, rgba(bar))
        c.ellipse(x, top + 16, 6, 6, rgba("#FFFFFF", 200))
    white = (255, 255, 255, 255)
    c.ellipse(150, 118, 30, 23, white)
    c.rounded_rect(168, 36, 182, 118, 5, white)
    c.polygon([(175, 36), (230, 58), (230, 84), (175, 62)], white)
    c.polygon(star_points(260, 110, 24, 10), rgba("#FFE14D"))
    c.rounded_rect(34, 26, 326, 110, 42, rgba("#FFFFFF", 50))
    c.save(f"{SPRITES}/icon.png")
    sidecar("icon")


def xylophone(freq, seconds=1.2):
    """A struck wooden bar: the fundamental, its bright fourth partial (about 3.9 times) and
    a knock at the start, each dying away; higher partials die sooner."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        attack = min(1.0, t / 0.002)
        body = math.sin(2 * math.pi * freq * t) * math.exp(-t * 4.5)
        bright = 0.35 * math.sin(2 * math.pi * freq * 3.93 * t) * math.exp(-t * 14)
        knock = 0.25 * math.sin(2 * math.pi * freq * 9.2 * t) * math.exp(-t * 60)
        out.append(attack * (body + bright + knock))
    return out


def sounds():
    for (kind, _, _, _), freq in zip(ANIMALS, NOTES_HZ):
        write_normalized(f"{AUDIO}/note_{kind}.wav", xylophone(freq), RATE, 0.55)
    write_normalized(f"{AUDIO}/applause.wav", applause(RATE, 2.2, 5), RATE, 0.45)


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    for d in (SPRITES, AUDIO):
        os.makedirs(d, exist_ok=True)
    sounds()
    animals()
    glow()
    note()
    confetti()
    meadow()
    icon()


if __name__ == "__main__":
    main()
