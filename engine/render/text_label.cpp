/*
 * Draws a block of text as one quad in the world. collect() and bounds() go through localRect(),
 * which calls image(), and that renders the text again when one of its inputs differs from the
 * last render. Font lookup happens on the way, falling back to the default font.
 */
#include "engine/render/text_label.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace engine {

namespace {
constexpr float kDesignPixelsPerUnit = 100.0f;
constexpr const char* kDefaultFont = "fonts/DejaVuSans";
}  // namespace

void TextLabel::onEnable() {
  WorldRenderer::onEnable();
  resolveFont();
}

const Font* TextLabel::resolveFont() const {
  const Font* f = font.get();
  // Once a failure is reported the default is not loaded again, so a missing font costs one
  // attempt, not one per frame. A font set later is still picked up, since font.get() is read
  // first.
  if (!f && !reportedNoFont_) {
    auto& self = const_cast<TextLabel&>(*this);
    self.font.path = kDefaultFont;
    self.font.asset = engine().assets().load<Font>(kDefaultFont);
    f = font.get();
    if (!f && !reportedNoFont_) {
      reportedNoFont_ = true;
      engine().log().error("TextLabel on \"" + object().path() + "\": no font; put " +
                           kDefaultFont + ".ttf under the asset root or set the font field");
    }
  }
  return f;
}

const TextImage& TextLabel::image() const {
  const Font* f = resolveFont();
  // Colour is left out of the comparison because it tints the quad and does not alter the pixels.
  if (f == renderedFont_ && text == renderedText_ && fontSize == renderedSize_ &&
      maxWidth == renderedWidth_ && alignment == renderedAlignment_) {
    return image_;
  }
  // The inputs are stored before rendering, so an empty or failed result is kept as well and not
  // retried on every call.
  renderedFont_ = f;
  renderedText_ = text;
  renderedSize_ = fontSize;
  renderedWidth_ = maxWidth;
  renderedAlignment_ = alignment;
  image_ = {};
  if (f && !text.empty()) {
    // Wrap width goes from world units to pixels: a maxWidth of 2.5 wraps at 250.
    image_ = renderText(
        *f, text,
        {.pixelSize = static_cast<int>(std::lround(fontSize)),
         .alignment = alignment,
         .wrapWidthPixels = static_cast<int>(std::lround(maxWidth * kDesignPixelsPerUnit))});
  }
  return image_;
}

bool TextLabel::localRect(Vec2& origin, Vec2& size) const {
  const TextImage& img = image();
  if (!img.texture) return false;
  // An image of 300 x 50 pixels covers 3 x 0.5 world units.
  size = Vec2{static_cast<float>(img.width), static_cast<float>(img.height)} / kDesignPixelsPerUnit;
  origin = alignedOrigin(alignment, size);
  return true;
}

void TextLabel::collect(DrawList& list, const Camera&) {
  Vec2 o;
  Vec2 s;
  // The alpha test comes first so that an invisible label renders no text. localRect() must run
  // before image_ is read below, as it brings image_ up to date.
  if (color.a <= 0 || !localRect(o, s)) return;
  const Transform& t = transform();
  DrawQuad q;
  q.texture = image_.texture;
  q.color = color;
  const Vec3 local[4] = {{o.x, o.y}, {o.x + s.x, o.y}, {o.x + s.x, o.y + s.y}, {o.x, o.y + s.y}};
  for (int i = 0; i < 4; ++i) q.corners[i] = t.transformPoint(local[i]).xy();
  list.add(sortKey(), q);
}

Bounds TextLabel::bounds() const {
  Vec2 o;
  Vec2 s;
  if (!localRect(o, s)) return WorldRenderer::bounds();
  const Transform& t = transform();
  Bounds b{t.transformPoint({o.x, o.y}), Vec3::zero()};
  b.encapsulate(t.transformPoint({o.x + s.x, o.y}));
  b.encapsulate(t.transformPoint({o.x + s.x, o.y + s.y}));
  b.encapsulate(t.transformPoint({o.x, o.y + s.y}));
  return b;
}

void TextLabel::describe(nlohmann::json& out) const {
  out["text"] = text;
}

}  // namespace engine
