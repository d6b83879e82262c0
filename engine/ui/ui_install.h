#pragma once

namespace engine {

class Engine;

/// Registers Canvas, RectTransform, UiGraphic (abstract), UiImage, UiLabel, Button,
/// GridLayout, ScrollView and Mask with their scene fields, enums and operations; adds
/// the UiEventSystem and ColliderPointerEvents services, hooks them into
/// FramePhase::PointerEvents (UI first, then colliders), and draws the canvases as an
/// overlay pass of the RenderService (when the render room is installed, before or after
/// this). Pointer events need the input room (installInput). Safe on a fresh engine.
void installUi(Engine& engine);

}  // namespace engine
