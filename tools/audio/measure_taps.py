#!/usr/bin/env python3
"""Measures how loud the taps are over the music: run from the repository root.

    python3 tools/audio/measure_taps.py [--kestro build/game/kestro]

Plays tools/audio/taps.input twice in a window (xvfb-run) with SDL's disk audio driver,
once with the music on and once with it off (a data folder whose settings say so), and
prints, with sox, the RMS level in dB of each tap's first 0.2 s (alone, and over the
music) and of the music alone just before it. Needs xvfb-run and sox; prints the numbers, asserts nothing.
"""

import argparse
import array
import json
import os
import re
import subprocess
import sys
import tempfile

RATE = 48000
INPUT = "tools/audio/taps.input"
SECONDS = 20.5
TAP_WINDOW = 0.2


def record(kestro, music_on, folder):
    data = os.path.join(folder, "music-on" if music_on else "music-off")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"version": 1, "values": {"music_model_config": {"int": 1 if music_on else 0}}},
                  f)
    raw = os.path.join(folder, ("on" if music_on else "off") + ".raw")
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", kestro, "--seed", "7",
                    "--data-dir", data, "--input", INPUT, "--seconds", str(SECONDS),
                    "--screen", "1280x720"], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    wav = raw[:-4] + ".wav"
    subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "floating-point", "-b", "32",
                    "-c", "2", raw, wav], check=True)
    return wav


def rms_db(wav, start, length):
    out = subprocess.run(["sox", wav, "-n", "trim", f"{start:.4f}", f"{length:.4f}", "stats"],
                         capture_output=True, text=True, check=True).stderr
    m = re.search(r"RMS lev dB\s+(-?[\d.inf]+)", out)
    return float(m.group(1)) if m else float("-inf")


def frame_levels(raw):
    """Mean square of each 10 ms frame of a raw recording (float, stereo), to find taps."""
    samples = array.array("f")
    with open(raw, "rb") as f:
        samples.frombytes(f.read())
    frame = RATE // 100 * 2
    return [sum(x * x for x in samples[i:i + frame]) / frame
            for i in range(0, len(samples) - frame, frame)]


def onsets(levels, count, threshold_db, after=12.0):
    """The starts of the taps: where the level of a 10 ms frame first passes the threshold
    (out of silence, or well above the music), each at least 0.4 s after the one before."""
    found, i = [], int(after * 100)
    threshold = 10 ** (threshold_db / 10)
    while i < len(levels) and len(found) < count:
        if levels[i] > threshold:
            found.append(i / 100)
            i += 40
        i += 1
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kestro", default="build/game/kestro")
    args = parser.parse_args()
    if not os.path.isfile(INPUT):
        sys.exit("run this from the repository root")
    with tempfile.TemporaryDirectory() as folder:
        off = record(args.kestro, False, folder)
        on = record(args.kestro, True, folder)
        taps_off = onsets(frame_levels(off[:-4] + ".raw"), 8, -50)
        # The music sits some 30 dB below a tap and never rises above -20 dB in 10 ms.
        taps_on = onsets(frame_levels(on[:-4] + ".raw"), 8, -20)
        print(f"taps found: {len(taps_off)} without music, {len(taps_on)} with it")
        rises = []
        for i, (t, t_on) in enumerate(zip(taps_off, taps_on)):
            alone = rms_db(off, t, TAP_WINDOW)
            over = rms_db(on, t_on, TAP_WINDOW)
            music = rms_db(on, t_on - 0.35, 0.3)
            rises.append(over - music)
            print(f"tap {i + 1}: alone {alone:6.1f} dB, with music {over:6.1f} dB, "
                  f"music alone {music:6.1f} dB: {over - music:+5.1f} dB over the music")
        if rises:
            print(f"the least a tap stands out over the music: {min(rises):+.1f} dB")

if __name__ == "__main__":
    main()
