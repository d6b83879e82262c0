#pragma once

#include <atomic>

#include "engine/core/handle.h"
#include "engine/platform/mediation_test_screen.h"

namespace engine {

class Engine;
class SceneObject;

/// The mediation test screen of desktop builds, where no ad network runs: an overlay over
/// the whole screen that says so, with a close button. Closing it (the button, or close())
/// raises the dismissed event. installUi installs it when no screen is installed yet.
class DesktopMediationTestScreen : public MediationTestScreen {
 public:
  /// The overlay's root object, persistent while shown.
  static constexpr const char* kOverlayName = "[MediationTestScreen]";

  explicit DesktopMediationTestScreen(Engine& engine) : engine_(engine) {}

  void setRequest(AdRequest request) override { request_ = std::move(request); }
  const AdRequest& request() const { return request_; }
  /// From any thread; the overlay is built on the main thread at the start of the next
  /// frame. Showing it while it is up does nothing.
  void show() override;
  bool isShowing() const override { return showing_; }
  /// What the close button does: removes the overlay and raises the dismissed event (on the
  /// main thread, through the queue). Nothing happens while the screen is not up.
  void close();

 private:
  void build();

  Engine& engine_;
  AdRequest request_;
  std::atomic<bool> showing_ = false;
  Handle<SceneObject> overlay_;
};

}  // namespace engine
