#!/usr/bin/env python3
"""Makes the sounds of the toy-phone game: run from the repository root.

    python3 tools/phonecall/make_phonecall_sounds.py

Writes assets/games/phonecall/audio/*.wav (mono, 22050 Hz, 16 bit). Tones are made here
in code; the princess's voice is espeak-ng (a bright female voice, raised a little with
sox so that she sounds young and friendly). Every file peaks near -6 dBFS. Needs the
Debian packages espeak-ng and sox; the game itself only loads the written files.
"""

import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from wav_writer import write_normalized  # noqa: E402

OUT = "assets/games/phonecall/audio"
RATE = 22050
PEAK = 10 ** (-6 / 20)

# The princess's lines: the greeting when she calls, and one line per reaction, in the
# order of the reactions ("laughting", "talking", "talking2", "listening", "wink").
GREETING = ("greeting", "Ring ring! Hello! It's me, the princess!")
REACTIONS = [
    ("reaction_laughing", "Hee hee hee! Ha ha ha! You are so funny!"),
    ("reaction_talking", "Hello, my friend! How are you today?"),
    ("reaction_talking2", "I love to sing and dance in my castle!"),
    ("reaction_listening", "Mm hmm... Really? Wow! Tell me more!"),
    ("reaction_wink", "You are my best friend! Bye bye!"),
]
VOICE = ["-v", "en-us+f4", "-p", "78", "-s", "150", "-a", "140"]


def write(name, samples):
    write_normalized(f"{OUT}/{name}.wav", samples, RATE, PEAK)


def fade(samples, seconds=0.01):
    n = min(len(samples) // 2, int(RATE * seconds))
    for i in range(n):
        g = i / n
        samples[i] *= g
        samples[-1 - i] *= g
    return samples


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def bell(freq, seconds, decay=5.0):
    """A soft chime: a sine with two quiet overtones, dying away."""
    out = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        env = math.exp(-t * decay) * min(1.0, i / 60)
        out.append(env * (math.sin(2 * math.pi * freq * t)
                          + 0.3 * math.sin(2 * math.pi * 2 * freq * t)
                          + 0.1 * math.sin(2 * math.pi * 3 * freq * t)))
    return out


def dial_tone():
    """Two long, soft purrs of a phone ringing at the other end (about 3 s)."""
    out = []
    for _ in range(2):
        purr = []
        for i in range(int(RATE * 0.9)):
            t = i / RATE
            wobble = 0.75 + 0.25 * math.sin(2 * math.pi * 20 * t)
            purr.append(wobble * (math.sin(2 * math.pi * 440 * t) + math.sin(2 * math.pi * 480 * t)))
        out += fade(purr, 0.04) + silence(0.6)
    return out


def ring_tone():
    """A cheerful four-note chime that loops without a seam (2 s)."""
    notes = [784, 988, 1175, 988, 784, 988, 1175, 1568]
    out = []
    for f in notes:
        out += bell(f, 0.2, 9.0)
    out += silence(0.4)
    return out


def click():
    out = []
    for i in range(int(RATE * 0.07)):
        t = i / RATE
        out.append(math.exp(-t * 70) * math.sin(2 * math.pi * (900 - 4000 * t) * t))
    return fade(out, 0.003)


def cancel():
    """Two falling blips, over before the button's 0.3 s press ends."""
    out = []
    for f in (660, 440):
        blip = []
        for i in range(int(RATE * 0.11)):
            t = i / RATE
            blip.append(math.exp(-t * 12) * math.sin(2 * math.pi * f * t))
        out += fade(blip, 0.006) + silence(0.02)
    return out


# Each keypad key's own tone: a friendly pentatonic chime, rising from "0" to "9", with
# "*" and "#" at the two ends. Each is over well before the next tap of a quick finger.
KEY_TONES = {"0": 392.0, "1": 523.3, "2": 587.3, "3": 659.3, "4": 784.0, "5": 880.0,
             "6": 1046.5, "7": 1174.7, "8": 1318.5, "9": 1568.0, "star": 349.2,
             "hash": 1760.0}
# Louder than the other tones: a key answers over the music.
KEY_PEAK = 10 ** (-4 / 20)


def key_tone(freq):
    return fade(bell(freq, 0.2, 16.0), 0.004)


def speak(name, text):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["espeak-ng", *VOICE, "-w", raw, text], check=True)
        subprocess.run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", "-b", "16",
                        f"{OUT}/{name}.wav", "gain", "-8", "pitch", "250", "highpass", "120",
                        "reverb", "12", "silence", "1", "0.02", "0.5%", "reverse", "silence",
                        "1", "0.02", "0.5%", "reverse", "pad", "0.05", "0.15",
                        "gain", "-n", "-6"], check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("dial_tone", dial_tone())
    write("ring_tone", ring_tone())
    write("click", click())
    write("cancel", cancel())
    for key, freq in KEY_TONES.items():
        write_normalized(f"{OUT}/key_{key}.wav", key_tone(freq), RATE, KEY_PEAK)
    speak(*GREETING)
    for name, text in REACTIONS:
        speak(name, text)


if __name__ == "__main__":
    main()
