#!/usr/bin/env python3
"""Writes the princess of the toy-phone game as a skeleton file: run from the repository root.

    python3 tools/phonecall/make_princess.py

Writes assets/games/phonecall/skeletons/princess.json (engine/skeleton/FORMAT.md) with the
animations the game plays: "idle", "waving", "laughting", "talking", "talking2",
"listening" and "wink". She is drawn from flat shapes only, about 6 units tall with her
feet at the origin.
"""

import json
import math
import os

OUT = "assets/games/phonecall/skeletons/princess.json"

SKIN = "#FFDCC2"
HAIR = "#FFC21A"
HAIR_DARK = "#F2A100"
DRESS = "#FF5CA8"
DRESS_LIGHT = "#FFA8D6"
GOLD = "#FFD21F"
INK = "#3A2350"
LIPS = "#D81B60"
CHEEK = "#FF9EBB"


def ellipse(w, h, x=0.0, y=0.0, **extra):
    return {"shape": "ellipse", "x": x, "y": y, "width": w, "height": h, "segments": 40, **extra}


def rect(w, h, x=0.0, y=0.0, rotation=0.0):
    return {"shape": "rect", "x": x, "y": y, "rotation": rotation, "width": w, "height": h}


def polygon(points):
    return {"shape": "polygon", "points": [[round(x, 3), round(y, 3)] for x, y in points]}


def half_disc(w, h, y=0.0, steps=12):
    """The lower half of an ellipse: a smile."""
    pts = [(-w / 2, y)]
    for i in range(1, steps):
        a = math.pi + i * math.pi / steps
        pts.append((w / 2 * math.cos(a), y + h * math.sin(a)))
    pts.append((w / 2, y))
    return polygon(pts)


def slot(name, bone, color, attachments, shown=None):
    return {"name": name, "bone": bone, "color": color,
            "attachment": shown if shown is not None else next(iter(attachments)),
            "attachments": attachments}


BONES = [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1.6, "length": 1},
    {"name": "head", "parent": "body", "y": 2.05, "length": 1},
    {"name": "crown", "parent": "head", "y": 1.0},
    {"name": "eyeL", "parent": "head", "x": -0.42, "y": 0.05},
    {"name": "eyeR", "parent": "head", "x": 0.42, "y": 0.05},
    {"name": "mouth", "parent": "head", "y": -0.42},
    {"name": "armL", "parent": "body", "x": -0.58, "y": 0.95, "rotation": -118, "length": 0.9},
    {"name": "armR", "parent": "body", "x": 0.58, "y": 0.95, "rotation": -62, "length": 0.9},
]


def arm_slots(side):
    bone = "arm" + side
    return [
        slot("arm" + side, bone, SKIN, {"arm": rect(0.72, 0.2, x=0.5)}),
        slot("hand" + side, bone, SKIN, {"hand": ellipse(0.3, 0.3, x=0.9)}),
        slot("sleeve" + side, bone, DRESS_LIGHT, {"sleeve": ellipse(0.5, 0.44, x=0.12)}),
    ]


SLOTS = [
    slot("hairBack", "head", HAIR_DARK, {"hair": ellipse(2.6, 3.3, y=-0.55)}),
    slot("shoeL", "body", "#C2185B", {"shoe": ellipse(0.5, 0.26, x=-0.42, y=-1.62)}),
    slot("shoeR", "body", "#C2185B", {"shoe": ellipse(0.5, 0.26, x=0.42, y=-1.62)}),
    slot("skirt", "body", DRESS,
         {"skirt": polygon([(-1.5, -1.55), (1.5, -1.55), (0.46, 0.15), (-0.46, 0.15)])}),
    slot("hem", "body", DRESS_LIGHT, {"hem": rect(3.0, 0.28, y=-1.42)}),
    slot("dots1", "body", "#FFFFFF", {"dot": ellipse(0.2, 0.2, x=-0.7, y=-0.9)}),
    slot("dots2", "body", "#FFFFFF", {"dot": ellipse(0.2, 0.2, x=0.15, y=-0.55)}),
    slot("dots3", "body", "#FFFFFF", {"dot": ellipse(0.2, 0.2, x=0.85, y=-1.05)}),
    slot("torso", "body", "#FF3D93",
         {"torso": polygon([(-0.48, 0.1), (0.48, 0.1), (0.6, 1.1), (-0.6, 1.1)])}),
    slot("belt", "body", GOLD, {"belt": rect(1.0, 0.16, y=0.16)}),
    slot("neck", "body", SKIN, {"neck": rect(0.34, 0.4, y=1.2)}),
    slot("head", "head", SKIN, {"head": ellipse(2.0, 1.95)}),
    slot("earL", "head", SKIN, {"ear": ellipse(0.3, 0.4, x=-0.98, y=0.0)}),
    slot("earR", "head", SKIN, {"ear": ellipse(0.3, 0.4, x=0.98, y=0.0)}),
    slot("cheekL", "head", CHEEK, {"cheek": ellipse(0.38, 0.22, x=-0.62, y=-0.3)}),
    slot("cheekR", "head", CHEEK, {"cheek": ellipse(0.38, 0.22, x=0.62, y=-0.3)}),
    slot("eyeL", "eyeL", INK, {"open": ellipse(0.3, 0.42), "closed": rect(0.38, 0.08)}),
    slot("eyeR", "eyeR", INK, {"open": ellipse(0.3, 0.42), "closed": rect(0.38, 0.08)}),
    slot("shineL", "eyeL", "#FFFFFF", {"shine": ellipse(0.11, 0.13, x=0.05, y=0.09)}),
    slot("shineR", "eyeR", "#FFFFFF", {"shine": ellipse(0.11, 0.13, x=0.05, y=0.09)}),
    slot("browL", "eyeL", HAIR_DARK, {"brow": rect(0.32, 0.07, y=0.34, rotation=8)}),
    slot("browR", "eyeR", HAIR_DARK, {"brow": rect(0.32, 0.07, y=0.34, rotation=-8)}),
    slot("mouth", "mouth", LIPS,
         {"smile": half_disc(0.5, 0.24), "open": ellipse(0.36, 0.3), "o": ellipse(0.2, 0.24),
          "laugh": half_disc(0.7, 0.42, y=0.06)}),
    slot("fringe", "head", HAIR, {"fringe": ellipse(2.15, 1.0, y=0.62)}),
    slot("lockL", "head", HAIR, {"lock": ellipse(0.55, 1.6, x=-0.98, y=-0.35)}),
    slot("lockR", "head", HAIR, {"lock": ellipse(0.55, 1.6, x=0.98, y=-0.35)}),
    # Arms over the hair, so that a wave or a hand at the ear shows.
    *arm_slots("L"),
    *arm_slots("R"),
    slot("crownBase", "crown", GOLD, {"base": rect(1.1, 0.3, y=-0.02)}),
    slot("crownL", "crown", GOLD, {"spike": polygon([(-0.55, 0.1), (-0.2, 0.1), (-0.45, 0.5)])}),
    slot("crownM", "crown", GOLD, {"spike": polygon([(-0.22, 0.1), (0.22, 0.1), (0.0, 0.62)])}),
    slot("crownR", "crown", GOLD, {"spike": polygon([(0.2, 0.1), (0.55, 0.1), (0.45, 0.5)])}),
    slot("gem", "crown", "#3D8BFF", {"gem": ellipse(0.2, 0.2, y=0.0)}),
    slot("gemL", "crown", "#FF3D3D", {"gem": ellipse(0.12, 0.12, x=-0.38, y=0.0)}),
    slot("gemR", "crown", "#2ECC71", {"gem": ellipse(0.12, 0.12, x=0.38, y=0.0)}),
]


def keys(kind, values):
    """[(time, a, b?)] to timeline keys of rotate ("angle") or translate/scale ("x", "y")."""
    out = []
    for v in values:
        if kind == "rotate":
            out.append({"time": v[0], "angle": v[1]})
        else:
            out.append({"time": v[0], "x": v[1], "y": v[2]})
    return out


def blink(at, length=0.12):
    return [{"time": 0, "name": "open"}, {"time": at, "name": "closed"},
            {"time": at + length, "name": "open"}]


def shine_blink(at, length=0.12):
    return [{"time": 0, "name": "shine"}, {"time": at, "name": None},
            {"time": at + length, "name": "shine"}]


def mouth_track(pattern, step):
    return [{"time": round(i * step, 3), "name": n} for i, n in enumerate(pattern)]


def eyes(at=None, length=0.12, which=("L", "R")):
    slots = {}
    if at is None:
        return slots
    for side in which:
        slots["eye" + side] = {"attachment": blink(at, length)}
        slots["shine" + side] = {"attachment": shine_blink(at, length)}
    return slots


def merge(*dicts):
    out = {}
    for d in dicts:
        for k, v in d.items():
            out.setdefault(k, {}).update(v)
    return out


def animations():
    anims = {}
    anims["idle"] = {
        "duration": 2.0,
        "bones": {
            "body": {"scale": keys("scale", [(0, 1, 1), (1.0, 1.0, 1.025), (2.0, 1, 1)])},
            "head": {"rotate": keys("rotate", [(0, 0), (1.0, 3), (2.0, 0)])},
            "armL": {"rotate": keys("rotate", [(0, 0), (1.0, -4), (2.0, 0)])},
            "armR": {"rotate": keys("rotate", [(0, 0), (1.0, 4), (2.0, 0)])},
        },
        "slots": merge(eyes(1.7), {"mouth": {"attachment": [{"time": 0, "name": "smile"}]}}),
    }
    anims["waving"] = {
        "duration": 1.0,
        "bones": {
            "armR": {"rotate": keys("rotate", [(0, 95), (0.25, 130), (0.5, 95), (0.75, 130),
                                               (1.0, 95)])},
            "head": {"rotate": keys("rotate", [(0, -4), (0.5, 4), (1.0, -4)])},
            "body": {"translate": keys("translate", [(0, 0, 0), (0.5, 0, 0.06), (1.0, 0, 0)])},
        },
        "slots": merge(eyes(0.8), {"mouth": {"attachment": mouth_track(
            ["open", "smile", "open", "smile"], 0.25)}}),
    }
    anims["laughting"] = {
        "duration": 0.6,
        "bones": {
            "body": {"translate": keys("translate", [(0, 0, 0), (0.15, 0, 0.18), (0.3, 0, 0),
                                                     (0.45, 0, 0.18), (0.6, 0, 0)])},
            "head": {"rotate": keys("rotate", [(0, -6), (0.3, 6), (0.6, -6)])},
            "armL": {"rotate": keys("rotate", [(0, 30), (0.3, 45), (0.6, 30)])},
            "armR": {"rotate": keys("rotate", [(0, -30), (0.3, -45), (0.6, -30)])},
        },
        "slots": {
            "eyeL": {"attachment": [{"time": 0, "name": "closed"}]},
            "eyeR": {"attachment": [{"time": 0, "name": "closed"}]},
            "shineL": {"attachment": [{"time": 0, "name": None}]},
            "shineR": {"attachment": [{"time": 0, "name": None}]},
            "mouth": {"attachment": mouth_track(["laugh", "open", "laugh", "open"], 0.15)},
        },
    }
    anims["talking"] = {
        "duration": 1.2,
        "bones": {
            "head": {"rotate": keys("rotate", [(0, 0), (0.3, 3), (0.6, 0), (0.9, -3), (1.2, 0)])},
            "armR": {"rotate": keys("rotate", [(0, 0), (0.6, 50), (1.2, 0)])},
        },
        "slots": merge(eyes(0.9), {"mouth": {"attachment": mouth_track(
            ["open", "smile", "o", "smile", "open", "smile", "open", "smile"], 0.15)}}),
    }
    anims["talking2"] = {
        "duration": 1.6,
        "bones": {
            "head": {"rotate": keys("rotate", [(0, 0), (0.8, -6), (1.6, 0)])},
            "armL": {"rotate": keys("rotate", [(0, 0), (0.4, -40), (0.8, -25), (1.2, -40),
                                               (1.6, 0)])},
            "armR": {"rotate": keys("rotate", [(0, 0), (0.4, 40), (0.8, 25), (1.2, 40),
                                               (1.6, 0)])},
            "body": {"scale": keys("scale", [(0, 1, 1), (0.8, 1.02, 0.99), (1.6, 1, 1)])},
        },
        "slots": merge(eyes(1.3), {"mouth": {"attachment": mouth_track(
            ["o", "open", "smile", "open", "o", "smile", "open", "smile"], 0.2)}}),
    }
    anims["listening"] = {
        "duration": 2.4,
        "bones": {
            "head": {"rotate": keys("rotate", [(0, 8), (1.2, 12), (2.4, 8)])},
            # A hand to the ear, as if holding a phone.
            "armL": {"rotate": keys("rotate", [(0, -140), (1.2, -135), (2.4, -140)])},
            "body": {"scale": keys("scale", [(0, 1, 1), (1.2, 1, 1.02), (2.4, 1, 1)])},
        },
        "slots": merge(eyes(1.0, 0.15), {"mouth": {"attachment": [
            {"time": 0, "name": "smile"}, {"time": 1.4, "name": "o"},
            {"time": 1.8, "name": "smile"}]}}),
    }
    anims["wink"] = {
        "duration": 1.4,
        "bones": {
            "head": {"rotate": keys("rotate", [(0, 0), (0.3, -8), (1.0, -8), (1.4, 0)])},
            "armR": {"rotate": keys("rotate", [(0, 0), (0.3, 95), (1.0, 95), (1.4, 0)])},
        },
        "slots": {
            "eyeR": {"attachment": [{"time": 0, "name": "open"}, {"time": 0.3, "name": "closed"},
                                    {"time": 1.0, "name": "open"}]},
            "shineR": {"attachment": [{"time": 0, "name": "shine"}, {"time": 0.3, "name": None},
                                      {"time": 1.0, "name": "shine"}]},
            "mouth": {"attachment": [{"time": 0, "name": "smile"}, {"time": 0.3, "name": "laugh"},
                                     {"time": 1.0, "name": "smile"}]},
        },
    }
    return anims


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    data = {"bones": BONES, "slots": SLOTS, "animations": animations(),
            "mix": {"default": 0.2}}
    with open(OUT, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
