#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/core/time.h"
#include "engine/platform/analytics_event.h"

namespace engine {
class TypeRegistry;
struct PushMessage;
}  // namespace engine

namespace game {

class MenuOrderListener;

/// The app-wide analytics component, placed in the main menu scene and kept across scene
/// loads. It resets the menu's remembered position at every start, registers the default
/// menu order, fetches the remote configuration once per run and says "menu order settled"
/// to the menu that subscribed, listens to push messages, and writes its debug lines to the log.
///
/// Its parts live in their own files: this one (life cycle and the debug log),
/// kestro_analytics_remote_config.cpp (the menu order) and kestro_analytics_events.cpp (the
/// "session" event at quit and in the background, the minigame timing and the dependency
/// check).
class KestroAnalytics : public engine::Component {
 public:
  /// The single analytics component, or none.
  static KestroAnalytics* instance();
  /// Creates "[KestroAnalytics]" with the component when there is none.
  static void Init(engine::Engine& engine);

  /// The menu order in force: the default list until the remote value arrives.
  std::string _menu_order;

  /// The remote menu order key: "menu_order_" + the product name, spaces removed, lower case.
  static std::string menuOrderKey(std::string_view productName);
  /// The default menu order: twenty minigame ids.
  static const std::string& defaultMenuOrder();

  /// True once this run's fetch has answered (or failed) and _menu_order will not change.
  bool menuOrderSettled() const { return menuOrderSettled_; }
  /// "Menu order settled": raised when this run's fetch has answered (or failed), once the
  /// order in _menu_order is final.
  engine::Signal<>& menuOrderSettledSignal() { return menuOrderSettledSignal_; }

  /// Counters reported in the "session" event; nothing in the game changes them (a scene may).
  int interstitialCount = 0;
  int playedGamesCount = 0;

  /// Logs the event with its parameters, in order, to the analytics service.
  void PushCustonEvent(const std::string& eventName,
                       std::vector<engine::AnalyticsParameter> parameters);
  /// Starts timing a minigame; a second call replaces the first.
  void SetPlayingGame(const std::string& minigameName, float initTime);
  /// Sends "minigame" on the engine's channel with the whole seconds played since
  /// SetPlayingGame; without a minigame being timed it logs and sends nothing.
  void SavePlayedTime();
  /// Asks the services to check their dependencies; the answer is logged from the worker.
  void InitServiceApp();
  /// True once the dependency check answered "available".
  bool servicesAvailable() const { return servicesAvailable_; }

  void InitRemoteConfig();
  void AddDebugLog(const std::string& log);
  engine::Routine AddDebugLogRoutine(std::string log);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onStart() override;
  void onAppQuit() override;

 private:
  void StartServiceModules();
  void OnTokenReceived(const std::string& sender, const std::string& token);
  void OnMessageReceived(const std::string& sender, const engine::PushMessage& message);
  engine::Routine RefrectProperties();
  /// Says "menu order settled" to the menus that subscribed.
  void arrangeMenu();
  /// The "session" event with its debug line: at quit, and each time the app goes to the
  /// background, since a phone seldom quits an app. Sent at most once for a moment of game
  /// time, so quitting from the background (the clock stood still) sends no second one.
  void reportSession();

  std::string menu_orden_tag;
  engine::Handle<MenuOrderListener> mainMenuUI;
  engine::Signal<> menuOrderSettledSignal_;
  bool created_ = false;
  bool menuOrderSettled_ = false;

  std::string playingMinigame;
  float playInitTime = 0;
  bool servicesAvailable_ = false;
  std::optional<engine::Ticks> sessionReportedAt_;
};

/// A registration token as the log may show it: its first four characters and its length.
std::string redactedToken(const std::string& token);

}  // namespace game
