/*
 * Holds the engine's portrait pause while the screen is taller than wide, and paints a full-screen
 * picture of a turning device for as long as that pause is held. One service object does both: an
 * Input-phase hook compares the screen's sides and takes or releases the pause, and an overlay
 * pass asks the lifecycle about the same pause to decide whether to draw. The sprites are fetched
 * when the picture is first needed, and the angle is a pure function of the suspended time.
 */
#include "engine/render/portrait_guard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "engine/core/app_lifecycle.h"
#include "engine/core/asset_cache.h"
#include "engine/core/engine.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// Over everything the game draws in its overlay passes.
constexpr DrawSortKey kOnTop{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0};

// Cubic ease, flat at both ends. For t = 0.25 it gives 0.0625 * 2.5 = 0.15625.
double smoothStep(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

class PortraitGuard {
 public:
  PortraitGuard(Engine& engine, PortraitGuardDesc desc) : engine_(engine), desc_(std::move(desc)) {}

  void checkScreen() {
    // The comparison is strict, so a square screen counts as landscape.
    const bool portrait = engine_.screen().height() > engine_.screen().width();
    AppLifecycle& life = engine_.lifecycle();
    // Asking for the current state first means hold and release happen on a change, not again in
    // each frame.
    if (portrait && !life.pauseHeld(PauseCause::Portrait)) {
      life.holdPause(PauseCause::Portrait);
    } else if (!portrait && life.pauseHeld(PauseCause::Portrait)) {
      life.releasePause(PauseCause::Portrait);
    }
  }

  void draw(DrawList& list) {
    if (!engine_.lifecycle().pauseHeld(PauseCause::Portrait)) return;
    loadSprites();
    const auto w = static_cast<float>(engine_.screen().width());
    const auto h = static_cast<float>(engine_.screen().height());
    DrawQuad back;
    back.corners[0] = {0, 0};
    back.corners[1] = {w, 0};
    back.corners[2] = {w, h};
    back.corners[3] = {0, h};
    back.color = desc_.background;
    // The picture's quads share one sort key, so the background goes in before the sprites that
    // lie over it.
    list.add(kOnTop, back);

    // On its side the device is as wide as it was tall: that must fit the narrow screen.
    const float deviceHeight = std::min(0.42f * h, 0.62f * w);
    // On a 1080 x 1920 screen the device is min(806.4, 669.6) = 669.6 pixels tall, centred at y =
    // 844.8 counted from the bottom.
    const Vec2 centre{w / 2, h * 0.44f};
    if (arrow_) {
      const float size = deviceHeight * 0.9f;
      addSprite(list, *arrow_, {centre.x, centre.y + deviceHeight * 0.78f}, size, 0);
    }
    if (device_) {
      // The game clock stands still in this pause, so the animation runs on the suspended ticks.
      const double t = secondsFromTicks(engine_.lifecycle().suspendedTicks());
      const float turn = portraitGuardTurnDegrees(t, desc_.loopSeconds);
      addSprite(list, *device_, centre, deviceHeight, turn);
    }
  }

 private:
  void loadSprites() {
    if (loaded_) return;
    // Set before loading, so missing sprites cost one attempt and one log entry, not one per
    // frame.
    loaded_ = true;
    AssetCache& assets = engine_.assets();
    if (!assets.hasLoader<Sprite>()) return;
    device_ = assets.load<Sprite>(desc_.device);
    arrow_ = assets.load<Sprite>(desc_.arrow);
    if (!device_ || !arrow_) {
      engine_.log().error("portrait picture: the sprites \"" + desc_.device + "\" and \"" +
                          desc_.arrow +
                          "\" are not all in the assets; remake them with "
                          "tools/app/make_turn_device_art.py. The plain background is shown");
    }
  }

  /// The sprite `height` pixels tall, centred on `centre`, turned anticlockwise.
  static void addSprite(DrawList& list, const Sprite& sprite, Vec2 centre, float height,
                        float degrees) {
    // The height divides below, so an empty rectangle has to stop here.
    if (!sprite.texture || sprite.rectPixels.height <= 0) return;
    const float width = height * sprite.rectPixels.width / sprite.rectPixels.height;
    const double radians = degrees * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    const Vec2 half{width / 2, height / 2};
    const Vec2 offsets[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    DrawQuad quad;
    quad.texture = sprite.texture;
    const auto tw = static_cast<float>(sprite.texture->width());
    const auto th = static_cast<float>(sprite.texture->height());
    const Rect r = sprite.rectPixels;
    const Vec2 uv[4] = {{r.x / tw, r.y / th},
                        {r.xMax() / tw, r.y / th},
                        {r.xMax() / tw, r.yMax() / th},
                        {r.x / tw, r.yMax() / th}};
    for (int i = 0; i < 4; ++i) {
      const Vec2 o = offsets[i];
      // Rotation about the centre with y pointing up: at 90 degrees the offset (10, 0) becomes (0,
      // 10).
      quad.corners[i] = {centre.x + o.x * c - o.y * s, centre.y + o.x * s + o.y * c};
      quad.uv[i] = uv[i];
    }
    list.add(kOnTop, quad);
  }

  Engine& engine_;
  PortraitGuardDesc desc_;
  bool loaded_ = false;
  std::shared_ptr<Sprite> device_;
  std::shared_ptr<Sprite> arrow_;
};

}  // namespace

// With a loop of 2.4 seconds, 0.84 seconds is t = 0.35, halfway through the turning part, which
// gives 45 degrees.
float portraitGuardTurnDegrees(double seconds, double loopSeconds) {
  // Written as a negation so that NaN also returns here, as zero and negative loops do.
  if (!(loopSeconds > 0)) return 0;
  // Fractions of the loop: upright, turning, on its side, turning back.
  const double t = std::fmod(std::max(0.0, seconds), loopSeconds) / loopSeconds;
  double turned = 0;
  if (t < 0.2) {
    turned = 0;
  } else if (t < 0.5) {
    turned = smoothStep((t - 0.2) / 0.3);
  } else if (t < 0.85) {
    turned = 1;
  } else {
    turned = 1 - smoothStep((t - 0.85) / 0.15);
  }
  return static_cast<float>(90.0 * turned);
}

void installPortraitGuard(Engine& engine, PortraitGuardDesc desc) {
  auto& guard = engine.addService(std::make_unique<PortraitGuard>(engine, std::move(desc)));
  engine.addFrameHook(FramePhase::Input, [&guard] { guard.checkScreen(); });
  // Without a render service the pause still works but no picture is drawn, so rendering has to be
  // installed first.
  if (RenderService* render = engine.service<RenderService>()) {
    render->addOverlayPass(nullptr, [&guard](DrawList& list) { guard.draw(list); });
  }
}

}  // namespace engine
