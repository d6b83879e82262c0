#!/usr/bin/env python3
"""Makes the background music: a few short, soft, cheerful loops. Run from the repository root.

    python3 tools/music/make_music.py

Writes assets/audio/music/*.ogg (mono, 22050 Hz), and the swish of a scene change,
assets/audio/ui/whoosh.ogg. Every loop is synthesised here in code
(a mellow lead, a plucked bass, soft chords and a light shaker) and rendered onto a circle,
so that the notes still sounding at the end of the loop ring on at its start and the loop
joins without a click. Each loop peaks near -14 dBFS: music sits under the games' voices
and sounds. The Debian package sox turns the rendered WAV into OGG; the game itself only
loads the written files.
"""

import math
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from wav_writer import write_normalized  # noqa: E402

OUT = "assets/audio/music"
SOUNDS = "assets/audio/ui"
RATE = 22050
PEAK = 10 ** (-14 / 20)

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def frequency(note):
    """'C4', 'F#3', 'Bb4' -> Hz."""
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + NOTE_INDEX[name] + shift
    return 440.0 * 2 ** ((midi - 69) / 12)


class Loop:
    """A buffer of a whole number of beats; sounds added past its end wrap to its start."""

    def __init__(self, bpm, beats):
        self.beat = 60.0 / bpm
        self.length = int(round(beats * self.beat * RATE))
        self.samples = [0.0] * self.length

    def add(self, start_beat, sound):
        start = int(round(start_beat * self.beat * RATE))
        n = self.length
        for i, s in enumerate(sound):
            self.samples[(start + i) % n] += s


def tone(freq, seconds, harmonics, attack, decay, gain):
    """A note of a few harmonics with a soft attack and an exponential fade."""
    count = int(seconds * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / attack) * math.exp(-t / decay)
        # The last 20 ms always fade to silence so that no note ends with a click.
        tail = min(1.0, (count - i) / (0.02 * RATE))
        value = sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in harmonics)
        out.append(gain * envelope * tail * value)
    return out


def lead(note, beats, loop):
    return tone(frequency(note), beats * loop.beat + 0.25, [(1, 1.0), (2, 0.25), (3, 0.12)],
                0.012, 0.45, 0.55)


def bass(note, beats, loop):
    return tone(frequency(note), beats * loop.beat, [(1, 1.0), (2, 0.35)], 0.005, 0.28, 0.6)


def chord(notes, beats, loop):
    parts = [tone(frequency(n), beats * loop.beat, [(1, 1.0), (2, 0.1)], 0.08, 0.9, 0.12)
             for n in notes]
    return [sum(p[i] for p in parts) for i in range(len(parts[0]))]


def shaker(rng, gain):
    count = int(0.05 * RATE)
    out, last = [], 0.0
    for i in range(count):
        white = rng.uniform(-1, 1)
        last = white - 0.85 * last  # a crude high-pass: keeps it airy, not hissy
        out.append(gain * last * math.exp(-i / (0.012 * RATE)))
    return out


def render(bpm, bars, melody, bass_line, chords, shaker_gain, seed):
    """melody and bass_line: (beat, note, beats); chords: (beat, [notes], beats)."""
    loop = Loop(bpm, bars * 4)
    rng = random.Random(seed)
    for beat, note, length in melody:
        loop.add(beat, lead(note, length, loop))
    for beat, note, length in bass_line:
        loop.add(beat, bass(note, length, loop))
    for beat, notes, length in chords:
        loop.add(beat, chord(notes, length, loop))
    for eighth in range(bars * 8):
        accent = 1.0 if eighth % 2 == 0 else 0.6
        loop.add(eighth / 2, shaker(rng, shaker_gain * accent))
    return loop.samples


def sunny_meadow():
    """The menu's tune: C major, bouncy, 112 beats a minute, four bars."""
    melody = [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "G5", 0.5),
              (4, "A5", 1), (5, "G5", 1), (6, "E5", 2),
              (8, "F5", 1), (9, "A5", 1), (10, "D6", 1.5), (11.5, "A5", 0.5),
              (12, "G5", 1), (13, "E5", 0.5), (13.5, "D5", 0.5), (14, "C5", 2)]
    bass_line = [(0, "C3", 1), (2, "G2", 1), (4, "A2", 1), (6, "E2", 1),
                 (8, "F2", 1), (10, "D3", 1), (12, "G2", 1), (14, "C3", 1)]
    chords = [(0, ["C4", "E4", "G4"], 4), (4, ["A3", "C4", "E4"], 4),
              (8, ["F3", "A3", "C4"], 4), (12, ["G3", "B3", "D4"], 4)]
    return render(112, 4, melody, bass_line, chords, 0.05, 1)


def bubbly_steps():
    """The games' tune: G major, skipping, 124 beats a minute, four bars."""
    melody = [(0, "D5", 0.5), (0.5, "G5", 0.5), (1, "B5", 1), (2, "A5", 0.5), (2.5, "G5", 0.5),
              (3, "E5", 1), (4, "D5", 0.5), (4.5, "E5", 0.5), (5, "G5", 1), (6, "B4", 2),
              (8, "C5", 0.5), (8.5, "E5", 0.5), (9, "A5", 1), (10, "G5", 0.5), (10.5, "F#5", 0.5),
              (11, "E5", 1), (12, "D5", 1), (13, "F#5", 1), (14, "G5", 2)]
    bass_line = [(0, "G2", 1), (1, "D3", 1), (2, "G2", 1), (3, "D3", 1),
                 (4, "E2", 1), (5, "B2", 1), (6, "E2", 1), (7, "B2", 1),
                 (8, "C3", 1), (9, "G2", 1), (10, "A2", 1), (11, "E2", 1),
                 (12, "D3", 1), (13, "A2", 1), (14, "G2", 2)]
    chords = [(0, ["G3", "B3", "D4"], 4), (4, ["E3", "G3", "B3"], 4),
              (8, ["C4", "E4", "G4"], 2), (10, ["A3", "C4", "E4"], 2),
              (12, ["D4", "F#4", "A4"], 4)]
    return render(124, 4, melody, bass_line, chords, 0.06, 2)


def sleepy_clouds():
    """A slower, gentle tune in F major, 92 beats a minute, four bars."""
    melody = [(0, "A4", 2), (2, "C5", 1), (3, "F5", 1),
              (4, "E5", 1.5), (5.5, "D5", 0.5), (6, "C5", 2),
              (8, "Bb4", 2), (10, "D5", 1), (11, "G5", 1),
              (12, "F5", 1.5), (13.5, "E5", 0.5), (14, "F5", 2)]
    bass_line = [(0, "F2", 2), (4, "A2", 2), (8, "Bb2", 2), (12, "C3", 2), (14, "F2", 2)]
    chords = [(0, ["F3", "A3", "C4"], 4), (4, ["A3", "C4", "E4"], 4),
              (8, ["Bb3", "D4", "F4"], 4), (12, ["C4", "E4", "G4"], 4)]
    return render(92, 4, melody, bass_line, chords, 0.025, 3)


def whoosh():
    """The swish of a scene change: 0.6 s of noise swept up and down in brightness. It is the
    back button's answer, so it is loud at once (a 40 ms rise) and then dies away."""
    rng = random.Random(4)
    count = int(0.6 * RATE)
    out, low = [], 0.0
    for i in range(count):
        x = i / count
        brightness = 0.05 + 0.5 * math.sin(math.pi * x)  # a one-pole low-pass that opens, closes
        low += brightness * (rng.uniform(-1, 1) - low)
        rise = min(1.0, i / (0.04 * RATE))
        out.append(low * rise * math.cos(0.5 * math.pi * x) ** 2)
    return out


TUNES = {"sunny_meadow": sunny_meadow, "bubbly_steps": bubbly_steps,
         "sleepy_clouds": sleepy_clouds}


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(SOUNDS, exist_ok=True)
    with tempfile.TemporaryDirectory() as temp:
        for name, make in TUNES.items():
            wav = os.path.join(temp, name + ".wav")
            write_normalized(wav, make(), RATE, PEAK)
            subprocess.run(["sox", "-R", wav, "-C", "3", f"{OUT}/{name}.ogg"], check=True)
            print(f"{OUT}/{name}.ogg")
        wav = os.path.join(temp, "whoosh.wav")
        # Well above the music (which peaks at PEAK and plays at 0.7): it answers a tap.
        write_normalized(wav, whoosh(), RATE, 10 ** (-5 / 20))
        subprocess.run(["sox", "-R", wav, "-C", "3", f"{SOUNDS}/whoosh.ogg"], check=True)
        print(f"{SOUNDS}/whoosh.ogg")


if __name__ == "__main__":
    main()
