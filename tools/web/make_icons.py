#!/usr/bin/env python3
"""Draws the web app's home-screen icons from the menu's art: the chat's icon on a square of
the theme colour (so that a launcher may cut any shape out of it), at 192 and 512 pixels.

    python3 tools/web/make_icons.py OUT_FOLDER
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "app"))
sys.path.insert(0, os.path.dirname(HERE))
from png_canvas import Canvas  # noqa: E402
import make_app_art  # noqa: E402

THEME = (255, 154, 60, 255)


def sample(art, x, y):
    """The art's colour at a fractional position, bilinear, over the theme colour."""
    x0, y0 = int(x), int(y)
    fx, fy = x - x0, y - y0
    out = [0.0, 0.0, 0.0]
    for dx, dy, w in ((0, 0, (1 - fx) * (1 - fy)), (1, 0, fx * (1 - fy)),
                      (0, 1, (1 - fx) * fy), (1, 1, fx * fy)):
        px, py = min(art.width - 1, x0 + dx), min(art.height - 1, y0 + dy)
        r, g, b, a = art.pixels[py * art.width + px]
        a /= 255.0
        for i, (c, t) in enumerate(zip((r, g, b), THEME)):
            out[i] += w * (c * a + t * (1 - a))
    return tuple(int(round(c)) for c in out) + (255,)


def icon(art, size):
    c = Canvas(size, size, THEME)
    # The art fills the middle 80%: the safe zone of a maskable icon.
    inset = size * 0.1
    scale = art.width / (size - 2 * inset)
    for y in range(size):
        for x in range(size):
            ax, ay = (x - inset + 0.5) * scale - 0.5, (y - inset + 0.5) * scale - 0.5
            if 0 <= ax < art.width and 0 <= ay < art.height:
                c.pixels[y * size + x] = list(sample(art, ax, ay))
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    art = make_app_art.chat_icon()
    for size in (192, 512):
        icon(art, size).save(os.path.join(out, f"icon-{size}.png"))


if __name__ == "__main__":
    main()
