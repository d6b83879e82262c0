#!/usr/bin/env python3
"""Writes the app shell's scenes: run from the repository root.

    python3 tools/app/make_app_scenes.py

assets/scenes/Intro.json (build index 0): the sun pops in, the name appears, loading dots
show at 3 s (the clip calls Intro.showLoading) and the intro loads the menu at 5.9 s.

assets/scenes/MainMenu.json (build index 1): one icon per minigame in ICONS, in a row the
grid lays out, centred on the canvas at every aspect; the canvas is the row's scroll view, so
a drag anywhere on the menu moves the row (elastic at its ends, springing back to the centre
when the row fits the screen); the clip calls MainMenuUI.MenuScroll for the entrance; the
analytics component arranges the icons in the remote order; the persistent loading screen
(gradient, glow, dancing elf, bouncing bar) opens the minigames.

Canvas units are design pixels of 1920 x 1080.
"""

import json
import os
import sys

ART = "app"
FONT = "fonts/DejaVuSans-Bold"

# One icon per minigame scene: (scene name, icon art). The object name is
# "Icon-<id>-<suffix>"; the scene loaded is id + suffix.
ICONS = [
    ("MgPrincessCall", "icon_phone"),
    ("MgValmora", "icon_chat"),
    ("MgBalloonRide", "games/balloonride/sprites/icon"),
    ("MgSpaceRocket", "games/spacerocket/sprites/icon"),
    ("MgAnimalBand", "games/animalband/sprites/icon"),
    ("MgColourBubbles", "games/colourbubbles/sprites/icon"),
    ("MgShapeSorter", "games/shapesorter/sprites/icon"),
    ("MgMemoryPairs", "games/memorypairs/sprites/icon"),
]
CELL = 380
SPACING = 70
# Kept free at both ends of the row: scrolled to an end, the icon stops short of the edge.
ROW_MARGIN = 60
# The grass along the bottom, and the sun at the top left (design pixels).
GRASS = 150
SUN = 220
SUN_MARGIN = 16


def obj(name, components=(), children=(), position=None, scale=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = position
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(sprite=None, color=None, raycast=False):
    c = {"type": "UiImage", "raycastTarget": raycast}
    if sprite:
        # A bare name is the app's own art; a path names art of a minigame's folder.
        c["sprite"] = sprite if "/" in sprite else f"{ART}/sprites/{sprite}"
    if color:
        c["color"] = color
    return c


def canvas(order=0):
    return {"type": "Canvas", "sortingLayerName": "UI", "sortingOrder": order,
            "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}


def camera(color):
    cam = obj("Main Camera", [{"type": "Camera", "orthographicSize": 5.4,
                               "backgroundColor": color},
                              {"type": "AdaptativeCameraLandscape"}], position=[0, 0, -10])
    cam["tag"] = "MainCamera"
    return cam


def pop_keys(start, peak=1.15, length=0.6):
    return [[start, 0], [start + length * 0.7, peak], [start + length, 1]]


def grown_ups():
    """The grown-ups' objects of tools/lang: the main model (intro and menu) and the corner
    button (menu)."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lang"))
    import grown_ups as g  # noqa: E402
    return g


def music():
    """The background music: the first scene that holds it keeps it playing through every
    scene after; the copy in a later scene removes itself unheard."""
    return obj("[Music]", [
        {"type": "AudioSource", "clip": "audio/music/sunny_meadow", "loop": True,
         "volume": 0.7, "playOnAwake": True},
        {"type": "MusicManager",
         "tracks": ["audio/music/bubbly_steps", "audio/music/sleepy_clouds"]},
    ])


def intro():
    clip = {
        "length": 5.9,
        "curves": [
            {"target": "Canvas/Logo", "field": "scale", "index": i, "keys": pop_keys(0.2)}
            for i in (0, 1)
        ] + [
            {"target": "Canvas/Logo", "field": "rotation", "index": 2,
             "keys": [[0.2, -30], [0.8, 6], [1.1, 0], [3.0, 0], [3.5, 8], [4.0, -8], [4.5, 0]]},
            {"target": "Canvas/Title", "component": "UiLabel", "field": "color", "index": 3,
             "keys": [[0, 0], [1.0, 0], [1.6, 1]]},
        ] + [
            {"target": "Canvas/Title", "field": "scale", "index": i, "keys": pop_keys(1.0, 1.1)}
            for i in (0, 1)
        ],
        "events": [{"time": 3.0, "target": "Intro", "component": "Intro",
                    "operation": "showLoading"}],
    }
    objects = [
        camera("#FFE9A8"),
        obj("Canvas", [canvas()], [
            obj("Sky", [stretch(), image(color="#FFE9A8")]),
            obj("Hill", [rect(0, 0, 2400, 360, anchor=(0.5, 0), pivot=(0.5, 0.5)),
                         image(color="#8BD96B")]),
            obj("Logo", [rect(0, 110, 520, 520), image("sun_logo")], scale=[0, 0, 1]),
            obj("Title", [rect(0, -270, 1200, 200),
                          {"type": "UiLabel", "text": "Kestro", "fontSize": 150, "font": FONT,
                           "alignment": "MiddleCenter", "color": [1.0, 0.36, 0.66, 0.0]}]),
            obj("Loading", [rect(0, -420, 300, 80), image("loading_dots")], active=False),
        ]),
        obj("Intro", [{"type": "Intro", "loadingSprite": "Canvas/Loading"},
                      {"type": "ClipPlayer", "clip": clip}]),
        music(),
        grown_ups().main_model(),
    ]
    return {"objects": objects}


def loading_screen():
    return obj("GameLoadingScreen", [
        canvas(order=100),
        {"type": "GameLoadingScreen",
         "LoadingScreen": "GameLoadingScreen/Overlay",
         "progressBar": "GameLoadingScreen/Overlay/Bar",
         "DancingElf": "GameLoadingScreen/Overlay/Elf",
         "Fade": "GameLoadingScreen/Overlay/Fade",
         "On": "#FFFFFF59", "Off": "#FFFFFF00",
         "startTime": 0.5, "pauseTime": 1.0, "endTime": 0.5, "barProgressBounceTime": 0.3,
         "backgroundColors": ["#7C4DFF", "#FF5CA8", "#FFD54F"]},
    ], [
        obj("Overlay", [stretch(), image(color="#00000000", raycast=True)], [
            obj("Background", [stretch(), image()]),
            obj("Fade", [stretch(), image(color="#FFFFFF00")]),
            obj("Elf", [rect(0, -250, 10, 10), {
                "type": "SkeletonGraphic", "skeletonData": f"{ART}/skeletons/dancer",
                "animationName": "Dance-1", "loop": True, "pixelsPerUnit": 120}]),
            obj("Bar", [rect(0, -400, 640, 80), image("progress_bar")]),
        ], active=False),
    ])


def menu():
    count = len(ICONS)
    width = count * CELL + (count - 1) * SPACING + 2 * ROW_MARGIN
    icons = [obj(f"Icon-{scene}-", [rect(0, 0, CELL, CELL), image(art, raycast=True),
                                    {"type": "GameIconUI"}])
             for scene, art in ICONS]
    clip = {"length": 0.2, "events": [{"time": 0.2, "target": "Menu", "component": "MainMenuUI",
                                       "operation": "MenuScroll"}]}
    objects = [
        camera("#9EDCFF"),
        obj("Canvas", [canvas(),
                       {"type": "ScrollView", "content": "Canvas/IconsGrid", "vertical": False}], [
            # The sky takes the touches between the icons, so a drag anywhere scrolls.
            obj("Sky", [stretch(), image(color="#9EDCFF", raycast=True)]),
            # Whole at every shape: a margin above it, and below it room for the row (and
            # its pulse) on a 16:9 screen, the flattest the canvas gets in design pixels.
            obj("Sun", [rect(-780, -(SUN_MARGIN + SUN / 2), SUN, SUN, anchor=(0.5, 1)),
                        image("sun_logo")]),
            obj("Hill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                          "pivot": [0.5, 0], "anchoredPosition": [0, 0],
                          "sizeDelta": [0, GRASS]}, image(color="#8BD96B")]),
            # Centred in the space above the grass (the canvas keeps design pixels at every
            # shape, so that space's middle is GRASS / 2 above the screen's); the scroll view
            # measures the entrance's two ends on each screen.
            obj("IconsGrid", [rect(0, GRASS / 2, width, CELL),
                              {"type": "GridLayout", "cellSize": [CELL, CELL],
                               "padding": {"left": ROW_MARGIN, "right": ROW_MARGIN},
                               "spacing": [SPACING, 0], "constraint": "FixedRowCount",
                               "constraintCount": 1}], icons),
            grown_ups().corner_button(),
        ]),
        obj("Menu", [
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "MainMenuUI", "MenuOrientation": "Horizontal", "startPos": 0,
             "menuIconsParent": "Canvas/IconsGrid", "scrollView": "Canvas",
             "ClipScroll": f"{ART}/audio/scroll", "ClipReturn": f"{ART}/audio/return",
             "ClipScale": f"{ART}/audio/pulse", "ClipAppearBtn": f"{ART}/audio/pop"},
            {"type": "ClipPlayer", "clip": clip},
        ]),
        obj("KestroAnalytics", [{"type": "KestroAnalytics"}]),
        obj("Game", [{"type": "Game"}, {"type": "GameUI"}]),
        loading_screen(),
        music(),
        # The app's model comes from the intro and this copy removes itself unstarted; a menu
        # reached without the intro (started on its own, or back from a minigame started on
        # its own) keeps it, so that its grown-ups' button finds a corner to open.
        grown_ups().main_model(),
    ]
    return {"objects": objects}


def write(name, scene):
    with open(f"assets/scenes/{name}.json", "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    if not os.path.isdir("assets/scenes"):
        sys.exit("run this from the repository root")
    write("Intro", intro())
    write("MainMenu", menu())


if __name__ == "__main__":
    main()
