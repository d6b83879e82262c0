/*
 * Runs the life cycle of the one analytics component that is kept across scene loads. onCreate
 * finds the menu, resets its stored position and builds the menu order key; onStart then claims
 * the survivor() slot, marks the object persistent and starts the services. created_ carries the
 * outcome from the first to the second: without a menu the component still persists and reports
 * sessions, but leaves the remote configuration and push messages alone.
 */
#include "game/services/kestro_analytics.h"

#include "engine/core/app_config.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/core/type_registry.h"
#include "engine/platform/push_messaging.h"
#include "game/services/menu_order_listener.h"

namespace game {

namespace {

// Empty until onStart fills it, so the first component still finds no instance() during its own
// onCreate.
engine::Handle<KestroAnalytics>& survivor() {
  static engine::Handle<KestroAnalytics> analytics;
  return analytics;
}

}  // namespace

KestroAnalytics* KestroAnalytics::instance() {
  return survivor().get();
}

void KestroAnalytics::Init(engine::Engine& engine) {
  if (instance()) return;
  engine.createObject("[KestroAnalytics]")->addComponent<KestroAnalytics>();
}

// substr takes what there is when the token is shorter than 4, so an empty one gives "... (0
// characters)".
std::string redactedToken(const std::string& token) {
  return token.substr(0, 4) + "... (" + std::to_string(token.size()) + " characters)";
}

void KestroAnalytics::onCreate() {
  if (instance()) return;  // a later copy does nothing here and goes on its first frame
  MenuOrderListener* menu = engine().findFirst<MenuOrderListener>();
  if (!menu) {
    engine().log().error("KestroAnalytics on \"" + object().path() +
                         "\": no MainMenuUI in the loaded scenes; place it in the main menu "
                         "scene. The menu order services do not start");
    return;
  }
  mainMenuUI = menu;
  menu->IconInitSize();
  // The menu gets hold of this component before onStart begins the fetch that ends in the settled
  // signal.
  menu->followMenuOrder(*this);
  engine::SettingsStore& settings = engine().settings();
  settings.setFloat("MenuYPos", 0.0f);
  settings.setInt("ScrolledMenu", 0);
  settings.setInt("PlayedMinigames", 0);
  menu_orden_tag = menuOrderKey(engine().config().getString("productName", "Kestro"));
  AddDebugLog("----------------------------*** " + menu_orden_tag);
  created_ = true;
}

void KestroAnalytics::onStart() {
  // A copy goes here, before it subscribes to anything or is marked persistent, and the first one
  // keeps its state.
  if (KestroAnalytics* other = instance(); other && other != this) {
    engine().destroy(object());
    return;
  }
  survivor() = engine::Handle<KestroAnalytics>(this);
  object().markPersistent();
  engine().lifecycle().changed().subscribe(this, [this](engine::AppState state) {
    if (state == engine::AppState::Background) reportSession();
  });
  if (created_) StartServiceModules();
}

void KestroAnalytics::StartServiceModules() {
  // Set before the fetch, so there is an order to use while the answer is awaited.
  _menu_order = defaultMenuOrder();
  InitRemoteConfig();
  // A run without push messaging skips the subscriptions, and the menu order works all the same.
  if (auto* push = engine().service<engine::PushMessaging>()) {
    push->tokenReceived().subscribe(
        this, [this](const std::string& s, const std::string& t) { OnTokenReceived(s, t); });
    push->messageReceived().subscribe(
        this,
        [this](const std::string& s, const engine::PushMessage& m) { OnMessageReceived(s, m); });
    AddDebugLog("Push messaging: listening for tokens and messages");
  }
}

void KestroAnalytics::OnTokenReceived(const std::string&, const std::string& token) {
  AddDebugLog("Received Registration Token: " + redactedToken(token));
}

void KestroAnalytics::OnMessageReceived(const std::string&, const engine::PushMessage& message) {
  AddDebugLog("Received a new message from: " + message.from);
}

void KestroAnalytics::AddDebugLog(const std::string& log) {
  engine().log().info(log);
}

// Takes the text by value: a coroutine keeps a reference parameter as a reference, and the
// caller's string could be gone by the time the body runs.
engine::Routine KestroAnalytics::AddDebugLogRoutine(std::string log) {
  AddDebugLog(log);
  co_await engine::nextFrame();
}

void KestroAnalytics::registerType(engine::TypeRegistry& types) {
  types.add<KestroAnalytics>("KestroAnalytics")
      .field("_menu_order", &KestroAnalytics::_menu_order)
      .field("interstitialCount", &KestroAnalytics::interstitialCount)
      .field("playedGamesCount", &KestroAnalytics::playedGamesCount)
      .operation("InitRemoteConfig", &KestroAnalytics::InitRemoteConfig)
      .operation("SavePlayedTime", &KestroAnalytics::SavePlayedTime)
      .operation("InitServiceApp", &KestroAnalytics::InitServiceApp);
}

}  // namespace game
