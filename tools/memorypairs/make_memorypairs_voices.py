#!/usr/bin/env python3
"""Records the memory cards' animal sounds: run from the repository root.

    python3 tools/memorypairs/make_memorypairs_voices.py

Writes the "animals" group of assets/Game/multilanguage-sounds.json (line k is the
sound of animal k of animals.py, as each language writes it) and its clips under
assets/Game/MultilangSounds/ENG/ and .../SPA/. Needs the Debian packages espeak-ng and sox.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "lang"))
sys.path.insert(0, HERE)
from animals import ANIMALS, VOICE_GROUP  # noqa: E402
from voice_kit import record_groups, write_groups  # noqa: E402


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    lines = [(f"animal_{name}|animal_{name}_es", english, spanish)
             for name, _, english, spanish in ANIMALS]
    # Higher and a little quicker than the spoken lines: these are the animals' own voices.
    write_groups(record_groups([(VOICE_GROUP, lines)], pitch=400, speed=135))


if __name__ == "__main__":
    main()
