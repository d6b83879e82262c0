#pragma once

#include <map>
#include <string>

#include "engine/core/signal.h"

namespace engine {

class Engine;

/// What an ad request asks for. A default-built request has every default setting.
struct AdRequest {
  /// Extra key-value pairs an ad network may read; none by default.
  std::map<std::string, std::string> extras;
};

/// The advertising SDK's mediation test screen, where a developer checks the ad networks
/// the app is set up with. Installed as a service; the desktop build installs
/// DesktopMediationTestScreen.
class MediationTestScreen {
 public:
  virtual ~MediationTestScreen() = default;

  /// The request the screen tests with.
  virtual void setRequest(AdRequest request) = 0;
  /// Shows the screen. Safe from any thread: the screen appears on the thread that owns
  /// the platform's UI.
  virtual void show() = 0;
  /// True while the screen is up.
  virtual bool isShowing() const = 0;

  /// Raised once each time the user closes the screen. Subscribers run on the main thread.
  Signal<MediationTestScreen&>& dismissed() { return dismissed_; }

 protected:
  /// Safe from any thread: the subscribers run on the main thread, at the start of the next
  /// frame, through the engine's main-thread queue.
  void raiseDismissed(Engine& engine);

 private:
  Signal<MediationTestScreen&> dismissed_;
};

}  // namespace engine
