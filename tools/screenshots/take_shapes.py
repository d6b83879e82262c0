#!/usr/bin/env python3
"""Takes one screenshot of every scene at each screen shape: run from the repository root.

    python3 tools/screenshots/take_shapes.py [--kestro build/game/kestro] [--out DIR]

Writes DIR/<shot>-<width>x<height>.png (DIR defaults to docs/screenshots/shapes) for a
16:9 screen (1920x1080), a wide phone (2400x1080) and a 4:3 tablet (1024x768): the intro,
the menu, the parental gate and the grown-ups' panel, each game and the two demos. Every
shot is the headless runner on the simulated clock with a fixed seed, so a rerun on the same
build gives the same pictures. With --check the shots go to a scratch folder and are
compared byte for byte with DIR: .ci/run fails when a change to the art, the scenes or the
renderer left the committed pictures behind (rerun this script and commit them).
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

SHAPES = [(1920, 1080), (2400, 1080), (1024, 768)]
GATE = "MainModel/GrownUpsCanvas/Gate/Card/Keypad/Key"

# (shot name, scene or None for the app from its start, seconds, input lines)
# With seed 5 the gate asks for five, two, six.
SHOTS = [
    ("intro", None, 4.5, []),
    ("menu", None, 10.5, []),
    ("gate", None, 9.2, ["8.0 click Canvas/GrownUpsButton"]),
    ("panel", None, 10.8, ["8.0 click Canvas/GrownUpsButton", f"9.4 click {GATE}5",
                           f"9.6 click {GATE}2", f"9.8 click {GATE}6"]),
    ("phonecall", "MgPrincessCall", 2.0, []),
    ("chat", "MgValmora", 3.0, []),
    ("balloonride", "MgBalloonRide", 3.0, []),
    ("spacerocket", "MgSpaceRocket", 3.0, ["1.0 click Canvas/Carousel/Content/Item0",
                                           "1.6 click Canvas/Carousel/Content/Item3"]),
    ("animalband", "MgAnimalBand", 3.0, []),
    ("colourbubbles", "MgColourBubbles", 3.0, []),
    ("shapesorter", "MgShapeSorter", 2.0, []),
    ("memorypairs", "MgMemoryPairs", 2.0, []),
    ("demo", "Demo", 2.0, []),
    ("touchdemo", "TouchDemo", 2.0, []),
]


def shoot(kestro, out, scratch, shot, shape):
    name, scene, seconds, lines = shot
    width, height = shape
    data = tempfile.mkdtemp(dir=scratch)
    png = os.path.join(out, f"{name}-{width}x{height}.png")
    args = [kestro, "--headless", "--no-sound", "--seed", "5", "--data-dir", data,
            "--set", "systemLanguage=en", "--screen", f"{width}x{height}",
            "--seconds", str(seconds + 0.1), "--screenshot-at", f"{seconds}:{png}"]
    if scene:
        args += ["--scene", scene]
    if lines:
        script = os.path.join(data, "shot.input")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        args += ["--input", script]
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0 or not os.path.isfile(png):
        return f"{png}: kestro exited {done.returncode}\n{done.stderr[-2000:]}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kestro", default="build/game/kestro")
    parser.add_argument("--out", default="docs/screenshots/shapes")
    parser.add_argument("--check", action="store_true",
                        help="compare fresh shots with those in --out instead of writing them")
    args = parser.parse_args()
    if args.check:
        committed = args.out
        with tempfile.TemporaryDirectory() as fresh:
            args.out = fresh
            code = take(args)
            if code:
                return code
            differ = [name for name in sorted(os.listdir(fresh))
                      if not same_file(os.path.join(fresh, name), os.path.join(committed, name))]
        for name in differ:
            print(f"{committed}/{name} differs from a fresh shot", file=sys.stderr)
        if differ:
            print("rerun python3 tools/screenshots/take_shapes.py and commit the pictures",
                  file=sys.stderr)
            return 1
        print(f"{committed} matches fresh shots")
        return 0
    return take(args)


def same_file(a, b):
    if not os.path.isfile(b):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def take(args):
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            jobs = [pool.submit(shoot, args.kestro, args.out, scratch, shot, shape)
                    for shot in SHOTS for shape in SHAPES]
            failures = [f for f in (j.result() for j in jobs) if f]
    for f in failures:
        print(f, file=sys.stderr)
    print(f"{len(SHOTS) * len(SHAPES) - len(failures)} screenshots in {args.out}")
    return 1 if failures else 0


if __name__ == "__main__":
    main()
