"""The round's reward that the goal minigames share: a big gold star that pops in, confetti
from both sides, a cheer and the spoken "Well done!" (the "instructions" voice group) once the winning word is said.

Art and sound: draw_reward_art(sprites, audio) writes star_banner, confetti and cheer.
Scene: reward_objects(art) gives the objects (one "Reward" with a RewardCelebration); the
confetti systems are replayed, never cloned, so a reward makes no objects.
Python 3 standard library only.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_kit import rgba, write_sidecar  # noqa: E402
from png_canvas import Canvas, star_points  # noqa: E402
from wav_writer import write_normalized  # noqa: E402

RATE = 22050
PRAISE_GROUP = "instructions"
PRAISE_LINE = 0  # "Well done!"
# The praise waits for the word or sound that won the round.
PRAISE_DELAY_SECONDS = 1.0


def draw_reward_art(sprites, audio):
    c = Canvas(420, 420)
    c.polygon(star_points(210, 222, 206, 96), rgba("#E08A00"))
    c.polygon(star_points(210, 214, 190, 88), rgba("#FFD23F"))
    c.polygon(star_points(196, 196, 110, 50), rgba("#FFE88A"))
    c.ellipse(172, 214, 14, 18, rgba("#5A3300"))                     # a happy face
    c.ellipse(248, 214, 14, 18, rgba("#5A3300"))
    c.polygon([(176, 252), (244, 252), (232, 276), (210, 284), (188, 276)], rgba("#C2185B"))
    c.save(f"{sprites}/star_banner.png")
    write_sidecar(sprites, "star_banner", 100)
    c = Canvas(32, 20)
    c.rounded_rect(0, 0, 32, 20, 4, (255, 255, 255, 255))
    c.save(f"{sprites}/confetti.png")
    write_sidecar(sprites, "confetti", 100)
    # The cheer: a bright rising arpeggio with a soft shimmer.
    out = []
    notes = (523.25, 659.25, 783.99, 1046.5)
    for k, f in enumerate(notes):
        start = int(k * 0.11 * RATE)
        length = int((0.9 - k * 0.11) * RATE)
        while len(out) < start + length:
            out.append(0.0)
        for i in range(length):
            t = i / RATE
            env = min(1.0, t / 0.01) * math.exp(-3.2 * t)
            out[start + i] += env * (math.sin(2 * math.pi * f * t) +
                                     0.3 * math.sin(2 * math.pi * 2 * f * t))
    write_normalized(f"{audio}/cheer.wav", out, RATE, 0.5)


def _confetti(art, name, colour, x, direction):
    return {"name": name, "position": [x, -4.6, 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.2,
         "startLifetime": [1.6, 2.2], "startSpeed": [7, 11], "startSize": [0.25, 0.4],
         "startColor": colour, "gravity": 6, "bursts": [{"time": 0, "count": 40}],
         "directionDegrees": direction, "spreadDegrees": 30,
         "sprite": art + "sprites/confetti", "colorOverLifeEnd": "#FFFFFF00",
         "sortingLayerName": "Foreground", "orderInLayer": 40}]}


def reward_objects(art):
    """The reward's objects; the game calls Reward's RewardCelebration.play."""
    pieces = [("ConfettiLeftRed", "#FF5A5F", -8.5, 65), ("ConfettiLeftBlue", "#4D96FF", -8.5, 75),
              ("ConfettiRightGold", "#FFD23F", 8.5, 115),
              ("ConfettiRightGreen", "#6BCB77", 8.5, 105)]
    return {"name": "Reward", "components": [
        {"type": "AudioSource", "clip": art + "audio/cheer", "playOnAwake": False},
        {"type": "RewardCelebration",
         "effects": [f"Reward/{name}" for name, _, _, _ in pieces],
         "sound": "Reward", "praiseDelaySeconds": PRAISE_DELAY_SECONDS,
         "onPraise": [{"target": "Reward/Praise", "component": "LocalizedVoice",
                       "operation": "say", "argument": PRAISE_LINE}],
         "banner": "Reward/Banner", "seconds": 2.6}], "children": [
        {"name": "Praise", "components": [
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "LocalizedVoice", "group": PRAISE_GROUP}]},
        {"name": "Banner", "position": [0, 0.6, 0], "components": [
            {"type": "SpriteRenderer", "sprite": art + "sprites/star_banner",
             "sortingLayerName": "Foreground", "orderInLayer": 30}]},
        *[_confetti(art, name, colour, x, d) for name, colour, x, d in pieces]]}
