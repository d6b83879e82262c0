"""Small pieces the minigames' asset programs share (Python standard library only)."""

import json
import os
import sys

from png_canvas import Canvas, star_points


def rgba(hex_colour, alpha=255):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def write_sidecar(folder, name, pixels_per_unit, pivot=(0.5, 0.5)):
    """The .sprite.json beside a PNG: where its pivot is and how many pixels make a unit."""
    with open(f"{folder}/{name}.sprite.json", "w") as f:
        json.dump({"pivot": list(pivot), "pixelsPerUnit": pixels_per_unit}, f)


def draw_sparkle(folder, name):
    """A white four-pointed sparkle for particles, tinted by each effect's colour."""
    c = Canvas(64, 64)
    c.polygon(star_points(32, 32, 31, 8, count=4), (255, 255, 255, 255))
    c.ellipse(32, 32, 9, 9, (255, 255, 255, 255))
    c.save(f"{folder}/{name}.png")
    write_sidecar(folder, name, 100)


def write_scene(path, scene):
    """Writes a scene file; run from the repository root."""
    if not os.path.isdir(os.path.dirname(path)):
        sys.exit("run this from the repository root")
    with open(path, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def applause(rate, seconds, seed):
    """Clapping hands: many short noise bursts, thick in the middle and thinning out at the
    end, as samples (floats) at rate."""
    import random
    rnd = random.Random(seed)
    n = int(seconds * rate)
    out = [0.0] * n
    clap = int(0.012 * rate)
    t = 0.0
    while t < seconds - 0.05:
        start = int(t * rate)
        loud = rnd.uniform(0.4, 1.0) * max(0.15, 1 - (t / seconds) ** 2)
        for i in range(clap):
            if start + i < n:
                out[start + i] += rnd.uniform(-1, 1) * loud * (1 - i / clap) ** 2
        t += rnd.uniform(0.004, 0.03) * (1 + 2.5 * t / seconds)
    # A light low-pass, so the claps sound like hands and not like hiss.
    low = 0.0
    for i in range(n):
        low += (out[i] - low) * 0.45
        out[i] = low
    return out


def env(t, attack, length, power=2):
    """A sound's envelope at t seconds: a straight rise over `attack`, then a fall to silence
    at `length`, curved by `power`."""
    if t < attack:
        return t / attack
    return max(0.0, 1 - (t - attack) / max(1e-6, length - attack)) ** power
