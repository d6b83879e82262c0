"""Records localized voice lines and keeps the sounds file (for the voice programs).

Every program that records lines owns its groups of assets/Game/multilanguage-sounds.json:
write_groups replaces those groups (or adds them at the end) and keeps everyone else's, so
the programs may run in any order. Needs the Debian packages espeak-ng and sox.
"""

import json
import os
import subprocess
import tempfile

BASE = "assets/Game"
SOUNDS_FILE = os.path.join(BASE, "multilanguage-sounds.json")
RATE = 22050
FOLDERS = (("ENG", "en-us"), ("SPA", "es"))


def speak(voice, text, out, pitch=200, speed=150):
    """One line in a friendly, raised espeak-ng voice: mono, 22050 Hz, peaking near -6 dBFS."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["espeak-ng", "-v", voice + "+f3", "-s", str(speed), "-w", raw, text],
                       check=True)
        subprocess.run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", "-b", "16", out,
                        "pitch", str(pitch), "highpass", "120", "silence", "1", "0.02", "0.5%",
                        "reverse", "silence", "1", "0.02", "0.5%", "reverse",
                        "pad", "0.05", "0.15", "gain", "-n", "-6"], check=True)


def record_groups(groups, pitch=200, speed=150):
    """Records every line of groups, given as [(group id, [(file name per language, English
    line, Spanish line)])]; a file name "a|b" is the English file a and the Spanish file b.
    Returns the groups as the sounds file holds them."""
    for folder, _ in FOLDERS:
        os.makedirs(os.path.join(BASE, "MultilangSounds", folder), exist_ok=True)
    written = []
    for group, lines in groups:
        paths = []
        for entry, english, spanish in lines:
            names = entry.split("|")
            for i, ((folder, voice), text) in enumerate(zip(FOLDERS, (english, spanish))):
                name = names[i] if len(names) > 1 else names[0]
                speak(voice, text, os.path.join(BASE, "MultilangSounds", folder, name + ".wav"),
                      pitch, speed)
            paths.append(entry)
        written.append({"nameID": group, "paths": paths})
    return written


def write_groups(groups):
    """Puts groups into the sounds file, each in the place of the group of the same id."""
    kept = []
    if os.path.exists(SOUNDS_FILE):
        with open(SOUNDS_FILE, encoding="utf-8") as f:
            kept = json.load(f).get("groupSounds", [])
    by_id = {g["nameID"]: g for g in groups}
    merged = [by_id.pop(g["nameID"], g) for g in kept]
    merged += [g for g in groups if g["nameID"] in by_id]
    with open(SOUNDS_FILE, "w", encoding="utf-8") as f:
        json.dump({"name": "Kestro voices", "groupSounds": merged}, f, ensure_ascii=False,
                  indent=2)
        f.write("\n")
