#!/usr/bin/env python3
"""Writes the loading screen's dancing elf as a skeleton file: run from the repository root.

    python3 tools/app/make_dancer.py

Writes assets/app/skeletons/dancer.json (engine/skeleton/FORMAT.md) with the five dances the
loading screen picks from, "Dance-1" to "Dance-5", each a loop of one second or two. The elf
is drawn from flat shapes only, about 5 units tall with its feet at the origin.
"""

import json
import os
import sys

OUT = "assets/app/skeletons/dancer.json"

SKIN = "#FFD9B8"
HAT = "#2ECC71"
HAT_DARK = "#1E9E55"
TUNIC = "#FF7043"
TUNIC_LIGHT = "#FFAB91"
BOOTS = "#6D4C41"
INK = "#3A2350"
CHEEK = "#FF9EBB"
BELL = "#FFD21F"


def ellipse(w, h, x=0.0, y=0.0):
    return {"shape": "ellipse", "x": x, "y": y, "width": w, "height": h, "segments": 36}


def rect(w, h, x=0.0, y=0.0, rotation=0.0):
    return {"shape": "rect", "x": x, "y": y, "rotation": rotation, "width": w, "height": h}


def polygon(points):
    return {"shape": "polygon", "points": [[round(x, 3), round(y, 3)] for x, y in points]}


def slot(name, bone, color, attachment):
    return {"name": name, "bone": bone, "color": color, "attachment": "a",
            "attachments": {"a": attachment}}


BONES = [
    {"name": "root"},
    {"name": "hips", "parent": "root", "y": 1.2, "length": 0.5},
    {"name": "body", "parent": "hips", "y": 0.1, "length": 1},
    {"name": "head", "parent": "body", "y": 1.55, "length": 1},
    {"name": "hat", "parent": "head", "y": 0.55},
    {"name": "armL", "parent": "body", "x": -0.55, "y": 1.05, "rotation": -130, "length": 0.8},
    {"name": "armR", "parent": "body", "x": 0.55, "y": 1.05, "rotation": -50, "length": 0.8},
    {"name": "legL", "parent": "hips", "x": -0.32, "rotation": -90, "length": 1},
    {"name": "legR", "parent": "hips", "x": 0.32, "rotation": -90, "length": 1},
]

SLOTS = [
    slot("legL", "legL", TUNIC_LIGHT, rect(1.0, 0.3, x=0.5)),
    slot("legR", "legR", TUNIC_LIGHT, rect(1.0, 0.3, x=0.5)),
    slot("bootL", "legL", BOOTS, ellipse(0.34, 0.5, x=1.05, y=-0.08)),
    slot("bootR", "legR", BOOTS, ellipse(0.34, 0.5, x=1.05, y=0.08)),
    slot("tunic", "body", TUNIC, polygon([(-0.75, -0.15), (0.75, -0.15), (0.5, 1.2), (-0.5, 1.2)])),
    slot("belt", "body", "#5D4037", rect(1.45, 0.18, y=0.15)),
    slot("buckle", "body", BELL, rect(0.28, 0.22, y=0.15)),
    slot("armL", "armL", TUNIC, rect(0.75, 0.28, x=0.38)),
    slot("armR", "armR", TUNIC, rect(0.75, 0.28, x=0.38)),
    slot("handL", "armL", SKIN, ellipse(0.34, 0.34, x=0.8)),
    slot("handR", "armR", SKIN, ellipse(0.34, 0.34, x=0.8)),
    slot("earL", "head", SKIN, polygon([(-0.7, 0.1), (-1.2, 0.45), (-0.75, -0.2)])),
    slot("earR", "head", SKIN, polygon([(0.7, 0.1), (1.2, 0.45), (0.75, -0.2)])),
    slot("head", "head", SKIN, ellipse(1.55, 1.45)),
    slot("cheekL", "head", CHEEK, ellipse(0.3, 0.18, x=-0.45, y=-0.22)),
    slot("cheekR", "head", CHEEK, ellipse(0.3, 0.18, x=0.45, y=-0.22)),
    slot("eyeL", "head", INK, ellipse(0.2, 0.28, x=-0.3, y=0.08)),
    slot("eyeR", "head", INK, ellipse(0.2, 0.28, x=0.3, y=0.08)),
    slot("smile", "head", "#D84315", polygon([(-0.25, -0.3), (0.25, -0.3), (0.0, -0.5)])),
    slot("hatBrim", "hat", HAT_DARK, rect(1.6, 0.26, y=-0.05)),
    slot("hat", "hat", HAT, polygon([(-0.7, 0.05), (0.7, 0.05), (0.35, 1.3)])),
    slot("bell", "hat", BELL, ellipse(0.3, 0.3, x=0.35, y=1.32)),
]


def rot(bone, keys):
    return {bone: {"rotate": [{"time": t, "angle": a} for t, a in keys]}}


def move(keys):
    return [{"time": t, "x": x, "y": y} for t, x, y in keys]


def merge(*parts):
    out = {}
    for p in parts:
        for bone, timelines in p.items():
            out.setdefault(bone, {}).update(timelines)
    return out


def dance(duration, bones):
    return {"duration": duration, "bones": bones}


def bounce(d, height):
    h = d / 2
    return {"hips": {"translate": move([(0, 0, 0), (h / 2, 0, height), (h, 0, 0),
                                        (h * 1.5, 0, height), (d, 0, 0)])}}


ANIMATIONS = {
    # Jumping jacks: arms up and down with every hop.
    "Dance-1": dance(1.0, merge(
        bounce(1.0, 0.35),
        rot("armL", [(0, 0), (0.25, -80), (0.5, 0), (0.75, -80), (1.0, 0)]),
        rot("armR", [(0, 0), (0.25, 80), (0.5, 0), (0.75, 80), (1.0, 0)]),
        rot("legL", [(0, 0), (0.25, -15), (0.5, 0), (0.75, -15), (1.0, 0)]),
        rot("legR", [(0, 0), (0.25, 15), (0.5, 0), (0.75, 15), (1.0, 0)]))),
    # Side to side, swinging the whole body.
    "Dance-2": dance(1.2, merge(
        {"hips": {"translate": move([(0, 0, 0), (0.3, -0.4, 0.1), (0.6, 0, 0),
                                     (0.9, 0.4, 0.1), (1.2, 0, 0)])}},
        rot("body", [(0, 0), (0.3, 12), (0.6, 0), (0.9, -12), (1.2, 0)]),
        rot("head", [(0, 0), (0.3, -10), (0.6, 0), (0.9, 10), (1.2, 0)]),
        rot("armL", [(0, -40), (0.6, 20), (1.2, -40)]),
        rot("armR", [(0, -20), (0.6, 40), (1.2, -20)]))),
    # Waving both hands high over the head.
    "Dance-3": dance(0.8, merge(
        bounce(0.8, 0.15),
        rot("armL", [(0, -70), (0.2, -95), (0.4, -70), (0.6, -95), (0.8, -70)]),
        rot("armR", [(0, 70), (0.2, 95), (0.4, 70), (0.6, 95), (0.8, 70)]),
        rot("hat", [(0, 0), (0.2, 10), (0.4, 0), (0.6, -10), (0.8, 0)]))),
    # A spin hop: a whole turn of the hat and a wobble.
    "Dance-4": dance(1.6, merge(
        bounce(1.6, 0.5),
        rot("body", [(0, 0), (0.4, -8), (0.8, 0), (1.2, 8), (1.6, 0)]),
        rot("hat", [(0, 0), (0.8, 25), (1.6, 0)]),
        rot("armL", [(0, -60), (0.8, -20), (1.6, -60)]),
        rot("armR", [(0, 60), (0.8, 20), (1.6, 60)]),
        rot("legL", [(0, 0), (0.4, -25), (0.8, 0), (1.6, 0)]),
        rot("legR", [(0, 0), (0.8, 0), (1.2, 25), (1.6, 0)]))),
    # Clapping in front while nodding.
    "Dance-5": dance(1.0, merge(
        bounce(1.0, 0.1),
        rot("armL", [(0, 40), (0.25, 75), (0.5, 40), (0.75, 75), (1.0, 40)]),
        rot("armR", [(0, -40), (0.25, -75), (0.5, -40), (0.75, -75), (1.0, -40)]),
        rot("head", [(0, 0), (0.25, -8), (0.5, 0), (0.75, -8), (1.0, 0)]))),
}


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    data = {"bones": BONES, "slots": SLOTS, "animations": ANIMATIONS, "mix": {"default": 0.2}}
    with open(OUT, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
