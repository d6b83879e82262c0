#!/usr/bin/env python3
"""Writes the chat game's scene, assets/scenes/MgValmora.json: run from the repository root.

    python3 tools/chat/make_chat_scene.py

The scene is data with many near-identical entries (twelve emoji pools, templates and
buttons); this program keeps them in step with the emoji list of emoji_designs.py.

Layout (world units, the camera shows 19.2 x 10.8 around the origin): the phone covers
x -5..5 and y -5.3..5.3; its header starts at 3.9 and its keyboard tray ends at -3.25.
New bubbles enter at y -1.6 and older ones rest 3.8 higher, at 2.2.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from back_button import back_button_canvas  # noqa: E402
from tap_answer import tap_answer_object  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import emoji_designs  # noqa: E402

SCENE = "assets/scenes/MgValmora.json"
ART = "games/chat"
BUTTONS_PER_PAGE = 4
ENTRY_Y = -1.6
ENTRY_X = 1.35
# Emoji buttons that also run an effect of the controller.
EXTRA_CALLS = {0: "shootLaser", 8: "punchAnimation"}


def obj(name, components=(), children=(), position=None, scale=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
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


def sprite(path, layer="Game", order=0):
    return {"type": "SpriteRenderer", "sprite": f"{ART}/sprites/{path}",
            "sortingLayerName": layer, "orderInLayer": order}


def source(clip=None):
    c = {"type": "AudioSource", "playOnAwake": False}
    if clip:
        c["clip"] = f"{ART}/audio/{clip}"
    return c


# The keyboard's middle, 125 design pixels above the bottom of a 1080-pixel design.
KEYBOARD_Y = 125 - 540


def rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def call(target, operation, argument=None, component=None):
    c = {"target": target, "operation": operation}
    if component:
        c["component"] = component
    if argument is not None:
        c["argument"] = argument
    return c


def bubble_template(name, art):
    return obj(name, [sprite(art, order=1), source(), {"type": "Message"}],
               [obj("EmojiHolder", position=[0, 0.12, 0])])


def emoji_template(i):
    return obj(f"Emoji{i}", [{"type": "SkeletalAnimation",
                              "skeletonData": f"{ART}/skeletons/emoji_{i:02d}",
                              "animationName": "idle-chat", "loop": True,
                              "sortingLayerName": "Game", "orderInLayer": 5}])


def heart_template():
    return obj("Heart", [
        sprite("heart", layer="Foreground", order=2),
        {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True},
        {"type": "TouchSceneObject",
         "onTouched": [call("Templates/Heart", "burst", component="Heart")]},
        {"type": "Heart"},
    ])


def page(p, count):
    buttons = []
    for slot in range(BUTTONS_PER_PAGE):
        i = p * BUTTONS_PER_PAGE + slot
        if i >= count:
            break
        path = f"Canvas/Keyboard/EmojiPage{p}/Emoji{i}Button"
        calls = [call("Game", "sendMessage", i, "GameControllerValmora"),
                 call(path, "PushEmoji", component="EmojiButton")]
        if i in EXTRA_CALLS:
            calls.append(call("Game", EXTRA_CALLS[i], component="GameControllerValmora"))
        buttons.append(obj(f"Emoji{i}Button", [
            rect(-234 + 156 * slot, 0, 140, 140),
            {"type": "UiImage", "sprite": f"{ART}/sprites/emoji_{i:02d}"},
            {"type": "Button", "onClick": calls},
            {"type": "EmojiButton"},
        ]))
    # The last child of a page is its page marker, which a page flip leaves as it is.
    buttons.append(obj("PageDots", [
        rect(0, 104, 90, 24),
        {"type": "UiImage", "sprite": f"{ART}/sprites/page_dots_{p}", "raycastTarget": False},
    ]))
    return obj(f"EmojiPage{p}", [rect(0, 0, 720, 180)], buttons, active=p == 0)


def scene():
    designs = emoji_designs.designs()
    count = len(designs)
    pages = (count + BUTTONS_PER_PAGE - 1) // BUTTONS_PER_PAGE

    pools = [{"tag": "PrincessMessage", "Template": "Templates/PrincessMessage", "sinze": 3},
             {"tag": "PrinceMessage", "Template": "Templates/PrinceMessage", "sinze": 3}]
    pools += [{"tag": str(i), "Template": f"Templates/Emoji{i}", "sinze": 2} for i in range(count)]

    controller = {
        "type": "GameControllerValmora",
        "princessMessageTag": "PrincessMessage",
        "princeMessageTag": "PrinceMessage",
        "AnimatedBackrgound": [f"Background/BackgroundPiece{k}" for k in range(3)],
        "BackgroundTarget": "Background/BackgroundTarget",
        "PosPrince": "Chat/PosPrince",
        "PosPrincess": "Chat/PosPrincess",
        "WrapperMessages": "Chat/WrapperMessages",
        "skeletonAnimationsEmojis": [f"Templates/Emoji{i}" for i in range(count)],
        "audioClipsEmojis": [f"{ART}/audio/emoji_{i:02d}" for i in range(count)],
        "emojiBlocks": [f"Canvas/Keyboard/EmojiPage{p}" for p in range(pages)],
        "buttonRight": "Canvas/ArrowRight",
        "buttonLeft": "Canvas/ArrowLeft",
        "spriteRendererPunch1": "Effects/Punch1",
        "spriteRendererPunch2": "Effects/Punch2",
        "parentDestructible": "Hearts",
        "modelHeart": "Templates/Heart",
        "audioClipHeartGenerate": f"{ART}/audio/heart_generate",
        "audioClipHeartBurst": f"{ART}/audio/heart_burst",
        "audioClipSend": f"{ART}/audio/send",
        "audioClipReceive": f"{ART}/audio/receive",
        "audioSourcePrince": "Game/PrinceVoice",
        "audioSourceButton": "Game/ButtonClick",
        "audioSourcePrincess": "Game/PrincessVoice",
        "playAmbientVoices": True,
    }

    # Background pieces 24 units wide: piece 0 starts on screen and crosses once, the
    # others enter from the left 10 s apart, so the band never shows a gap; the piece that
    # waits its turn stays beyond the left edge of even a 2:1 screen.
    background = obj("Background", children=[
        obj("BackgroundPiece0", [sprite("background", layer="Background")], position=[0, 0, 0]),
        obj("BackgroundPiece1", [sprite("background", layer="Background")], position=[-24, 0, 0]),
        obj("BackgroundPiece2", [sprite("background", layer="Background")], position=[-24, 0, 0]),
        obj("BackgroundTarget", position=[24, 0, 0]),
    ])

    objects = [
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 5.4,
                             "backgroundColor": "#FCE4F6"},
                            {"type": "AdaptativeCameraLandscape"}], position=[0, 0, -10],
            tag="MainCamera"),
        background,
        obj("Phone", [sprite("phone")]),
        obj("Chat", children=[
            obj("WrapperMessages"),
            obj("PosPrincess", position=[ENTRY_X, ENTRY_Y, 0]),
            obj("PosPrince", position=[-ENTRY_X, ENTRY_Y, 0]),
        ]),
        obj("Hearts"),
        obj("Effects", children=[
            obj("Punch1", [sprite("punch_1", layer="Foreground", order=10)],
                position=[-1.6, 0.6, 0], active=False),
            obj("Punch2", [sprite("punch_2", layer="Foreground", order=11)],
                position=[1.7, 1.6, 0], active=False),
        ]),
        obj("Game", [
            controller,
            {"type": "MessagePool", "objectParent": "Pool", "pools": pools,
             "CanSpawnNews": True, "MaxSpawnersNews": 4},
            source(),
        ], [
            obj("PrinceVoice", [source("prince_ambient")]),
            obj("PrincessVoice", [source("princess_ambient")]),
            obj("ButtonClick", [source("arrow")]),
        ]),
        obj("Pool"),
        obj("Templates", children=[
            bubble_template("PrincessMessage", "bubble_princess"),
            bubble_template("PrinceMessage", "bubble_prince"),
            *[emoji_template(i) for i in range(count)],
            heart_template(),
        ], active=False),
        # The keyboard and arrows sit on the phone, which is in the middle of the world: they
        # are placed from the screen's centre, and the canvas scales the way the camera does
        # (Expand), so on every screen shape they stay on the phone's keyboard.
        obj("Canvas", [{"type": "Canvas", "sortingLayerName": "UI",
                        "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}], [
            obj("Keyboard", [rect(0, KEYBOARD_Y, 720, 180)],
                [page(p, count) for p in range(pages)]),
            obj("ArrowLeft", [rect(-392, KEYBOARD_Y, 120, 120),
                              {"type": "UiImage", "sprite": f"{ART}/sprites/arrow_left"},
                              {"type": "Button", "onClick": [
                                  call("Game", "moveBackEmojis", component="GameControllerValmora")]}],
                scale=[1.2, 1.2, 1.2]),
            obj("ArrowRight", [rect(392, KEYBOARD_Y, 120, 120),
                               {"type": "UiImage", "sprite": f"{ART}/sprites/arrow_right"},
                               {"type": "Button", "onClick": [
                                   call("Game", "moveNextEmojis", component="GameControllerValmora")]}],
                scale=[1.2, 1.2, 1.2]),
        ]),
    ]
    objects.append(back_button_canvas())
    objects.append(tap_answer_object())
    return {"objects": objects}


def main():
    if not os.path.isdir("assets/scenes"):
        sys.exit("run this from the repository root")
    with open(SCENE, "w") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
