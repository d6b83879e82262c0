#!/usr/bin/env python3
"""Makes the localized voice clips and the sounds file: run from the repository root.

    python3 tools/lang/make_voices.py

Writes the groups below into assets/Game/multilanguage-sounds.json (the groups of the
minigames' own voice programs stay as they are) and, for every line, one clip per
language under assets/Game/MultilangSounds/ENG/ and .../SPA/ (mono, 22050 Hz, 16 bit,
peaking near -6 dBFS). The voices are espeak-ng ("en-us" and "es"), raised a little with
sox so that they sound friendly. Needs the Debian packages espeak-ng and sox; the game only
loads the written files.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from voice_kit import record_groups, write_groups  # noqa: E402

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
]


def main():
    if not os.path.isdir("assets"):
        sys.exit("run this from the repository root")
    write_groups(record_groups(GROUPS))


if __name__ == "__main__":
    main()
