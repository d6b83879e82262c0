#!/usr/bin/env python3
"""Remakes every generated file under assets/ from its program under tools/.

    python3 tools/make_all.py            # remake everything
    python3 tools/make_all.py --list     # print the chains and their programs

Each chain runs its programs in order (art before the scene that names it); chains do not
share outputs, so they run side by side. Every tools/**/make_*.py must belong to a chain: a
new program that is not listed here is an error, so nothing generated can be forgotten.
The voices and sounds need espeak-ng and sox (apt-get install espeak-ng sox); every sox call
runs in repeatable mode (-R), so the WAV dither and the OGG stream serial are the same at
every run and the whole tree comes out byte for byte.
"""

import concurrent.futures
import glob
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Programs of one chain run in order; the chains run in parallel.
CHAINS = [
    ["tools/make_demo_assets.py"],
    # The web build's text folding table (game/helpers/text_fold_table.inc).
    ["tools/text/make_fold_table.py"],
    ["tools/touchdemo/make_touchdemo_art.py"],
    ["tools/music/make_music.py"],
    ["tools/lang/make_voices.py"],
    ["tools/lang/make_privacy_policy.py"],
    [
        "tools/phonecall/make_phonecall_art.py",
        "tools/phonecall/make_princess.py",
        "tools/phonecall/make_phonecall_sounds.py",
        "tools/phonecall/make_phonecall_scene.py",
    ],
    ["tools/chat/make_chat_assets.py", "tools/chat/make_chat_scene.py"],
    [
        "tools/app/make_app_art.py",
        "tools/app/make_dancer.py",
        "tools/app/make_app_scenes.py",
    ],
    ["tools/app/make_turn_device_art.py"],
    ["tools/app/make_tap_answer.py"],
    ["tools/balloonride/make_balloonride_art.py", "tools/balloonride/make_balloonride_scene.py"],
    ["tools/spacerocket/make_spacerocket_art.py", "tools/spacerocket/make_spacerocket_scene.py"],
    ["tools/animalband/make_animalband_art.py", "tools/animalband/make_animalband_scene.py"],
    [
        "tools/colourbubbles/make_colourbubbles_art.py",
        "tools/colourbubbles/make_colourbubbles_scene.py",
    ],
    ["tools/shapesorter/make_shapesorter_art.py", "tools/shapesorter/make_shapesorter_scene.py"],
    ["tools/memorypairs/make_memorypairs_art.py", "tools/memorypairs/make_memorypairs_scene.py"],
]


# Programs named make_*.py that write no committed file of their own chain, and why.
NOT_ASSET_PROGRAMS = {
    "tools/make_all.py": "this program",
    # Writes docs/components.md; a test checks the page against the code.
    "tools/docs/make_components_doc.py": "a page, checked by a test",
    # Draws the web app's icons into the build folder at build time.
    "tools/web/make_icons.py": "a build step of the web site",
}


def unlisted_programs():
    listed = {p for chain in CHAINS for p in chain}
    found = glob.glob("tools/**/make_*.py", root_dir=ROOT, recursive=True)
    return sorted(p for p in found if p not in listed and p not in NOT_ASSET_PROGRAMS)


def run_chain(chain):
    lines = []
    for program in chain:
        started = time.monotonic()
        done = subprocess.run([sys.executable, program], cwd=ROOT, capture_output=True,
                              text=True)
        seconds = time.monotonic() - started
        if done.returncode != 0:
            return False, lines + [f"FAILED {program} (exit {done.returncode}):",
                                   done.stdout + done.stderr]
        lines.append(f"{seconds:6.1f} s  {program}")
    return True, lines


def main():
    if "--list" in sys.argv:
        for chain in CHAINS:
            print(" -> ".join(chain))
        return 0
    missing = unlisted_programs()
    if missing:
        print("make_all.py: these programs belong to no chain; add them to CHAINS:",
              *missing, sep="\n  ", file=sys.stderr)
        return 1
    for tool in ("espeak-ng", "sox"):
        if not shutil.which(tool):
            print(f"make_all.py: {tool} is missing: apt-get install espeak-ng sox",
                  file=sys.stderr)
            return 1
    ok = True
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(CHAINS)) as pool:
        for chain_ok, lines in pool.map(run_chain, CHAINS):
            ok = ok and chain_ok
            print(*lines, sep="\n")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
