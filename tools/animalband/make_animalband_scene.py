#!/usr/bin/env python3
"""Writes the animal band's scene: run from the repository root.

    python3 tools/animalband/make_animalband_scene.py

Writes assets/scenes/MgAnimalBand.json (docs/scene-files.md). Five animals stand in a row on
the bars of a xylophone; each is a world button (ButtonWorld) that sings its own note and
hops when tapped, with a puff of music notes. The band's PlayAlongRound first plays a short
tune itself (each animal sings and hops in turn), then lights the animal of its next note with
a glow; the tune's last note brings applause, confetti
and a spoken "Well done!" (LocalizedVoice), and a new tune a few seconds later. Nothing here
is code of its own: the scene puts the library's components together.
Design: 1920x1080, 100 pixels to a world unit.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "app"))
from art_kit import write_scene  # noqa: E402
from back_button import back_button_canvas  # noqa: E402
from tap_answer import tap_answer_object  # noqa: E402

OUT = "assets/scenes/MgAnimalBand.json"
ART = "games/animalband/"
ANIMALS = ["frog", "cat", "duck", "bear", "pig"]
SPACING = 3.3
ROW_Y = 0.0
BAR_DROP = 1.75
# Short tunes on the five notes (C D E G A): twinkle, a walk up and down, hot cross buns,
# Mary's lamb, a frere Jacques, a little fanfare.
TUNES = ["0 0 3 3 4 4 3", "0 1 2 3 4 3 2 1 0", "2 1 0 2 1 0", "2 1 0 1 2 2 2",
         "0 1 2 0 0 1 2 0", "0 2 3 4 3 4"]


def sprite(path, layer, order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": ART + "sprites/" + path, "sortingLayerName": layer,
         "orderInLayer": order}
    if color:
        c["color"] = color
    return c


def source(clip):
    return {"type": "AudioSource", "clip": ART + "audio/" + clip, "playOnAwake": False}


def notes_puff():
    return {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.1,
            "startLifetime": [0.8, 1.2], "startSpeed": [1.5, 2.8], "startSize": [0.35, 0.55],
            "startColor": "#FFFFFF", "gravity": -0.6, "bursts": [{"time": 0, "count": 4}],
            "directionDegrees": 90, "spreadDegrees": 70,
            "sprite": ART + "sprites/note", "sizeOverLife": [1, 0.6],
            "colorOverLifeStart": "#FFFFFFFF", "colorOverLifeEnd": "#FFFFFF00",
            "sortingLayerName": "Foreground"}


def confetti(colour):
    return {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.6,
            "startLifetime": [2.0, 3.0], "startSpeed": [1.0, 3.0], "startSize": [0.18, 0.3],
            "startColor": colour, "gravity": 1.2, "emissionRate": 45, "directionDegrees": 270,
            "spreadDegrees": 150, "shape": "Circle", "radius": 5,
            "sprite": ART + "sprites/confetti", "colorOverLifeStart": "#FFFFFFFF",
            "colorOverLifeEnd": "#FFFFFF00", "sortingLayerName": "Foreground"}


def animal(i, kind):
    x = -SPACING * (len(ANIMALS) - 1) / 2 + SPACING * i
    return {"name": f"Animal{i}", "position": [x, ROW_Y, 0], "components": [
        sprite(kind, "Game", 5),
        # The head and its bar below take the tap: 2.6 x 3.6 units, far more than a finger.
        {"type": "BoxCollider2D", "size": [2.6, 3.6], "offset": [0, -0.8]},
        source(f"note_{kind}"),
        {"type": "ButtonWorld", "buttonType": "ScaleAnimation", "scale": 1.18, "time": 0,
         "onTouched": [{"target": "Band", "component": "PlayAlongRound", "operation": "tapped",
                        "argument": i},
                       {"target": f"Animal{i}/Notes", "component": "ParticleSystem",
                        "operation": "Play"}]}],
        "children": [
            {"name": "Bar", "position": [0, -BAR_DROP, 0], "scale": [1 - 0.06 * i, 1, 1],
             "components": [sprite(f"bar_{kind}", "Game", 2)]},
            {"name": "Notes", "position": [0, 1.1, 0], "components": [notes_puff()]}]}


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#BFE6FF"},
        {"type": "AdaptativeCameraLandscape"}]}
    # The meadow from below the row to past the bottom of a 4:3 screen, wider than 2:1.
    meadow = {"name": "Meadow", "children": [
        {"name": f"Grass{k}", "position": [-14 + 7 * k, -1.9, 0], "scale": [1.01, 1.9, 1],
         "components": [sprite("meadow", "Background", 1)]} for k in range(5)]}
    marker = {"name": "Marker", "active": False, "position": [0, ROW_Y, 0], "children": [
        {"name": "Glow", "components": [
            sprite("glow", "Game", 1),
            {"type": "AnimateSceneObject", "typeAnimation": "Scale", "scale": 1.15,
             "duration": 0.5, "ease": "InOutSine", "repeat": True, "infinite": True,
             "loopType": "PingPong"}]}]}
    band = {"name": "Band", "components": [
        {"type": "PlayAlongRound", "players": [f"Animal{i}" for i in range(len(ANIMALS))],
         "tunes": TUNES, "marker": "Marker", "markerSeconds": 0.25, "firstDelay": 1.0,
         "nextTuneDelay": 3.0, "demoNoteSeconds": 0.6, "demoPulse": 1.18,
         "onTuneDone": [
             {"target": "Band/Applause", "component": "AudioSource", "operation": "Play"},
             *[{"target": f"Band/Confetti/{name}", "component": "ParticleSystem",
                "operation": "Play"} for name in ("Red", "Gold", "Green", "Blue")],
             {"target": "Band/Voice", "component": "LocalizedVoice", "operation": "say",
              "argument": 0}]}],
        "children": [
            {"name": "Applause", "components": [source("applause")]},
            {"name": "Voice", "components": [
                {"type": "AudioSource", "playOnAwake": False},
                {"type": "LocalizedVoice", "group": "instructions"}]},
            {"name": "Confetti", "position": [0, 6.4, 0], "children": [
                {"name": name, "components": [confetti(colour)]}
                for name, colour in (("Red", "#FF5A5F"), ("Gold", "#FFD23F"),
                                     ("Green", "#7ED957"), ("Blue", "#4D96FF"))]}]}
    return {"objects": [camera, meadow, marker,
                        *[animal(i, kind) for i, kind in enumerate(ANIMALS)],
                        band, back_button_canvas(), tap_answer_object()]}


def main():
    write_scene(OUT, scene())


if __name__ == "__main__":
    main()
