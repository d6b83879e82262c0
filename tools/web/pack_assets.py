#!/usr/bin/env python3
"""Lays out the assets the web build packs: a copy of assets/ with every WAV sound turned
into Ogg Vorbis (by sox), which the engine reads by the same name (a clip is looked up as
NAME.wav or NAME.ogg), at a tenth of the download. Only what changed is done again.

    python3 tools/web/pack_assets.py ASSETS_FOLDER OUT_FOLDER
"""

import os
import shutil
import subprocess
import sys


def newer(source, target):
    return not os.path.exists(target) or os.path.getmtime(source) > os.path.getmtime(target)


def main():
    source_root, out_root = sys.argv[1], sys.argv[2]
    wanted = set()
    for folder, _, files in os.walk(source_root):
        rel = os.path.relpath(folder, source_root)
        os.makedirs(os.path.join(out_root, rel), exist_ok=True)
        for name in files:
            source = os.path.join(folder, name)
            stem, ext = os.path.splitext(name)
            if ext.lower() == ".wav":
                if os.path.exists(os.path.join(folder, stem + ".ogg")):
                    sys.exit(f"pack_assets: {source} has an .ogg beside it: keep one of them")
                target = os.path.join(out_root, rel, stem + ".ogg")
                if newer(source, target):
                    subprocess.run(["sox", source, "-C", "4", target], check=True)
            else:
                target = os.path.join(out_root, rel, name)
                if newer(source, target):
                    shutil.copy2(source, target)
            wanted.add(os.path.normpath(target))
    # Files whose source is gone leave the pack.
    for folder, _, files in os.walk(out_root):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)


if __name__ == "__main__":
    main()
