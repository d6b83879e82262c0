"""The grown-ups' objects as scene data: the main model with its parental gate, the
grown-ups' panel (languages, music, privacy policy), the privacy and no-network modals,
and the small corner button that opens the gate. Used by tools/app/make_app_scenes.py,
which places main_model() in the intro and the menu (the menu's copy removes itself when
the intro's model is there) and corner_button() in the menu.

Layout: a 1920 x 1080 reference canvas. Rows of the panel are listed in PANEL_ROWS order,
one after another from the top, so a new row is one more entry (and the card may need to
grow: see PANEL_HEIGHT).
"""

MODEL = "MainModel"
CANVAS = MODEL + "/GrownUpsCanvas"
GATE = CANVAS + "/Gate"
PANEL = CANVAS + "/GrownUpsPanel"
PRIVACY = CANVAS + "/PrivacyModal"
NO_NETWORK = CANVAS + "/NoNetworkModal"

CARD = "#2B3A67"
KEY = "#4FA3F7"
ACCENT = "#FF8A3D"
SHADE = [0.05, 0.07, 0.15, 0.72]


def rect(size, at=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(at), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}


def image(color, raycast=True):
    return {"type": "UiImage", "color": color, "raycastTarget": raycast}


def label(name, size, at, font_size, key=None, text="", alignment="MiddleCenter",
          color="#FFFFFF", wrap=False):
    components = [rect(size, at), {"type": "UiLabel", "text": text, "fontSize": font_size,
                                   "alignment": alignment, "color": color, "wrap": wrap}]
    if key:
        components.append({"type": "MultilanguageText", "nameID": key})
    return {"name": name, "components": components}


def button(name, size, at, color, calls, key=None, text="", font_size=44):
    return {"name": name,
            "components": [rect(size, at), image(color), {"type": "Button", "onClick": calls}],
            "children": [label("Label", size, (0, 0), font_size, key, text)]}


def call(target, operation, argument=None, component=None):
    c = {"target": target, "operation": operation}
    if component:
        c["component"] = component
    if argument is not None:
        c["argument"] = argument
    return c


def modal(name, children, enter="Top", exit_to="Top", ease="OutBack"):
    """A full-screen shade that slides in as a whole, holding a card."""
    return {"name": name, "active": False,
            "components": [stretch(), image(SHADE),
                           {"type": "ModalAnimation", "enterDirection": enter,
                            "enterDuration": 0.45, "enterEase": ease,
                            "exitDirection": exit_to, "exitDuration": 0.35}],
            "children": children}


def close_button(modal_path, at, extra=()):
    return button("Close", (220, 96), at, ACCENT,
                  list(extra) + [call(modal_path, "hide", component="ModalAnimation")],
                  key="close", text="Close", font_size=40)


# The gate's card, top to bottom: a margin, the title, the question, the words, the keys
# and the same margin again (design pixels).
GATE_MARGIN = 60
GATE_KEY = (150, 120)
GATE_KEY_STEP = (170, 140)


def gate():
    keys = []
    for v in range(9):
        row, col = divmod(v, 3)
        keys.append(button(f"Key{v + 1}", GATE_KEY,
                           ((col - 1) * GATE_KEY_STEP[0], (1 - row) * GATE_KEY_STEP[1]), KEY,
                           [call(GATE, "pressKeyUnlockPanel", v, "ParentalControl")],
                           text=str(v + 1), font_size=60))
    keypad_size = (2 * GATE_KEY_STEP[0] + GATE_KEY[0], 2 * GATE_KEY_STEP[1] + GATE_KEY[1])
    title_h, question_h, words_h, gap, keys_gap = 80, 60, 80, 10, 40
    height = 2 * GATE_MARGIN + title_h + gap + question_h + gap + words_h + keys_gap + \
        keypad_size[1]
    top = height / 2 - GATE_MARGIN
    title_y = top - title_h / 2
    question_y = title_y - title_h / 2 - gap - question_h / 2
    words_y = question_y - question_h / 2 - gap - words_h / 2
    keypad_y = -height / 2 + GATE_MARGIN + keypad_size[1] / 2
    words = [label(f"Word{i}", (300, words_h), (-300 + i * 300, words_y), 64, text="")
             for i in range(3)]
    card = {"name": "Card", "components": [rect((1100, height), (0, 0)), image(CARD)],
            "children": [
                label("Title", (900, title_h), (0, title_y), 60, "gate_title", "For grown-ups"),
                label("Question", (1000, question_h), (0, question_y), 40, "gate_question",
                      "Tap these numbers in order:", color="#C9D6FF"),
                *words,
                {"name": "Keypad", "components": [rect(keypad_size, (0, keypad_y))],
                 "children": keys},
                close_button(GATE, (400, title_y),
                             [call(GATE, "closeUnlockPanel", component="ParentalControl")]),
            ]}
    g = modal("Gate", [card])
    g["components"] += [{"type": "AudioSource", "playOnAwake": False,
                         "clip": "games/phonecall/audio/click"},
                        {"type": "ParentalControl",
                         "modalLockPassTexts": [f"{GATE}/Card/Word{i}" for i in range(3)]}]
    return g


# The panel's rows, top first: (name, builder of the row's children at a height).
def language_button(name, language, x, y, key, text):
    """A language button that shows when its language is the chosen one: orange, with a
    check at its left (LanguageMark)."""
    b = button(name, (360, 110), (x, y), KEY,
               [{"targetName": "[MultilanguageText]", "component": "MultilanguageManager",
                 "operation": "changeLanguage", "argument": language}],
               key=key, text=text)
    path = f"{PANEL}/Card/{name}"
    b["children"].append(label("Check", (70, 90), (-140, 0), 52, text="\u2713"))
    b["components"].append({"type": "LanguageMark", "language": language,
                            "image": path, "mark": path + "/Check",
                            "chosenColor": ACCENT, "otherColor": KEY})
    return b


def language_row(y):
    return [label("LanguageTitle", (900, 60), (0, y + 70), 40, "language_title", "Language",
                  color="#C9D6FF"),
            language_button("English", 0, -200, y - 20, "language_english", "English"),
            language_button("Spanish", 1, 200, y - 20, "language_spanish", "Español")]


def music_row(y):
    switch = button("MusicButton", (760, 110), (0, y), KEY,
                    [call(PANEL + "/Card/MusicButton", "toggle", component="MusicSwitch")],
                    key="music_on", text="Music: on")
    # The switch shows the key of the music's state and follows language changes.
    switch["components"].append({"type": "MusicSwitch",
                                 "label": PANEL + "/Card/MusicButton/Label",
                                 "onKey": "music_on", "offKey": "music_off"})
    return [switch]


def privacy_row(y):
    return [button("PrivacyButton", (760, 110), (0, y), KEY,
                   [{"targetType": "MainModel", "operation": "openPrivatePolicy"}],
                   key="privacy_button", text="Privacy policy")]


PANEL_ROWS = [("Language", language_row, 175), ("Music", music_row, 155),
              ("Privacy", privacy_row, 155)]
# The card stays under 966 units high, the height of the canvas on a 20:9 phone (2400x1080).
PANEL_HEIGHT = 860
PANEL_TITLE_Y = 350
PANEL_FIRST_ROW_Y = 200
PANEL_CLOSE_Y = -320


def panel():
    children = [label("Title", (900, 90), (0, PANEL_TITLE_Y), 60, "grownups_title",
                      "Grown-ups' corner")]
    y = PANEL_FIRST_ROW_Y
    for _, row, height in PANEL_ROWS:
        children += row(y)
        y -= height
    children.append(close_button(PANEL, (0, PANEL_CLOSE_Y)))
    card = {"name": "Card", "components": [rect((1100, PANEL_HEIGHT)), image(CARD)],
            "children": children}
    return modal("GrownUpsPanel", [card], enter="Bottom", exit_to="Bottom")


def privacy_modal():
    content = {"name": "Content",
               "components": [{"type": "RectTransform", "anchorMin": [0, 1],
                               "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "sizeDelta": [-40, 0]},
                              {"type": "ParagraphText", "fontSize": 34,
                               "paragraphSpacing": 16, "color": "#FFFFFF"}]}
    view = {"name": "View",
            "components": [rect((1300, 620), (0, -10)), image([1, 1, 1, 0.06]),
                           {"type": "Mask", "showMaskGraphic": True},
                           {"type": "ScrollView", "content": PRIVACY + "/Card/View/Content",
                            "horizontal": False, "movementType": "Elastic"}],
            "children": [content]}
    card = {"name": "Card", "components": [rect((1400, 920)), image(CARD)],
            "children": [label("Title", (1000, 80), (0, 390), 56, "privacy_title",
                               "Privacy policy"),
                         view, close_button(PRIVACY, (0, -390))]}
    return modal("PrivacyModal", [card])


def no_network_modal():
    card = {"name": "Card", "components": [rect((1000, 560)), image(CARD)],
            "children": [label("Title", (900, 80), (0, 190), 56, "no_network_title",
                               "No internet"),
                         label("Text", (900, 200), (0, 30), 40, "no_network_text", "",
                               wrap=True),
                         close_button(NO_NETWORK, (0, -190))]}
    return modal("NoNetworkModal", [card])


def main_model():
    """The persistent root: the model, its gate, the grown-ups' panel and the modals."""
    canvas = {"name": "GrownUpsCanvas",
              "components": [{"type": "Canvas", "sortingLayerName": "UI", "sortingOrder": 50,
                              "referenceResolution": [1920, 1080],
                              "matchWidthOrHeight": 0.5},
                             {"type": "GrownUpsCorner", "gate": GATE, "panel": PANEL}],
              "children": [gate(), panel(), privacy_modal(), no_network_modal()]}
    return {"name": MODEL,
            "components": [{"type": "MainModel", "parentalControl": GATE,
                            "privatePolicy": PRIVACY + "/Card/View/Content",
                            "privatePolicyModal": PRIVACY, "noNetworkModal": NO_NETWORK,
                            "privatePolicyButton": PANEL + "/Card/PrivacyButton"}],
              "children": [canvas]}


def corner_button():
    """The small grown-ups' button for a screen's canvas: the top-right corner, inset."""
    b = button("GrownUpsButton", (220, 84), (-150, -80), [1, 1, 1, 0.35],
               [{"targetType": "GrownUpsCorner", "operation": "open"}],
               key="grownups_button", text="Grown-ups", font_size=32)
    b["components"][0]["anchorMin"] = [1, 1]
    b["components"][0]["anchorMax"] = [1, 1]
    return b
