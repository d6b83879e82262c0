/*
 * Runs the main menu along two separate paths. The arranging path starts in onStart when the menu
 * order is already settled, or from the signal hooked up in followMenuOrder; it turns the order
 * string into a permutation and moves the icon objects among their siblings. The entrance path
 * starts in MenuScroll, which launches the grid's scroll sequence, the icon pops and two timed
 * routines. The entrance and the pulses need iconGrid, which onCreate looks up, and the sounds
 * share one audio source. entranceScroll_ links the entrance to onUpdate, which cancels the scroll
 * when a drag begins.
 */
#include "game/menu/main_menu_ui.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/random.h"
#include "engine/core/settings_store.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/menu/menu_order.h"
#include "game/services/kestro_analytics.h"

namespace game {

namespace {

constexpr float kFirstMoveHorizontal = 0.5f;
constexpr float kFirstMoveVertical = 0.75f;
constexpr float kFarMove = 2.0f;
constexpr float kBackMove = 1.5f;
constexpr float kPopDelayStep = 0.1f;
constexpr float kPopSeconds = 0.25f;
// Must outlast the entrance scroll: 0.5 + 2 + 1.5 = 4 s when horizontal, 0.75 + 2 + 1.5 = 4.25 s
// when vertical. Lengthening a move means raising this too.
constexpr float kScrolledAfter = 4.5f;
constexpr float kFirstPulseAfter = 6.0f;
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseScale = 1.15f;

}  // namespace

void MainMenuUI::onCreate() {
  audioSource = getComponent<engine::AudioSource>();
  if (engine::AudioSource* a = audioSource.get()) a->pitch = 1;
  // A fallback for a grid without a scroll view: a startPos of 600 gives an endPos of -600. With a
  // scroll view, measureEnds overwrites both values when the entrance starts.
  if (MenuOrientation == Orientation::Horizontal) endPos = -startPos;
  engine::SceneObject* grid = engine().findObject("IconsGrid");
  iconGrid = grid ? grid->getComponent<engine::RectTransform>() : nullptr;
  if (!iconGrid) {
    engine().log().error(
        "MainMenuUI: no \"IconsGrid\" with a RectTransform in the scene; the "
        "menu cannot scroll or pulse");
  }
}

void MainMenuUI::onStart() {
  // Back from a minigame: the analytics component fetched once this run and persists; this
  // menu takes the order it settled on, without a second fetch.
  KestroAnalytics* analytics = KestroAnalytics::instance();
  if (analytics && analytics->menuOrderSettled()) startRoutine(kArrangeMainMenu, arrangeMainMenu());
}

void MainMenuUI::followMenuOrder(KestroAnalytics& analytics) {
  analytics.menuOrderSettledSignal().subscribe(
      this, [this] { startRoutine(kArrangeMainMenu, arrangeMainMenu()); });
}

// The order string is read only after the wait, so a run that had to wait still uses the newest
// order. The flag is cleared whichever way arrangeIcons returns, and nothing suspends while it is
// set.
engine::Routine MainMenuUI::arrangeMainMenu() {
  while (isArrangingIcons_) co_await engine::nextFrame();
  isArrangingIcons_ = true;
  KestroAnalytics* analytics = KestroAnalytics::instance();
  const std::string order = analytics ? analytics->_menu_order : std::string();
  engine().log().info("Arranging menu... " + order);
  arrangeIcons(order);
  isArrangingIcons_ = false;
  co_await engine::waitSeconds(1.0f);
  Init();
}

void MainMenuUI::arrangeIcons(const std::string& menuOrder) {
  engine::SceneObject* parent = menuIconsParent.get();
  if (!parent) {
    engine().log().error("MainMenuUI: menuIconsParent is not set; the icons keep their order");
    return;
  }
  if (menuOrder.find('@') != std::string::npos) return;
  // A snapshot in scene order, which result.order indexes into, so it must not change while the
  // siblings move. With icons A, B, C and the order 2, 0, 1, the moves below leave C, A, B.
  std::vector<engine::SceneObject*> icons;
  std::vector<std::string> names;
  for (const auto& child : parent->children()) {
    icons.push_back(child.get());
    names.push_back(child->name());
  }
  const MenuOrderResult result = arrangeMenuOrder(names, menuOrder);
  if (!result.error.empty()) {
    engine().log().error("MainMenuUI: the icons keep the scene's order: " + result.error);
    return;
  }
  menuGameIcons.clear();
  // iconIdOf can be dereferenced here because arrangeMenuOrder has already failed on a name
  // without "-".
  for (engine::SceneObject* icon : icons) menuGameIcons.emplace_back(*iconIdOf(icon->name()), icon);
  if (!engine().findObject("TempParent")) engine().createObject("TempParent");
  // Every icon is set last in turn, in the new order: the siblings end up in that order.
  for (std::size_t index : result.order) icons[index]->setAsLastSibling();
  if (auto* layout = parent->getComponent<engine::GridLayout>()) layout->layout();
}

void MainMenuUI::playOneShot(const engine::AssetRef<engine::AudioClip>& clip, float volumeScale) {
  engine::AudioSource* a = audioSource.get();
  if (a && clip.asset) a->playOneShot(clip, volumeScale);
}

void MainMenuUI::onUpdate() {
  // The child's finger wins over the entrance: once a drag begins the row stays with it.
  engine::ScrollView* scroll = scrollView.get();
  // Clearing the handle after the kill makes the later frames of the same drag stop at this test.
  // Only the scroll is cancelled: the pops, SetScrolled and IconsPulse run on.
  if (!scroll || !scroll->isDragging() || entranceScroll_.isNull()) return;
  engine::ensureTweens(engine()).kill(entranceScroll_);
  entranceScroll_ = {};
}

// Asks the scroll view where its content would lie at each end of the moving axis, keeping the
// other axis as it is now. The first icon is at 0 horizontally but at 1 vertically, so the two
// branches run in opposite directions. Without a scroll view the ends stay as they were.
void MainMenuUI::measureEnds() {
  engine::ScrollView* scroll = scrollView.get();
  if (!scroll) return;
  const engine::Vec2 now = scroll->normalizedPosition();
  if (MenuOrientation == Orientation::Horizontal) {
    startPos = scroll->contentPositionAt({0, now.y}).x;
    endPos = scroll->contentPositionAt({1, now.y}).x;
  } else {
    startPos = scroll->contentPositionAt({now.x, 1}).y;
    endPos = scroll->contentPositionAt({now.x, 0}).y;
  }
}

void MainMenuUI::MenuScroll() {
  engine::RectTransform* grid = iconGrid.get();
  if (!grid) return;
  measureEnds();
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  const bool horizontal = MenuOrientation == Orientation::Horizontal;
  auto moveTo = [&](float to, float seconds) {
    return horizontal ? tweens.tweenAnchoredX(*grid, to, seconds)
                      : tweens.tweenAnchoredY(*grid, to, seconds);
  };
  // Horizontally the row reaches startPos at 0.5 s, endPos at 2.5 s and startPos again at 4 s,
  // with a sound as each of the last two moves begins. The callbacks capture this, so whileAlive
  // has to guard them in case the menu goes first.
  entranceScroll_ =
      tweens.sequence()
          .append(moveTo(startPos, horizontal ? kFirstMoveHorizontal : kFirstMoveVertical))
          .appendCallback(engine::whileAlive(*this, [this] { playOneShot(ClipScroll, 1); }))
          .append(moveTo(endPos, kFarMove))
          .appendCallback(engine::whileAlive(*this, [this] { playOneShot(ClipReturn, 1); }))
          .append(moveTo(startPos, kBackMove));
  playOneShot(ClipScroll, 1);
  startRoutine("SetScrolled", SetScrolled());
  startRoutine("IconsPulse", IconsPulse());

  // Icons shrink to nothing at once and then grow in turn, 0.1 s apart: the third starts at 0.2 s
  // and is full size at 0.45 s.
  float delay = 0;
  for (const auto& child : grid->object().children()) {
    engine::Transform& t = child->transform();
    t.setLocalScale({0, 0, 0});
    tweens.scaleTo(t, {1, 1, 1}, kPopSeconds)
        .setDelay(delay)
        .onComplete(engine::whileAlive(*this, [this] { playOneShot(ClipAppearBtn, 0.25f); }));
    delay += kPopDelayStep;
  }
}

engine::Routine MainMenuUI::SetScrolled() {
  co_await engine::waitSeconds(kScrolledAfter);
  scrolled_ = true;
  engine().settings().setInt("ScrolledMenu", 1);
}

engine::Routine MainMenuUI::IconsPulse() {
  co_await engine::waitSeconds(kFirstPulseAfter);
  // Handles, because the loop below runs on across many frames and an icon may be destroyed
  // meanwhile. The list is taken once, after the first wait, so icons added later do not pulse.
  std::vector<engine::Handle<engine::SceneObject>> icons;
  if (engine::RectTransform* grid = iconGrid.get()) {
    for (const auto& child : grid->object().children()) icons.emplace_back(child.get());
  }
  if (icons.empty()) {
    engine().log().warning("MainMenuUI: the grid has no icons to pulse");
    co_return;
  }
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  const int count = static_cast<int>(icons.size());
  for (;;) {
    // The upper bound has to be exclusive, since pick indexes icons. A pick equal to the last one
    // is drawn again.
    int pick = engine().random().range(0, count);
    // With one icon the rule against repeating cannot hold: that icon pulses every time.
    while (count > 1 && pick == lastPulse_) pick = engine().random().range(0, count);
    lastPulse_ = pick;
    ++pulses_;
    // The pitch stays on the shared source after the pulse, so a tap sound played next uses it
    // too.
    if (engine::AudioSource* a = audioSource.get()) a->pitch = engine().random().range(0.9f, 1.2f);
    playOneShot(ClipScale, 0.5f);
    if (engine::SceneObject* icon = icons[static_cast<std::size_t>(pick)].get()) {
      engine::Transform& t = icon->transform();
      tweens.sequence()
          .append(tweens.scaleTo(t, {kPulseScale, kPulseScale, 0}, kPulseHalf))
          .append(tweens.scaleTo(t, {1, 1, 0}, kPulseHalf));
    }
    // Even the shortest wait, 2.5 s, exceeds the 1 s a pulse takes (0.5 s up, 0.5 s down), so
    // pulses do not overlap.
    co_await engine::waitSeconds(engine().random().range(2.5f, 4.5f));
  }
}

void MainMenuUI::registerType(engine::TypeRegistry& types) {
  using T = MainMenuUI;
  types.addEnum<Orientation>(
      {{"Vertical", Orientation::Vertical}, {"Horizontal", Orientation::Horizontal}});
  // MenuScroll has no caller in this class: it is reached through the operation name given here,
  // so renaming that string would cut off the entrance.
  types.add<T>("MainMenuUI")
      .field("MenuOrientation", &T::MenuOrientation)
      .field("startPos", &T::startPos)
      .field("endPos", &T::endPos)
      .field("menuIconsParent", &T::menuIconsParent)
      .field("scrollView", &T::scrollView)
      .field("ClipScroll", &T::ClipScroll)
      .field("ClipReturn", &T::ClipReturn)
      .field("ClipScale", &T::ClipScale)
      .field("ClipAppearBtn", &T::ClipAppearBtn)
      .operation("IconInitSize", &T::IconInitSize)
      .operation(kArrangeMainMenu, &T::arrangeMainMenu)
      .operation("MenuScroll", &T::MenuScroll);
}

}  // namespace game
