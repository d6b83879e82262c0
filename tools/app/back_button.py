"""The back button every minigame scene carries, as scene data (for the scene programs)."""


def back_button_canvas():
    """A canvas of its own with the round back arrow at the top left: a press goes back to
    the main menu through the loading screen (GlobalBackButton) with a swish that lasts
    into the menu (SoundTransition)."""
    button = {
        "name": "BackButton",
        "components": [
            # Placed from the middle on a canvas that scales as the fitting cameras do, so it
            # stays at the design's top-left corner on every screen, never over the bars.
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
             "pivot": [0.5, 0.5], "anchoredPosition": [130 - 960, 540 - 130],
             "sizeDelta": [170, 170]},
            {"type": "UiImage", "sprite": "app/sprites/back_button"},
            {"type": "Button", "onClick": [{"target": "BackCanvas/BackButton",
                                            "component": "GlobalBackButton",
                                            "operation": "BackToMainMenu"},
                                           {"target": "BackCanvas/Whoosh",
                                            "component": "SoundTransition",
                                            "operation": "playSound"}]},
            {"type": "GlobalBackButton"},
        ],
    }
    # The swish goes on playing into the menu, then its object removes itself.
    whoosh = {"name": "Whoosh",
              "components": [{"type": "SoundTransition", "sound": "audio/ui/whoosh"}]}
    return {"name": "BackCanvas",
            "components": [{"type": "Canvas", "sortingLayerName": "UI", "sortingOrder": 50,
                            "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}],
            "children": [button, whoosh]}
