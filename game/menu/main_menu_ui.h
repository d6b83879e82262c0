#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/tween/tween_handle.h"
#include "game/services/menu_order_listener.h"

namespace engine {
class AudioSource;
class RectTransform;
class ScrollView;
class TypeRegistry;
}  // namespace engine

namespace game {

/// The main menu: orders the icons as the remote configuration says, makes its entrance
/// (the grid "IconsGrid" scrolls to its far end and back while the icons pop in) and then
/// pulses one random icon every few seconds. With a scroll view over the grid the child
/// drags the row; the entrance then runs between the row's two ends as the scroll view
/// bounds them on this screen, and a finger on the row takes it over from the entrance.
class MainMenuUI : public MenuOrderListener {
 public:
  /// The routine that lays out the icons, started once the menu order is settled.
  static constexpr char kArrangeMainMenu[] = "arrangeMainMenu";

  enum class Orientation { Vertical = 0, Horizontal = 1 };

  Orientation MenuOrientation = Orientation::Horizontal;
  float startPos = 0;
  float endPos = 0;
  engine::Handle<engine::SceneObject> menuIconsParent;
  /// Optional: the scroll view whose content is the grid. With it, startPos and endPos are
  /// measured when the entrance starts: the position that shows the first icon and the one
  /// that shows the last (the same, centred, when the row fits the screen), since the
  /// screen's width decides them.
  engine::Handle<engine::ScrollView> scrollView;

  void IconInitSize() override {}
  /// Arranges the icons each time the analytics component says "menu order settled".
  void followMenuOrder(KestroAnalytics& analytics) override;
  /// The pop of an icon, played when an icon is pressed.
  void playTapSound() { playOneShot(ClipAppearBtn, 0.6f); }
  engine::Routine arrangeMainMenu();

  bool scrolled() const { return scrolled_; }
  bool isArrangingIcons() const { return isArrangingIcons_; }
  /// The icon pulsed last, or -1; and how many pulses there were.
  int lastPulsed() const { return lastPulse_; }
  int pulses() const { return pulses_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void MenuScroll();
  void Init() {}
  engine::Routine SetScrolled();
  engine::Routine IconsPulse();
  void arrangeIcons(const std::string& menuOrder);
  void playOneShot(const engine::AssetRef<engine::AudioClip>& clip, float volumeScale);
  /// startPos and endPos from the scroll view's two ends, when there is one.
  void measureEnds();

  engine::Handle<engine::RectTransform> iconGrid;
  engine::Handle<engine::AudioSource> audioSource;
  engine::TweenHandle entranceScroll_;
  engine::AssetRef<engine::AudioClip> ClipScroll;
  engine::AssetRef<engine::AudioClip> ClipReturn;
  engine::AssetRef<engine::AudioClip> ClipScale;
  engine::AssetRef<engine::AudioClip> ClipAppearBtn;
  std::vector<std::pair<std::string, engine::Handle<engine::SceneObject>>> menuGameIcons;
  bool scrolled_ = false;
  bool isArrangingIcons_ = false;
  int lastPulse_ = -1;
  int pulses_ = 0;
};

}  // namespace game
