#!/usr/bin/env python3
"""Records the shape sorter's spoken shape names: run from the repository root.

    python3 tools/shapesorter/make_shapesorter_voices.py

Writes the "shapes" group of assets/Game/multilanguage-sounds.json (line k names shape k
of shapes.py) and its clips under assets/Game/MultilangSounds/ENG/ and .../SPA/. Needs the
Debian packages espeak-ng and sox.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "lang"))
sys.path.insert(0, HERE)
from shapes import SHAPES, VOICE_GROUP  # noqa: E402
from voice_kit import record_groups, write_groups  # noqa: E402


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    lines = [(f"shape_{name}|forma_{spanish_name}", english, spanish)
             for name, _, _, english, spanish, spanish_name in SHAPES]
    write_groups(record_groups([(VOICE_GROUP, lines)]))


if __name__ == "__main__":
    main()
