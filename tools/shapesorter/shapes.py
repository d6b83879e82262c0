"""The shape sorter's shapes, shared by its art, voice and scene programs."""

import math

from png_canvas import star_points

# (name, colour, darker edge, English, Spanish, Spanish file name), in the order of the
# "shapes" voice lines.
SHAPES = [
    ("circle", "#FF5A5F", "#C7343A", "Circle!", "¡Círculo!", "circulo"),
    ("square", "#4D96FF", "#2A6AD1", "Square!", "¡Cuadrado!", "cuadrado"),
    ("triangle", "#6BCB77", "#3E9A4B", "Triangle!", "¡Triángulo!", "triangulo"),
    ("star", "#FFC928", "#D99A00", "Star!", "¡Estrella!", "estrella"),
    ("heart", "#FF7AC0", "#D6428F", "Heart!", "¡Corazón!", "corazon"),
]
VOICE_GROUP = "shapes"


def outline(canvas, name, cx, cy, r, colour):
    """Fills shape `name` of about radius r around (cx, cy)."""
    if name == "circle":
        canvas.ellipse(cx, cy, r, r, colour)
    elif name == "square":
        s = r * 0.86
        canvas.rounded_rect(cx - s, cy - s, cx + s, cy + s, r * 0.16, colour)
    elif name == "triangle":
        canvas.polygon([(cx, cy - r), (cx + r * 0.98, cy + r * 0.72),
                        (cx - r * 0.98, cy + r * 0.72)], colour)
    elif name == "star":
        canvas.polygon(star_points(cx, cy + r * 0.06, r * 1.04, r * 0.45), colour)
    elif name == "heart":
        k = r * 0.52
        canvas.ellipse(cx - k, cy - r * 0.28, k * 1.02, k * 1.02, colour)
        canvas.ellipse(cx + k, cy - r * 0.28, k * 1.02, k * 1.02, colour)
        canvas.ellipse(cx, cy - r * 0.05, k * 0.95, k * 0.8, colour)  # no notch between lobes
        a = math.radians(40)
        canvas.polygon([(cx - k - k * math.cos(a) * 1.02, cy - r * 0.28 + k * math.sin(a) * 1.02),
                        (cx + k + k * math.cos(a) * 1.02, cy - r * 0.28 + k * math.sin(a) * 1.02),
                        (cx, cy + r * 0.92)], colour)
