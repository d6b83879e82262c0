#!/usr/bin/env python3
"""Writes the toy-phone scene: run from the repository root.

    python3 tools/phonecall/make_phonecall_scene.py

Writes assets/scenes/MgPrincessCall.json (docs/scene-files.md). The phone stands in the
middle of a sky with hills, drifting clouds and a few bobbing toys; its twelve keys, the
call button and the three call buttons are touchable objects bound to the game
controller on "Phone". Design: 1920x1080, 100 pixels to a world unit; keys are 134 px
across and the call buttons 135 to 150 px, so small fingers find them.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from back_button import back_button_canvas  # noqa: E402
from tap_answer import tap_answer_object  # noqa: E402

OUT = "assets/scenes/MgPrincessCall.json"
ART = "games/phonecall/sprites/"
AUDIO = "games/phonecall/audio/"
CONTROLLER = "Phone"

KEYS = [  # label, object name, tint, column, row
    ("1", "Key1", "#FF4D4D", 0, 0), ("2", "Key2", "#FF8A00", 1, 0), ("3", "Key3", "#E0A800", 2, 0),
    ("4", "Key4", "#2ECC71", 0, 1), ("5", "Key5", "#00AFCF", 1, 1), ("6", "Key6", "#3D7BFF", 2, 1),
    ("7", "Key7", "#8E5CF0", 0, 2), ("8", "Key8", "#FF4FA0", 1, 2), ("9", "Key9", "#FF6B3D", 2, 2),
    ("*", "KeyStar", "#6F7DFF", 0, 3), ("0", "Key0", "#14A89E", 1, 3),
    ("#", "KeyHash", "#B455F5", 2, 3),
]
KEY_COLUMNS = [-1.65, 0.0, 1.65]
KEY_ROWS = [2.05, 0.55, -0.95, -2.45]


def sprite(path, layer="Game", order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": ART + path, "sortingLayerName": layer,
         "orderInLayer": order}
    if color:
        c["color"] = color
    return c


def touch(operation, argument=None):
    call = {"target": CONTROLLER, "operation": operation}
    if argument is not None:
        call["argument"] = argument
    return {"type": "TouchSceneObject", "touchFromOut": False, "onTouched": [call]}


def label(text, size, color, order):
    return {"type": "TextLabel", "text": text, "fontSize": size, "color": color,
            "alignment": "MiddleCenter", "font": "fonts/DejaVuSans-Bold",
            "sortingLayerName": "Game", "orderInLayer": order}


def key(text, name, tint, column, row):
    # Each key answers with its own tone (tools/phonecall/make_phonecall_sounds.py).
    tone = {"*": "star", "#": "hash"}.get(text, text)
    press = touch("pressNumberGamePhone", text)
    press["onTouched"].append({"target": "Phone/PhonePanel/Keypad/" + name,
                               "component": "AudioSource", "operation": "Play"})
    return {"name": name, "position": [KEY_COLUMNS[column], KEY_ROWS[row], 0],
            "scale": [0.96, 0.96, 1],
            "components": [sprite("key", order=2, color=tint),
                           {"type": "CircleCollider2D", "radius": 0.7},
                           {"type": "AudioSource", "clip": AUDIO + "key_" + tone,
                            "playOnAwake": False},
                           press],
            "children": [{"name": "Label", "position": [0, 0.02, 0],
                          "components": [label(text, 88, "#FFFFFF", 3)]}]}


def round_button(name, x, y, art, scale, *binding):
    return {"name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
            "components": [sprite(art, order=10), {"type": "CircleCollider2D", "radius": 0.75},
                           touch(*binding)]}


def animate(name, art, x, y, layer_order, **fields):
    return {"name": name, "position": [x, y, 0],
            "components": [sprite(art, "Background", layer_order),
                           {"type": "AnimateSceneObject", **fields}]}


def scene():
    clouds = [("Cloud0", -5.5, 3.3), ("Cloud1", -12.5, 2.7), ("Cloud2", -12.5, 4.1),
              ("Cloud3", -12.5, 3.2)]
    # Nothing of the decor sits under the back button at the top left.
    decor = [
        animate("Sun", "sun", -6.1, 2.4, 3, typeAnimation="Rotation", rotationRange=8,
                invertedInit=True, duration=2.4, ease="InOutSine", repeat=True, infinite=True,
                loopType="PingPong"),
        animate("Star", "star", 7.6, 3.9, 3, typeAnimation="Scale", scale=1.25, duration=1.4,
                ease="InOutSine", repeat=True, infinite=True, loopType="PingPong"),
        animate("Balloon", "balloon", 7.3, -0.3, 3, typeAnimation="Transition",
                transitionOrientation="Y", transitionRange=0.8, duration=3, ease="InOutSine",
                repeat=True, infinite=True, loopType="PingPong"),
        animate("Heart", "heart", -7.3, -0.4, 3, typeAnimation="Scale", scale=1.2, duration=1,
                ease="InOutSine", repeat=True, infinite=True, loopType="PingPong"),
        animate("FlowerLeft", "flower", -5.4, -3.6, 4, typeAnimation="Rotation",
                rotationRange=12, duration=1.6, ease="InOutSine", repeat=True, infinite=True,
                loopType="PingPong"),
        animate("FlowerRight", "flower", 5.5, -3.7, 4, typeAnimation="Rotation",
                rotationRange=12, invertedInit=True, duration=1.6, ease="InOutSine",
                repeat=True, infinite=True, loopType="PingPong"),
    ]
    calling = "Phone/CallingPanel"
    controller = {
        "type": "GameControllerPrincessCall",
        "display": "Phone/PhonePanel/Display/Number",
        "phonePanel": "Phone/PhonePanel",
        "callingPanel": calling,
        "spriteRendererCallBackground": calling + "/CallBackground",
        "characters": calling + "/Princess",
        "backgroundColors": ["#FFD3EC"],
        "buttonsCall": calling + "/ButtonsCall",
        "buttonsCalling": calling + "/ButtonsCalling",
        "buttonCancelCall": calling + "/ButtonsCall/HangUp",
        "buttonStarCall": "Phone/PhonePanel/CallButton",
        "buttonCancelIncoming": calling + "/ButtonsCalling/Decline",
        "buttonAcceptIncoming": calling + "/ButtonsCalling/Accept",
        "NumberButtons": ["Phone/PhonePanel/Keypad/" + n for n in
                          ["Key0", "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7",
                           "Key8", "Key9", "KeyStar", "KeyHash"]],
        "reactionWhenAnswer": [AUDIO + n for n in
                               ["reaction_laughing", "reaction_talking", "reaction_talking2",
                                "reaction_listening", "reaction_wink"]],
        "delaySound": AUDIO + "dial_tone",
        "clipSalude": AUDIO + "greeting",
        "ringingSound": AUDIO + "ring_tone",
        "clipPushButton": AUDIO + "click",
        "clipCancel": AUDIO + "cancel",
        "particleTouch": "TouchParticle",
        "particleWink": "WinkParticle",
        "animObjs": ["Decor/" + d["name"] for d in decor],
        "AnimatedBackrgound": ["Background/" + c[0] for c in clouds],
        "BackgroundTarget": "Background/CloudTarget",
        # The princess speaks the chosen language from the localized sounds; the scene's
        # clips above stand in where the table has none.
        "voiceGroup": "princess",
    }
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.4,
                         "backgroundColor": "#A6E4FF"},
                        {"type": "AdaptativeCameraLandscape"}]},
        {"name": "Background", "children": [
            {"name": "Hills", "position": [0, -5.1, 0],
             "components": [sprite("hills", "Background", 0)]},
            *[{"name": n, "position": [x, y, 0], "components": [sprite("cloud", "Background", 1)]}
              for n, x, y in clouds],
            {"name": "CloudTarget", "position": [12.5, 3.4, 0]},
        ]},
        {"name": "Decor", "children": decor},
        {"name": "Phone", "components": [
            sprite("phone_body", order=0),
            {"type": "AudioSource", "playOnAwake": False},
            controller,
        ], "children": [
            {"name": "PhonePanel", "children": [
                {"name": "Display", "position": [0, 3.55, 0],
                 "components": [sprite("display", order=2)],
                 "children": [{"name": "Number", "position": [0, -0.02, 0],
                               "components": [label("", 92, "#2B1A5E", 3)]}]},
                {"name": "Keypad", "children": [key(*k) for k in KEYS]},
                round_button("CallButton", 0, -3.95, "button_call", 0.9, "PhoneCall"),
            ]},
            {"name": "CallingPanel", "active": False, "children": [
                {"name": "CallBackground", "position": [0, -0.125, 0],
                 "components": [sprite("call_background", order=1)]},
                {"name": "Princess", "position": [0, -2.3, 0], "scale": [1.1, 1.1, 1],
                 "components": [{"type": "SkeletalAnimation",
                                 "skeletonData": "games/phonecall/skeletons/princess",
                                 "animationName": "idle", "loop": True,
                                 "sortingLayerName": "Game", "orderInLayer": 5}]},
                {"name": "ButtonsCalling", "children": [
                    round_button("Accept", -1.5, -3.9, "button_call", 1.0, "PhoneAnswer"),
                    round_button("Decline", 1.5, -3.9, "button_hangup", 1.0, "PhoneCallend",
                                 True),
                ]},
                {"name": "ButtonsCall", "children": [
                    round_button("HangUp", 0, -3.9, "button_hangup", 1.0, "PhoneCallend", False),
                ]},
            ]},
        ]},
        {"name": "TouchParticle", "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5,
             "startLifetime": [0.35, 0.7], "startSpeed": [2, 4.5], "startSize": [0.22, 0.45],
             "startColor": "#FFE14D", "gravity": 3, "bursts": [{"time": 0, "count": 14}],
             "sprite": ART + "sparkle", "sizeOverLife": [1, 0.3],
             "colorOverLifeStart": "#FFFFFFFF", "colorOverLifeEnd": "#FFFFFF00",
             "sortingLayerName": "Foreground"}]},
        # Beside her winking eye, flying up and out so that her face stays clear.
        {"name": "WinkParticle", "position": [0.75, 1.85, 0], "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 1.0,
             "startLifetime": [0.6, 1.1], "startSpeed": [1.5, 3.2], "startSize": [0.25, 0.5],
             "startColor": "#FF7FD0", "gravity": -0.6, "emissionRate": 12,
             "directionDegrees": 45, "spreadDegrees": 110,
             "bursts": [{"time": 0, "count": 10}], "sprite": ART + "sparkle",
             "colorOverLifeStart": "#FFFFFFFF", "colorOverLifeEnd": "#FFF2A0", "shape": "Circle",
             "radius": 0.2, "sortingLayerName": "Foreground"}]},
    ]
    objects.append(back_button_canvas())
    objects.append(tap_answer_object())
    return {"objects": objects}


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
