/*
 * Shows a long text as a vertical stack of label children, one for each line. setText calls
 * rebuild, which replaces the children and ends in layout; layout measures each label at the
 * current width, stacks them downwards and records the total height. onLateUpdate runs layout
 * again when the width has changed. Color and alignment are copied to the labels only in rebuild,
 * so a later change to those fields shows after the next setText.
 */
#include "engine/ui/paragraph_text.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_label.h"

namespace engine {

namespace {
constexpr const char* kDefaultFont = "fonts/DejaVuSans";
}  // namespace

void ParagraphText::setText(std::string text) {
  text_ = std::move(text);
  rebuild();
}

std::vector<UiLabel*> ParagraphText::labels() const {
  std::vector<UiLabel*> out;
  for (const auto& p : paragraphs_) {
    // Paragraph objects destroyed from elsewhere are skipped, so the result can be shorter than
    // paragraphs_.
    if (SceneObject* o = p.get(); o && !o->isDoomed()) out.push_back(o->getComponent<UiLabel>());
  }
  return out;
}

void ParagraphText::describe(nlohmann::json& out) const {
  out["paragraphs"] = paragraphs_.size();
  out["contentHeight"] = height_;
}

void ParagraphText::onStart() {
  // A negative width means no layout has succeeded yet; a setText before the start may already
  // have done it.
  if (laidOutWidth_ < 0) layout();
}

void ParagraphText::onLateUpdate() {
  const RectTransform* rt = getComponent<RectTransform>();
  // The half-unit tolerance ignores tiny changes. layout alters only the height of this rectangle,
  // so it doesn't set itself off again.
  if (rt && std::abs(rt->rect().width - laidOutWidth_) > 0.5f) layout();
}

const Font* ParagraphText::resolveFont() {
  if (!font && engine().assets().hasLoader<Font>()) {
    font = AssetRef<Font>{kDefaultFont, engine().assets().load<Font>(kDefaultFont)};
  }
  // layout may run many times, so the flag limits the error to one message per component.
  if (!font && !reportedNoFont_) {
    reportedNoFont_ = true;
    engine().log().error("ParagraphText on \"" + object().path() + "\": no font; put " +
                         kDefaultFont + ".ttf under the asset root or set the font field");
  }
  return font.get();
}

void ParagraphText::rebuild() {
  for (const auto& p : paragraphs_) {
    if (SceneObject* o = p.get()) o->destroy();
  }
  paragraphs_.clear();
  std::size_t start = 0;
  // Using <= lets the empty text, and the empty rest after a final newline, make a paragraph:
  // "a\n" gives "a" and an empty one. The break below ends the loop at the end of the text.
  while (start <= text_.size()) {
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string line = text_.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    SceneObject* o =
        engine().createObject("Paragraph" + std::to_string(paragraphs_.size()), &object());
    auto* rt = o->addComponent<RectTransform>();
    // Stretched across the parent's width and hung from its top edge: a width delta of 0 means
    // full width, and the anchored y is the paragraph's top.
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1});
    auto* label = o->addComponent<UiLabel>();
    label->wrap = true;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->setColor(color);
    label->font = font;
    label->setText(std::move(line));
    paragraphs_.push_back(o->handle());
    if (end == text_.size()) break;
    start = end + 1;
  }
  layout();
}

void ParagraphText::layout() {
  auto* rt = getComponent<RectTransform>();
  if (!rt) {
    engine().log().error("ParagraphText on \"" + object().path() +
                         "\" needs a RectTransform on its object to lay its paragraphs in");
    return;
  }
  const float width = rt->rect().width;
  laidOutWidth_ = width;
  const Font* f = resolveFont();
  // Rounded and kept at 1 or more, so a rectangle with no width yet still gives usable sizes for
  // measuring.
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize)));
  const int wrap = std::max(1, static_cast<int>(std::lround(width)));
  float y = 0;
  bool first = true;
  for (const auto& p : paragraphs_) {
    SceneObject* o = p.get();
    if (!o) continue;
    UiLabel* label = o->getComponent<UiLabel>();
    // An empty line, or any line while there is no font, takes the height of one font size.
    float h = fontSize;
    if (f && !label->text.empty()) {
      // The label renders at this size and width, so its block is this tall.
      h = static_cast<float>(
          renderText(*f, label->text, {.pixelSize = pixels, .wrapWidthPixels = wrap}).height);
    }
    // Spacing goes only between paragraphs. Heights 80, 36 and 40 with spacing 18 start at 0, 98
    // and 152, for a total of 192.
    if (!first) y += paragraphSpacing;
    first = false;
    auto* prt = o->getComponent<RectTransform>();
    prt->setSizeDelta({0, h});
    prt->setAnchoredPosition({0, -y});
    y += h;
  }
  height_ = y;
  const Vec2 size = rt->sizeDelta();
  // Only with joined vertical anchors is sizeDelta.y the whole height; with stretched ones it
  // would be added to the parent's span.
  if (rt->anchorMin().y == rt->anchorMax().y) rt->setSizeDelta({size.x, height_});
}

}  // namespace engine
