#!/usr/bin/env python3
"""Makes the localized voice clips and the sounds file: run from the repository root.

    python3 tools/lang/make_voices.py

Writes assets/Game/multilanguage-sounds.json and, for every line below, one clip per
language under assets/Game/MultilangSounds/ENG/ and .../SPA/ (mono, 22050 Hz, 16 bit,
peaking near -6 dBFS). A minigame's own lines live beside its other asset programs, in
tools/<game>/voice_lines.py (a GROUPS list of the same form), and join the file after the
app's groups, in folder order. The voices are espeak-ng ("en-us" and "es"), raised a little with
sox so that they sound friendly. Needs the Debian packages espeak-ng and sox; the game only
loads the written files.
"""

import glob
import importlib.util
import json
import os
import subprocess
import tempfile

BASE = "assets/Game"
RATE = 22050
FOLDERS = (("ENG", "en-us"), ("SPA", "es"))

# Groups in file order: (group id, [(file name per language, English line, Spanish line)]).
# A file name given as "a|b" is the English file a and the Spanish file b.
GROUPS = [
    ("instructions", [
        ("correct", "Well done!", "¡Muy bien!"),
        ("try_again", "Try again!", "¡Inténtalo otra vez!"),
        ("welcome", "Welcome!", "¡Bienvenidos!"),
    ]),
    ("parental", [
        ("ask_grown_up|pide_adulto", "Ask a grown-up to help you.",
         "Pide ayuda a una persona mayor."),
    ]),
    # The phone game's princess: the greeting, then the reactions in the order of its
    # princessAnimations; the Spanish files have Spanish names, so a log or a test tells
    # the two apart.
    ("princess", [
        ("greeting|saludo", "Ring ring! Hello! It's me, the princess!",
         "¡Ring ring! ¡Hola! ¡Soy yo, la princesa!"),
        ("reaction_laughing|reaccion_risa", "Hee hee hee! Ha ha ha! You are so funny!",
         "¡Ji ji ji! ¡Ja ja ja! ¡Qué divertido eres!"),
        ("reaction_talking|reaccion_charla", "Hello, my friend! How are you today?",
         "¡Hola, amigo! ¿Cómo estás hoy?"),
        ("reaction_talking2|reaccion_charla2", "I love to sing and dance in my castle!",
         "¡Me encanta cantar y bailar en mi castillo!"),
        ("reaction_listening|reaccion_escucha", "Mm hmm... Really? Wow! Tell me more!",
         "Mm hmm... ¿De verdad? ¡Guau! ¡Cuéntame más!"),
        ("reaction_wink|reaccion_guino", "You are my best friend! Bye bye!",
         "¡Eres mi mejor amigo! ¡Adiós!"),
    ]),
    # The space rocket's countdown before the launch, in the order it is spoken.
    ("countdown", [
        ("three|tres", "Three!", "¡Tres!"),
        ("two|dos", "Two!", "¡Dos!"),
        ("one|uno", "One!", "¡Uno!"),
    ]),
]


def speak(voice, text, out):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["espeak-ng", "-v", voice + "+f3", "-s", "150", "-w", raw, text],
                       check=True)
        subprocess.run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", "-b", "16", out,
                        "pitch", "200", "highpass", "120", "silence", "1", "0.02", "0.5%",
                        "reverse", "silence", "1", "0.02", "0.5%", "reverse",
                        "pad", "0.05", "0.15", "gain", "-n", "-6"], check=True)


def game_groups():
    """The GROUPS of every tools/<game>/voice_lines.py, in folder order."""
    tools = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    groups = []
    for path in sorted(glob.glob(os.path.join(tools, "*", "voice_lines.py"))):
        spec = importlib.util.spec_from_file_location(
            os.path.basename(os.path.dirname(path)) + "_voice_lines", path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        groups += module.GROUPS
    return groups


def main():
    for folder, _ in FOLDERS:
        os.makedirs(os.path.join(BASE, "MultilangSounds", folder), exist_ok=True)
    groups = []
    for group, lines in GROUPS + game_groups():
        paths = []
        for entry, english, spanish in lines:
            names = entry.split("|")
            for i, ((folder, voice), text) in enumerate(zip(FOLDERS, (english, spanish))):
                name = names[i] if len(names) > 1 else names[0]
                speak(voice, text, os.path.join(BASE, "MultilangSounds", folder, name + ".wav"))
            paths.append(entry)
        groups.append({"nameID": group, "paths": paths})
    with open(os.path.join(BASE, "multilanguage-sounds.json"), "w", encoding="utf-8") as f:
        json.dump({"name": "Kestro voices", "groupSounds": groups}, f, ensure_ascii=False,
                  indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
