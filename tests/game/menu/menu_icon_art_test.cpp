#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"
#include "tests/support/game_test_engine.h"

namespace game {
namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;

// The icons are rounded squares: whatever art sits on a tile, nothing of it shows in the
// corners of the picture, where the rounded tile and its shadow leave the picture clear.
TEST(MenuIconArt, EveryIconLeavesTheCornersOfItsPictureClear) {
  kestro_test::GameTestEngine e{kSource / "assets"};
  std::ifstream in(kSource / "assets/scenes/MainMenu.json");
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(engine::Json::parse(in), "MainMenu"));
  engine::SceneObject* grid = e->findObject("IconsGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_GE(grid->children().size(), 4u);
  for (const auto& icon : grid->children()) {
    SCOPED_TRACE(icon->name());
    auto* image = icon->getComponent<engine::UiImage>();
    ASSERT_TRUE(image && image->sprite.asset && image->sprite.asset->texture);
    const engine::Texture& t = *image->sprite.asset->texture;
    const int w = t.width() - 1;
    const int h = t.height() - 1;
    for (int d : {1, 6, 12}) {
      for (auto [x, y] :
           {std::pair{d, d}, std::pair{w - d, d}, std::pair{d, h - d}, std::pair{w - d, h - d}}) {
        EXPECT_EQ(static_cast<int>(t.pixels()[static_cast<std::size_t>(y * t.width() + x)].a), 0)
            << "at (" << x << ", " << y << ") from the bottom-left";
      }
    }
  }
}

}  // namespace
}  // namespace game
