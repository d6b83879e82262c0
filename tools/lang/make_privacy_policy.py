"""Writes the privacy policy that ships with the app, one text per language, into
assets/Game/privacy-policy-ENG.txt and privacy-policy-SPA.txt (the folder names of the
voice clips). The grown-ups' corner shows it when the maker's server cannot be reached; the
first line says that it is the copy included with the app, and its date.

Run: python3 tools/lang/make_privacy_policy.py  (standard library only; byte for byte the
same on every run: the date is the policy's, written here, not today's).
"""

import os

DATE = {"ENG": "2 January 2027", "SPA": "2 de enero de 2027"}

NOTE = {
    "ENG": "This is the copy of the privacy policy included with the app, dated {date}. "
           "The maker's server could not be reached; with a connection, the current text "
           "is shown instead.",
    "SPA": "Esta es la copia de la política de privacidad incluida en la aplicación, con fecha "
           "{date}. No se pudo conectar con el servidor del fabricante; con conexión se "
           "muestra el texto actual.",
}

SECTIONS = {
    "ENG": [
        ("Privacy policy", [
            "Kestro is a game for young children. We collect as little as we can, and "
            "nothing that tells us who your child is.",
        ]),
        ("What the app keeps on the device", [
            "The chosen language, whether music is on, and the place in the menu. These "
            "stay on the device and are deleted with the app.",
        ]),
        ("Usage events", [
            "The app counts how long a session lasts and how long each minigame is played. "
            "These events carry no name, no e-mail address, no device identifier and no "
            "advertising identifier. They are kept on the device and, when the maker has "
            "set up its own collector, sent to it over an encrypted connection.",
        ]),
        ("Menu order", [
            "The app may ask the maker's server in which order to show the minigames. The "
            "request carries nothing about your child.",
        ]),
        ("Advertising", [
            "The game shows no advertising to children. A test screen of the advertising "
            "kit exists for the maker's engineers and is locked behind the grown-ups' gate.",
        ]),
        ("Grown-ups' corner", [
            "Settings and this policy are behind a gate that asks for three numbers given "
            "in words, so that a young child does not reach them by chance.",
        ]),
        ("Contact", [
            "Questions about this policy go to the maker through the address given in the "
            "store where you found the app.",
        ]),
    ],
    "SPA": [
        ("Política de privacidad", [
            "Kestro es un juego para niños pequeños. Recogemos lo menos posible, y nada "
            "que nos diga quién es su hijo o hija.",
        ]),
        ("Lo que la aplicación guarda en el dispositivo", [
            "El idioma elegido, si la música está encendida y la posición en el menú. Se "
            "quedan en el dispositivo y se borran con la aplicación.",
        ]),
        ("Eventos de uso", [
            "La aplicación cuenta cuánto dura una sesión y cuánto tiempo se juega a cada "
            "minijuego. Estos eventos no llevan nombre, ni correo electrónico, ni "
            "identificador del dispositivo, ni identificador de publicidad. Se guardan en "
            "el dispositivo y, cuando el fabricante ha preparado su propio colector, se le "
            "envían por una conexión cifrada.",
        ]),
        ("Orden del menú", [
            "La aplicación puede preguntar al servidor del fabricante en qué orden mostrar "
            "los minijuegos. La petición no lleva nada sobre su hijo o hija.",
        ]),
        ("Publicidad", [
            "El juego no muestra publicidad a los niños. Una pantalla de prueba del kit de "
            "publicidad existe para los ingenieros del fabricante y está cerrada tras la "
            "puerta de los adultos.",
        ]),
        ("Rincón de los adultos", [
            "Los ajustes y esta política están tras una puerta que pide tres números dichos "
            "con palabras, para que un niño pequeño no llegue a ellos por casualidad.",
        ]),
        ("Contacto", [
            "Las preguntas sobre esta política se envían al fabricante a través de la "
            "dirección que indica la tienda donde encontró la aplicación.",
        ]),
    ],
}


def policy_text(language):
    lines = [NOTE[language].format(date=DATE[language]), ""]
    for title, paragraphs in SECTIONS[language]:
        lines.append(title)
        lines.extend(paragraphs)
        lines.append("")
    return "\n".join(lines).rstrip("\n") + "\n"


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Game")
    for language in ("ENG", "SPA"):
        path = os.path.join(root, "privacy-policy-" + language + ".txt")
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(policy_text(language))
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
