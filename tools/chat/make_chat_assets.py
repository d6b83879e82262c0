#!/usr/bin/env python3
"""Makes the chat game's art and sounds: run from the repository root.

    python3 tools/chat/make_chat_assets.py [--no-voices]

Writes under assets/games/chat/:
  skeletons/emoji_NN.json   the emoji characters (see emoji_designs.py)
  sprites/*.png             phone, bubbles, keyboard icons, arrows, heart, punch, background
  audio/*.wav               the emoji voices and ambient voices (espeak-ng and sox) and the
                            effects (made here from sine waves and noise)
Only the Python standard library is used for pictures and effects; the voices need
espeak-ng and sox (apt-get install espeak-ng sox). --no-voices leaves the voices as they are.
"""

import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))
from png_canvas import Canvas, star_points  # noqa: E402
from wav_writer import write_normalized  # noqa: E402
import emoji_designs  # noqa: E402

ROOT = "assets/games/chat"
SPRITES = f"{ROOT}/sprites"
SKELETONS = f"{ROOT}/skeletons"
AUDIO = f"{ROOT}/audio"
RATE = 22050
PEAK = 0.5  # -6 dBFS


def rgba(text, alpha=255):
    return emoji_designs.hex_rgba(text, alpha)


def sidecar(name, pixels_per_unit, pivot=(0.5, 0.5)):
    with open(f"{SPRITES}/{name}.sprite.json", "w") as f:
        json.dump({"pivot": list(pivot), "pixelsPerUnit": pixels_per_unit}, f)
        f.write("\n")


# ---------------------------------------------------------------------------------------
# Pictures


def phone():
    """The phone: frame, header with the prince's picture, chat screen and keyboard tray.
    10 x 10.6 world units at 50 pixels a unit."""
    s = 50
    w, h = 10 * s, int(10.6 * s)
    c = Canvas(w, h)
    c.rounded_rect(0, 0, w, h, 60, rgba("#5B2A86"))
    # Header band: 5.3 - 1.4 units from the top edge. The whole screen is laid in the
    # header's colour first and the chat screen below it, so the header's top corners follow
    # the frame's inner curve exactly (a band only 70 pixels high cannot take its radius).
    header_bottom = int(1.4 * s) + 12
    c.rounded_rect(12, 12, w - 12, h - 12, 50, rgba("#9B5DE5"))
    c.rounded_rect(12, header_bottom, w - 12, h - 12, 50, rgba("#FFF8EC"))
    c.rounded_rect(12, header_bottom, w - 12, header_bottom + 60, 0, rgba("#FFF8EC"))
    c.ellipse(w / 2, 12 + 0.72 * s, 0.52 * s, 0.52 * s, rgba("#FFFFFF"))
    c.ellipse(w / 2, 12 + 0.76 * s, 0.42 * s, 0.42 * s, rgba("#FFD6A5"))
    c.polygon([(w / 2 - 0.4 * s, 12 + 0.45 * s), (w / 2 - 0.4 * s, 12 + 0.1 * s),
               (w / 2 - 0.2 * s, 12 + 0.28 * s), (w / 2, 12 + 0.05 * s),
               (w / 2 + 0.2 * s, 12 + 0.28 * s), (w / 2 + 0.4 * s, 12 + 0.1 * s),
               (w / 2 + 0.4 * s, 12 + 0.45 * s)], rgba("#FFC300"))
    c.ellipse(w / 2 - 0.14 * s, 12 + 0.72 * s, 0.05 * s, 0.07 * s, rgba("#4A2511"))
    c.ellipse(w / 2 + 0.14 * s, 12 + 0.72 * s, 0.05 * s, 0.07 * s, rgba("#4A2511"))
    c.ellipse(w / 2, 12 + 0.95 * s, 0.14 * s, 0.07 * s, rgba("#C0392B"))
    for i, x in enumerate((-3.6, -3.1, 3.1, 3.6)):
        c.ellipse(w / 2 + x * s, 12 + 0.72 * s, 0.14 * s, 0.14 * s,
                  rgba("#FFFFFF", 200 if i % 2 else 140))
    # Keyboard tray: the bottom 2.05 units.
    tray_top = h - 12 - int(2.05 * s)
    c.rounded_rect(12, tray_top, w - 12, h - 12, 50, rgba("#E9D8FD"))
    c.rounded_rect(12, tray_top, w - 12, tray_top + 40, 0, rgba("#E9D8FD"))
    c.save(f"{SPRITES}/phone.png")
    sidecar("phone", s)


def bubble(name, fill, edge, tail_right):
    """A speech bubble 4.4 x 2.7 units with its tail at the bottom."""
    s = 100
    w, h = int(4.4 * s), int(2.8 * s)
    c = Canvas(w, h)
    tail_x = w - 70 if tail_right else 70
    direction = 1 if tail_right else -1
    c.polygon([(tail_x - 40 * direction, h - 60), (tail_x + 30 * direction, h - 60),
               (tail_x + 55 * direction, h - 2)], rgba(edge))
    c.rounded_rect(0, 0, w, h - 14, 70, rgba(edge))
    c.rounded_rect(8, 8, w - 8, h - 22, 62, rgba(fill))
    c.polygon([(tail_x - 30 * direction, h - 40), (tail_x + 24 * direction, h - 40),
               (tail_x + 40 * direction, h - 14)], rgba(fill))
    c.rounded_rect(40, 22, w - 120, 46, 12, rgba("#FFFFFF", 110))
    c.save(f"{SPRITES}/{name}.png")
    sidecar(name, s)


def heart_sprite():
    s = 100
    c = Canvas(120, 110)
    for shape in emoji_designs.heart(0, 0, 1.1, "#FF2D55"):
        draw_shape(c, shape, 60, 48, s * 0.9)
    c.ellipse(38, 32, 12, 8, rgba("#FFFFFF", 170))
    c.save(f"{SPRITES}/heart.png")
    sidecar("heart", s)


def draw_shape(c, shape, cx, cy, ppu):
    color = rgba(shape["color"])
    if shape["shape"] == "ellipse":
        c.ellipse(cx + shape["x"] * ppu, cy - shape["y"] * ppu, shape["width"] / 2 * ppu,
                  shape["height"] / 2 * ppu, color)
    else:
        c.polygon([(cx + x * ppu, cy - y * ppu) for x, y in shape["points"]], color)


def punch(name, outer, inner):
    """A comic "pow" burst."""
    c = Canvas(600, 600)
    c.polygon(star_points(300, 300, 290, 170, count=12), rgba(outer))
    c.polygon(star_points(300, 300, 210, 130, count=12, turn=-math.pi / 2 + 0.26), rgba(inner))
    c.ellipse(300, 300, 95, 95, rgba("#FFFFFF"))
    c.save(f"{SPRITES}/{name}.png")
    sidecar(name, 100)


def background_band():
    """A band of soft clouds, hearts and stars, 24 x 15 units at 50 pixels a unit (a 2:1
    phone shows 21.6 units across, a 4:3 tablet 14.4 of height); its pieces tile seamlessly
    side by side."""
    s = 50
    w, h = 24 * s, 15 * s
    c = Canvas(w, h)
    rnd = random.Random(7)
    colours = ["#FFC8DD", "#BDE0FE", "#CDB4DB", "#FFF1A8", "#B9FBC0"]
    for i in range(24):
        x0 = (i + 0.5) * w / 24 + rnd.uniform(-20, 20)
        y = rnd.uniform(40, h - 40)
        col = rgba(rnd.choice(colours), 230)
        kind = i % 3
        # Shapes near an edge also show on the other side, so the pieces tile seamlessly.
        for x in (x0 - w, x0, x0 + w):
            if kind == 0:
                for dx, dy, r in ((-30, 8, 26), (0, -6, 34), (32, 6, 26), (0, 14, 26)):
                    c.ellipse(x + dx, y + dy, r, r * 0.8, rgba("#FFFFFF", 200))
            elif kind == 1:
                for shape in emoji_designs.heart(0, 0, 1.0, "#FF8FB1"):
                    draw_shape(c, {**shape, "color": "#FF8FB1"}, x, y, 34)
            else:
                c.polygon(star_points(x, y, 26, 11), col)
    c.save(f"{SPRITES}/background.png")
    sidecar("background", s)


def arrow(name, right):
    c = Canvas(240, 240)
    c.ellipse(120, 126, 112, 112, rgba("#7B2FF7"))
    c.ellipse(120, 114, 112, 112, rgba("#B388FF"))
    d = 1 if right else -1
    c.polygon([(120 - 36 * d, 56), (120 + 56 * d, 114), (120 - 36 * d, 172)], rgba("#FFFFFF"))
    c.save(f"{SPRITES}/{name}.png")


def page_dots(pages):
    for shown in range(pages):
        c = Canvas(90, 24)
        for i in range(pages):
            r = 10 if i == shown else 7
            c.ellipse(15 + 30 * i, 12, r, r, rgba("#7B2FF7" if i == shown else "#C9B6E4"))
        c.save(f"{SPRITES}/page_dots_{shown}.png")


def emoji_icons(designs):
    for i, d in enumerate(designs):
        c = Canvas(300, 300)
        c.rounded_rect(6, 10, 294, 294, 60, rgba("#C9B6E4"))
        c.rounded_rect(6, 6, 294, 286, 60, rgba("#FFFFFF"))
        emoji_designs.draw(c, d, 150, 156, 92)
        c.save(f"{SPRITES}/emoji_{i:02d}.png")


def skeletons(designs):
    os.makedirs(SKELETONS, exist_ok=True)
    for i, d in enumerate(designs):
        with open(f"{SKELETONS}/emoji_{i:02d}.json", "w") as f:
            json.dump(emoji_designs.skeleton(d), f, indent=1)
            f.write("\n")


# ---------------------------------------------------------------------------------------
# Sounds


def write_wav(name, samples):
    write_normalized(f"{AUDIO}/{name}.wav", samples, RATE, PEAK)


def tone(seconds, freq_at, env_at):
    out, phase = [], 0.0
    for i in range(int(RATE * seconds)):
        t = i / RATE
        phase += 2 * math.pi * freq_at(t) / RATE
        out.append(math.sin(phase) * env_at(t))
    return out


def effects():
    # Sending: a quick upward "bloop".
    write_wav("send", tone(0.18, lambda t: 420 + 2200 * t,
                           lambda t: min(1, t * 200) * math.exp(-t * 12)))
    # An answer arriving: two bright notes.
    a = tone(0.14, lambda t: 880, lambda t: min(1, t * 300) * math.exp(-t * 18))
    b = tone(0.26, lambda t: 1318, lambda t: min(1, t * 300) * math.exp(-t * 10))
    write_wav("receive", a + b)
    # A heart appearing: a soft bubble.
    write_wav("heart_generate", tone(0.12, lambda t: 600 + 1800 * t,
                                     lambda t: min(1, t * 400) * math.exp(-t * 30)))
    # A heart bursting: a pop of noise over a falling tone.
    rnd = random.Random(3)
    pop = tone(0.16, lambda t: 900 - 3000 * t, lambda t: math.exp(-t * 35))
    write_wav("heart_burst", [p * 0.6 + rnd.uniform(-1, 1) * math.exp(-i / RATE * 60) * 0.7
                              for i, p in enumerate(pop)])
    # The arrows: a wooden click.
    write_wav("arrow", tone(0.06, lambda t: 1500 - 8000 * t, lambda t: math.exp(-t * 90)))


def voice(name, text, voice_name, pitch, speed):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["espeak-ng", "-v", voice_name, "-p", str(pitch), "-s", str(speed),
                        "-w", raw, text], check=True)
        trimmed = os.path.join(tmp, "trimmed.wav")
        subprocess.run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", "-b", "16", trimmed,
                        "silence", "1", "0.02", "1%", "reverse", "silence", "1", "0.02", "1%",
                        "reverse"], check=True)
        subprocess.run(["sox", "-R", trimmed, f"{AUDIO}/{name}.wav", "fade", "0.01", "-0", "0.04",
                        "gain", "-n", "-6"], check=True)


def voices(designs):
    if not shutil.which("espeak-ng") or not shutil.which("sox"):
        sys.exit("the voices need espeak-ng and sox: apt-get install espeak-ng sox")
    for i, d in enumerate(designs):
        text, voice_name, pitch, speed = d["voice"]
        voice(f"emoji_{i:02d}", text, voice_name, pitch, speed)
    voice("princess_ambient", "Hee hee! Hello!", "en+f3", 85, 150)
    voice("prince_ambient", "Ho ho! Hi there!", "en+m3", 45, 140)


def main():
    if not os.path.isdir("assets") or not os.path.isdir("tools"):
        sys.exit("run this from the repository root")
    for folder in (SPRITES, SKELETONS, AUDIO):
        os.makedirs(folder, exist_ok=True)
    designs = emoji_designs.designs()
    skeletons(designs)
    phone()
    bubble("bubble_princess", "#FFC2E2", "#FF5FA2", True)
    bubble("bubble_prince", "#C7E9FF", "#3A9BFF", False)
    heart_sprite()
    punch("punch_1", "#FFC300", "#FF5F1F")
    punch("punch_2", "#5BFFF6", "#3A86FF")
    background_band()
    arrow("arrow_left", False)
    arrow("arrow_right", True)
    page_dots(3)
    emoji_icons(designs)
    effects()
    if "--no-voices" not in sys.argv:
        voices(designs)


if __name__ == "__main__":
    main()
