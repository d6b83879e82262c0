#!/usr/bin/env python3
"""Writes the space rocket's scene: run from the repository root.

    python3 tools/spacerocket/make_spacerocket_scene.py

Writes assets/scenes/MgSpaceRocket.json (docs/scene-files.md). A rocket stands on its pad
under a night sky. The carousel at the bottom (a ScrollView with ScrollZoom: the sticker
nearest its middle grows and slides to the centre) holds stickers; tapping one pops it up
beside the rocket, and the child drags it (DragSceneObject) onto the rocket, where it
sticks. The big red button (ButtonWorld) launches: smoke, a camera shake (CameraShake), the
rocket climbing out of view, fireworks and a soft landing. Every effect is a particle clone
that removes itself when done (AutoDestroyParticleSystem).
Design: 1920x1080, 100 pixels to a world unit.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "app"))
from art_kit import write_scene  # noqa: E402
from back_button import back_button_canvas  # noqa: E402
from tap_answer import tap_answer_object  # noqa: E402

OUT = "assets/scenes/MgSpaceRocket.json"
ART = "games/spacerocket/"
STICKERS = ["sticker_star", "sticker_heart", "sticker_planet", "sticker_moon", "sticker_flower",
            "sticker_smile"]
SKY_STARS = [(-10.5, 6.3), (-7.4, 2.6), (-6.2, 5.6), (-3.6, 3.9), (-1.2, 6.6), (0.6, 2.9),
             (6.8, 5.9), (9.1, 3.6), (10.6, 6.4), (-9.6, -0.4), (8.9, 0.9), (-2.2, 1.2)]
ROCKET = (3.5, -3.45)
CAROUSEL = (-420, -420)  # design pixels from the screen's centre
SPACING = 180


def sprite(path, layer, order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": ART + "sprites/" + path, "sortingLayerName": layer,
         "orderInLayer": order}
    if color:
        c["color"] = color
    return c


def rect(x, y, w, h):
    return {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def particles(colour, count, **extra):
    fields = {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.2,
              "startLifetime": [0.5, 0.9], "startSpeed": [2, 4.5], "startSize": [0.25, 0.5],
              "startColor": colour, "gravity": 2, "bursts": [{"time": 0, "count": count}],
              "sprite": ART + "sprites/spark", "sizeOverLife": [1, 0.3],
              "colorOverLifeStart": "#FFFFFFFF", "colorOverLifeEnd": "#FFFFFF00",
              "sortingLayerName": "Foreground"}
    fields.update(extra)
    return fields


def clean_up(parent=False):
    return {"type": "AutoDestroyParticleSystem", "DestroyParent": parent}


def source(clip):
    return {"type": "AudioSource", "clip": ART + "audio/" + clip, "playOnAwake": False}


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#2A2660"},
        {"type": "AdaptativeCameraLandscape"},
        {"type": "CameraShake"}]}
    sky = {"name": "Sky", "children": [
        {"name": f"SkyStar{i}", "position": [x, y, 0], "components": [
            sprite("sky_star", "Background", 1),
            {"type": "AnimateSceneObject", "typeAnimation": "Scale", "scale": 1.5,
             "duration": 1.2 + 0.15 * (i % 4), "ease": "InOutSine", "repeat": True,
             "infinite": True, "loopType": "PingPong", "delay": 0.2 * (i % 5)}]}
        for i, (x, y) in enumerate(SKY_STARS)]}
    ground = {"name": "Ground", "children": [
        {"name": f"Ground{k}", "position": [-12 + 24 * k, -5.2, 0],
         "components": [sprite("ground", "Background", 5)]} for k in range(2)]}
    x, y = ROCKET
    pad = {"name": "Pad", "position": [x, y + 0.05, 0], "components": [sprite("pad", "Game", 2)]}
    rocket = {"name": "Rocket", "position": [x, y, 0], "components": [sprite("rocket", "Game", 5)]}
    button = {"name": "LaunchButton", "position": [7.6, -2.5, 0], "components": [
        sprite("button_up", "Game", 6),
        {"type": "CircleCollider2D", "radius": 1.15},
        source("boop"),
        {"type": "ButtonWorld", "buttonType": "SpriteSwap", "time": 0.15,
         "pressedSprite": ART + "sprites/button_down",
         "onTouched": [{"target": "Game", "component": "GameControllerSpaceRocket",
                        "operation": "launch"}]}]}
    game = {"name": "Game", "components": [
        {"type": "GameControllerSpaceRocket", "rocket": "Rocket",
         "stickerTemplates": [f"Templates/Sticker{i}" for i in range(len(STICKERS))],
         "stickerSpawn": "StickerSpawn", "stickers": "Stickers",
         "sparkle": "Templates/Sparkle", "smoke": "Templates/Smoke",
         "fireworks": "Templates/Fireworks", "shake": "Main Camera",
         "popSound": "Game/Pop", "stickSound": "Game/Stick", "launchSound": "Game/Launch",
         "fireworkSound": "Game/Firework", "stickerReturn": "StickerReturn",
         "countdownSound": "Game/Countdown"}], "children": [
        {"name": "Pop", "components": [source("pop")]},
        {"name": "Stick", "components": [source("stick")]},
        {"name": "Launch", "components": [source("launch")]},
        {"name": "Firework", "components": [source("firework")]},
        # The countdown's voices come from the localized sounds, in the chosen language.
        {"name": "Countdown", "components": [
            {"type": "AudioSource", "playOnAwake": False}]}]}
    templates = {"name": "Templates", "active": False, "children": [
        *[{"name": f"Sticker{i}", "active": False, "components": [
            sprite(name, "Game", 20), {"type": "CircleCollider2D", "radius": 0.72},
            {"type": "DragSceneObject", "dragType": "Pivot"}]}
          for i, name in enumerate(STICKERS)],
        {"name": "Sparkle", "active": False, "components": [
            particles("#FFE14D", 16), clean_up()]},
        {"name": "Smoke", "active": False, "components": [
            {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.9,
             "startLifetime": [1.0, 1.6], "startSpeed": [0.8, 2.2], "startSize": [0.8, 1.5],
             "startColor": "#E8E4F5", "gravity": -0.4, "emissionRate": 40,
             "directionDegrees": 270, "spreadDegrees": 160, "shape": "Circle", "radius": 0.4,
             "sizeOverLife": [0.8, 1.8], "colorOverLifeStart": "#FFFFFFE0",
             "colorOverLifeEnd": "#FFFFFF00", "sortingLayerName": "Foreground"},
            clean_up()]},
        {"name": "Fireworks", "active": False, "children": [
            {"name": colour_name, "components": [
                particles(colour, 36, startSpeed=[2.5, 5.5], startLifetime=[0.9, 1.4],
                          gravity=1.2, startSize=[0.3, 0.55]),
                clean_up(parent=True)]}
            for colour_name, colour in (("Pink", "#FF7AC0"), ("Gold", "#FFD23F"),
                                        ("Aqua", "#5FE0FF"))]},
    ]}
    items = [{"name": f"Item{i}", "components": [
        rect(-SPACING * (len(STICKERS) - 1) / 2 + SPACING * i, 0, 150, 150),
        {"type": "UiImage", "sprite": ART + "sprites/" + name},
        {"type": "Button", "onClick": [{"target": "Game", "component": "GameControllerSpaceRocket",
                                        "operation": "spawnSticker", "argument": i}]}]}
        for i, name in enumerate(STICKERS)]
    # Five stickers whole (the centred one and two each side); the next ones are hidden.
    view = SPACING * 5
    content_width = view + SPACING * (len(STICKERS) - 1)
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "sortingLayerName": "UI", "referenceResolution": [1920, 1080],
         "screenMatchMode": "Expand"}], "children": [
        {"name": "Carousel", "components": [
            rect(CAROUSEL[0], CAROUSEL[1], view, 200),
            {"type": "UiImage", "sprite": ART + "sprites/panel"},
            {"type": "Mask"},
            {"type": "ScrollView", "content": "Canvas/Carousel/Content", "vertical": False,
             "inertia": False},
            {"type": "TouchHandler"},
            {"type": "ScrollZoom", "scrollType": "X", "zoomSize": 1.25, "zoomTime": 0.15}],
         "children": [{"name": "Content", "components": [rect(0, 0, content_width, 200)],
                       "children": items}]}]}
    return {"objects": [camera, sky, ground, pad, rocket, button,
                        # New stickers pop up on a grid around here, clear of the back button.
                        {"name": "StickerSpawn", "position": [-3.6, 0.5, 0]},
                        {"name": "StickerReturn",
                         "position": [CAROUSEL[0] / 100, CAROUSEL[1] / 100, 0]},
                        {"name": "Stickers"}, game, templates, canvas, back_button_canvas(),
                        tap_answer_object()]}


def main():
    write_scene(OUT, scene())


if __name__ == "__main__":
    main()
