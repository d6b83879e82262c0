#!/usr/bin/env python3
"""Draws the colour bubbles' sprites and makes their sounds: run from the repository root.

    python3 tools/colourbubbles/make_colourbubbles_art.py

Writes assets/games/colourbubbles/sprites/*.png with their .sprite.json and audio/*.wav: a
bubble of each colour (COLOURS, in the order of the voice lines), the empty and the full
star of the score row, the cloud that shows the colour asked for, a spark and confetti for
the particles, the grass, the menu icon; and the sounds: the pop, the star's chime, a soft
boop for the cloud and the applause. The voices are tools/colourbubbles/voice_lines.py.
Python 3 standard library only.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from art_kit import applause, draw_sparkle, env, rgba, write_sidecar  # noqa: E402
from png_canvas import Canvas, star_points  # noqa: E402
from wav_writer import write_normalized  # noqa: E402

BASE = "assets/games/colourbubbles"
SPRITES = f"{BASE}/sprites"
AUDIO = f"{BASE}/audio"
RATE = 22050

# The colours of the voice lines, in their order: (name, fill, rim).
COLOURS = [
    ("red", "#FF4D5E", "#C62839"),
    ("blue", "#3D8BFF", "#1E5BC2"),
    ("yellow", "#FFD93B", "#E0A800"),
    ("green", "#4CD964", "#2E9E45"),
    ("purple", "#A86CFF", "#7338D1"),
]


def sidecar(name, pixels_per_unit=100, pivot=(0.5, 0.5)):
    write_sidecar(SPRITES, name, pixels_per_unit, pivot)


def bubble(c, cx, cy, r, fill, rim):
    c.ellipse(cx, cy, r, r, rgba(rim, 235))
    c.ellipse(cx, cy, r - 8, r - 8, rgba(fill, 225))
    c.ellipse(cx + r * 0.12, cy + r * 0.16, r * 0.62, r * 0.6, rgba("#FFFFFF", 30))
    c.ellipse(cx - r * 0.38, cy - r * 0.4, r * 0.22, r * 0.14, rgba("#FFFFFF", 210))
    c.ellipse(cx - r * 0.12, cy - r * 0.58, r * 0.07, r * 0.06, rgba("#FFFFFF", 200))


def bubbles():
    for name, fill, rim in COLOURS:
        c = Canvas(180, 180)
        bubble(c, 90, 90, 86, fill, rim)
        c.save(f"{SPRITES}/bubble_{name}.png")
        sidecar(f"bubble_{name}")


def stars():
    for name, outer, inner in (("star_empty", "#FFFFFF", "#D9CCF5"),
                               ("star_full", "#F5A300", "#FFD93B")):
        c = Canvas(130, 130)
        c.polygon(star_points(65, 68, 62, 27), rgba(outer))
        c.polygon(star_points(65, 68, 52, 23), rgba(inner))
        c.save(f"{SPRITES}/{name}.png")
        sidecar(name)


def cloud():
    c = Canvas(360, 240)
    white = rgba("#FFFFFF")
    for x, y, r in ((110, 130, 80), (190, 100, 95), (270, 135, 78), (180, 160, 90)):
        c.ellipse(x, y + 6, r, r, rgba("#B8D8F0"))
    for x, y, r in ((110, 130, 80), (190, 100, 95), (270, 135, 78), (180, 160, 90)):
        c.ellipse(x, y, r, r, white)
    c.save(f"{SPRITES}/cloud.png")
    sidecar("cloud")


def confetti():
    c = Canvas(32, 20)
    c.rounded_rect(1, 1, 31, 19, 4, (255, 255, 255, 255))
    c.save(f"{SPRITES}/confetti.png")
    sidecar("confetti")


def grass():
    """A 7 x 3 unit piece of grass, its pivot at the top edge."""
    w, h = 700, 300
    c = Canvas(w, h)
    c.rounded_rect(-40, 0, w + 40, h + 40, 40, rgba("#7ED46A"))
    for i, x in enumerate(range(30, w, 70)):
        c.ellipse(x, 6, 40, 22, rgba("#98E07F"))
    c.save(f"{SPRITES}/grass.png")
    sidecar("grass", 100, (0.5, 1.0))


def icon():
    """The menu icon: bubbles of three colours rising in a sky-blue tile."""
    c = Canvas(360, 360)
    c.rounded_rect(14, 22, 346, 354, 72, rgba("#1E7FC2"))
    c.rounded_rect(10, 8, 350, 340, 72, rgba("#8FD3FF"))
    c.clip_to_rounded_rect(10, 8, 350, 340, 72)
    c.ellipse(180, 400, 240, 110, rgba("#7ED46A"))
    c.clip_off()
    for (x, y, r), (_, fill, rim) in zip(((120, 210, 72), (240, 150, 62), (150, 96, 42)),
                                         (COLOURS[0], COLOURS[1], COLOURS[2])):
        bubble(c, x, y, r, fill, rim)
    c.rounded_rect(34, 26, 326, 110, 42, rgba("#FFFFFF", 50))
    c.save(f"{SPRITES}/icon.png")
    sidecar("icon")


def sounds():
    # pop: a quick upward blip, wet like a bubble.
    out, phase = [], 0.0
    for i in range(int(0.11 * RATE)):
        t = i / RATE
        phase += 2 * math.pi * (380 + 5200 * t) / RATE
        out.append(math.sin(phase) * env(t, 0.002, 0.11, 3))
    write_normalized(f"{AUDIO}/pop.wav", out, RATE, 0.5)
    # chime: a star fills, two bright bell tones.
    out = []
    for i in range(int(0.7 * RATE)):
        t = i / RATE
        tone = math.sin(2 * math.pi * 1318.5 * t) * math.exp(-t * 6)
        if t > 0.08:
            tone += math.sin(2 * math.pi * 1760 * (t - 0.08)) * math.exp(-(t - 0.08) * 6)
        out.append(tone * min(1, t / 0.003))
    write_normalized(f"{AUDIO}/chime.wav", out, RATE, 0.45)
    # boop: the cloud is tapped.
    out = [math.sin(2 * math.pi * (520 - 120 * i / RATE) * i / RATE) * env(i / RATE, 0.005, 0.16)
           for i in range(int(0.16 * RATE))]
    write_normalized(f"{AUDIO}/boop.wav", out, RATE, 0.4)
    write_normalized(f"{AUDIO}/applause.wav", applause(RATE, 2.2, 11), RATE, 0.45)


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    for d in (SPRITES, AUDIO):
        os.makedirs(d, exist_ok=True)
    sounds()
    bubbles()
    stars()
    cloud()
    draw_sparkle(SPRITES, "spark")
    confetti()
    grass()
    icon()


if __name__ == "__main__":
    main()
