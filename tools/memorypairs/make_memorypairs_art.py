#!/usr/bin/env python3
"""Draws the memory cards and makes their sounds: run from the repository root.

    python3 tools/memorypairs/make_memorypairs_art.py

Writes assets/games/memorypairs/sprites/*.png with their .sprite.json (100 pixels to a
unit unless said) and audio/*.wav: one card face per animal, the card back, the meadow
behind, the menu icon, the reward's star and confetti, and the flip, match, miss and
cheer sounds. Python 3 standard library only.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)
from animals import ANIMALS  # noqa: E402
from art_kit import env, rgba, write_sidecar  # noqa: E402
from png_canvas import Canvas, star_points  # noqa: E402
from reward_kit import draw_reward_art  # noqa: E402
from wav_writer import write_normalized  # noqa: E402

BASE = "assets/games/memorypairs"
SPRITES = f"{BASE}/sprites"
AUDIO = f"{BASE}/audio"
RATE = 22050
W, H = 260, 320  # a card: 2.6 x 3.2 units


def card_blank(colour):
    c = Canvas(W, H)
    c.rounded_rect(4, 10, W - 4, H, 30, rgba("#000000", 50))
    c.rounded_rect(0, 0, W, H - 8, 30, rgba("#FFFFFF"))
    c.rounded_rect(12, 12, W - 12, H - 20, 22, rgba(colour))
    return c


def eyes(c, cx, cy, gap, r=11):
    for s in (-1, 1):
        c.ellipse(cx + s * gap, cy, r, r * 1.2, rgba("#2B1B10"))
        c.ellipse(cx + s * gap - 3, cy - 4, r * 0.35, r * 0.35, rgba("#FFFFFF"))


def cat(c, x, y):
    for s in (-1, 1):
        c.polygon([(x + s * 78, y - 30), (x + s * 62, y - 110), (x + s * 18, y - 62)],
                  rgba("#F29B38"))
        c.polygon([(x + s * 66, y - 44), (x + s * 58, y - 92), (x + s * 32, y - 62)],
                  rgba("#FFC6D0"))
    c.ellipse(x, y, 84, 74, rgba("#F29B38"))
    c.ellipse(x, y + 28, 40, 28, rgba("#FFE7C7"))
    eyes(c, x, y - 12, 32)
    c.polygon([(x - 10, y + 14), (x + 10, y + 14), (x, y + 26)], rgba("#E0607E"))
    for s in (-1, 1):
        for dy in (-6, 8):
            c.rounded_rect(x + s * 40 - 26, y + 24 + dy, x + s * 40 + 26, y + 27 + dy, 1,
                           rgba("#6B3E1A"))


def dog(c, x, y):
    c.ellipse(x, y, 80, 76, rgba("#C98B52"))
    for s in (-1, 1):
        c.ellipse(x + s * 82, y - 6, 28, 58, rgba("#7A4A24"))
    c.ellipse(x + 30, y - 22, 28, 26, rgba("#FFFFFF", 200))  # a patch round one eye
    c.ellipse(x, y + 34, 44, 32, rgba("#F1D3B0"))
    eyes(c, x, y - 16, 30)
    c.ellipse(x, y + 18, 16, 12, rgba("#2B1B10"))
    c.ellipse(x, y + 58, 14, 16, rgba("#E0607E"))


def cow(c, x, y):
    for s in (-1, 1):
        c.polygon([(x + s * 40, y - 64), (x + s * 72, y - 108), (x + s * 60, y - 58)],
                  rgba("#F2E1B8"))
        c.ellipse(x + s * 88, y - 40, 26, 15, rgba("#FFFFFF"))
    c.ellipse(x, y, 78, 80, rgba("#FFFFFF"))
    c.ellipse(x - 38, y - 34, 28, 22, rgba("#3B3B3B"))
    c.ellipse(x + 44, y + 2, 18, 26, rgba("#3B3B3B"))
    eyes(c, x, y - 18, 30)
    c.ellipse(x, y + 46, 56, 36, rgba("#FFB7C5"))
    for s in (-1, 1):
        c.ellipse(x + s * 22, y + 44, 8, 11, rgba("#B5566B"))


def duck(c, x, y):
    c.ellipse(x, y + 6, 80, 78, rgba("#FFD23F"))
    c.ellipse(x - 10, y - 70, 14, 22, rgba("#FFD23F"))  # a tuft
    eyes(c, x, y - 16, 32)
    c.ellipse(x, y + 34, 52, 20, rgba("#FF8A2B"))
    c.ellipse(x, y + 48, 40, 14, rgba("#E26B10"))
    for s in (-1, 1):
        c.ellipse(x + s * 58, y + 12, 14, 10, rgba("#FFB1A0"))


def pig(c, x, y):
    for s in (-1, 1):
        c.polygon([(x + s * 30, y - 66), (x + s * 80, y - 96), (x + s * 72, y - 36)],
                  rgba("#F48FB1"))
    c.ellipse(x, y, 84, 76, rgba("#FFAFC8"))
    eyes(c, x, y - 22, 34)
    c.ellipse(x, y + 28, 38, 28, rgba("#F48FB1"))
    for s in (-1, 1):
        c.ellipse(x + s * 14, y + 28, 8, 11, rgba("#B5566B"))


def sheep(c, x, y):
    for k in range(10):
        a = 2 * math.pi * k / 10
        c.ellipse(x + 76 * math.cos(a), y - 6 + 70 * math.sin(a), 34, 34, rgba("#FFFFFF"))
    c.ellipse(x, y - 6, 76, 70, rgba("#FFFFFF"))
    for s in (-1, 1):
        c.ellipse(x + s * 60, y + 2, 26, 14, rgba("#5B4636"))
    c.ellipse(x, y + 10, 46, 56, rgba("#5B4636"))
    eyes(c, x, y, 20, 9)
    c.ellipse(x, y + 38, 12, 7, rgba("#2B1B10"))


DRAW = {"cat": cat, "dog": dog, "cow": cow, "duck": duck, "pig": pig, "sheep": sheep}


def faces():
    for name, colour, _, _ in ANIMALS:
        c = card_blank(colour)
        DRAW[name](c, W / 2, H / 2)
        c.save(f"{SPRITES}/card_{name}.png")
        write_sidecar(SPRITES, f"card_{name}", 100)


def back():
    c = Canvas(W, H)
    c.rounded_rect(4, 10, W - 4, H, 30, rgba("#000000", 50))
    c.rounded_rect(0, 0, W, H - 8, 30, rgba("#FFFFFF"))
    c.rounded_rect(12, 12, W - 12, H - 20, 22, rgba("#7B61FF"))
    c.clip_to_rounded_rect(12, 12, W - 12, H - 20, 22)
    for row in range(5):
        for col in range(4):
            x = 40 + col * 60 + (30 if row % 2 else 0)
            y = 44 + row * 58
            c.polygon(star_points(x, y, 14, 6), rgba("#A996FF"))
    c.clip_off()
    c.ellipse(W / 2, H / 2 - 4, 52, 52, rgba("#FFFFFF"))
    c.polygon(star_points(W / 2, H / 2, 40, 17), rgba("#FFD23F"))
    c.save(f"{SPRITES}/card_back.png")
    write_sidecar(SPRITES, "card_back", 100)


def meadow():
    """The meadow behind the cards at 50 pixels a unit: 24 x 15 units."""
    s = 50
    w, h = 24 * s, 15 * s
    c = Canvas(w, h, rgba("#BDE8FF"))
    c.ellipse(w * 0.82, h * 0.16, 60, 60, rgba("#FFE45C"))
    for x, y, r in ((180, 120, 50), (240, 110, 60), (300, 125, 45), (760, 160, 50),
                    (820, 150, 64), (880, 165, 46)):
        c.ellipse(x, y, r, r * 0.7, rgba("#FFFFFF", 230))
    c.ellipse(w * 0.25, h * 1.05, w * 0.5, h * 0.62, rgba("#8ED16F"))
    c.ellipse(w * 0.8, h * 1.1, w * 0.55, h * 0.6, rgba("#7BC45E"))
    c.save(f"{SPRITES}/meadow.png")
    write_sidecar(SPRITES, "meadow", s)


def icon():
    c = Canvas(360, 360)
    c.rounded_rect(14, 22, 346, 354, 72, rgba("#4B38C8"))
    c.rounded_rect(10, 8, 350, 340, 72, rgba("#7B61FF"))
    for k, (x, y, up) in enumerate(((100, 118, True), (260, 118, False), (100, 250, False),
                                    (260, 250, True))):
        c.rounded_rect(x - 62, y - 56, x + 62, y + 56, 18, rgba("#FFFFFF"))
        if up:
            c.rounded_rect(x - 52, y - 46, x + 52, y + 46, 12, rgba("#FFE3B3"))
            c.ellipse(x, y + 4, 34, 30, rgba("#F29B38"))
            for s in (-1, 1):
                c.polygon([(x + s * 32, y - 8), (x + s * 26, y - 42), (x + s * 8, y - 22)],
                          rgba("#F29B38"))
                c.ellipse(x + s * 12, y, 5, 6, rgba("#2B1B10"))
        else:
            c.rounded_rect(x - 52, y - 46, x + 52, y + 46, 12, rgba("#A996FF"))
            c.polygon(star_points(x, y, 30, 13), rgba("#FFD23F"))
    c.rounded_rect(34, 26, 326, 110, 42, rgba("#FFFFFF", 40))
    c.save(f"{SPRITES}/icon.png")
    write_sidecar(SPRITES, "icon", 100)


def write(name, samples, peak):
    write_normalized(f"{AUDIO}/{name}.wav", samples, RATE, peak)


def sounds():
    # flip: a papery swish that rises.
    out, phase, prev = [], 0.0, 0.0
    seed = 1
    for i in range(int(0.16 * RATE)):
        t = i / RATE
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        noise = seed / 2 ** 30 - 1
        prev += (noise - prev) * 0.35
        phase += 2 * math.pi * (600 + 2200 * t) / RATE
        out.append((0.7 * prev + 0.35 * math.sin(phase)) * env(t, 0.02, 0.16))
    write("flip", out, 0.35)
    # match: two bright notes, up a fifth.
    out = []
    for f, start in ((659.25, 0.0), (987.77, 0.12)):
        s0 = int(start * RATE)
        n = int(0.5 * RATE)
        while len(out) < s0 + n:
            out.append(0.0)
        for i in range(n):
            t = i / RATE
            out[s0 + i] += math.sin(2 * math.pi * f * t) * min(1, t / 0.005) * math.exp(-6 * t)
    write("match", out, 0.45)
    # miss: a soft, falling "uh-oh" of two low notes.
    out = []
    for f, start in ((392.0, 0.0), (311.13, 0.16)):
        s0 = int(start * RATE)
        n = int(0.3 * RATE)
        while len(out) < s0 + n:
            out.append(0.0)
        for i in range(n):
            t = i / RATE
            out[s0 + i] += math.sin(2 * math.pi * f * t) * env(t, 0.02, 0.3, 1.5)
    write("miss", out, 0.35)


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    for d in (SPRITES, AUDIO):
        os.makedirs(d, exist_ok=True)
    sounds()
    faces()
    back()
    meadow()
    icon()
    draw_reward_art(SPRITES, AUDIO)


if __name__ == "__main__":
    main()
