#!/usr/bin/env python3
"""Writes the colour bubbles' scene: run from the repository root.

    python3 tools/colourbubbles/make_colourbubbles_scene.py

Writes assets/scenes/MgColourBubbles.json (docs/scene-files.md). Bubbles of five colours
float up from below the screen (FloatUpSpawner); a tap pops one (PopOnTap: a pop, a splash
of its colour) and the voice says its colour (LocalizedVoice). Each round the controller asks
for one colour by voice and shows it in the cloud at the top right (a tap on the cloud asks
again); every pop of that colour fills a star of the row at the top (StarRow), and the
fifth brings applause, confetti and a spoken "Well done!" before the next colour is asked.
The bubbles keep to the right of the back button's corner.
Design: 1920x1080, 100 pixels to a world unit.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "app"))
from art_kit import write_scene  # noqa: E402
from back_button import back_button_canvas  # noqa: E402
from tap_answer import tap_answer_object  # noqa: E402
from make_colourbubbles_art import COLOURS  # noqa: E402

OUT = "assets/scenes/MgColourBubbles.json"
ART = "games/colourbubbles/"
STARS = 5
STAR_SPACING = 1.35
CONFETTI = (("Red", "#FF4D5E"), ("Gold", "#FFD93B"), ("Green", "#4CD964"), ("Blue", "#3D8BFF"))


def sprite(path, layer, order=0):
    return {"type": "SpriteRenderer", "sprite": ART + "sprites/" + path,
            "sortingLayerName": layer, "orderInLayer": order}


def source(clip):
    return {"type": "AudioSource", "clip": ART + "audio/" + clip, "playOnAwake": False}


def particles(colour, **extra):
    fields = {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.1,
              "startLifetime": [0.4, 0.7], "startSpeed": [2.5, 4.5], "startSize": [0.2, 0.4],
              "startColor": colour, "gravity": 3, "bursts": [{"time": 0, "count": 14}],
              "sprite": ART + "sprites/spark", "sizeOverLife": [1, 0.3],
              "colorOverLifeStart": "#FFFFFFFF", "colorOverLifeEnd": "#FFFFFF00",
              "sortingLayerName": "Foreground"}
    fields.update(extra)
    return fields


def bubble(i, name):
    return {"name": f"Bubble{i}", "active": False, "components": [
        sprite(f"bubble_{name}", "Game", 10 + i),
        # 1.7 units across: bigger than any fingertip.
        {"type": "CircleCollider2D", "radius": 0.85},
        {"type": "PopOnTap", "category": i, "sound": "Sounds/Pop",
         "effect": f"Templates/Splash{i}",
         "onPopped": [{"target": "Game", "component": "GameControllerColourBubbles",
                       "operation": "popped", "argument": i}]}]}


def confetti(colour):
    return particles(colour, playOnAwake=False, duration=0.6, startLifetime=[2.0, 3.0],
                     startSpeed=[1.0, 3.0], startSize=[0.18, 0.3], gravity=1.2, bursts=[],
                     emissionRate=45, directionDegrees=270, spreadDegrees=150, shape="Circle",
                     radius=5, sprite=ART + "sprites/confetti", sizeOverLife=[1, 1])


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#CDEBFF"},
        {"type": "AdaptativeCameraLandscape"}]}
    grass = {"name": "Grass", "children": [
        {"name": f"Grass{k}", "position": [-14 + 7 * k, -4.3, 0], "scale": [1.01, 1.2, 1],
         "components": [sprite("grass", "Background", 1)]} for k in range(5)]}
    spawner = {"name": "Bubbles", "components": [
        {"type": "FloatUpSpawner", "templates": [f"Templates/Bubble{i}" for i in range(len(COLOURS))],
         "interval": 0.7, "maxAlive": 14, "minX": -3.9, "maxX": 8.3, "startY": -8.4,
         "endY": 8.4, "minSpeed": 1.3, "maxSpeed": 2.0, "swayAmplitude": 0.35,
         "swayPeriod": 3.0, "favouredShare": 0.45}]}
    stars = {"name": "Stars", "position": [0, 4.4, 0], "components": [
        {"type": "StarRow", "stars": [f"Stars/Star{i}" for i in range(STARS)],
         "emptySprite": ART + "sprites/star_empty", "fullSprite": ART + "sprites/star_full",
         "fillSound": "Sounds/Chime",
         "onFull": [
             {"target": "Sounds/Applause", "component": "AudioSource", "operation": "Play"},
             *[{"target": f"Confetti/{name}", "component": "ParticleSystem", "operation": "Play"}
               for name, _ in CONFETTI],
             {"target": "Game/Cheer", "component": "LocalizedVoice", "operation": "say",
              "argument": 0}]}],
        "children": [
            {"name": f"Star{i}", "position": [STAR_SPACING * (i - (STARS - 1) / 2), 0, 0],
             "components": [sprite("star_empty", "Foreground", 5)]} for i in range(STARS)]}
    cloud = {"name": "Cloud", "position": [7.3, 3.7, 0], "components": [
        sprite("cloud", "Foreground", 1),
        {"type": "CircleCollider2D", "radius": 1.2},
        source("boop"),
        {"type": "ButtonWorld", "buttonType": "ScaleAnimation", "scale": 1.12, "time": 0,
         "onTouched": [{"target": "Game", "component": "GameControllerColourBubbles",
                        "operation": "askAgain"}]}],
        "children": [{"name": "Wanted", "position": [0, -0.1, 0], "scale": [1, 1, 1],
                      "components": [sprite(f"bubble_{COLOURS[0][0]}", "Foreground", 2)]}]}
    game = {"name": "Game", "components": [
        {"type": "GameControllerColourBubbles", "spawner": "Bubbles", "stars": "Stars",
         "voice": "Game/Voice", "wanted": "Cloud/Wanted",
         "colourSprites": [ART + f"sprites/bubble_{name}" for name, _, _ in COLOURS],
         "colours": len(COLOURS), "firstAskDelay": 0.8, "nextRoundDelay": 3.0}],
        "children": [
            {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": False},
                                             {"type": "LocalizedVoice", "group": "colours"}]},
            {"name": "Cheer", "components": [{"type": "AudioSource", "playOnAwake": False},
                                             {"type": "LocalizedVoice",
                                              "group": "instructions"}]}]}
    sounds = {"name": "Sounds", "children": [
        {"name": "Pop", "components": [source("pop")]},
        {"name": "Chime", "components": [source("chime")]},
        {"name": "Applause", "components": [source("applause")]}]}
    confetti_rain = {"name": "Confetti", "position": [0, 6.4, 0], "children": [
        {"name": name, "components": [confetti(colour)]} for name, colour in CONFETTI]}
    templates = {"name": "Templates", "active": False, "children": [
        *[bubble(i, name) for i, (name, _, _) in enumerate(COLOURS)],
        *[{"name": f"Splash{i}", "active": False, "components": [
            particles(fill), {"type": "AutoDestroyParticleSystem"}]}
          for i, (_, fill, _) in enumerate(COLOURS)]]}
    return {"objects": [camera, grass, spawner, stars, cloud, game, sounds, confetti_rain,
                        templates, back_button_canvas(), tap_answer_object()]}


def main():
    write_scene(OUT, scene())


if __name__ == "__main__":
    main()
