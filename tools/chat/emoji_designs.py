"""The chat's twelve emoji characters, described once and written two ways: as skeletons in
our JSON format (what the chat bubbles play) and as button icons (what the keyboard shows).

Each emoji is a face on a small rig of bones (face, eyeL, eyeR, mouth, top) with flat
shapes hung on them. Every emoji has "idle-chat"; those marked `keyboard` also have
"idle-keyboard", which the bubble blends into after 1.5 s.
"""

import math

# Rest places of the rig's bones, relative to the face (skeleton units = world units).
BONES = {
    "face": (0.0, 0.0),
    "eyeL": (-0.40, 0.22),
    "eyeR": (0.40, 0.22),
    "mouth": (0.0, -0.40),
    "top": (0.0, 1.0),
}

INK = "#4A2511"
WHITE = "#FFFFFF"
YELLOW = "#FFD43B"
YELLOW_RIM = "#F5A623"
CHEEK = "#FF8FB1"
TONGUE = "#FF6B8A"
MOUTH = "#8C1C13"


def ccw(points):
    area = 0.0
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        area += ax * by - bx * ay
    return points if area > 0 else list(reversed(points))


def ellipse(x, y, w, h, color):
    return {"shape": "ellipse", "x": x, "y": y, "width": w, "height": h, "color": color}


def polygon(points, color):
    pts = ccw([(round(px, 4), round(py, 4)) for px, py in points])
    return {"shape": "polygon", "points": [list(p) for p in pts], "color": color}


def bar(x, y, w, h, angle, color):
    """A rectangle of w by h around (x, y), turned by angle degrees."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    corners = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
    return polygon([(x + cx * c - cy * s, y + cx * s + cy * c) for cx, cy in corners], color)


def half_disc(x, y, rx, ry, color, upper=False, steps=18):
    start = 0.0 if upper else math.pi
    pts = [(x + rx * math.cos(start + math.pi * i / steps),
            y + ry * math.sin(start + math.pi * i / steps)) for i in range(steps + 1)]
    return polygon(pts, color)


def arc(x, y, r, a0, a1, thickness, color, pieces=5):
    """A bent stroke from angle a0 to a1 (degrees) as short bars."""
    out = []
    for i in range(pieces):
        a = math.radians(a0 + (a1 - a0) * (i + 0.5) / pieces)
        length = 2 * r * math.sin(math.radians(abs(a1 - a0)) / pieces / 2) + thickness * 0.9
        out.append(bar(x + r * math.cos(a), y + r * math.sin(a), length, thickness,
                       math.degrees(a) + 90, color))
    return out


def heart(x, y, size, color):
    r = size * 0.3
    return [ellipse(x - r * 0.9, y + r * 0.55, 2 * r, 2 * r, color),
            ellipse(x + r * 0.9, y + r * 0.55, 2 * r, 2 * r, color),
            polygon([(x - size * 0.55, y + r * 0.35), (x + size * 0.55, y + r * 0.35),
                     (x, y - size * 0.6)], color)]


def star(x, y, outer, inner, color, count=5):
    """A star as a pentagon with a triangle on each side (every piece convex)."""
    pts = []
    for i in range(count * 2):
        a = math.pi / 2 + math.pi * i / count
        r = outer if i % 2 == 0 else inner
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    shapes = [polygon([pts[i] for i in range(1, count * 2, 2)], color)]
    for i in range(0, count * 2, 2):
        shapes.append(polygon([pts[i - 1], pts[i], pts[(i + 1) % (count * 2)]], color))
    return shapes


def round_face(color=YELLOW, rim=YELLOW_RIM):
    return [ellipse(0, 0, 2.3, 2.3, rim), ellipse(0, 0.03, 2.16, 2.16, color),
            ellipse(-0.35, 0.55, 0.7, 0.4, "#FFF3B0")]


def dot_eyes(w=0.26, h=0.38):
    return {"eyeL": [ellipse(0, 0, w, h, INK), ellipse(0.05, 0.08, 0.09, 0.11, WHITE)],
            "eyeR": [ellipse(0, 0, w, h, INK), ellipse(0.05, 0.08, 0.09, 0.11, WHITE)]}


def closed_eyes(smiling=True):
    a0, a1 = (20, 160) if smiling else (200, 340)
    return {"eyeL": arc(0, -0.08 if smiling else 0.1, 0.17, a0, a1, 0.07, INK),
            "eyeR": arc(0, -0.08 if smiling else 0.1, 0.17, a0, a1, 0.07, INK)}


def cheeks():
    return [ellipse(-0.68, -0.2, 0.34, 0.2, CHEEK), ellipse(0.68, -0.2, 0.34, 0.2, CHEEK)]


def smile(width=0.95, depth=0.5):
    return [half_disc(0, 0.12, width / 2, depth, MOUTH),
            ellipse(0, 0.12 - depth * 0.6, width * 0.45, depth * 0.45, TONGUE)]


def emoji(name, parts, keyboard, voice):
    return {"name": name, "parts": parts, "keyboard": keyboard, "voice": voice}


def designs():
    """The emojis by index: the chat's emoji index i is designs()[i]."""
    out = []

    # 0: a robot; its voice doubles as the chat's laser.
    robot = {
        "face": [bar(0, 0, 2.1, 1.9, 0, "#6C8EBF"), bar(0, 0.02, 1.9, 1.7, 0, "#A9C7F5"),
                 bar(-1.12, 0, 0.2, 0.6, 0, "#6C8EBF"), bar(1.12, 0, 0.2, 0.6, 0, "#6C8EBF")],
        "eyeL": [bar(0, 0, 0.42, 0.42, 0, "#1D3557"), bar(0, 0, 0.24, 0.24, 0, "#5BFFF6")],
        "eyeR": [bar(0, 0, 0.42, 0.42, 0, "#1D3557"), bar(0, 0, 0.24, 0.24, 0, "#5BFFF6")],
        "mouth": [bar(0, -0.05, 1.0, 0.34, 0, "#1D3557")] +
                 [bar(-0.33 + 0.22 * i, -0.05, 0.1, 0.22, 0, "#5BFFF6") for i in range(4)],
        "top": [bar(0, -0.05, 0.09, 0.3, 0, "#1D3557"), ellipse(0, 0.15, 0.26, 0.26, "#FF4D6D")],
    }
    out.append(emoji("robot", robot, True, ("Beep boop!", "en+m3", 40, 150)))

    # 1: a happy smile.
    p = {"face": round_face() + cheeks(), **dot_eyes(), "mouth": smile(0.8, 0.38)}
    out.append(emoji("smile", p, True, ("Hi!", "en+f3", 70, 150)))

    # 2: laughing with tears.
    p = {"face": round_face() + [ellipse(-0.98, 0.05, 0.2, 0.32, "#5AC8FA"),
                                 ellipse(0.98, 0.05, 0.2, 0.32, "#5AC8FA")],
         **closed_eyes(True), "mouth": smile(1.15, 0.62)}
    out.append(emoji("laugh", p, True, ("Ha ha ha!", "en+f2", 65, 170)))

    # 3: a party face with a tall hat (the prince's bubble sets it a little lower).
    hat = [polygon([(-0.45, -0.1), (0.45, -0.1), (0.0, 0.95)], "#7B2FF7")] + \
        [polygon([(-0.3, 0.18), (0.3, 0.18), (0.24, 0.32), (-0.24, 0.32)], "#FFD43B"),
         ellipse(0, 0.98, 0.26, 0.26, "#FF4D6D")]
    p = {"face": round_face(), "eyeL": [ellipse(0, 0, 0.36, 0.4, WHITE), ellipse(0.02, -0.02, 0.2, 0.24, INK)],
         "eyeR": [ellipse(0, 0, 0.36, 0.4, WHITE), ellipse(0.02, -0.02, 0.2, 0.24, INK)],
         "mouth": [ellipse(0, -0.02, 0.36, 0.42, MOUTH)], "top": hat}
    out.append(emoji("party", p, False, ("Wow!", "en+f3", 75, 140)))

    # 4: silly, tongue out and a wink.
    p = {"face": round_face() + cheeks(), "eyeL": dot_eyes()["eyeL"],
         "eyeR": arc(0, -0.08, 0.17, 20, 160, 0.07, INK),
         "mouth": [half_disc(0, 0.12, 0.45, 0.32, MOUTH), ellipse(0.12, -0.3, 0.36, 0.5, TONGUE),
                   bar(0.12, -0.2, 0.04, 0.3, 0, "#E04868")]}
    out.append(emoji("silly", p, True, ("Bleh!", "en+m2", 60, 150)))

    # 5: love, hearts for eyes (sending it releases the hearts).
    p = {"face": round_face() + cheeks(), "eyeL": heart(0, 0, 0.55, "#FF2D55"),
         "eyeR": heart(0, 0, 0.55, "#FF2D55"), "mouth": smile(0.75, 0.34)}
    out.append(emoji("love", p, True, ("Mwah! Love you!", "en+f3", 80, 155)))

    # 6: cool, sunglasses.
    p = {"face": round_face(),
         "eyeL": [bar(0, 0.02, 0.62, 0.4, 0, "#222244"), ellipse(0, -0.12, 0.62, 0.34, "#222244"),
                  bar(-0.12, 0.1, 0.16, 0.06, 25, "#8888CC")],
         "eyeR": [bar(0, 0.02, 0.62, 0.4, 0, "#222244"), ellipse(0, -0.12, 0.62, 0.34, "#222244"),
                  bar(-0.12, 0.1, 0.16, 0.06, 25, "#8888CC")],
         "mouth": arc(0.1, 0.35, 0.42, 235, 320, 0.09, INK),
         "top": [bar(0, -0.78, 0.3, 0.08, 0, "#222244")]}
    out.append(emoji("cool", p, True, ("Cool!", "en+m3", 45, 140)))

    # 7: sleepy, with a night cap.
    cap = [polygon([(-0.75, -0.2), (0.7, -0.2), (0.55, 0.3), (-0.2, 0.55)], "#4D7CFE"),
           polygon([(-0.2, 0.55), (0.55, 0.3), (0.95, -0.15)], "#4D7CFE"),
           ellipse(0.97, -0.2, 0.3, 0.3, WHITE), bar(0, -0.2, 1.55, 0.22, 0, WHITE)]
    p = {"face": round_face("#FFE27A") + cheeks(), **closed_eyes(False),
         "mouth": [ellipse(0, 0.0, 0.24, 0.3, MOUTH)], "top": cap}
    out.append(emoji("sleepy", p, False, ("Night night!", "en+f4", 50, 130)))

    # 8: surprised, eyebrows up.
    p = {"face": round_face() + [bar(-0.42, 0.62, 0.36, 0.09, 12, INK),
                                 bar(0.42, 0.62, 0.36, 0.09, -12, INK)],
         "eyeL": [ellipse(0, 0, 0.42, 0.48, WHITE), ellipse(0, 0, 0.22, 0.26, INK)],
         "eyeR": [ellipse(0, 0, 0.42, 0.48, WHITE), ellipse(0, 0, 0.22, 0.26, INK)],
         "mouth": [ellipse(0, -0.05, 0.46, 0.55, MOUTH), ellipse(0, -0.2, 0.26, 0.18, TONGUE)]}
    out.append(emoji("surprised", p, False, ("Oh!", "en+f2", 80, 130)))

    # 9: yummy, licking its lips.
    p = {"face": round_face() + cheeks(), **closed_eyes(True),
         "mouth": [half_disc(0, 0.1, 0.42, 0.3, MOUTH), ellipse(0.3, -0.08, 0.3, 0.24, TONGUE)]}
    out.append(emoji("yummy", p, True, ("Yum yum!", "en+f3", 70, 140)))

    # 10: a wink and a kiss.
    p = {"face": round_face() + cheeks(), "eyeL": dot_eyes()["eyeL"],
         "eyeR": arc(0, -0.08, 0.17, 20, 160, 0.07, INK),
         "mouth": [ellipse(-0.05, 0.05, 0.2, 0.16, MOUTH), ellipse(-0.05, -0.1, 0.2, 0.16, MOUTH)] +
                  heart(0.55, 0.0, 0.32, "#FF2D55")}
    out.append(emoji("wink", p, False, ("Hee hee!", "en+f3", 85, 150)))

    # 11: a cat.
    ears = [polygon([(-0.95, -0.55), (-0.3, -0.3), (-0.8, 0.3)], "#F08C2E"),
            polygon([(0.95, -0.55), (0.8, 0.3), (0.3, -0.3)], "#F08C2E"),
            polygon([(-0.82, -0.4), (-0.45, -0.3), (-0.75, 0.05)], "#FFB3C6"),
            polygon([(0.82, -0.4), (0.75, 0.05), (0.45, -0.3)], "#FFB3C6")]
    p = {"back": ears, "face": round_face("#FFA94D", "#F08C2E") +
         [bar(-0.72, -0.28, 0.5, 0.05, 8, INK), bar(-0.72, -0.42, 0.5, 0.05, -8, INK),
          bar(0.72, -0.28, 0.5, 0.05, -8, INK), bar(0.72, -0.42, 0.5, 0.05, 8, INK)],
         "eyeL": [ellipse(0, 0, 0.34, 0.42, "#3DDC84"), ellipse(0, 0, 0.1, 0.32, INK)],
         "eyeR": [ellipse(0, 0, 0.34, 0.42, "#3DDC84"), ellipse(0, 0, 0.1, 0.32, INK)],
         "mouth": [polygon([(-0.14, 0.22), (0.14, 0.22), (0, 0.08)], "#FF6B8A")] +
                  arc(-0.12, 0.08, 0.12, 200, 340, 0.05, INK, 3) +
                  arc(0.12, 0.08, 0.12, 200, 340, 0.05, INK, 3)}
    out.append(emoji("cat", p, True, ("Meow!", "en+f4", 90, 130)))
    return out


# Slots draw back to front: the face first, then what sits on it, the top last.
DRAW_ORDER = ["back", "face", "eyeL", "eyeR", "mouth", "top"]
# "back" holds shapes of the top bone drawn behind the face (a cat's ears).
BONE_OF = {"back": "top"}


def _key(t, **values):
    return {"time": t, **values}


def animations(keyboard):
    anims = {
        "idle-chat": {
            "duration": 1.0,
            "bones": {
                "face": {
                    "translate": [_key(0, x=0, y=0), _key(0.5, x=0, y=0.14), _key(1.0, x=0, y=0)],
                    "scale": [_key(0, x=1, y=1), _key(0.25, x=1.05, y=0.95),
                              _key(0.55, x=0.97, y=1.04), _key(1.0, x=1, y=1)],
                },
                "eyeL": {"scale": [_key(0, x=1, y=1), _key(0.78, x=1, y=1),
                                   _key(0.84, x=1, y=0.15), _key(0.9, x=1, y=1)]},
                "eyeR": {"scale": [_key(0, x=1, y=1), _key(0.78, x=1, y=1),
                                   _key(0.84, x=1, y=0.15), _key(0.9, x=1, y=1)]},
                "mouth": {"scale": [_key(0, x=1, y=1), _key(0.5, x=1.12, y=1.15),
                                    _key(1.0, x=1, y=1)]},
                "top": {"rotate": [_key(0, angle=0), _key(0.5, angle=-6), _key(1.0, angle=0)]},
            },
        }
    }
    if keyboard:
        anims["idle-keyboard"] = {
            "duration": 2.0,
            "bones": {
                "face": {"rotate": [_key(0, angle=0), _key(0.5, angle=9), _key(1.5, angle=-9),
                                    _key(2.0, angle=0)]},
                "eyeL": {"translate": [_key(0, x=0, y=0), _key(0.5, x=0.07, y=0.03),
                                       _key(1.5, x=-0.07, y=0.03), _key(2.0, x=0, y=0)]},
                "eyeR": {"translate": [_key(0, x=0, y=0), _key(0.5, x=0.07, y=0.03),
                                       _key(1.5, x=-0.07, y=0.03), _key(2.0, x=0, y=0)]},
                "mouth": {"scale": [_key(0, x=1, y=1), _key(0.25, x=1.1, y=0.7),
                                    _key(0.5, x=1, y=1.2), _key(0.75, x=1.1, y=0.7),
                                    _key(1.0, x=1, y=1), _key(2.0, x=1, y=1)]},
                "top": {"rotate": [_key(0, angle=0), _key(0.5, angle=-12), _key(1.5, angle=12),
                                   _key(2.0, angle=0)]},
            },
        }
    return anims


def skeleton(design):
    bones = [{"name": "root"}]
    for name, (x, y) in BONES.items():
        parent = "root" if name == "face" else "face"
        bones.append({"name": name, "parent": parent, "x": x, "y": y})
    slots = []
    for bone in DRAW_ORDER:
        for i, shape in enumerate(design["parts"].get(bone, [])):
            attachment = dict(shape)
            color = attachment.pop("color")
            if attachment["shape"] == "ellipse":
                attachment["segments"] = 40
            slots.append({"name": f"{bone}{i}", "bone": BONE_OF.get(bone, bone), "color": color,
                          "attachment": "shape", "attachments": {"shape": attachment}})
    return {"bones": bones, "slots": slots, "animations": animations(design["keyboard"]),
            "mix": {"default": 0.2}}


def hex_rgba(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def draw(canvas, design, cx, cy, pixels_per_unit):
    """Draws the rest pose with the skeleton's origin at canvas pixel (cx, cy)."""
    for bone in DRAW_ORDER:
        bone_name = BONE_OF.get(bone, bone)
        bx, by = BONES[bone_name] if bone_name != "face" else (0.0, 0.0)
        for shape in design["parts"].get(bone, []):
            color = hex_rgba(shape["color"])

            def px(x, y):
                return cx + (bx + x) * pixels_per_unit, cy - (by + y) * pixels_per_unit

            if shape["shape"] == "ellipse":
                x, y = px(shape["x"], shape["y"])
                canvas.ellipse(x, y, shape["width"] / 2 * pixels_per_unit,
                               shape["height"] / 2 * pixels_per_unit, color)
            else:
                canvas.polygon([px(x, y) for x, y in shape["points"]], color)
