#!/usr/bin/env python3
"""Draws the balloon ride's sprites and its balloonist, and makes its sounds: run from the
repository root.

    python3 tools/balloonride/make_balloonride_art.py

Writes assets/games/balloonride/: sprites/*.png with their .sprite.json, the skeleton
skeletons/balloon.json (engine/skeleton/FORMAT.md) and audio/*.wav. Python 3 standard
library only. The bands (far hills, clouds, meadow) are 24 units wide and tile seamlessly,
so the parallax rows and the ground never show a seam.
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from art_kit import draw_sparkle, rgba, write_sidecar  # noqa: E402
from png_canvas import Canvas, star_points  # noqa: E402
from wav_writer import write_normalized  # noqa: E402

BASE = "assets/games/balloonride"
SPRITES = f"{BASE}/sprites"
AUDIO = f"{BASE}/audio"
SKELETONS = f"{BASE}/skeletons"
RATE = 22050



def sidecar(name, pixels_per_unit, pivot=(0.5, 0.5)):
    write_sidecar(SPRITES, name, pixels_per_unit, pivot)


def tiled(c, w, draw):
    """Draws a shape at x and one band width to either side, so the band tiles."""
    for dx in (-w, 0, w):
        draw(dx)


# The far hills hang from their top edge (the sprite's pivot) and run 10 units down: placed
# 1.5 above the camera's middle they reach past the bottom of a 4:3 view (7.2 below), so no
# screen ever sees where they end.
FAR_HILLS_HEIGHT = 10


def far_hills():
    s = 50
    w, h = 24 * s, FAR_HILLS_HEIGHT * s
    c = Canvas(w, h)
    # The body goes in first: every hill, the paler back ones too, keeps its round top and
    # runs on down to the bottom of the band, so none ends in a flat edge.
    c.rounded_rect(0, 200, w, h, 0, rgba("#A996EC"))
    for i, (x, r, top, colour) in enumerate([(150, 330, 120, "#B9A7F0"), (560, 380, 70, "#A996EC"),
                                             (930, 300, 130, "#B9A7F0"), (1100, 260, 110, "#A996EC")]):
        tiled(c, w, lambda dx, x=x, r=r, top=top, colour=colour:
              c.ellipse(x + dx, top + r, r, r, rgba(colour)))
    c.save(f"{SPRITES}/far_hills.png")
    sidecar("far_hills", s, pivot=(0.5, 1))


def clouds():
    s = 50
    w, h = 24 * s, 4 * s
    c = Canvas(w, h)
    rnd = random.Random(3)
    for i in range(6):
        x = (i + 0.5) * w / 6 + rnd.uniform(-40, 40)
        y = rnd.uniform(60, h - 60)
        k = rnd.uniform(0.7, 1.1)
        for ox, oy, r in ((-45, 10, 38), (0, -8, 52), (48, 8, 40), (0, 22, 40)):
            tiled(c, w, lambda dx, x=x, y=y, ox=ox, oy=oy, r=r, k=k:
                  c.ellipse(x + dx + ox * k, y + oy * k, r * k, r * k * 0.85,
                            rgba("#FFFFFF", 235)))
    c.save(f"{SPRITES}/clouds.png")
    sidecar("clouds", s)


def meadow():
    s = 50
    w, h = 24 * s, 7 * s
    c = Canvas(w, h)
    for x, r in ((200, 360), (640, 420), (1060, 340)):
        tiled(c, w, lambda dx, x=x, r=r: c.ellipse(x + dx, 60 + r, r, r, rgba("#7ED957")))
    c.rounded_rect(0, 90, w, h, 0, rgba("#7ED957"))
    rnd = random.Random(5)
    for i in range(16):
        x = (i + 0.5) * w / 16 + rnd.uniform(-15, 15)
        y = rnd.uniform(120, h - 30)
        colour = rnd.choice(["#FF6FA8", "#FFD23F", "#FFFFFF", "#B58CFF"])
        for k in range(5):
            a = k * 2 * math.pi / 5
            c.ellipse(x + 9 * math.cos(a), y + 9 * math.sin(a), 7, 7, rgba(colour))
        c.ellipse(x, y, 5, 5, rgba("#FFB000"))
    c.save(f"{SPRITES}/meadow.png")
    sidecar("meadow", s)


def star():
    c = Canvas(160, 160)
    c.polygon(star_points(80, 84, 76, 34), rgba("#F5A300"))
    c.polygon(star_points(80, 84, 66, 29), rgba("#FFD93B"))
    c.ellipse(64, 82, 6, 8, rgba("#5A3A00"))
    c.ellipse(96, 82, 6, 8, rgba("#5A3A00"))
    c.save(f"{SPRITES}/star.png")
    sidecar("star", 100)


def star_slot():
    """An empty place in the row that counts the stars: a pale star a popped one fills."""
    c = Canvas(160, 160)
    c.polygon(star_points(80, 84, 76, 34), rgba("#FFFFFF", 230))
    c.polygon(star_points(80, 84, 62, 27), rgba("#8E9CC9", 170))
    c.save(f"{SPRITES}/star_slot.png")
    sidecar("star_slot", 100)


def sparkle():
    draw_sparkle(SPRITES, "sparkle")


def confetti():
    c = Canvas(32, 20)
    c.rounded_rect(1, 1, 31, 19, 4, (255, 255, 255, 255))
    c.save(f"{SPRITES}/confetti.png")
    sidecar("confetti", 100)


def icon():
    """The menu icon, in the menu's style: a rounded tile with a balloon over a hill. The
    hill is cut to the tile's rounded corners, so only the tile's shadow shows below it."""
    c = Canvas(360, 360)
    c.rounded_rect(14, 22, 346, 354, 72, rgba("#1E7FC2"))
    c.rounded_rect(10, 8, 350, 340, 72, rgba("#4DB8FF"))
    c.clip_to_rounded_rect(10, 8, 350, 340, 72)
    c.ellipse(180, 400, 230, 130, rgba("#7ED957"))
    c.clip_off()
    c.ellipse(180, 130, 88, 98, rgba("#FF5A5F"))
    c.polygon([(140, 70), (160, 42), (164, 212), (142, 186)], rgba("#FFD23F"))
    c.polygon([(220, 70), (200, 42), (196, 212), (218, 186)], rgba("#FFD23F"))
    c.rounded_rect(150, 252, 210, 292, 10, rgba("#B5651D"))
    c.ellipse(180, 246, 22, 22, rgba("#FFDCC2"))
    c.rounded_rect(34, 26, 326, 110, 42, rgba("#FFFFFF", 60))
    c.save(f"{SPRITES}/icon.png")
    sidecar("icon", 100)


# The balloonist: a child in the basket of a striped balloon. The object's origin is the
# bottom of the basket; the eyes' bones are "eyeL" and "eyeR", children of "head".
HEAD_Y = 0.84
EYE_X = 0.2
EYE_Y = 0.06


def ellipse(w, h, x=0.0, y=0.0):
    return {"shape": "ellipse", "x": x, "y": y, "width": w, "height": h, "segments": 40}


def rect(w, h, x=0.0, y=0.0, rotation=0.0):
    return {"shape": "rect", "x": x, "y": y, "rotation": rotation, "width": w, "height": h}


def polygon(points):
    return {"shape": "polygon", "points": [[round(x, 3), round(y, 3)] for x, y in points]}


def slot(name, bone, colour, attachment):
    return {"name": name, "bone": bone, "color": colour, "attachment": name,
            "attachments": {name: attachment}}


def skeleton():
    bones = [
        {"name": "root"},
        {"name": "balloon", "parent": "root", "y": 3.15},
        {"name": "basket", "parent": "root", "y": 0.3},
        {"name": "head", "parent": "basket", "y": HEAD_Y - 0.3},
        {"name": "eyeL", "parent": "head", "x": -EYE_X, "y": EYE_Y},
        {"name": "eyeR", "parent": "head", "x": EYE_X, "y": EYE_Y},
    ]
    stripes = []
    for i, colour in enumerate(["#FFD23F", "#FFFFFF", "#FFD23F"]):
        x = (i - 1) * 0.62
        stripes.append(slot(f"stripe{i}", "balloon", colour,
                            polygon([(x - 0.16, 1.35), (x + 0.16, 1.35), (x * 0.5 + 0.1, -1.5),
                                     (x * 0.5 - 0.1, -1.5)])))
    slots = [
        slot("ropeL", "root", "#6B4423", rect(0.05, 1.9, -0.55, 1.45, -8)),
        slot("ropeR", "root", "#6B4423", rect(0.05, 1.9, 0.55, 1.45, 8)),
        slot("envelope", "balloon", "#FF5A5F", ellipse(2.9, 3.3)),
        *stripes,
        slot("mouth", "balloon", "#E04848", rect(0.7, 0.3, 0, -1.6)),
        slot("head", "head", "#FFDCC2", ellipse(0.85, 0.8)),
        slot("hair", "head", "#8A4B2A", polygon([(-0.42, 0.1), (-0.3, 0.36), (0, 0.44),
                                                 (0.3, 0.36), (0.42, 0.1), (0, 0.22)])),
        slot("whiteL", "head", "#FFFFFF", ellipse(0.3, 0.32, -EYE_X, EYE_Y)),
        slot("whiteR", "head", "#FFFFFF", ellipse(0.3, 0.32, EYE_X, EYE_Y)),
        slot("pupilL", "eyeL", "#2B1A3A", ellipse(0.15, 0.17)),
        slot("pupilR", "eyeR", "#2B1A3A", ellipse(0.15, 0.17)),
        slot("cheekL", "head", "#FF9EBB", ellipse(0.14, 0.09, -0.3, -0.15)),
        slot("cheekR", "head", "#FF9EBB", ellipse(0.14, 0.09, 0.3, -0.15)),
        slot("smile", "head", "#C2185B", polygon([(-0.12, -0.16), (0.12, -0.16), (0.07, -0.24),
                                                   (0, -0.26), (-0.07, -0.24)])),
        slot("basket", "basket", "#B5651D", rect(1.2, 0.62)),
        slot("rim", "basket", "#8A4B15", rect(1.32, 0.14, 0, 0.3)),
        slot("weave", "basket", "#D08A3C", rect(1.0, 0.08, 0, -0.05)),
    ]
    sway = [{"time": 0, "angle": 0}, {"time": 1, "angle": 3}, {"time": 2, "angle": 0},
            {"time": 3, "angle": -3}, {"time": 4, "angle": 0}]
    animations = {
        "idle": {"duration": 4, "bones": {
            "balloon": {"rotate": sway},
            "head": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 0.04},
                                   {"time": 2, "x": 0, "y": 0}, {"time": 3, "x": 0, "y": 0.04},
                                   {"time": 4, "x": 0, "y": 0}]}}},
        # A happy hop when the child taps the balloon.
        "button": {"duration": 0.6, "bones": {
            "head": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.2, "x": 0, "y": 0.3},
                                   {"time": 0.4, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 0.1},
                                   {"time": 0.6, "x": 0, "y": 0}],
                     "rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 10},
                                {"time": 0.4, "angle": -8}, {"time": 0.6, "angle": 0}]},
            "balloon": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 1.08, "y": 0.94},
                                  {"time": 0.4, "x": 0.96, "y": 1.05},
                                  {"time": 0.6, "x": 1, "y": 1}]}}},
        # The cheer at the end of a round of stars: big hops, the balloon swelling with joy.
        "cheer": {"duration": 0.8, "bones": {
            "head": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.2, "x": 0, "y": 0.45},
                                   {"time": 0.4, "x": 0, "y": 0}, {"time": 0.6, "x": 0, "y": 0.45},
                                   {"time": 0.8, "x": 0, "y": 0}],
                     "rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 14},
                                {"time": 0.4, "angle": 0}, {"time": 0.6, "angle": -14},
                                {"time": 0.8, "angle": 0}]},
            "balloon": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.4, "x": 1.1, "y": 1.1},
                                  {"time": 0.8, "x": 1, "y": 1}]}}},
    }
    data = {"bones": bones, "slots": slots, "animations": animations,
            "mix": {"default": 0.15, "pairs": []}}
    with open(f"{SKELETONS}/balloon.json", "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def envelope(t, attack, release, length):
    if t < attack:
        return t / attack
    return max(0.0, 1 - (t - attack) / max(1e-6, length - attack)) ** release


def write(name, samples, peak=0.6):
    write_normalized(f"{AUDIO}/{name}.wav", samples, RATE, peak)


def sounds():
    # A soft pop: a quick downward sweep.
    n = int(0.14 * RATE)
    phase, out = 0.0, []
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (900 - 4000 * t) / RATE
        out.append(math.sin(phase) * envelope(t, 0.005, 2, 0.14))
    write("pop", out, 0.5)
    # A giggle: four little chirps going up.
    out = []
    for k in range(4):
        phase = 0.0
        for i in range(int(0.09 * RATE)):
            t = i / RATE
            phase += 2 * math.pi * (520 + 90 * k + 2600 * t) / RATE
            out.append(math.sin(phase) * envelope(t, 0.01, 1.5, 0.09))
        out.extend([0.0] * int(0.03 * RATE))
    write("giggle", out, 0.5)
    # A cheer: a bright rising arpeggio that rings out.
    out = [0.0] * int(1.1 * RATE)
    for k, freq in enumerate((523.25, 659.25, 783.99, 1046.5)):
        start = int(k * 0.12 * RATE)
        for i in range(int(0.6 * RATE)):
            t = i / RATE
            v = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
            if start + i < len(out):
                out[start + i] += v * envelope(t, 0.01, 2, 0.6)
    write("cheer", out, 0.55)


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    for d in (SPRITES, AUDIO, SKELETONS):
        os.makedirs(d, exist_ok=True)
    skeleton()
    sounds()
    star()
    star_slot()
    sparkle()
    confetti()
    icon()
    far_hills()
    clouds()
    meadow()


if __name__ == "__main__":
    main()
