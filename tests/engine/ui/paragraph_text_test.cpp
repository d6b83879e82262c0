/*
 * Checks how a text is split into stacked labels, one per paragraph, and how the body's height
 * follows from them. The fixture provides a real font, since wrapping depends on measured text.
 * Text set with `setText` is laid out at once, whereas changes to the rectangle are picked up at
 * the next step.
 */
#include <gtest/gtest.h>

#include "engine/render/render_service.h"
#include "engine/ui/paragraph_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_label.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class ParagraphTextTest : public ui_test::UiTest {
 protected:
  ParagraphTextTest() {
    // `copy_file` creates no directories, so this write has to come first to make `fonts`.
    e.assets().write("fonts/.keep", "");
    std::filesystem::copy_file(
        std::filesystem::path(KESTRO_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf",
        e.assets().path() / "fonts/DejaVuSans.ttf");
    SceneObject* c = &canvas()->object();
    SceneObject* o = e->createObject("Body", c);
    rect = o->addComponent<RectTransform>();
    rect->setAnchors({0, 1}, {0, 1});
    rect->setPivot({0, 1});
    // Width is given and height starts at zero, because the body sets the height from its content.
    rect->setSizeDelta({300, 0});
    body = o->addComponent<ParagraphText>();
    body->fontSize = 20;
    body->paragraphSpacing = 10;
  }

  RectTransform* rect = nullptr;
  ParagraphText* body = nullptr;
};

// Three newlines make four labels; the blank line keeps an empty one that takes up its place in
// the stack.
TEST_F(ParagraphTextTest, EachParagraphIsALabelOfItsOwnStackedFromTheTop) {
  body->setText(
      "First paragraph.\nSecond one, long enough to wrap at three hundred pixels "
      "wide for sure.\n\nAfter a blank line.");
  const auto labels = body->labels();
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0]->text, "First paragraph.");
  EXPECT_EQ(labels[2]->text, "");
  // Positions run downwards from the top as negative numbers, so the last bottom, negated, is the
  // content height.
  float previousBottom = 0;
  for (UiLabel* l : labels) {
    auto* r = l->getComponent<RectTransform>();
    EXPECT_LE(r->anchoredPosition().y, previousBottom) << l->text;
    previousBottom = r->anchoredPosition().y - r->sizeDelta().y;
  }
  // More than one and a half times a one-line label means the paragraph wrapped to at least two
  // lines.
  const float wrapped = labels[1]->getComponent<RectTransform>()->sizeDelta().y;
  EXPECT_GT(wrapped, 1.5f * labels[0]->getComponent<RectTransform>()->sizeDelta().y);
  EXPECT_NEAR(body->contentHeight(), -previousBottom, 1e-3);
  EXPECT_NEAR(rect->sizeDelta().y, body->contentHeight(), 1e-3);
}

TEST_F(ParagraphTextTest, ALabelWithoutAFontTakesTheDefaultOneInFramesThatAreNotRecorded) {
  e->service<RenderService>()->setRecordsEveryFrame(false);
  auto* label = e->createObject("Label", &body->object())->addComponent<UiLabel>();
  label->text = "Hola";
  e->step();
  EXPECT_EQ(label->font.path, "fonts/DejaVuSans");
  EXPECT_TRUE(label->font);
}

// The step lets the replaced label objects go before the children are counted.
TEST_F(ParagraphTextTest, NewTextReplacesTheOldLabels) {
  body->setText("a\nb\nc");
  body->setText("only");
  e->step();
  ASSERT_EQ(body->labels().size(), 1u);
  EXPECT_EQ(body->labels()[0]->text, "only");
  EXPECT_EQ(body->object().childCount(), 1u);
}

// The same words in 120 instead of 300 pixels need more lines, so the content grows taller.
TEST_F(ParagraphTextTest, ANarrowerRectangleLaysTheParagraphsOutAgain) {
  body->setText("Some words that wrap when the column gets much narrower than before.");
  e->step();
  const float wide = body->contentHeight();
  rect->setSizeDelta({120, rect->sizeDelta().y});
  e->step();
  EXPECT_GT(body->contentHeight(), wide);
}

}  // namespace
