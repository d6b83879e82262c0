/*
 * Checks how the main model starts its services, opens the mediation test screen by a secret code
 * and shows the privacy policy. The fixture writes the few assets the model needs, and place()
 * builds it with its gate and modals. Opening the policy first asks a page whether the network is
 * there and then fetches the text, both from a local HTTP server. Depending on the answers, the
 * modal shows the live text, the included copy or "Error", or the no-network modal appears
 * instead. Frames run on simulated time while the HTTP worker needs real time, so
 * runUntilFetched() has to give it both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/platform/mediation_test_screen.h"
#include "engine/platform/system_language.h"
#include "engine/ui/button.h"
#include "engine/ui/paragraph_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_label.h"
#include "game/app/main_model.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"
#include "game/model/multilanguage_strings.h"
#include "game/model/parental_control.h"
#include "tests/engine/platform/http_test_server.h"
#include "tests/support/game_test_engine.h"

using game::MainModel;
using kestro_test::HttpTestReply;
using kestro_test::HttpTestServer;

namespace {

// The network check goes by the content of the page: a reply of 200 with another body, such as
// "no", counts as no network.
constexpr const char* kMarkerPage = "<html itemtype=\"http://schema.org/WebPage\"></html>";

/// Notes, when "start-mainModel" is written, which services already exist.
class StartUpWitness : public engine::LogSink {
 public:
  explicit StartUpWitness(engine::Engine& e) : engine_(e) {}
  void write(engine::LogLevel, std::string_view line) override {
    if (line != "start-mainModel") return;
    ++starts;
    // Looked up inside the log call, so the answer holds for the very moment the line is written.
    // A look after the frame could not tell whether the services came before or after it.
    servicesBefore =
        game::MultilanguageManager::instance && game::MultilanguageSounds::instance(engine_) &&
        game::MultilanguageStrings::instance(engine_) && game::TouchHandlerExtended::instance;
  }
  int starts = 0;
  bool servicesBefore = false;

 private:
  engine::Engine& engine_;
};

/// A main model placed in a scene the way the intro holds it: its gate and its privacy
/// modals below it, hidden.
class MainModelTest : public ::testing::Test {
 protected:
  MainModelTest() {
    // Two languages are declared, so a test can choose index 1 and get the Spanish copy of the
    // policy.
    e.assets().write("Game/multilanguage-text.xml",
                     "<languages><language/><language/></languages>");
    e.assets().write("Game/multilanguage-sounds.json", R"({"groupSounds": []})");
    e.assets().write("Game/multilanguage-strings.json",
                     R"({"laguages": [{"stringsGroups": [{"nameID": "numbers", "strings":
                         ["1", "2", "3", "4", "5", "6", "7", "8", "9"]}]}]})");
    e->config().set(engine::kSystemLanguageKey, "en");
  }

  // Builds the model and links it to its gate and modals before any frame runs. A second model is
  // already doomed when addComponent returns, yet the linking goes on, because the object exists
  // until a later step removes it.
  MainModel* place(const char* name = "MainModel") {
    engine::SceneObject* root = e->createObject(name);
    auto* model = root->addComponent<MainModel>();
    engine::SceneObject* gate = e->createObject("Gate", root);
    gate->setActive(false);
    auto* control = gate->addComponent<game::ParentalControl>();
    for (int i = 0; i < 3; ++i) {
      control->modalLockPassTexts.emplace_back(
          e->createObject("Word", gate)->addComponent<engine::UiLabel>());
    }
    model->parentalControl = control;
    engine::SceneObject* modal = e->createObject("PrivacyModal", root);
    modal->setActive(false);
    engine::SceneObject* body = e->createObject("Body", modal);
    body->addComponent<engine::RectTransform>()->setSizeDelta({800, 0});
    model->privatePolicy = body->addComponent<engine::ParagraphText>();
    model->privatePolicyModal = modal;
    engine::SceneObject* noNetwork = e->createObject("NoNetworkModal", root);
    noNetwork->setActive(false);
    model->noNetworkModal = noNetwork;
    return model;
  }
  // Valid only after place(); before that the instance may be null. The helpers below go through
  // it as well.
  MainModel& model() { return *MainModel::instance; }
  game::ParentalControl& gate() { return *model().parentalControl; }
  bool policyShown() { return model().privatePolicyModal->activeSelf(); }
  bool noNetworkShown() { return model().noNetworkModal->activeSelf(); }
  std::string policy() { return model().privatePolicy->text(); }
  void typeCode(const std::string& digits) {
    // The panel numbers its keys from 0, so '1' is key 0 and '9' is key 8: "396" presses the keys
    // 2, 8 and 5. A '0' would give -1, so codes may hold only the digits 1 to 9.
    for (char c : digits) gate().pressKeyUnlockPanel(c - '1');
  }
  // The model reads these settings when the policy is opened, so a test may call this after
  // place() and point the model at another server later. The server must live until the fetch has
  // ended.
  void useServer(const HttpTestServer& server) {
    e->config().set(game::kConnectivityPageKey, server.url("/"));
    e->config().set(game::kMakerServerKey, server.url(""));
    // The time-out is counted in frames, which pass much faster here than real time. 60 s are 3600
    // frames, so a reply that is merely slow in real time does not run into it. Tests of the
    // time-out set their own value after this call.
    e->config().set(game::kPrivacyPolicyTimeoutKey, "60");
  }
  /// Runs frames, giving the HTTP worker real time, until the fetch has ended.
  void runUntilFetched() {
    // The limit is real time: a fetch that never ends leaves the loop after 10 s, and the checks
    // that follow fail instead of the test hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (model().isFetchingPrivatePolicy() && std::chrono::steady_clock::now() < giveUp) {
      e->step();
      // Without this pause the frames could race through the simulated time-out before the worker
      // had received its answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  kestro_test::GameTestEngine e;
};

TEST_F(MainModelTest, StartsTheThreeServicesBeforeWritingStartMainModel) {
  auto witness = std::make_shared<StartUpWitness>(*e);
  // The sink must be in place before the model is created, or the start line could be missed.
  e->log().addSink(witness);
  place();
  e->step();
  EXPECT_EQ(witness->starts, 1);
  EXPECT_TRUE(witness->servicesBefore);
  EXPECT_TRUE(model().object().isPersistent());
  e->log().removeSink(witness);
}

TEST_F(MainModelTest, ASecondModelIsDestroyedInItsCreationAndStartsNothing) {
  place();
  e->step();
  engine::SceneObject* copy = &place("MainModelCopy")->object();
  // Checked before any step: the copy must be doomed during its own creation, so that it never
  // gets a first frame in which to start the services again.
  EXPECT_TRUE(copy->isDoomed());
  e->step();
  EXPECT_EQ(e.logged().count("start-mainModel"), 1);
  EXPECT_EQ(MainModel::instance->object().name(), "MainModel");
}

TEST_F(MainModelTest, TheSecretCodeOpensTheTestScreenAndClosingItIsLogged) {
  place();
  e->step();
  EXPECT_TRUE(e.logged().contains("no Android activity"));
  gate().openUnlockPanel();
  typeCode("396139");
  // The code has seven digits, 3961396, and six of them must not open anything.
  EXPECT_EQ(e->findObject("[MediationTestScreen]"), nullptr);
  typeCode("6");
  e->step();
  engine::SceneObject* screen = e->findObject("[MediationTestScreen]");
  ASSERT_NE(screen, nullptr);
  screen->findChild("Close")->getComponent<engine::Button>()->click();
  // The click alone writes nothing; the dismissal is reported in the next frame, and the frame
  // after that finds the screen gone.
  EXPECT_FALSE(e.logged().contains("HandleMediationTestScreenDismissed"));
  e->step();
  EXPECT_TRUE(e.logged().contains("HandleMediationTestScreenDismissed"));
  e->step();
  EXPECT_EQ(e->findObject("[MediationTestScreen]"), nullptr);
}

TEST_F(MainModelTest, TheSecretCodeIsAnAppSetting) {
  e->config().set(game::kMediationTestCodeKey, "1112223");
  place();
  e->step();
  gate().openUnlockPanel();
  typeCode("1112223");
  e->step();
  EXPECT_NE(e->findObject("[MediationTestScreen]"), nullptr);
}

TEST_F(MainModelTest, ASecretCodeSettingThatIsNotSevenDigitsKeepsTheDefault) {
  // Four digits instead of seven, so the model warns and the default code typed below must still
  // work.
  e->config().set(game::kMediationTestCodeKey, "1230");
  place();
  e->step();
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Warning, "mediationTestCode"));
  gate().openUnlockPanel();
  typeCode("3961396");
  e->step();
  EXPECT_NE(e->findObject("[MediationTestScreen]"), nullptr);
}

// One reply of the policy server and the text the modal must show for it. The name becomes the
// last part of the test's name.
struct PolicyCase {
  const char* name;
  HttpTestReply reply;
  const char* shown;
};

class MainModelPrivacyPolicy : public MainModelTest,
                               public ::testing::WithParamInterface<PolicyCase> {};

// This fixture has no copy of the policy among its assets, so a failed fetch has nothing to fall
// back on and shows "Error". MainModelWithCopy covers the other case.
TEST_P(MainModelPrivacyPolicy, ShowsTheBodyOrErrorInThePolicyModal) {
  HttpTestServer server({{"/", HttpTestReply::page(200, kMarkerPage)},
                         {"/assets/privacy-policy.txt", GetParam().reply}});
  useServer(server);
  place();
  e->step();
  model().openPrivatePolicy();
  runUntilFetched();
  EXPECT_TRUE(policyShown());
  EXPECT_FALSE(noNetworkShown());
  EXPECT_EQ(policy(), GetParam().shown);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(
    Replies, MainModelPrivacyPolicy,
    ::testing::Values(PolicyCase{"Ok", HttpTestReply::page(200, "We keep nothing.\nAsk us."),
                                 "We keep nothing.\nAsk us."},
                      PolicyCase{"NotFound", HttpTestReply::page(404, "missing"), "Error"},
                      PolicyCase{"ServerError", HttpTestReply::page(500, "oops"), "Error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainModelTest, WithoutTheNetworkNorACopyOnlyTheNoNetworkModalShows) {
  // Nothing listens on an unused port, so the connection is refused at once and the network check
  // fails without waiting for a time-out.
  e->config().set(game::kConnectivityPageKey,
                  "http://127.0.0.1:" + std::to_string(HttpTestServer::unusedPort()) + "/");
  place();
  e->step();
  // A known text, so that the last check can show the policy was left untouched and not
  // overwritten with "Error".
  model().privatePolicy->setText("before");
  model().openPrivatePolicy();
  runUntilFetched();
  EXPECT_TRUE(noNetworkShown());
  EXPECT_FALSE(policyShown());
  EXPECT_EQ(policy(), "before");
}

// The check and the fetch each answer after the simulated latency (0.1 s, six frames) and a
// silent server fails at the request's own time-out, all counted in frames: the policy
// modal opens in the first frame whose time reaches 0.1 + 0.5 s after the tap.
TEST_F(MainModelTest, AServerThatNeverAnswersShowsErrorInTheFrameTheTimeOutEnds) {
  HttpTestServer server({{"/", HttpTestReply::page(200, kMarkerPage)},
                         {"/assets/privacy-policy.txt", HttpTestReply::silence()}});
  useServer(server);
  // Has to follow useServer(), which sets 60 s.
  e->config().set(game::kPrivacyPolicyTimeoutKey, "0.5");
  place();
  e->step();
  const std::uint64_t tapFrame = e->time().frameCount();
  model().openPrivatePolicy();
  // 0.1 s for the check and 0.5 s for the time-out are 6 + 30 = 36 frames. The modal must stay
  // closed through the first 35 and open in the step after the loop. The frames are counted by
  // hand here, because runUntilFetched() would not tell in which one it opened.
  while (e->time().frameCount() < tapFrame + 35) {
    e->step();
    EXPECT_FALSE(policyShown()) << "frame " << e->time().frameCount() - tapFrame;
  }
  e->step();
  EXPECT_TRUE(policyShown());
  EXPECT_EQ(policy(), "Error");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "no answer within 0.5 s"));
}

TEST_F(MainModelTest, APrivacyTimeOutOfZeroOrBelowIsRefusedAndTheDefaultUsed) {
  HttpTestServer server({{"/", HttpTestReply::page(200, kMarkerPage)},
                         {"/assets/privacy-policy.txt", HttpTestReply::page(200, "Policy")}});
  useServer(server);
  // Replaces the 60 s from useServer(). If the 0 were taken as it is, the fetch would fail at once
  // and the text would be "Error".
  e->config().set(game::kPrivacyPolicyTimeoutKey, "0");
  place();
  e->step();
  model().openPrivatePolicy();
  runUntilFetched();
  EXPECT_EQ(policy(), "Policy");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error,
                                  "privacyPolicyTimeoutSeconds) must be above 0 s; using 15 s"));
}

// The frame never waits for the network: a page that answers after a while costs no frame
// more wall time than the others until the answer is due.
TEST_F(MainModelTest, TheNetworkCheckDoesNotHoldUpTheFrameThatAsks) {
  HttpTestServer server(
      {{"/", HttpTestReply::slow(200, kMarkerPage, std::chrono::milliseconds(1500))},
       {"/assets/privacy-policy.txt", HttpTestReply::page(200, "Policy")}});
  useServer(server);
  place();
  e->step();
  const auto before = std::chrono::steady_clock::now();
  model().openPrivatePolicy();
  e->step();
  // The page takes 1.5 s to answer, so a frame that waited for it could not finish within this 1
  // s, while the limit still leaves room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
  runUntilFetched();
  EXPECT_EQ(policy(), "Policy");
}

/// The main model with the copy of the privacy policy that ships with the app.
class MainModelWithCopy : public MainModelTest {
 protected:
  MainModelWithCopy() {
    e.assets().write("Game/privacy-policy-ENG.txt", "This is the copy included with the app.\n");
    e.assets().write("Game/privacy-policy-SPA.txt", "Esta es la copia incluida.\n");
  }
};

TEST_F(MainModelWithCopy, ShowsTheCopyWhenThereIsNoNetworkOrTheFetchFails) {
  struct Case {
    const char* name;
    bool network;
    HttpTestReply reply;
  };
  // Without the network the server would still hand out "Live", so showing the copy proves that
  // the failed check kept the fetch from being used.
  const Case cases[] = {{"NoNetwork", false, HttpTestReply::page(200, "Live")},
                        {"NotFound", true, HttpTestReply::page(404, "missing")},
                        {"ServerError", true, HttpTestReply::page(500, "oops")}};
  place();
  e->step();
  for (const Case& c : cases) {
    HttpTestServer server({{"/", HttpTestReply::page(200, c.network ? kMarkerPage : "no")},
                           {"/assets/privacy-policy.txt", c.reply}});
    useServer(server);
    // The model is reused for all the cases, so the modal is closed first; otherwise policyShown()
    // could be true from the case before.
    model().privatePolicyModal->setActive(false);
    model().openPrivatePolicy();
    runUntilFetched();
    EXPECT_TRUE(policyShown()) << c.name;
    EXPECT_FALSE(noNetworkShown()) << c.name;
    EXPECT_EQ(policy(), "This is the copy included with the app.\n") << c.name;
  }
}

TEST_F(MainModelWithCopy, TheLiveTextReplacesTheCopyInTheChosenLanguage) {
  // Stored before the model is placed, so its services find the language when they start. Index 1
  // is the second language, whose copy is the -SPA file.
  e->settings().setInt(std::string(game::MultilanguageManager::LANG_KEY), 1);
  place();
  e->step();
  e->config().set(game::kConnectivityPageKey,
                  "http://127.0.0.1:" + std::to_string(HttpTestServer::unusedPort()) + "/");
  model().openPrivatePolicy();
  runUntilFetched();
  EXPECT_EQ(policy(), "Esta es la copia incluida.\n");

  HttpTestServer server({{"/", HttpTestReply::page(200, kMarkerPage)},
                         {"/assets/privacy-policy.txt", HttpTestReply::page(200, "Live text")}});
  useServer(server);
  // The modal is still open with the copy in it, and the fetched text takes its place.
  model().openPrivatePolicy();
  runUntilFetched();
  EXPECT_EQ(policy(), "Live text");
}

TEST_F(MainModelTest, ABodyPastTheCapIsCutThereWithALogLine) {
  // "ñ" is two bytes: a cut at 5 bytes falls inside the third one and stops before it.
  HttpTestServer server({{"/", HttpTestReply::page(200, kMarkerPage)},
                         {"/assets/privacy-policy.txt", HttpTestReply::page(200, "ññññ")}});
  useServer(server);
  // The cap counts bytes, not letters: of the 8 bytes in the body 4 remain, since a fifth would be
  // half a letter and break the UTF-8 text.
  e->config().set(game::kPrivacyPolicyMaxBytesKey, "5");
  place();
  e->step();
  model().openPrivatePolicy();
  runUntilFetched();
  EXPECT_EQ(policy(), "ññ");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Warning, "cut there"));
}

TEST_F(MainModelTest, ATapDuringAFetchStartsNoOther) {
  HttpTestServer server({{"/", HttpTestReply::page(200, kMarkerPage)},
                         {"/assets/privacy-policy.txt", HttpTestReply::page(200, "Policy")}});
  useServer(server);
  place();
  e->step();
  model().openPrivatePolicy();
  // Sent before any frame has run, so the first fetch is certainly still under way.
  model().openPrivatePolicy();
  EXPECT_TRUE(e.logged().contains("already running"));
  runUntilFetched();
  EXPECT_EQ(policy(), "Policy");
  // Only the first tap checked the network and fetched.
  EXPECT_EQ(server.requestsSeen(), 2);
  // Once the fetch has ended a tap counts again, and it repeats both requests, the check and the
  // policy, which brings the total from 2 to 4.
  model().openPrivatePolicy();
  runUntilFetched();
  EXPECT_EQ(server.requestsSeen(), 4);
}

}  // namespace
