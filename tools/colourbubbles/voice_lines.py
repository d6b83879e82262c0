"""The colour bubbles' spoken lines, for tools/lang/make_voices.py, which writes every
group of the app into the one sounds file: the colours' names first (said at each pop),
then the asks in the same colour order (said at each round's start)."""

# (English file part, Spanish file part, English name, Spanish name, English ask, Spanish
# ask); the Spanish files have Spanish names, so a log or a test tells the two apart.
COLOURS = [
    ("red", "rojo", "Red!", "¡Rojo!", "Pop the red bubbles!", "¡Revienta las burbujas rojas!"),
    ("blue", "azul", "Blue!", "¡Azul!", "Pop the blue bubbles!", "¡Revienta las burbujas azules!"),
    ("yellow", "amarillo", "Yellow!", "¡Amarillo!", "Pop the yellow bubbles!",
     "¡Revienta las burbujas amarillas!"),
    ("green", "verde", "Green!", "¡Verde!", "Pop the green bubbles!", "¡Revienta las burbujas verdes!"),
    ("purple", "morado", "Purple!", "¡Morado!", "Pop the purple bubbles!",
     "¡Revienta las burbujas moradas!"),
]

GROUPS = [
    ("colours",
     [(f"colour_{c}|color_{s}", en, es) for c, s, en, es, _, _ in COLOURS] +
     [(f"ask_{c}|pide_{s}", en, es) for c, s, _, _, en, es in COLOURS]),
]
