/*
 * Exercises ParagraphText, which turns one string into a stack of UiLabel children, and
 * cutParagraph, which chops a paragraph into pieces of limited size. The fixture builds an empty
 * column 300 wide; the tests give it text through setText, step the engine where the layout has to
 * go on or react, and read back labels(), contentHeight() or laidOut(). The test of the cutting
 * needs no engine and looks at the pieces directly. The last test puts the column in a ScrollView
 * and follows the layout from frame to frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/render_service.h"
#include "engine/ui/paragraph_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_label.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class ParagraphTextTest : public ui_test::UiTest {
 protected:
  ParagraphTextTest() {
    // The placeholder brings the fonts folder into being; copy_file creates no missing directories
    // and would throw without it.
    e.assets().write("fonts/.keep", "");
    std::filesystem::copy_file(
        std::filesystem::path(KESTRO_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf",
        e.assets().path() / "fonts/DejaVuSans.ttf");
    SceneObject* c = &canvas()->object();
    SceneObject* o = e->createObject("Body", c);
    rect = o->addComponent<RectTransform>();
    // Anchors and pivot all sit at the top left corner, so the column keeps its top edge and grows
    // downwards as its height changes.
    rect->setAnchors({0, 1}, {0, 1});
    rect->setPivot({0, 1});
    // The height starts at zero because the component writes it: after setText it equals
    // contentHeight().
    rect->setSizeDelta({300, 0});
    body = o->addComponent<ParagraphText>();
    body->fontSize = 20;
    body->paragraphSpacing = 10;
  }

  RectTransform* rect = nullptr;
  ParagraphText* body = nullptr;
};

TEST_F(ParagraphTextTest, EachParagraphIsALabelOfItsOwnStackedFromTheTop) {
  body->setText(
      "First paragraph.\nSecond one, long enough to wrap at three hundred pixels "
      "wide for sure.\n\nAfter a blank line.");
  const auto labels = body->labels();
  // Three line breaks give four labels: the empty paragraph between the two adjacent breaks keeps
  // a label too, at index 2.
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0]->text, "First paragraph.");
  EXPECT_EQ(labels[2]->text, "");
  // Y grows upwards, so labels go down into negative values and a bottom is the y minus the
  // height. A first label at 0 and 24 high would end at -24, and the next has to start there or
  // lower.
  float previousBottom = 0;
  for (UiLabel* l : labels) {
    auto* r = l->getComponent<RectTransform>();
    EXPECT_LE(r->anchoredPosition().y, previousBottom) << l->text;
    previousBottom = r->anchoredPosition().y - r->sizeDelta().y;
  }
  // The ratio stands for "more than one line" without tying the test to the exact line height of
  // the font.
  const float wrapped = labels[1]->getComponent<RectTransform>()->sizeDelta().y;
  EXPECT_GT(wrapped, 1.5f * labels[0]->getComponent<RectTransform>()->sizeDelta().y);
  // The column ends at the bottom of the last label, so no paragraph spacing is counted after it.
  EXPECT_NEAR(body->contentHeight(), -previousBottom, 1e-3);
  EXPECT_NEAR(rect->sizeDelta().y, body->contentHeight(), 1e-3);
}

TEST_F(ParagraphTextTest, ALabelWithoutAFontTakesTheDefaultOneInFramesThatAreNotRecorded) {
  e->service<RenderService>()->setRecordsEveryFrame(false);
  auto* label = e->createObject("Label", &body->object())->addComponent<UiLabel>();
  label->text = "Hola";
  e->step();
  // One step has to fill in the font even though the service is told not to record each frame, so
  // the default cannot depend on a frame being drawn.
  EXPECT_EQ(label->font.path, "fonts/DejaVuSans");
  EXPECT_TRUE(label->font);
}

TEST_F(ParagraphTextTest, NewTextReplacesTheOldLabels) {
  body->setText("a\nb\nc");
  body->setText("only");
  e->step();
  ASSERT_EQ(body->labels().size(), 1u);
  EXPECT_EQ(body->labels()[0]->text, "only");
  // The old labels have to be gone as child objects as well, not just from the list that labels()
  // returns.
  EXPECT_EQ(body->object().childCount(), 1u);
}

TEST_F(ParagraphTextTest, ANarrowerRectangleLaysTheParagraphsOutAgain) {
  body->setText("Some words that wrap when the column gets much narrower than before.");
  e->step();
  const float wide = body->contentHeight();
  // Only the width changes; the height is handed back as it was, so any growth after the step
  // comes from wrapping the text again.
  rect->setSizeDelta({120, rect->sizeDelta().y});
  e->step();
  EXPECT_GT(body->contentHeight(), wide);
}

// The limits are in bytes: 1024 for a piece and 48 for a run without a space. None of the inputs
// holds a line break, so one found in a piece was put there to break a long run. The test takes
// those out before it measures and joins the pieces, and what is left has to equal the input.
TEST(CutParagraph, CutsAtSpacesBreaksLongRunsAndNeverSplitsACharacter) {
  struct Case {
    const char* name;
    std::string text;
    // Off for the input made of continuation bytes alone: it has no start of a character, so the
    // check on a piece's first byte could not hold there.
    bool utf8 = true;
  };
  std::string words;
  while (words.size() < 5000) words += "some words of a policy ";
  std::string accents;
  while (accents.size() < 3000) accents += "\xC3\xB1";  // "ñ", two bytes, no spaces
  // The long inputs cannot fit in one piece: 3000 bytes need at least three of 1024, and the
  // words, just over 5000 bytes, at least five.
  const Case cases[] = {{"Words", words},
                        {"OneLongRun", std::string(3000, 'x')},
                        {"RunsOfTwoByteCharacters", accents},
                        {"Short", "short"},
                        {"Empty", ""},
                        {"StrayContinuationBytes", std::string(3000, '\xAE'), false}};
  for (const Case& c : cases) {
    const auto pieces = cutParagraph(c.text, 1024, 48);
    // Holds for the empty text too: it gives at least one piece, which makes front() valid for a
    // caller.
    ASSERT_FALSE(pieces.empty()) << c.name;
    std::string joined;
    for (const std::string& piece : pieces) {
      std::string unbroken;
      std::size_t run = 0;
      for (const char ch : piece) {
        if (ch == '\n') {
          run = 0;
          continue;
        }
        unbroken += ch;
        run = ch == ' ' ? 0 : run + 1;
        // A run ends at the first character past the limit: three bytes more at most.
        EXPECT_LE(run, 48u + 3) << c.name << ": a run without spaces longer than the limit";
      }
      EXPECT_LE(unbroken.size(), 1024u) << c.name;
      // A piece ends at a space or at the end of a character.
      if (!unbroken.empty() && c.utf8) {
        // In UTF-8 a byte that continues a character has 10 as its top bits. "ñ" is C3 B1: C3
        // masks to C0 and may begin a piece, while B1 masks to 80 and would mean that the cut fell
        // inside the character.
        EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80) << c.name;
      }
      joined += unbroken;
    }
    EXPECT_EQ(joined, c.text) << c.name;
  }
  // The space stays at the end of the earlier piece, so joining the pieces needs no separator.
  EXPECT_EQ(cutParagraph(words, 1024, 48).front().back(), ' ') << "cut after a space";
}

// A long text once froze the frame that showed it (every paragraph measured at once) and
// held a texture for every line of it; now the frames share the layout and only the pieces
// near the viewport are drawn.
TEST_F(ParagraphTextTest, ALongTextIsLaidOutOverFramesAndOnlyNearTheViewportIsShown) {
  SceneObject* view = e->createObject("View", &canvas()->object());
  auto* viewRect = view->addComponent<RectTransform>();
  viewRect->setSizeDelta({300, 200});
  auto* scroll = view->addComponent<ScrollView>();
  body->object().setParent(view);
  scroll->content = rect;
  std::string text;
  while (text.size() < 40000) text += "A sentence of the policy that goes on for a while. ";
  body->setText(text);
  EXPECT_FALSE(body->laidOut()) << "the first frame lays out a part only";
  // Counting from zero puts whatever setText laid out by itself, before any step, under the same
  // budget as the later frames.
  std::size_t lastCount = 0;
  int frames = 0;
  // The cap on frames turns a layout that never ends into a failed assertion below instead of a
  // test that hangs.
  while (!body->laidOut() && frames < 100) {
    nlohmann::json state;
    body->describe(state);
    const std::size_t count = state["laidOut"];
    // Every new piece is counted as kPieceBytes, and one piece more than the budget is let
    // through, since a budget can run out partway into a piece.
    EXPECT_LE((count - lastCount) * ParagraphText::kPieceBytes,
              ParagraphText::kLayoutBytesPerFrame + ParagraphText::kPieceBytes);
    lastCount = count;
    e->step();
    ++frames;
  }
  ASSERT_TRUE(body->laidOut());
  EXPECT_GT(frames, 2);
  const auto labels = body->labels();
  // Labels away from the viewport are switched off, not removed, so the list taken once stays good
  // for counting and for the checks after the scroll.
  const auto shown = [&] {
    return std::count_if(labels.begin(), labels.end(),
                         [](UiLabel* l) { return l->object().activeSelf(); });
  };
  EXPECT_GT(shown(), 0);
  EXPECT_LT(shown(), static_cast<long>(labels.size()) / 4);
  EXPECT_TRUE(labels.front()->object().activeSelf());
  EXPECT_FALSE(labels.back()->object().activeSelf());
  // A normalized y of 0 is the bottom end of the content. One step later the first label has to be
  // off and the last one on.
  scroll->setNormalizedPosition({0, 0});
  e->step();
  EXPECT_FALSE(labels.front()->object().activeSelf());
  EXPECT_TRUE(labels.back()->object().activeSelf());
}

}  // namespace
