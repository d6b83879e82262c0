#pragma once

namespace game {

/// The build list starts with the intro, then the main menu; minigames load by name.
inline constexpr int kIntroBuildIndex = 0;
inline constexpr int kMainMenuBuildIndex = 1;

}  // namespace game
