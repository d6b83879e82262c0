"""The shape sorter's spoken names, for tools/lang/make_voices.py, which writes every group
of the app into the one sounds file: line k names shape k of shapes.py (said as it snaps
into its hole)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shapes import SHAPES, VOICE_GROUP  # noqa: E402

GROUPS = [
    (VOICE_GROUP, [(f"shape_{name}|forma_{spanish_name}", english, spanish)
                   for name, _, _, english, spanish, spanish_name in SHAPES]),
]
