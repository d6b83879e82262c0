#!/usr/bin/env python3
"""The window loop itself under Xvfb at 1920x1080: the idle phone keypad, the idle chat and
the busy chat (a burst of hearts every second), through each renderer, with the pacing on
(the display's rate) and off (--fps 0). For each, the medians over the run's once-a-second
frame lines of the debug log: frames presented and skipped a second, process CPU time per
presented frame and per second (as a share of one core). Pinned to two cores.

    python3 bench/window_loop_bench.py [build/game/kestro] [--cores 2,3] [--seconds 8]
"""

import argparse
import os
import re
import statistics
import subprocess
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINE = re.compile(r"frames in ([\d.]+) s: (\d+) presented, (\d+) skipped; ([\d.]+) ms of CPU "
                  r"per presented frame \((\d+)% of one core\)")

# name, scene, input script (times in seconds of the run)
SCENES = [
    ("idle keypad", "MgPrincessCall", ""),
    ("idle chat", "MgValmora", "1.0 click Canvas/ArrowRight\n"),
    ("busy chat", "MgValmora",
     "1.0 click Canvas/ArrowRight\n" +
     "".join(f"{1.6 + i:.1f} click Canvas/Keyboard/EmojiPage1/Emoji5Button\n" for i in range(30))),
]


def run(kestro, cores, seconds, scene, script, renderer, paced, folder):
    log = os.path.join(folder, "run.log")
    if os.path.exists(log):
        os.remove(log)
    inputs = os.path.join(folder, "run.input")
    with open(inputs, "w") as f:
        f.write(script)
    command = ["taskset", "-c", cores, "xvfb-run", "-a", "-s", "-screen 0 1920x1080x24",
               kestro, "--scene", scene, "--seconds", str(seconds), "--screen", "1920x1080",
               "--no-sound", "--log-level", "debug", "--log-file", log, "--renderer", renderer,
               "--asset-root", os.path.join(SOURCE, "assets"),
               "--data-dir", os.path.join(folder, "data"), "--input", inputs]
    if not paced:
        command += ["--fps", "0"]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=False)
    rows = []
    with open(log) as f:
        for line in f:
            m = LINE.search(line)
            if m:
                s = float(m.group(1))
                rows.append((int(m.group(2)) / s, int(m.group(3)) / s, float(m.group(4)),
                             int(m.group(5))))
    rows = rows[2:]  # the first seconds load the scene and fill caches
    if not rows:
        return None
    return [statistics.median(r[i] for r in rows) for i in range(4)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kestro", nargs="?", default=os.path.join(SOURCE, "build/game/kestro"))
    parser.add_argument("--cores", default="2,3")
    parser.add_argument("--seconds", type=float, default=8)
    args = parser.parse_args()
    print(f"{'scene':<12} {'renderer':<9} {'pacing':<7} {'presented/s':>11} {'skipped/s':>10} "
          f"{'CPU ms/presented':>17} {'CPU % of a core':>16}")
    with tempfile.TemporaryDirectory() as folder:
        for name, scene, script in SCENES:
            for renderer in ("software", "gpu"):
                for paced in (True, False):
                    r = run(args.kestro, args.cores, args.seconds, scene, script, renderer,
                            paced, folder)
                    pacing = "60 Hz" if paced else "off"
                    if r is None:
                        print(f"{name:<12} {renderer:<9} {pacing:<7} (no frame lines)")
                        continue
                    print(f"{name:<12} {renderer:<9} {pacing:<7} {r[0]:>11.1f} {r[1]:>10.1f} "
                          f"{r[2]:>17.2f} {r[3]:>16.0f}", flush=True)


if __name__ == "__main__":
    main()
