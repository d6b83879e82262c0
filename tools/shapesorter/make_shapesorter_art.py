#!/usr/bin/env python3
"""Draws the shape sorter's sprites and makes its sounds: run from the repository root.

    python3 tools/shapesorter/make_shapesorter_art.py

Writes assets/games/shapesorter/sprites/*.png with their .sprite.json (100 pixels to a
unit unless said) and audio/*.wav: the five shapes and their holes, the wooden sorter
board, the playroom, the menu icon, the reward's star and confetti, and the pick-up, snap,
bump and cheer sounds. Python 3 standard library only.
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)
from art_kit import draw_sparkle, env, rgba, write_sidecar  # noqa: E402
from png_canvas import Canvas  # noqa: E402
from reward_kit import draw_reward_art  # noqa: E402
from shapes import SHAPES, outline  # noqa: E402
from wav_writer import write_normalized  # noqa: E402

BASE = "assets/games/shapesorter"
SPRITES = f"{BASE}/sprites"
AUDIO = f"{BASE}/audio"
RATE = 22050
SHAPE_PX = 160   # 1.6 units
HOLE_PX = 190    # 1.9 units


def shape_sprite(name, colour, edge):
    c = Canvas(SHAPE_PX, SHAPE_PX)
    m = SHAPE_PX / 2
    outline(c, name, m, m + 4, 74, rgba("#000000", 60))      # a soft shadow
    outline(c, name, m, m, 74, rgba(edge))
    outline(c, name, m, m - 3, 64, rgba(colour))
    c.ellipse(m - 24, m - 26, 16, 10, rgba("#FFFFFF", 120))  # a shine
    c.save(f"{SPRITES}/shape_{name}.png")
    write_sidecar(SPRITES, f"shape_{name}", 100)


def hole_sprite(name):
    c = Canvas(HOLE_PX, HOLE_PX)
    m = HOLE_PX / 2
    outline(c, name, m, m, 86, rgba("#8A5A2B"))              # the cut edge
    outline(c, name, m, m + 3, 78, rgba("#3B2412"))          # the dark inside
    c.save(f"{SPRITES}/hole_{name}.png")
    write_sidecar(SPRITES, f"hole_{name}", 100)


def board():
    """The sorter's lid, 14 x 3.2 units."""
    w, h = 1400, 320
    c = Canvas(w, h)
    c.rounded_rect(0, 16, w, h, 60, rgba("#A0652E"))
    c.rounded_rect(0, 0, w, h - 20, 60, rgba("#E0A15A"))
    rnd = random.Random(5)
    for _ in range(9):                                        # wood grain
        y = rnd.uniform(30, h - 60)
        c.rounded_rect(rnd.uniform(40, 500), y, rnd.uniform(800, w - 40), y + 5, 3,
                       rgba("#C98643", 150))
    c.save(f"{SPRITES}/board.png")
    write_sidecar(SPRITES, "board", 100)


def room():
    """The playroom at 50 pixels a unit: 24 x 15 units (past the view of every screen shape
    the cameras allow), a wall above a soft rug."""
    s = 50
    w, h = 24 * s, 15 * s
    c = Canvas(w, h, rgba("#FFF1D6"))
    for x in range(0, w, 100):                                # wallpaper stripes
        c.rounded_rect(x, 0, x + 50, h * 0.55, 0, rgba("#FFE6B8"))
    c.rounded_rect(0, h * 0.55, w, h, 0, rgba("#B8E0D2"))    # the rug
    c.rounded_rect(60, h * 0.6, w - 60, h - 40, 80, rgba("#9BD3C0"))
    for i in range(14):
        x = 80 + i * 80
        c.ellipse(x, h * 0.6 + 30, 12, 12, rgba("#FFFFFF", 120))
    c.save(f"{SPRITES}/room.png")
    write_sidecar(SPRITES, "room", s)


def icon():
    c = Canvas(360, 360)
    c.rounded_rect(14, 22, 346, 354, 72, rgba("#A0652E"))
    c.rounded_rect(10, 8, 350, 340, 72, rgba("#E0A15A"))
    outline(c, "circle", 110, 120, 52, rgba("#FF5A5F"))
    outline(c, "star", 250, 118, 56, rgba("#FFC928"))
    outline(c, "triangle", 110, 250, 52, rgba("#6BCB77"))
    outline(c, "heart", 250, 252, 52, rgba("#3B2412"))       # a hole waiting for its heart
    c.rounded_rect(34, 26, 326, 110, 42, rgba("#FFFFFF", 50))
    c.save(f"{SPRITES}/icon.png")
    write_sidecar(SPRITES, "icon", 100)


def write(name, samples, peak):
    write_normalized(f"{AUDIO}/{name}.wav", samples, RATE, peak)


def sounds():
    # pick: a little rising blip as a shape leaves the rug.
    out, phase = [], 0.0
    for i in range(int(0.1 * RATE)):
        t = i / RATE
        phase += 2 * math.pi * (520 + 1800 * t) / RATE
        out.append(math.sin(phase) * env(t, 0.004, 0.1))
    write("pick", out, 0.4)
    # snap: a wooden clack with a low thud under it.
    rnd = random.Random(3)
    out = []
    for i in range(int(0.18 * RATE)):
        t = i / RATE
        click = rnd.uniform(-1, 1) * env(t, 0.001, 0.03, 3)
        thud = math.sin(2 * math.pi * (180 - 300 * t) * t) * env(t, 0.002, 0.18)
        knock = math.sin(2 * math.pi * 900 * t) * env(t, 0.001, 0.06, 3)
        out.append(0.6 * click + thud + 0.5 * knock)
    write("snap", out, 0.55)
    # bump: a soft, low boing for a shape that does not fit.
    out, phase = [], 0.0
    for i in range(int(0.35 * RATE)):
        t = i / RATE
        phase += 2 * math.pi * (220 + 60 * math.sin(2 * math.pi * 9 * t) - 120 * t) / RATE
        out.append(math.sin(phase) * env(t, 0.01, 0.35, 1.5))
    write("bump", out, 0.4)


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    for d in (SPRITES, AUDIO):
        os.makedirs(d, exist_ok=True)
    sounds()
    for name, colour, edge, _, _, _ in SHAPES:
        shape_sprite(name, colour, edge)
        hole_sprite(name)
    board()
    room()
    icon()
    draw_sparkle(SPRITES, "spark")
    draw_reward_art(SPRITES, AUDIO)


if __name__ == "__main__":
    main()
