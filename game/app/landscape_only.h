#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The game is made for landscape: held upright, it pauses behind a picture of the phone
/// turning on its side (drawn by tools/app/make_turn_device_art.py) and goes on when turned.
void installLandscapeOnly(engine::Engine& engine);

}  // namespace game
