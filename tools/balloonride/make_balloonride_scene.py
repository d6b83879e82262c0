#!/usr/bin/env python3
"""Writes the balloon ride's scene: run from the repository root.

    python3 tools/balloonride/make_balloonride_scene.py

Writes assets/scenes/MgBalloonRide.json (docs/scene-files.md). A balloonist floats along a
path of waypoints over a meadow (FollowPoints); the camera follows with a look-ahead
(FollowCamera) and carries two parallax rows, far hills and clouds (Parallax); the
balloonist's eyes follow the child's finger (FixedSkeletonEyeConstraint on the bone rig);
stars along the way pop when tapped (ButtonWorld), the balloon giggles and hops when
tapped, and each arrival ends in confetti that cleans itself up (AutoDestroyParticleSystem).
The goal: three stars wait in the view (children of the camera); each tapped one pops, fills
the next picture of the row of five at the top, and comes back elsewhere; a full row gives
fireworks, a cheer of the balloonist and a spoken "well done", then a new round.
Design: 1920x1080, 100 pixels to a world unit; every touch target is 1.6 units or more, and
nothing to tap comes within 200 design pixels of the back button.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "app"))
from art_kit import write_scene  # noqa: E402
from back_button import back_button_canvas  # noqa: E402
from tap_answer import tap_answer_object  # noqa: E402

OUT = "assets/scenes/MgBalloonRide.json"
ART = "games/balloonride/"

# The bottom of the basket at each waypoint; about 30 s from the first to the last.
PATH = [(-8, 0.0), (-3, 0.6), (2, 0.1), (7, 0.7), (12, -0.2), (17, 0.4), (22, 0.7),
        (27, 0.0), (32, 0.6), (37, -0.1), (42, 0.4)]
CAMERA_LIFT = 1.6  # the camera looks at the middle of the balloon, not at the basket
# The places the stars take in the view, from its middle (the camera's): right of the
# balloonist and below the row that counts them, far from the back button at the top left,
# each star whole on a 4:3 screen. A popped star comes back at the next free place.
STAR_PLACES = [(2.4, 2.6), (5.2, 1.0), (3.0, -1.0), (6.0, 3.0), (-4.8, 0.6), (4.2, 3.3),
               (6.1, -1.3), (-5.6, -1.6)]
STAR_COUNT = 3
ROUND = 5  # stars to a round: the row that counts them has as many pictures
COUNTER_SPACING = 130

def sprite(path, layer, order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": ART + "sprites/" + path, "sortingLayerName": layer,
         "orderInLayer": order}
    if color:
        c["color"] = color
    return c


def burst(colour, count, sprite_name="sparkle", **extra):
    fields = {"type": "ParticleSystem", "playOnAwake": False, "looping": False,
              "duration": 0.3, "startLifetime": [0.5, 0.9], "startSpeed": [2, 4.5],
              "startSize": [0.3, 0.6], "startColor": colour, "gravity": 2.5,
              "bursts": [{"time": 0, "count": count}], "sprite": ART + "sprites/" + sprite_name,
              "sizeOverLife": [1, 0.3], "colorOverLifeStart": "#FFFFFFFF",
              "colorOverLifeEnd": "#FFFFFF00", "sortingLayerName": "Foreground"}
    fields.update(extra)
    return fields


def star(i, x, y):
    name = f"Star{i}"
    return {"name": name, "position": [x, y, 0], "components": [
        sprite("star", "Game", 4),
        {"type": "CircleCollider2D", "radius": 0.85},
        {"type": "AudioSource", "clip": ART + "audio/pop", "playOnAwake": False,
         "pitch": 0.9 + 0.08 * (i % 5)},
        {"type": "ButtonWorld", "buttonType": "ScaleAnimation", "scale": 1.35, "time": 0.05,
         "onTouched": [{"target": f"Main Camera/Stars/{name}/Burst", "operation": "Play"},
                       {"target": "Game", "component": "GameControllerBalloonRide",
                        "operation": "popStar", "argument": i}]},
        {"type": "AnimateSceneObject", "typeAnimation": "Rotation", "rotationRange": 14,
         "invertedInit": i % 2 == 0, "duration": 1.6 + 0.2 * (i % 3), "ease": "InOutSine",
         "repeat": True, "infinite": True, "loopType": "PingPong"},
    ], "children": [{"name": "Burst", "components": [burst("#FFE14D", 18)]}]}


def counter_canvas():
    """The row at the top that counts the stars of a round: pale stars that popped ones
    fill. Nothing here takes a tap."""
    pictures = [{"name": f"Slot{k}", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "pivot": [0.5, 0.5],
         "anchoredPosition": [COUNTER_SPACING * (k - (ROUND - 1) / 2), 540 - 85],
         "sizeDelta": [115, 115]},
        {"type": "UiImage", "sprite": ART + "sprites/star_slot", "raycastTarget": False}]}
        for k in range(ROUND)]
    return {"name": "StarCounter", "components": [
        {"type": "Canvas", "sortingLayerName": "UI", "sortingOrder": 10,
         "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}],
        "children": pictures}


def fireworks():
    return {"name": "Fireworks", "active": False, "children": [
        {"name": colour_name, "components": [
            burst(colour, 36, playOnAwake=True, startSpeed=[2.5, 5.5], startLifetime=[0.9, 1.4],
                  gravity=1.2, startSize=[0.3, 0.55], orderInLayer=20),
            {"type": "AutoDestroyParticleSystem", "DestroyParent": True}]}
        for colour_name, colour in (("Pink", "#FF7AC0"), ("Gold", "#FFD23F"),
                                    ("Aqua", "#5FE0FF"))]}


def confetti_piece(name, colour, direction):
    return {"name": name, "components": [
        {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.2,
         "startLifetime": [1.4, 2.0], "startSpeed": [4, 8], "startSize": [0.25, 0.4],
         "startColor": colour, "gravity": 4, "bursts": [{"time": 0, "count": 40}],
         "directionDegrees": direction, "spreadDegrees": 70, "worldSpace": False,
         "sprite": ART + "sprites/confetti", "colorOverLifeEnd": "#FFFFFF00",
         "sortingLayerName": "Foreground", "orderInLayer": 20},
        {"type": "AutoDestroyParticleSystem", "DestroyParent": True},
    ]}


def scene():
    start_x, start_y = PATH[0]
    camera = {
        "name": "Main Camera", "tag": "MainCamera",
        "position": [start_x, start_y + CAMERA_LIFT, -10],
        "components": [
            {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#9ADCFF"},
            {"type": "AdaptativeCameraLandscape"},
            {"type": "FollowCamera", "target": "Balloon/CameraTarget", "damping": 0.8,
             "lookAheadFactor": 2.5, "lookAheadReturnSpeed": 0.5,
             "lookAheadMoveThreshold": 0.02, "yPosRestriction": 0.5},
        ],
        "children": [
            # Parallax rows scroll across the camera's view, slower the farther they are.
            # Hung from their top edge, 1.5 above the view's middle (see the art program).
            {"name": "FarHills", "position": [0, 1.5, 20], "components": [
                sprite("far_hills", "Background", 1),
                {"type": "Parallax", "parallaxType": "complete", "velocity": 0.45}]},
            {"name": "Clouds", "position": [0, 3.6, 20], "components": [
                sprite("clouds", "Background", 2),
                {"type": "Parallax", "parallaxType": "complete", "velocity": 0.9}]},
            # What the eyes look at: where the finger last was, kept in the view.
            {"name": "LookTarget", "position": [4, -1, 10]},
            {"name": "ConfettiPlace", "position": [0, 1.5, 10]},
            {"name": "Stars", "position": [0, 0, 10], "children": [
                star(i, *STAR_PLACES[i]) for i in range(STAR_COUNT)]},
        ],
    }
    meadow = {"name": "Meadow", "children": [
        {"name": f"Meadow{k}", "position": [-20 + 24 * k, -3.9, 0],
         "components": [sprite("meadow", "Background", 5)]} for k in range(4)]}
    path = {"name": "Path", "children": [
        {"name": f"P{i}", "position": [x, y, 0]} for i, (x, y) in enumerate(PATH)]}
    balloon = {
        "name": "Balloon", "position": [start_x, start_y, 0],
        "components": [
            {"type": "SkeletalAnimation", "skeletonData": ART + "skeletons/balloon",
             "animationName": "idle", "loop": True, "sortingLayerName": "Game",
             "orderInLayer": 10},
            {"type": "BoneRig", "bones": ["head"], "overrideBones": ["eyeL", "eyeR"]},
            {"type": "BoxCollider2D", "size": [3.0, 5.4], "offset": [0, 2.3]},
            {"type": "AudioSource", "clip": ART + "audio/giggle", "playOnAwake": False},
            {"type": "ButtonWorld", "buttonType": "SkeletalAnimation", "time": 0.6},
            {"type": "FollowPoints", "typeTravel": "Restart", "speed": 1.6,
             "followWithAngle": False, "points": [f"Path/P{i}" for i in range(len(PATH))]},
        ],
        "children": [
            {"name": "head", "position": [0, 0.84, 0], "components": [
                {"type": "FixedSkeletonEyeConstraint",
                 "eyes": ["Balloon/head/eyeL", "Balloon/head/eyeR"],
                 "target": "Main Camera/LookTarget", "radius": 0.07, "speed": 1.5}],
             "children": [{"name": "eyeL", "position": [-0.2, 0.06, 0]},
                          {"name": "eyeR", "position": [0.2, 0.06, 0]}]},
            {"name": "CameraTarget", "position": [0, CAMERA_LIFT, 0]},
        ],
    }
    game = {"name": "Game", "components": [
        {"type": "AudioSource", "clip": ART + "audio/cheer", "playOnAwake": False},
        {"type": "GameControllerBalloonRide", "lookTarget": "Main Camera/LookTarget",
         "balloon": "Balloon", "confetti": "Templates/Confetti",
         "confettiPlace": "Main Camera/ConfettiPlace", "cheerSound": "Game",
         "stars": [f"Main Camera/Stars/Star{i}" for i in range(STAR_COUNT)],
         "starPlaces": [[x, y, 0] for x, y in STAR_PLACES],
         "counter": [f"StarCounter/Slot{k}" for k in range(ROUND)],
         "emptyStar": ART + "sprites/star_slot", "fullStar": ART + "sprites/star",
         "fireworks": "Templates/Fireworks", "voiceSound": "Game/Voice"},
    ], "children": [
        # The "well done" comes from the localized sounds, in the chosen language.
        {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": False}]}]}
    templates = {"name": "Templates", "active": False, "children": [
        {"name": "Confetti", "active": False, "children": [
            confetti_piece("Red", "#FF5A5F", 60), confetti_piece("Yellow", "#FFD23F", 90),
            confetti_piece("Blue", "#4D96FF", 120)]},
        fireworks()]}
    return {"objects": [camera, meadow, path, balloon, game, templates, counter_canvas(),
                        back_button_canvas(), tap_answer_object()]}


def main():
    write_scene(OUT, scene())


if __name__ == "__main__":
    main()
