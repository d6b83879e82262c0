#!/usr/bin/env python3
"""Writes the memory pairs scene: run from the repository root.

    python3 tools/memorypairs/make_memorypairs_scene.py

Writes assets/scenes/MgMemoryPairs.json (docs/scene-files.md). Eight cards lie ready; the
game deals two rows of three, then of four, hiding the cards it does not need. Each card
is a world button (ButtonWorld: a flip sound and a bounce at every tap) whose child turns
over (FlipCard) between the back and the animal's face. A pair stays up with the animal's
sound (LocalizedVoice, group "animals"); a miss turns back after a short look. All pairs
found, the reward (RewardCelebration) plays and the next size is dealt. A tap beside the
cards gives a sparkle and a chime (EmptyTapAnswer, tools/app/tap_answer.py).
Design: 1920x1080, 100 pixels to a world unit.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "app"))
sys.path.insert(0, HERE)
from animals import ANIMALS, VOICE_GROUP  # noqa: E402
from art_kit import write_scene  # noqa: E402
from back_button import back_button_canvas  # noqa: E402
from tap_answer import tap_answer_object  # noqa: E402
from reward_kit import reward_objects  # noqa: E402

OUT = "assets/scenes/MgMemoryPairs.json"
ART = "games/memorypairs/"
CARDS = 8
CARD_SIZE = (2.6, 3.2)
# Right of centre, so that the top-left card keeps 200 design pixels from the back arrow.
CENTRE = (0.6, -0.6)
SPACING = (3.1, 3.6)


def sprite(path, layer, order=0):
    return {"type": "SpriteRenderer", "sprite": ART + "sprites/" + path,
            "sortingLayerName": layer, "orderInLayer": order}


def source(clip):
    return {"type": "AudioSource", "clip": ART + "audio/" + clip, "playOnAwake": False}


def card(i):
    path = f"Cards/Card{i}"
    return {"name": f"Card{i}", "position": [CENTRE[0], CENTRE[1], 0], "components": [
        {"type": "BoxCollider2D", "size": list(CARD_SIZE)},
        source("flip"),
        {"type": "ButtonWorld", "buttonType": "ScaleAnimation", "scale": 1.08, "time": 0.05,
         "onTouched": [{"target": "Game", "component": "GameControllerMemoryPairs",
                        "operation": "turnCard", "argument": i}]}], "children": [
        {"name": "Flip", "components": [
            {"type": "FlipCard", "front": f"{path}/Flip/Front", "back": f"{path}/Flip/Back",
             "flipSeconds": 0.3}], "children": [
            {"name": "Front", "active": False,
             "components": [sprite("card_" + ANIMALS[0][0], "Game", 10)]},
            {"name": "Back", "components": [sprite("card_back", "Game", 10)]}]}]}


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#BDE8FF"},
        {"type": "AdaptativeCameraLandscape"}]}
    meadow = {"name": "Meadow", "components": [sprite("meadow", "Background", 0)]}
    cards = {"name": "Cards", "children": [card(i) for i in range(CARDS)]}
    sounds = {"name": "Sounds", "children": [
        {"name": "Match", "components": [source("match")]},
        {"name": "Miss", "components": [source("miss")]},
        {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": False},
                                         {"type": "LocalizedVoice", "group": VOICE_GROUP}]}]}
    game = {"name": "Game", "components": [
        {"type": "GameControllerMemoryPairs",
         "cards": [f"Cards/Card{i}/Flip" for i in range(CARDS)],
         "pictures": [ART + "sprites/card_" + name for name, _, _, _ in ANIMALS],
         "columns": [3, 4], "centre": list(CENTRE), "spacing": list(SPACING),
         "lookSeconds": 1.0, "nextDealSeconds": 3.2,
         "voice": "Sounds/Voice", "matchSound": "Sounds/Match", "missSound": "Sounds/Miss",
         "reward": "Reward", "backButton": "BackCanvas/BackButton"}]}
    return {"objects": [camera, meadow, cards, sounds, game, reward_objects(ART),
                        back_button_canvas(), tap_answer_object()]}


def main():
    write_scene(OUT, scene())


if __name__ == "__main__":
    main()
