#!/usr/bin/env python3
"""Writes docs/components.md: every component type the engine and the game register, what it
is for, the fields and operations a scene may set and call, and a scene that uses it.

    python3 tools/docs/make_components_doc.py           # write the page
    python3 tools/docs/make_components_doc.py --check   # fail when the page is out of date

Everything comes from the code: a type's purpose is the first sentence of the `///` comment
above its class, its fields and operations are those of its registration, and its scenes
are the files of assets/scenes/ that name it. A type that no scene names must be made by code
or carry a reason in KEPT_WITHOUT_SCENE; a new type with neither is an error, so no
component sits unused without a word.
"""

import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = "docs/components.md"

# Types no shipped scene names, and why they stay.
KEPT_WITHOUT_SCENE = {
    "Collider2D": "abstract base of the collider shapes; scenes name a shape",
    "Renderer": "abstract base of the drawn components (sorting layer and order)",
    "UiGraphic": "abstract base of the UI's drawn elements (colour, raycast target)",
    "BoneConstraint": "abstract base of bone constraints such as FixedSkeletonEyeConstraint",
    "PolygonCollider2D": "the collider for outlines that are not boxes or circles; tests",
    "AdaptativeCameraPortrait": "camera fitting for a portrait design; no game is portrait yet",
    "FixedCameraRatio": "camera fitting with wider side bars; tests (camera fitting table)",
    "PixelDensityCamera": "camera fitting at a fixed pixel density; tests",
    "ScaleWidthCamera": "camera fitting to a design width; tests",
    "CameraResolution": "boxes a camera to 16:9; tests (the games fit with AdaptativeCameraLandscape)",
    "CameraRatio": "the ratio camera with its background camera; tests",
    "BackgroundCam": "made by CameraRatio for its bars; tests",
    "AnimateUI": "tweened UI entrances and loops; tests (the menu animates through its clip)",
    "OpenPanel": "a panel that opens with a tween; tests",
    "SenoidalAnimation": "a wave motion; tests",
    "SetSortingLayer": "moves a renderer to a sorting layer when it starts; tests",
    "SortingLayerUtility": "a marker scenes of the original design carry; kept for their files",
    "TagsAndLayers": "a marker scenes of the original design carry; kept for their files",
    "TapSceneObject": "a marker scenes of the original design carry; kept for their files",
    "TouchEvent": "a touch phase as a scene event; tests",
    "TouchSceneObjectComplete": "a marker scenes of the original design carry; kept for their files",
    "ChangeScene": "a scene change on a scene event; tests",
    "LoadScreen": "loads a scene behind a fade; tests",
    "LoadIntro": "the intro's own loader; tests (the shipped intro loads through Intro)",
    "SceneLoader": "loads the menu after a short wait; tests",
    "FadeTransition": "a full-screen fade across a scene load; tests",
    "FadeLocalTransition": "a fade that reverses at full cover within a scene; tests",
    "MinigameBaseController": "base of the minigame controllers; tests",
    "CanvasBaseMinigames": "marks a minigame's canvas; tests",
    "AutoDestroyAudio": "a sound that outlives its object; tests",
    "ObjectPooling": "pools of clones by tag; the chat's MessagePool is built on it",
}

REGISTRATION = re.compile(r'add<([A-Za-z0-9_:]+)>\("([A-Za-z0-9_]+)"\)')
FIELD = re.compile(r'\.field(?:<[^>]*>)?\("([A-Za-z0-9_]+)"')
OPERATION = re.compile(r'\.operation(?:<[^>]*>)?\("([A-Za-z0-9_]+)"')
CREATED_BY_CODE = re.compile(r'addComponent<(?:[a-z]+::)?([A-Za-z0-9_]+)>')


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def sources(pattern):
    return sorted(glob.glob(pattern, root_dir=ROOT, recursive=True))


def registrations():
    """(name, room, fields, operations) of every registered type, by name."""
    found = {}
    for path in sources("engine/**/*.cpp") + sources("game/**/*.cpp"):
        text = read(path)
        for match in REGISTRATION.finditer(text):
            end = text.find(";", match.end())
            chain = text[match.end():end]
            name = match.group(2)
            found[name] = {
                "class": match.group(1).split("::")[-1],
                "room": os.path.dirname(path),
                "fields": FIELD.findall(chain),
                "operations": OPERATION.findall(chain),
            }
    return found


def purposes():
    """The first sentence of the /// comment above each class or struct."""
    result = {}
    for path in sources("engine/**/*.h") + sources("game/**/*.h"):
        lines = read(path).splitlines()
        for i, line in enumerate(lines):
            match = re.match(r"(?:class|struct) ([A-Za-z0-9_]+)\s*(?:final\b\s*)?(?::|\{|$)", line)
            if not match:
                continue
            comment = []
            j = i - 1
            while j >= 0 and (lines[j].lstrip().startswith("///") or
                              lines[j].lstrip().startswith("template")):
                if lines[j].lstrip().startswith("///"):
                    comment.insert(0, lines[j].strip()[3:].strip())
                j -= 1
            text = " ".join(comment).strip()
            if text:
                sentence = re.split(r"(?<=\.)\s", text, maxsplit=1)[0]
                if len(sentence) > 200:
                    sentence = sentence[:200].rsplit(" ", 1)[0] + " ..."
                result.setdefault(match.group(1), sentence)
    return result


def scenes_naming(types):
    used = {name: [] for name in types}
    for path in sources("assets/scenes/*.json"):
        text = read(path)
        scene = os.path.splitext(os.path.basename(path))[0]
        for name in re.findall(r'"type":\s*"([A-Za-z0-9_]+)"', text):
            if name in used and scene not in used[name]:
                used[name].append(scene)
    return used


def created_by_code():
    made = {}
    for path in sources("engine/**/*.cpp") + sources("game/**/*.cpp"):
        for name in CREATED_BY_CODE.findall(read(path)):
            made.setdefault(name, os.path.dirname(path))
    return made


def cell(text):
    return text.replace("|", "\\|")


def page():
    types = registrations()
    about = purposes()
    used = scenes_naming(types)
    made = created_by_code()
    problems = []
    rows_by_room = {}
    for name in sorted(types):
        info = types[name]
        if used[name]:
            where = ", ".join(used[name][:3]) + (" ..." if len(used[name]) > 3 else "")
        elif name in made:
            where = f"made by code ({made[name]}/)"
        elif name in KEPT_WITHOUT_SCENE:
            where = "none: " + KEPT_WITHOUT_SCENE[name]
        else:
            problems.append(f"{name} ({info['room']}): no scene names it, no code makes it and "
                            "KEPT_WITHOUT_SCENE gives no reason: use it, remove it or say why")
            where = "?"
        fields = ", ".join(f"`{f}`" for f in info["fields"][:8])
        if len(info["fields"]) > 8:
            fields += f" and {len(info['fields']) - 8} more"
        ops = ", ".join(f"`{o}`" for o in info["operations"][:6])
        if len(info["operations"]) > 6:
            ops += f" and {len(info['operations']) - 6} more"
        row = (f"| `{name}` | {cell(about.get(info['class']) or about.get(name, ''))} | {fields} | {ops} | "
               f"{cell(where)} |")
        rows_by_room.setdefault(info["room"], []).append(row)
    lines = [
        "# Components",
        "",
        "Every component type a scene file can name, room by room: what it is for, the fields",
        "a scene may set and the operations a scene event or a control may call (the first few",
        "of each), and the scenes of `assets/scenes/` that use it. Written by",
        "`python3 tools/docs/make_components_doc.py` from the code (the `///` comment above the",
        "class, its registration, the scene files); CI fails when this page is out of date.",
        "The field types and values are in the registration code and `docs/scene-files.md`.",
        "",
    ]
    for room in sorted(rows_by_room):
        lines += [f"## {room}/", "",
                  "| type | what it is for | main fields | operations | used in |",
                  "|---|---|---|---|---|", *rows_by_room[room], ""]
    unused_reasons = sorted(set(KEPT_WITHOUT_SCENE) - set(types))
    for name in unused_reasons:
        problems.append(f"KEPT_WITHOUT_SCENE names {name}, which is no longer registered")
    for name in sorted(set(KEPT_WITHOUT_SCENE) & set(types)):
        if used[name] or name in made:
            problems.append(f"KEPT_WITHOUT_SCENE names {name}, which is used now: drop its line")
    return "\n".join(lines), problems


def main():
    text, problems = page()
    for p in problems:
        print("make_components_doc.py:", p, file=sys.stderr)
    if problems:
        return 1
    path = os.path.join(ROOT, OUT)
    if "--check" in sys.argv:
        current = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
        if current != text:
            print(f"{OUT} is out of date: run python3 tools/docs/make_components_doc.py",
                  file=sys.stderr)
            return 1
        return 0
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
