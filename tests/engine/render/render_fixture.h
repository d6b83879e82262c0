#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_install.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_engine.h"

namespace engine {

/// An engine with the render room installed offscreen at a small size, and helpers to
/// build cameras and solid sprites and read pixels back.
class RenderTest : public testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 32;

  RenderTest() { installRender(*e_, {.width = kWidth, .height = kHeight}); }

  Engine& engine() { return *e_; }
  RenderService& render() { return *e_->service<RenderService>(); }

  /// A camera at (0, 0, -10) showing 4 x 2 world units over the 64 x 32 screen.
  Camera* addCamera(const char* name, int depth, Color background,
                    ClearMode clear = ClearMode::SolidColor) {
    SceneObject* o = e_->createObject(name);
    o->transform().setPosition({0, 0, -10});
    Camera* c = o->addComponent<Camera>();
    c->orthographicSize = 1;
    c->depth = depth;
    c->backgroundColor = background;
    c->clearFlags = clear;
    return c;
  }

  /// A sprite of one solid colour, size x size world units, centred.
  static std::shared_ptr<Sprite> solidSprite(Color color, float size = 1) {
    auto tex = Texture::fromPixels(4, 4, std::vector<Rgba8>(16, toRgba8(color)),
                                   {.filter = FilterMode::Point});
    return Sprite::create(tex, {}, {0.5f, 0.5f}, 4 / size);
  }

  SpriteRenderer* addSprite(const char* name, Vec3 position, Color color, float size = 1) {
    SceneObject* o = e_->createObject(name);
    o->transform().setPosition(position);
    SpriteRenderer* r = o->addComponent<SpriteRenderer>();
    r->setSprite(solidSprite(color, size));
    return r;
  }

  /// The pixel at (x, y) from the top-left of the last frame.
  Rgba8 pixel(int x, int y) {
    const Image img = render().readFrame();
    EXPECT_FALSE(img.empty());
    if (img.empty()) return {};
    return img.at(x, y);
  }

  void copyFontIntoAssets() {
    const auto from = std::filesystem::path(KESTRO_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf";
    const auto to = e_.assets().path() / "fonts";
    std::filesystem::create_directories(to);
    std::filesystem::copy_file(from, to / "DejaVuSans.ttf");
  }

  kestro_test::TestEngine e_;
};

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

inline std::ostream& operator<<(std::ostream& os, const Rgba8& c) {
  return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
            << ")";
}

}  // namespace engine
