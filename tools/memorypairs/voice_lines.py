"""The memory cards' animal sounds, for tools/lang/make_voices.py, which writes every group
of the app into the one sounds file: line k is the sound of animal k of animals.py as each
language writes it (heard when its pair is found)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from animals import ANIMALS, VOICE_GROUP  # noqa: E402

GROUPS = [
    (VOICE_GROUP, [(f"animal_{name}|animal_{name}_es", english, spanish)
                   for name, _, english, spanish in ANIMALS]),
]
