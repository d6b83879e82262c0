#!/usr/bin/env python3
"""Draws the art and sounds of the app shell: run from the repository root.

    python3 tools/app/make_app_art.py

Writes under assets/app/: the intro's sun logo, the menu's icons (one per minigame scene:
the toy phone and the chat), the minigames' back button, the loading screen's progress
bar and the menu's short sounds. Big, bright, rounded shapes for small children.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from png_canvas import Canvas, star_points  # noqa: E402
from wav_writer import write_normalized  # noqa: E402

OUT = "assets/app"
RATE = 22050
PEAK = 0.45


def rgba(hex_color, a=255):
    h = hex_color.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def save(canvas, name):
    os.makedirs(f"{OUT}/sprites", exist_ok=True)
    canvas.save(f"{OUT}/sprites/{name}.png")


def icon_base(color, shade):
    c = Canvas(360, 360)
    c.rounded_rect(14, 22, 346, 354, 72, rgba(shade))  # a soft shadow below
    c.rounded_rect(10, 8, 350, 340, 72, rgba(color))
    c.rounded_rect(34, 26, 326, 110, 42, rgba("#FFFFFF", 60))  # a shine on top
    return c


def phone_icon():
    c = icon_base("#FF5CA8", "#C2185B")
    # A toy phone handset: two round ends joined by a thick bar, tilted.
    cx, cy = 180, 178
    ang = math.radians(-35)
    ux, uy = math.cos(ang), math.sin(ang)
    vx, vy = -uy, ux
    # The bar's outer edge stays inside the round ends (offset 26, radius 52), so no step
    # shows where it meets them.
    bar = [(cx + ux * s * 92 + vx * (4 + t * 28), cy + uy * s * 92 + vy * (4 + t * 28))
           for s, t in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    c.polygon(bar, rgba("#FFFFFF"))
    for s in (-1, 1):
        ex, ey = cx + ux * s * 100 + vx * 26, cy + uy * s * 100 + vy * 26
        c.ellipse(ex, ey, 52, 52, rgba("#FFFFFF"))
    for i, (dx, dy) in enumerate(((-70, 120), (0, 135), (70, 120))):
        c.ellipse(cx + dx, cy + dy - 18, 16, 16, rgba("#FFE45C"))
    return c


def chat_icon():
    c = icon_base("#3DA5FF", "#1565C0")
    c.rounded_rect(56, 64, 304, 246, 60, rgba("#FFFFFF"))
    c.polygon([(96, 230), (160, 240), (82, 300)], rgba("#FFFFFF"))
    # A heart inside the bubble.
    hx, hy = 180, 150
    c.ellipse(hx - 34, hy - 14, 38, 36, rgba("#FF3D6E"))
    c.ellipse(hx + 34, hy - 14, 38, 36, rgba("#FF3D6E"))
    c.polygon([(hx - 70, hy - 4), (hx + 70, hy - 4), (hx, hy + 72)], rgba("#FF3D6E"))
    return c


def back_button():
    c = Canvas(180, 180)
    c.ellipse(92, 96, 84, 84, rgba("#E65100"))
    c.ellipse(90, 88, 84, 84, rgba("#FF9800"))
    c.ellipse(90, 88, 64, 64, rgba("#FFB74D"))
    c.polygon([(44, 88), (96, 40), (96, 70), (138, 70), (138, 106), (96, 106), (96, 136)],
              rgba("#FFFFFF"))
    return c


def sun_logo():
    c = Canvas(520, 520)
    c.polygon(star_points(260, 260, 250, 190, count=12), rgba("#FFB300"))
    c.ellipse(260, 260, 176, 176, rgba("#FFD54F"))
    c.ellipse(200, 230, 22, 28, rgba("#5D4037"))
    c.ellipse(320, 230, 22, 28, rgba("#5D4037"))
    c.ellipse(206, 220, 8, 9, rgba("#FFFFFF"))
    c.ellipse(326, 220, 8, 9, rgba("#FFFFFF"))
    c.ellipse(160, 300, 30, 18, rgba("#FF8A80"))
    c.ellipse(360, 300, 30, 18, rgba("#FF8A80"))
    pts = [(190, 296)]
    for i in range(1, 16):
        a = math.pi * i / 16
        pts.append((260 - 70 * math.cos(a), 296 + 56 * math.sin(a)))
    pts.append((330, 296))
    c.polygon(pts, rgba("#D84315"))
    return c


def progress_bar():
    c = Canvas(640, 80)
    c.rounded_rect(0, 0, 640, 80, 40, rgba("#FFFFFF"))
    c.rounded_rect(10, 10, 630, 70, 30, rgba("#7C4DFF"))
    for i in range(9):
        x = 40 + i * 68
        c.polygon([(x, 12), (x + 30, 12), (x + 6, 68), (x - 24, 68)], rgba("#B388FF"))
    c.rounded_rect(22, 16, 618, 32, 8, rgba("#FFFFFF", 90))
    return c


def loading_dots():
    c = Canvas(300, 80)
    for i, col in enumerate(("#FF5CA8", "#FFD54F", "#3DA5FF")):
        c.ellipse(50 + i * 100, 40, 30, 30, rgba(col))
    return c


def tone(freqs, seconds, decay=6.0, slide=0.0):
    out = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        env = math.exp(-t * decay) * min(1.0, i / 80)
        f = freqs[0] * (1 + slide * t)
        s = sum(math.sin(2 * math.pi * f * (k + 1) * t) * (0.5 ** k) for k in range(len(freqs)))
        out.append(env * s)
    return out


def write_sound(name, samples):
    os.makedirs(f"{OUT}/audio", exist_ok=True)
    write_normalized(f"{OUT}/audio/{name}.wav", samples, RATE, PEAK)


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    save(phone_icon(), "icon_phone")
    save(chat_icon(), "icon_chat")
    save(back_button(), "back_button")
    save(sun_logo(), "sun_logo")
    save(progress_bar(), "progress_bar")
    save(loading_dots(), "loading_dots")
    write_sound("scroll", tone([520, 0, 0], 0.35, decay=7, slide=0.8))
    write_sound("return", tone([700, 0, 0], 0.35, decay=7, slide=-0.5))
    write_sound("pop", tone([880, 1, 1], 0.12, decay=18))
    write_sound("pulse", tone([660, 1, 0], 0.3, decay=9))


if __name__ == "__main__":
    main()
