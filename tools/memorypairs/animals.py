"""The memory cards' animals, shared by the art, voice and scene programs of memory pairs."""

# (name, card colour, English sound, Spanish sound), in the order of the "animals" voice
# lines: a pair of animal k says line k.
ANIMALS = [
    ("cat", "#FFE3B3", "Meow! Meow!", "¡Miau! ¡Miau!"),
    ("dog", "#D7F0FF", "Woof! Woof!", "¡Guau! ¡Guau!"),
    ("cow", "#E2F7D4", "Moooo!", "¡Muuuu!"),
    ("duck", "#FFF5B8", "Quack! Quack!", "¡Cuac! ¡Cuac!"),
    ("pig", "#FFE0EC", "Oink! Oink!", "¡Oinc! ¡Oinc!"),
    ("sheep", "#E8E4FF", "Baa! Baa!", "¡Beee! ¡Beee!"),
]
VOICE_GROUP = "animals"
