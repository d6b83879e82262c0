#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/model/secret_action.h"

namespace engine {
class HttpRequest;
class JavaObject;
class MediationTestScreen;
class ParagraphText;
class TypeRegistry;
}  // namespace engine

namespace game {

class ParentalControl;

/// App setting: the maker's web server, which serves "/assets/privacy-policy.txt".
inline constexpr std::string_view kMakerServerKey = "makerServer";
/// App setting: seconds of game time the privacy policy may take to arrive.
inline constexpr std::string_view kPrivacyPolicyTimeoutKey = "privacyPolicyTimeoutSeconds";
inline constexpr double kDefaultPrivacyPolicyTimeoutSeconds = 15.0;
/// App setting: the longest privacy policy shown, in bytes; a longer one is cut there.
inline constexpr std::string_view kPrivacyPolicyMaxBytesKey = "privacyPolicyMaxBytes";
inline constexpr int kDefaultPrivacyPolicyMaxBytes = 65536;
/// App setting: the keypad code that opens the mediation test screen, seven digits 1 to 9.
inline constexpr std::string_view kMediationTestCodeKey = "mediationTestCode";
inline constexpr std::string_view kDefaultMediationTestCode = "3961396";
inline constexpr std::string_view kPrivacyPolicyPath = "/assets/privacy-policy.txt";
/// The copy of the privacy policy that ships with the app, in the assets: this followed by
/// the language's folder name ("ENG", "SPA") and ".txt".
inline constexpr std::string_view kBundledPrivacyPolicy = "Game/privacy-policy-";

/// The app-wide model, placed in the intro scene (and in the menu, for a menu reached
/// without the intro); the first one persists for the whole run. On its first frame it
/// brings up the language manager, the localized sounds and strings and the touch
/// dispatcher, in that order, then registers the secret keypad code that opens the
/// mediation test screen with its parental gate. It also fetches and shows the privacy
/// policy. A second model (from a scene loaded again) destroys itself when created.
class MainModel : public engine::Component {
 public:
  inline static engine::Handle<MainModel> instance;

  engine::Handle<ParentalControl> parentalControl;
  engine::Handle<engine::ParagraphText> privatePolicy;
  engine::Handle<engine::SceneObject> privatePolicyModal;
  engine::Handle<engine::SceneObject> noNetworkModal;
  engine::Handle<engine::SceneObject> privatePolicyButton;

  /// Checks the network and fetches the privacy policy, both off the main thread, and shows
  /// it; without a network, or when the fetch fails, the copy included with the app is shown
  /// instead (its first line says so). A tap while a fetch runs is logged and starts nothing.
  void openPrivatePolicy();
  /// Logs the dismissed event of the mediation test screen.
  void HandleMediationTestScreenDismissed(engine::MediationTestScreen& sender);
  bool isFetchingPrivatePolicy() const { return fetching_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void startUp();
  engine::Routine getPrivatePolicy();
  /// The live text, cut at maxBytes; nullopt (after a log line) when the fetch failed.
  std::optional<std::string> policyText(const engine::HttpRequest& request, int maxBytes) const;
  void showFetchedPolicy(const engine::HttpRequest& request, int maxBytes);
  void loadBundledPolicies();
  /// The copy included with the app, in the current language.
  std::optional<std::string> bundledPolicy() const;
  /// The copy included with the app; without it, `withoutCopy` ("" for the no-network
  /// modal).
  void showFallback(std::string withoutCopy);
  void showPrivatePolicy(std::string text);
  void ShowMediationTestScreen();
  void runOnUiThread();
  SecretAction mediationTestAction();
  /// While the mediation test screen is up, the touch dispatcher rests (the screen's own
  /// button is UI, which the dispatcher does not serve).
  void holdTouches();
  void resumeTouches();

  std::shared_ptr<engine::JavaObject> activity;
  /// The copies of the privacy policy included with the app, by language folder.
  std::map<std::string, std::string> bundledPolicies_;
  bool fetching_ = false;
  bool touchesHeld_ = false;
};

}  // namespace game
