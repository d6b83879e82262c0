/*
 * Keeps one app-wide model that starts the shared services, wires the secret keypad code to the
 * mediation test screen and shows the privacy policy. Start-up runs once, on the surviving model,
 * and stores the bundled policies before any tap needs them. A policy request then runs as a
 * routine that waits for the connectivity check and the HTTP answer, and ends in showPrivatePolicy
 * with the live text or in showFallback. The test screen holds the touch dispatcher from the
 * moment it is requested until its dismissed event.
 */
#include "game/app/main_model.h"

#include <functional>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/resources.h"
#include "engine/core/type_registry.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/http_client.h"
#include "engine/platform/mediation_test_screen.h"
#include "engine/ui/paragraph_text.h"
#include "engine/ui/scroll_view.h"
#include "game/helpers/shared_service.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/app_parental_gate.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"
#include "game/model/multilanguage_strings.h"
#include "game/model/parental_control.h"
#include "game/model/secret_action.h"

namespace game {

namespace {

/// The longest prefix of text within maxBytes that does not split a UTF-8 character.
std::size_t utf8Prefix(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // text[end] is the first byte left out. While it is a continuation byte (10xxxxxx), the cut
  // would fall inside a character, so it moves back to that character's lead byte. For the two
  // bytes C3 A9 and a limit of 1, text[1] is A9, so end drops to 0 and the whole character goes.
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

}  // namespace

void MainModel::onCreate() {
  if (!instance) {
    instance = this;
    // The gate lookup captures a handle, not a raw pointer, so it answers null once the model is
    // gone instead of reaching into a dead object.
    sharedService<AppParentalGate>(engine()).find = [model = engine::Handle<MainModel>(this)] {
      return model ? model->parentalControl.get() : nullptr;
    };
  } else if (instance.get() != this) {
    object().destroy();
  }
  object().markPersistent();
}

void MainModel::onStart() {
  // A copy doomed in its creation step gets no first frame; the survivor starts up once.
  if (instance.get() != this) return;
  startUp();
}

void MainModel::startUp() {
  engine::Engine& e = engine();
  MultilanguageManager::Init(e);
  MultilanguageSounds::Init(e);
  MultilanguageStrings::Init(e);
  TouchHandlerExtended::Init(e);
  e.log().info("start-mainModel");

  MainModel* model = instance.get();
  if (!model) return;
  model->loadBundledPolicies();
  if (auto* screen = e.service<engine::MediationTestScreen>()) {
    screen->setRequest(engine::AdRequest{});
    // The model is passed as the subscriber of both dismissed handlers: this one only logs, the
    // next one gives the touches back.
    screen->dismissed().subscribe(model, [model](engine::MediationTestScreen& sender) {
      model->HandleMediationTestScreenDismissed(sender);
    });
    // The screen covers every scene and takes every tap: the game's own touches wait too.
    screen->dismissed().subscribe(
        model, [model](engine::MediationTestScreen&) { model->resumeTouches(); });
  } else {
    e.log().warning(
        "MainModel: no mediation test screen is installed; the secret code does "
        "nothing");
  }
  // Off Android the bridge refuses: start-up goes on without an activity.
  if (auto* bridge = e.service<engine::AndroidBridge>()) {
    // A failure here leaves activity null, and ShowMediationTestScreen then shows the screen
    // directly instead of posting to the Android UI thread.
    try {
      model->activity = engine::javaObjectOf(
          bridge->getStatic(engine::kPlayerActivityClass, engine::java::kCurrentActivity),
          "the current activity");
    } catch (const std::exception& ex) {
      e.log().info(std::string("MainModel: no Android activity (") + ex.what() +
                   "); the mediation test screen is shown without it");
    }
  }
  if (ParentalControl* gate = model->parentalControl.get()) {
    gate->addSecretAction(model->mediationTestAction());
  } else {
    e.log().error("MainModel on \"" + object().path() +
                  "\": parentalControl is not set, so the secret code is not registered");
  }
}

SecretAction MainModel::mediationTestAction() {
  const std::string fallback(kDefaultMediationTestCode);
  std::string code = engine().config().getString(kMediationTestCodeKey, fallback);
  // Turns a code into its digits, with an empty vector as the one sign of failure. "1234567" gives
  // 1 to 7; "1204567" fails at the 0, and "12345" passes the loop but fails the length check.
  auto digits = [](const std::string& text) {
    std::vector<int> out;
    for (const char c : text) {
      if (c < '1' || c > '9') return std::vector<int>{};
      out.push_back(c - '0');
    }
    if (static_cast<int>(out.size()) != SecretAction::SECRET_CODE_LENGTH) return std::vector<int>{};
    return out;
  };
  std::vector<int> secretCode = digits(code);
  if (secretCode.empty()) {
    engine().log().warning("App setting \"" + std::string(kMediationTestCodeKey) +
                           "\" must be seven digits from 1 to 9; using the default code");
    // The default goes through the same parser, so it must keep to the same rules: a default with
    // a 0 or a wrong length would register an empty code.
    secretCode = digits(fallback);
  }
  SecretAction action;
  action.secretCode = std::move(secretCode);
  // The gate keeps this action, so the callback is bound to the model's life rather than holding a
  // bare this.
  action.secretActionCallback = engine::whileAlive(*this, [this] { ShowMediationTestScreen(); });
  return action;
}

void MainModel::ShowMediationTestScreen() {
  // Touches are held before either way of showing the screen, so no tap reaches the game in
  // between; the dismissed event releases them.
  holdTouches();
  auto* bridge = engine().service<engine::AndroidBridge>();
  if (activity && bridge) {
    // The service is looked up here, on the calling thread, so the runnable carries just this
    // pointer and needs neither the model nor the engine.
    auto* screen = engine().service<engine::MediationTestScreen>();
    // The runnable runs on the Android UI thread and touches no scene object.
    engine::JavaRunnable runnable = [screen] {
      if (screen) screen->show();
    };
    try {
      bridge->call(*activity, engine::java::kRunOnUiThread, {runnable});
      // Returning here keeps the screen from being shown twice. If the call throws, control falls
      // through to the direct show below.
      return;
    } catch (const std::exception& ex) {
      engine().log().error(std::string("MainModel: runOnUiThread failed: ") + ex.what());
    }
  }
  runOnUiThread();
}

void MainModel::runOnUiThread() {
  if (auto* screen = engine().service<engine::MediationTestScreen>()) screen->show();
}

void MainModel::holdTouches() {
  TouchHandlerExtended* touches = TouchHandlerExtended::instance.get();
  // A dispatcher that is already inactive is left alone and touchesHeld_ stays as it was, so
  // resumeTouches does not switch on touches that something else had switched off.
  if (!touches || !touches->active) return;
  touches->SetActive(false);
  touchesHeld_ = true;
}

void MainModel::resumeTouches() {
  if (!touchesHeld_) return;
  // The flag is cleared first, so a further dismissed event without a new hold changes nothing.
  touchesHeld_ = false;
  if (TouchHandlerExtended* touches = TouchHandlerExtended::instance.get())
    touches->SetActive(true);
}

void MainModel::HandleMediationTestScreenDismissed(engine::MediationTestScreen&) {
  engine().log().info(
      "HandleMediationTestScreenDismissed: the mediation test screen was dismissed");
}

void MainModel::openPrivatePolicy() {
  // Two routines at once would both write the same label and modal, so fetching_ admits one at a
  // time.
  if (fetching_) {
    engine().log().info("Privacy policy: a fetch is already running; this tap starts no other");
    return;
  }
  startRoutine("getPrivatePolicy", getPrivatePolicy());
}

engine::Routine MainModel::getPrivatePolicy() {
  engine::Engine& e = engine();
  fetching_ = true;
  // However the sequence ends (done, or stopped with its host), the next tap may fetch.
  struct Done {
    // A handle, because the routine's frame may be destroyed after the model; the destructor then
    // finds null and writes nothing. It also covers each co_return below.
    engine::Handle<MainModel> model;
    ~Done() {
      if (MainModel* m = model.get()) m->fetching_ = false;
    }
  } done{engine::Handle<MainModel>(this)};

  // The check runs on the HTTP worker; the frame goes on while it waits.
  // The predicates are named locals: a lambda temporary inside the co_await expression is
  // destroyed twice by this compiler's coroutines.
  const std::shared_ptr<ConnectivityCheck> check = Tools::internetNetworkAvailableAsync(e);
  // The predicate holds its own shared_ptr, which keeps the check alive for as long as the wait
  // can poll it.
  std::function<bool()> checked = [check] { return check->isDone(); };
  co_await engine::waitUntil(checked);
  if (!check->available()) {
    e.log().info("Privacy policy: no network; the copy included with the app is shown");
    // The empty string selects the no-network modal if the bundled copy is missing; the failures
    // further down pass "Error" instead.
    showFallback("");
    co_return;
  }
  auto* http = e.service<engine::HttpClient>();
  if (!http) {
    e.log().error("Privacy policy: no HTTP client is installed");
    showFallback("Error");
    co_return;
  }
  const std::string url =
      e.config().getString(kMakerServerKey, std::string()) + std::string(kPrivacyPolicyPath);
  double timeout =
      e.config().getNumber(kPrivacyPolicyTimeoutKey, kDefaultPrivacyPolicyTimeoutSeconds);
  // Written as a negated comparison so that NaN is caught along with 0 and negative values;
  // "timeout <= 0" would let NaN through.
  if (!(timeout > 0)) {
    e.log().error("Privacy policy: the time-out (app setting " +
                  std::string(kPrivacyPolicyTimeoutKey) + ") must be above 0 s; using " +
                  std::to_string(static_cast<int>(kDefaultPrivacyPolicyTimeoutSeconds)) + " s");
    timeout = kDefaultPrivacyPolicyTimeoutSeconds;
  }
  // A setting of 0 or less becomes 1. Without this floor, a negative value cast to size_t below
  // would wrap round to an enormous limit.
  const int maxBytes =
      std::max(1, e.config().getInt(kPrivacyPolicyMaxBytesKey, kDefaultPrivacyPolicyMaxBytes));
  // One byte more than the cap tells a body that fits from one that was cut. The time-out
  // is the request's own, counted as the HTTP client says (game time when headless).
  const std::shared_ptr<engine::HttpRequest> request = http->getAsync(
      url, {.timeoutSeconds = timeout, .maxBodyBytes = static_cast<std::size_t>(maxBytes) + 1});
  std::function<bool()> answered = [request] { return request->isDone(); };
  co_await engine::waitUntil(answered);
  showFetchedPolicy(*request, maxBytes);
}

void MainModel::showFetchedPolicy(const engine::HttpRequest& request, int maxBytes) {
  // policyText has already logged the reason when it returns nothing, so this step only picks what
  // the user sees.
  std::optional<std::string> text = policyText(request, maxBytes);
  if (text) {
    showPrivatePolicy(std::move(*text));
  } else {
    showFallback("Error");
  }
}

std::optional<std::string> MainModel::policyText(const engine::HttpRequest& request,
                                                 int maxBytes) const {
  engine::Log& log = engine().log();
  // The error is checked before the body, so text from a failed request is never shown as the
  // policy.
  if (const std::string error = request.error(); !error.empty()) {
    log.error("Privacy policy: " + error);
    return std::nullopt;
  }
  std::string text = request.text();
  // With a cap of 65536, a 65537-byte body shows that the text was longer. If a two-byte character
  // starts at index 65535, the cut moves back to 65535 bytes, so the result can be slightly
  // shorter than the cap.
  if (text.size() > static_cast<std::size_t>(maxBytes)) {
    text.resize(utf8Prefix(text, static_cast<std::size_t>(maxBytes)));
    log.warning("Privacy policy longer than " + std::to_string(maxBytes) + " bytes (app setting " +
                std::string(kPrivacyPolicyMaxBytesKey) + "): cut there");
  }
  return text;
}

void MainModel::loadBundledPolicies() {
  // Read at start-up with the other assets: the frame that shows the policy reads no file.
  for (const std::string_view folder : {"ENG", "SPA"}) {
    const std::string path = std::string(kBundledPrivacyPolicy) + std::string(folder);
    // A missing file is passed over here without a log line; bundledPolicy reports it when that
    // language is asked for.
    if (auto text = engine().resources().loadText(path, std::vector<std::string_view>{".txt"})) {
      bundledPolicies_.emplace(std::string(folder), std::move(*text));
    }
  }
}

std::optional<std::string> MainModel::bundledPolicy() const {
  const MultilanguageManager* languages = MultilanguageManager::instance.get();
  // English is the default both without a language manager and for a language other than SPA.
  const int language = languages ? languages->language() : MultilanguageManager::ENG;
  const std::string folder = language == MultilanguageManager::SPA ? "SPA" : "ENG";
  if (auto it = bundledPolicies_.find(folder); it != bundledPolicies_.end()) return it->second;
  engine().log().error("Privacy policy: the copy included with the app (\"" +
                       std::string(kBundledPrivacyPolicy) + folder +
                       ".txt\" in the assets) is missing");
  return std::nullopt;
}

void MainModel::showFallback(std::string withoutCopy) {
  // The copy is preferred whatever the failure was; withoutCopy matters only when there is none
  // for the current language.
  if (std::optional<std::string> copy = bundledPolicy()) {
    showPrivatePolicy(std::move(*copy));
    return;
  }
  // Without the copy the screens are the bare ones: the no-network modal, or "Error".
  if (withoutCopy.empty()) {
    if (engine::SceneObject* modal = noNetworkModal.get()) modal->setActive(true);
    return;
  }
  showPrivatePolicy(std::move(withoutCopy));
}

void MainModel::showPrivatePolicy(std::string text) {
  if (engine::ParagraphText* label = privatePolicy.get()) {
    label->setText(std::move(text));
    // The scroll position is set after the new text, so the place reached in an earlier reading
    // does not carry over.
    if (auto* scroll = label->getComponentInParent<engine::ScrollView>()) {
      scroll->setNormalizedPosition({0, 1});
    }
  } else {
    engine().log().error("MainModel on \"" + object().path() + "\": privatePolicy is not set");
  }
  if (engine::SceneObject* modal = privatePolicyModal.get()) modal->setActive(true);
}

}  // namespace game

namespace game {

void MainModel::registerType(engine::TypeRegistry& types) {
  using T = MainModel;
  // The handles registered here are the ones the code above tests for null before use, so a scene
  // that leaves one unset loses that part and the rest still runs.
  types.add<T>("MainModel")
      .field("parentalControl", &T::parentalControl)
      .field("privatePolicy", &T::privatePolicy)
      .field("privatePolicyModal", &T::privatePolicyModal)
      .field("noNetworkModal", &T::noNetworkModal)
      .field("privatePolicyButton", &T::privatePolicyButton)
      .operation("openPrivatePolicy", &T::openPrivatePolicy);
}

}  // namespace game
