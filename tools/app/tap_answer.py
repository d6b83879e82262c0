"""The answer to a tap on nothing, as scene data (for the scene programs).

Every game scene adds `tap_answer_object()` to its objects: a tap where nothing can be
tapped then gives a small sparkle at the finger and a soft chime (EmptyTapAnswer). The art
comes from tools/app/make_tap_answer.py.
"""


def tap_answer_object(colour="#FFE680", layer="Foreground"):
    """One object with the component; colour tints the sparkle, layer is where it is drawn
    (above the scene's art, below its UI)."""
    return {"name": "TapAnswer", "components": [
        {"type": "EmptyTapAnswer", "sound": "app/audio/tap_soft",
         "sparkleSprite": "app/sprites/tap_sparkle", "sparkleColor": colour,
         "sortingLayerName": layer}]}
