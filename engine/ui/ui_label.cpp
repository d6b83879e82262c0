/*
 * Gives a text label its default font and turns its text into one textured quad on the draw list.
 * collect renders the text to an image only when an input has changed, then places that image in
 * the rectangle and carries its corners to screen pixels through the Transform. Enabling resolves
 * the font early; disabling drops the image.
 */
#include "engine/ui/ui_label.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
constexpr const char* kLabelDefaultFont = "fonts/DejaVuSans";
}  // namespace

void UiLabel::describe(nlohmann::json& out) const {
  out["text"] = text;
}

void UiLabel::onEnable() {
  UiGraphic::onEnable();
  resolveFont();
}

void UiLabel::onDisable() {
  UiGraphic::onDisable();
  image_ = {};
  // With this null the comparison in collect cannot match, so the first draw after enabling
  // renders afresh.
  renderedFont_ = nullptr;
  renderedText_.clear();
}

bool UiLabel::resolveFont() {
  if (font) return true;
  if (engine().assets().hasLoader<Font>()) {
    font = AssetRef<Font>{kLabelDefaultFont, engine().assets().load<Font>(kLabelDefaultFont)};
  }
  // Only the first failure is logged; later calls still try again.
  if (!font && !reportedNoFont_) {
    reportedNoFont_ = true;
    engine().log().error("UiLabel on \"" + object().path() + "\": no font; put " +
                         kLabelDefaultFont + ".ttf under the asset root or set the font field");
  }
  return static_cast<bool>(font);
}

void UiLabel::collect(DrawList& list, const DrawSortKey& key) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty() || color().a <= 0) return;
  if (!resolveFont()) return;
  // Rendered at the pixel size it shows at, so that scaled canvases stay sharp.
  const Transform& t = transform();
  // The floor keeps the division by scale further down away from zero, and the absolute value
  // gives a mirrored label a positive size.
  const float scale = std::max(std::abs(t.lossyScale().y), 1e-4f);
  const Rect r = rt->rect();
  // With fontSize 36 and a scale of 1.5 the text renders at 54 pixels; dividing by scale below
  // returns the image to UI units.
  const int pixels = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 1000);
  const int wrapPixels = wrap ? static_cast<int>(std::lround(r.width * scale)) : 0;
  if (font.get() != renderedFont_ || text != renderedText_ || pixels != renderedPixels_ ||
      wrapPixels != renderedWrap_ || alignment != renderedAlignment_) {
    renderedFont_ = font.get();
    renderedText_ = text;
    renderedPixels_ = pixels;
    renderedWrap_ = wrapPixels;
    renderedAlignment_ = alignment;
    image_ =
        renderText(*font.get(), text,
                   {.pixelSize = pixels, .alignment = alignment, .wrapWidthPixels = wrapPixels});
  }
  if (!image_.texture) return;
  const Vec2 size =
      Vec2{static_cast<float>(image_.width), static_cast<float>(image_.height)} / scale;
  // The anchor point inside the rectangle that the alignment names.
  const int h = horizontalOf(alignment);
  const int v = verticalOf(alignment);
  // Values of -1, 0 and 1 become 0, 1/2 and 1 of the width or height.
  const Vec2 anchor{r.x + r.width * (static_cast<float>(h) + 1) / 2,
                    r.y + r.height * (static_cast<float>(v) + 1) / 2};
  const Vec2 o = anchor + alignedOrigin(alignment, size);
  DrawQuad q;
  q.texture = image_.texture;
  q.color = color() * tint();
  const Vec2 local[4] = {
      {o.x, o.y}, {o.x + size.x, o.y}, {o.x + size.x, o.y + size.y}, {o.x, o.y + size.y}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 w = t.transformPoint({local[i].x, local[i].y, 0});
    q.corners[i] = {w.x, w.y};
  }
  list.add(key, q);
}

}  // namespace engine
