/*
 * Shows a long text as many child labels, so that no single label has to render all of it.
 * setText() cuts the text into pieces, layOutSome() measures them from the top down within a byte
 * budget per pass, and showNearTheViewport() activates just the labels near the scroll view's
 * visible part. objects_[i] is the label of pieces_[i], and the first laidOut_ pieces have a valid
 * top and height. laidOutWidth_ is the width they were measured for, negative while a new text
 * awaits its first pass.
 */
#include "engine/ui/paragraph_text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_label.h"

namespace engine {

namespace {

constexpr const char* kDefaultFont = "fonts/DejaVuSans";

// UTF-8 continuation bytes have the form 10xxxxxx. In the two bytes C3 A9 of an accented e, C3
// starts the character and A9 continues it.
bool continuesACharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Breaks every run without spaces into lines of at most `unbrokenBytes`: the renderer
// wraps only at spaces, and one long word would otherwise make a texture as wide as itself.
std::string breakLongRuns(std::string_view piece, std::size_t unbrokenBytes) {
  // Counts bytes since the last space or break. With a limit of 4, "abcdefghij" becomes "abcd",
  // "efgh" and "ij" on three lines.
  std::string out;
  out.reserve(piece.size() + piece.size() / unbrokenBytes);
  std::size_t run = 0;
  for (const char c : piece) {
    if (c == ' ') {
      run = 0;
    } else if (run >= unbrokenBytes && (!continuesACharacter(c) || run >= unbrokenBytes + 3)) {
      // At a character's start; past three more bytes only in text that is not UTF-8.
      out += '\n';
      run = 0;
    }
    out += c;
    if (c != ' ') ++run;
  }
  return out;
}

}  // namespace

std::vector<std::string> cutParagraph(std::string_view paragraph, std::size_t maxBytes,
                                      std::size_t unbrokenBytes) {
  // Four bytes is the longest UTF-8 character, so a cut can always fall between characters; a
  // limit above zero also keeps the division in breakLongRuns() defined.
  maxBytes = std::max<std::size_t>(maxBytes, 4);
  unbrokenBytes = std::max<std::size_t>(unbrokenBytes, 4);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < paragraph.size()) {
    std::size_t end = std::min(paragraph.size(), start + maxBytes);
    if (end < paragraph.size()) {
      // Cuts after the last space that fits, leaving the space on the earlier piece: with maxBytes
      // 8, "one two three" gives "one two " and "three". A space at the very start is ignored,
      // since it would make a piece of that space alone.
      const std::size_t space = paragraph.rfind(' ', end - 1);
      if (space != std::string_view::npos && space > start) {
        end = space + 1;
      } else {
        // Back to the character's start: three bytes at most, however broken the text.
        for (int back = 0; back < 3 && end > start + 1 && continuesACharacter(paragraph[end]);
             ++back) {
          --end;
        }
      }
    }
    pieces.push_back(breakLongRuns(paragraph.substr(start, end - start), unbrokenBytes));
    start = end;
  }
  // An empty paragraph still yields one piece, which keeps a blank line's height in the layout.
  if (pieces.empty()) pieces.emplace_back();
  return pieces;
}

void ParagraphText::setText(std::string text) {
  text_ = std::move(text);
  for (const auto& o : objects_) {
    if (SceneObject* p = o.get()) p->destroy();
  }
  objects_.clear();
  pieces_.clear();
  std::size_t start = 0;
  // The comparison includes the end of the text, so an empty text or one that ends in a line break
  // yields a last, empty paragraph.
  while (start <= text_.size()) {
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string_view line(text_.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool first = true;
    for (std::string& piece : cutParagraph(line, kPieceBytes, kUnbrokenBytes)) {
      // Only a paragraph's first piece is marked, so paragraphSpacing does not open gaps where a
      // long paragraph was cut.
      pieces_.push_back({std::move(piece), first});
      first = false;
    }
    if (end == text_.size()) break;
    start = end + 1;
  }
  laidOut_ = 0;
  // A negative width makes layOutSome() start over even if the rectangle has not changed.
  laidOutWidth_ = -1;
  layOutSome();
  showNearTheViewport();
}

std::vector<UiLabel*> ParagraphText::labels() const {
  std::vector<UiLabel*> out;
  for (const auto& p : objects_) {
    if (SceneObject* o = p.get(); o && !o->isDoomed()) out.push_back(o->getComponent<UiLabel>());
  }
  return out;
}

void ParagraphText::describe(nlohmann::json& out) const {
  // Counts the labels made so far, one per piece: a long paragraph counts several times, and
  // pieces not reached yet do not count.
  out["paragraphs"] = objects_.size();
  out["laidOut"] = laidOut_;
  out["contentHeight"] = height_;
}

void ParagraphText::onStart() {
  if (laidOutWidth_ < 0) layOutSome();
  showNearTheViewport();
}

void ParagraphText::onLateUpdate() {
  layOutSome();
  showNearTheViewport();
}

const Font* ParagraphText::resolveFont() {
  if (!font && engine().assets().hasLoader<Font>()) {
    font = AssetRef<Font>{kDefaultFont, engine().assets().load<Font>(kDefaultFont)};
  }
  // Layout passes call this again and again, so a missing font is reported once.
  if (!font && !reportedNoFont_) {
    reportedNoFont_ = true;
    engine().log().error("ParagraphText on \"" + object().path() + "\": no font; put " +
                         kDefaultFont + ".ttf under the asset root or set the font field");
  }
  return font.get();
}

// Returns the label made earlier when a new width restarts the layout, or null if that object is
// gone. New labels are appended, so indices must arrive in order, as layOutSome() passes them.
SceneObject* ParagraphText::pieceObject(std::size_t index) {
  if (index < objects_.size()) return objects_[index].get();
  // Made inactive: showNearTheViewport decides which ones are drawn.
  SceneObject* o = engine().createObject("Paragraph" + std::to_string(index), &object());
  o->setActive(false);
  auto* rt = o->addComponent<RectTransform>();
  // Anchored along the parent's top edge with the pivot at the top centre: a size delta of (0, h)
  // gives the parent's width and height h, and y = -top moves the label down.
  rt->setAnchors({0, 1}, {1, 1});
  rt->setPivot({0.5f, 1});
  auto* label = o->addComponent<UiLabel>();
  label->wrap = true;
  // The style is copied when the label is made; existing labels keep it until setText() rebuilds
  // them.
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->setColor(color);
  label->font = font;
  label->setText(pieces_[index].text);
  objects_.push_back(o->handle());
  return o;
}

void ParagraphText::layOutSome() {
  auto* rt = getComponent<RectTransform>();
  if (!rt) {
    if (laidOutWidth_ < 0) {
      engine().log().error("ParagraphText on \"" + object().path() +
                           "\" needs a RectTransform on its object to lay its paragraphs in");
    }
    // Zero marks the error as reported. Once a RectTransform with a real width appears, the
    // difference restarts the layout.
    laidOutWidth_ = 0;
    return;
  }
  const float width = rt->rect().width;
  // Changes of up to half a unit are ignored: 300 to 300.4 keeps the layout, 301 measures every
  // piece again.
  if (laidOutWidth_ < 0 || std::abs(width - laidOutWidth_) > 0.5f) {
    laidOutWidth_ = width;
    laidOut_ = 0;
  }
  if (laidOut_ == pieces_.size() && laidOut_ > 0) return;
  const Font* f = resolveFont();
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize)));
  const int wrap = std::max(1, static_cast<int>(std::lround(width)));
  std::size_t spent = 0;
  // The budget is checked before each piece, so a pass lays out at least one and may overshoot by
  // the last.
  while (laidOut_ < pieces_.size() && spent < kLayoutBytesPerFrame) {
    Piece& piece = pieces_[laidOut_];
    float h = fontSize;
    if (f && !piece.text.empty()) {
      // The label renders at this size and width, so its block is this tall.
      h = static_cast<float>(
          renderText(*f, piece.text, {.pixelSize = pixels, .wrapWidthPixels = wrap}).height);
    }
    piece.top = 0;
    if (laidOut_ > 0) {
      const Piece& above = pieces_[laidOut_ - 1];
      // Below a piece with top 0 and height 40, and with a spacing of 10, a new paragraph starts
      // at 50 and a continued one at 40.
      piece.top = above.top + above.height + (piece.startsParagraph ? paragraphSpacing : 0);
    }
    piece.height = h;
    if (SceneObject* o = pieceObject(laidOut_)) {
      auto* prt = o->getComponent<RectTransform>();
      prt->setSizeDelta({0, h});
      prt->setAnchoredPosition({0, -piece.top});
    }
    // An empty piece costs one byte, so a long stretch of blank lines is also spread over passes.
    spent += std::max<std::size_t>(piece.text.size(), 1);
    ++laidOut_;
  }
  height_ = laidOut_ > 0 ? pieces_[laidOut_ - 1].top + pieces_[laidOut_ - 1].height : 0;
  const Vec2 size = rt->sizeDelta();
  // Only with equal vertical anchors is the size delta the height itself; stretched anchors would
  // add it to the parent's height.
  if (rt->anchorMin().y == rt->anchorMax().y) rt->setSizeDelta({size.x, height_});
}

void ParagraphText::showNearTheViewport() {
  std::optional<Rect> band;
  // Without a scroll view the band stays empty and every piece laid out is shown. A viewport at y
  // 100 with height 200 gives a band from -100 to 500.
  if (const auto* scroll = getComponentInParent<ScrollView>()) {
    const RectTransform* view =
        scroll->viewport ? scroll->viewport.get() : scroll->getComponent<RectTransform>();
    if (view) {
      Rect r = view->worldRect();
      // A viewport's height above and below: a fling shows no empty rows.
      band = Rect{r.x, r.y - r.height, r.width, r.height * 3};
    }
  }
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (!o) continue;
    // After a width change, pieces not measured again yet are hidden, as their old positions no
    // longer fit.
    bool show = i < laidOut_;
    if (show && band) {
      const Rect r = o->getComponent<RectTransform>()->worldRect();
      show = r.y <= band->y + band->height && r.y + r.height >= band->y;
    }
    if (o->activeSelf() != show) o->setActive(show);
  }
}

}  // namespace engine
