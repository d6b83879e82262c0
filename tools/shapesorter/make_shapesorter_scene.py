#!/usr/bin/env python3
"""Writes the shape sorter's scene: run from the repository root.

    python3 tools/shapesorter/make_shapesorter_scene.py

Writes assets/scenes/MgShapeSorter.json (docs/scene-files.md). Five shapes lie on the rug
below a wooden sorter with five holes. Each shape is a physics body with no gravity
(Rigidbody2D) that a finger carries (DragSceneObject) and that knows its hole (DropItem);
each hole's mouth is a trigger collider, a sensor (DropSlot). The right hole takes a shape
with a snap and its spoken name (LocalizedVoice, group "shapes"); a wrong one pushes it
gently back, walls just past the view keep pushed shapes on screen, and a shape let go at
the view's edge or by the back arrow glides home. A tap on nothing gives a sparkle and a chime
(EmptyTapAnswer, tools/app/tap_answer.py). A tap on a hole bounces it with a knock (ButtonWorld). When every shape is
home, the reward (RewardCelebration) plays and a new round moves the holes about.
Design: 1920x1080, 100 pixels to a world unit.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "app"))
sys.path.insert(0, HERE)
from art_kit import write_scene  # noqa: E402
from back_button import back_button_canvas  # noqa: E402
from tap_answer import tap_answer_object  # noqa: E402
from reward_kit import reward_objects  # noqa: E402
from shapes import SHAPES, VOICE_GROUP  # noqa: E402

OUT = "assets/scenes/MgShapeSorter.json"
ART = "games/shapesorter/"
# The holes' row sits right of centre, so that its left end keeps 200 design pixels from
# the back arrow; the shapes' tray mixes the order.
HOLE_X = [-4.6, -2.0, 0.6, 3.2, 5.8]
HOLE_Y = 1.3
TRAY_Y = -3.3
TRAY_ORDER = [3, 0, 4, 1, 2]  # which shape lies under which column
MOUTH_RADIUS = 0.8
SHAPE_RADIUS = 0.72
# Walls (centre, size) past the widest and tallest view the cameras show (and clear of the
# back arrow's zone where it reaches past the screen's edge): pushed shapes
# bump into them and stay on screen, and a finger never lands on one. A shape let go at the
# view's edge or by the back arrow glides home (DropItem's edgeMargin and keepClearOf).
WALLS = [((-13.7, 0), (3.4, 19.0)), ((13.7, 0), (3.4, 19.0)), ((0, -9.3), (30.8, 3.4)),
         ((0, 9.3), (30.8, 3.4))]


# The burst of a shape going home, replayed at each snap.
SPARKLE = {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.2,
           "startLifetime": [0.4, 0.7], "startSpeed": [2.5, 4.5], "startSize": [0.2, 0.4],
           "startColor": "#FFE14D", "gravity": 1, "bursts": [{"time": 0, "count": 16}],
           "sprite": ART + "sprites/spark", "sizeOverLife": [1, 0.3],
           "colorOverLifeStart": "#FFFFFFFF", "colorOverLifeEnd": "#FFFFFF00",
           "sortingLayerName": "Foreground"}


def sprite(path, layer, order=0):
    return {"type": "SpriteRenderer", "sprite": ART + "sprites/" + path,
            "sortingLayerName": layer, "orderInLayer": order}


def source(clip):
    return {"type": "AudioSource", "clip": ART + "audio/" + clip, "playOnAwake": False}


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def hole(k, name):
    # The hole moves by its own object; the mouth (slot, sensor, tap bounce) is its child, so
    # a bounce of the mouth never stops a move of the hole.
    return {"name": f"Hole{k}", "position": [HOLE_X[k], HOLE_Y, 0], "children": [
        {"name": "Mouth", "components": [
            sprite(f"hole_{name}", "Game", 2),
            {"type": "CircleCollider2D", "radius": MOUTH_RADIUS, "isTrigger": True},
            source("bump"),
            {"type": "ButtonWorld", "buttonType": "ScaleAnimation", "scale": 1.08,
             "time": 0.05},
            {"type": "DropSlot", "key": name,
             "onAccepted": [call("Sounds/Snap", "AudioSource", "Play"),
                            call("Sounds/Voice", "LocalizedVoice", "say", k),
                            call(f"Holes/Hole{k}/Mouth/Sparkle", "ParticleSystem", "Play")],
             "onRefused": [call("Sounds/Bump", "AudioSource", "Play")]}],
         "children": [{"name": "Sparkle", "components": [SPARKLE]}]}]}


def shape(k, name):
    column = TRAY_ORDER.index(k)
    return {"name": f"Shape{k}", "position": [HOLE_X[column], TRAY_Y, 0], "components": [
        sprite(f"shape_{name}", "Game", 10 + k),
        {"type": "CircleCollider2D", "radius": SHAPE_RADIUS},
        {"type": "Rigidbody2D", "gravityScale": 0, "linearDrag": 4, "angularDrag": 5,
         "constraints": "FreezeRotation"},
        {"type": "DragSceneObject", "dragType": "Delta"},
        {"type": "DropItem", "key": name, "liftScale": 1.15, "pushBackSpeed": 9,
         "keepClearOf": "BackCanvas/BackButton", "keepClearMargin": 2.0,
         "onPicked": [call("Sounds/Pick", "AudioSource", "Play")]}]}


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#FFF1D6"},
        {"type": "AdaptativeCameraLandscape"}]}
    room = {"name": "Room", "components": [sprite("room", "Background", 0)]}
    board = {"name": "Board", "position": [0.6, HOLE_Y - 0.05, 0],
             "components": [sprite("board", "Background", 5)]}
    walls = {"name": "Walls", "children": [
        {"name": f"Wall{i}", "position": [x, y, 0],
         "components": [{"type": "BoxCollider2D", "size": [w, h]}]}
        for i, ((x, y), (w, h)) in enumerate(WALLS)]}
    holes = {"name": "Holes", "children": [hole(k, s[0]) for k, s in enumerate(SHAPES)]}
    shapes = {"name": "Shapes", "children": [shape(k, s[0]) for k, s in enumerate(SHAPES)]}
    sounds = {"name": "Sounds", "children": [
        {"name": "Pick", "components": [source("pick")]},
        {"name": "Snap", "components": [source("snap")]},
        {"name": "Bump", "components": [source("bump")]},
        {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": False},
                                         {"type": "LocalizedVoice", "group": VOICE_GROUP}]}]}
    game = {"name": "Game", "components": [
        {"type": "GameControllerShapeSorter",
         "items": [f"Shapes/Shape{k}" for k in range(len(SHAPES))],
         "slots": [f"Holes/Hole{k}/Mouth" for k in range(len(SHAPES))],
         "reward": "Reward", "backButton": "BackCanvas/BackButton",
         "nextRoundSeconds": 3.2, "moveSeconds": 0.6}]}
    # The touch dispatcher first: the shapes' drags sign up with it on their first frame.
    dispatcher = {"name": "[TouchHandler]", "components": [{"type": "TouchHandlerExtended"}]}
    return {"objects": [dispatcher, camera, room, board, walls, holes, shapes, sounds, game,
                        reward_objects(ART), back_button_canvas(), tap_answer_object()]}


def main():
    write_scene(OUT, scene())


if __name__ == "__main__":
    main()
