// KestroAnalytics: the remote configuration and the menu order.
#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/owner_life.h"
#include "engine/platform/remote_config.h"
#include "game/services/kestro_analytics.h"

namespace game {

// Builds the key by dropping spaces and lowercasing the rest, so "My Game" gives
// "menu_order_mygame". Other characters, such as hyphens, stay in the key.
std::string KestroAnalytics::menuOrderKey(std::string_view productName) {
  std::string key;
  for (char c : productName) {
    if (c == ' ') continue;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return "menu_order_" + key;
}

const std::string& KestroAnalytics::defaultMenuOrder() {
  static const std::string order =
      "MgPrincessCall,MgBalloonRide,MgSpaceRocket,MgValmora,MgAnimalBand,MgColourBubbles,"
      "MgShapeSorter,MgMemoryPairs,MgMusicBox,MgFarmFriends,MgStarCatch,MgBubbleBath,MgRobotBuild,"
      "MgCakeShop,"
      "MgRainbowRun,MgJungleDrums,MgSnowDay,MgBugHunt,MgPirateMap,MgMagicGarden";
  return order;
}

void KestroAnalytics::InitRemoteConfig() {
  auto* remote = engine().service<engine::RemoteConfig>();
  if (!remote) {
    AddDebugLog("Failed remote config");
    // With no service there is nothing to wait for, so the order settles at once and _menu_order
    // keeps the value it had.
    menuOrderSettled_ = true;
    arrangeMenu();
    return;
  }
  remote->setDefaults({{menu_orden_tag, defaultMenuOrder()}});
  remote->setDeveloperMode(false);
  // The completion runs on a worker thread: it activates the values, then only posts one of
  // the wrapped calls to the main thread, which runs it while this component lives.
  engine::MainThreadQueue* queue = &engine().mainThread();
  auto succeeded = engine::whileAlive(*this, [this] {
    startRoutine("AddDebugLogRoutine", AddDebugLogRoutine("Completed remote config."));
    startRoutine("RefrectProperties", RefrectProperties());
  });
  auto failed = engine::whileAlive(*this, [this] {
    startRoutine("AddDebugLogRoutine", AddDebugLogRoutine("Failed remote config"));
    menuOrderSettled_ = true;
    arrangeMenu();
  });
  // activateFetched runs for either status and before the post, so RefrectProperties reads values
  // that are already activated. The lambda holds the wrapped calls rather than this, because the
  // component may be gone when the fetch completes.
  remote->fetch(0, [remote, queue, succeeded, failed](engine::RemoteFetchStatus status) {
    remote->activateFetched();
    if (status == engine::RemoteFetchStatus::Succeeded) {
      queue->post(succeeded);
    } else {
      queue->post(failed);
    }
  });
}

engine::Routine KestroAnalytics::RefrectProperties() {
  AddDebugLog("RefrectProperties");
  // If the service is gone by now, _menu_order keeps its earlier value and the menu still settles.
  if (auto* remote = engine().service<engine::RemoteConfig>()) {
    _menu_order = remote->getString(menu_orden_tag);
  }
  AddDebugLog("menu_order = " + _menu_order);
  // Set before the signal goes out, so a listener that reads the flag while being called finds it
  // true.
  menuOrderSettled_ = true;
  arrangeMenu();
  co_await engine::nextFrame();
}

void KestroAnalytics::arrangeMenu() {
  menuOrderSettledSignal_.emit(engine().log(), "menu order settled listener");
}

}  // namespace game
