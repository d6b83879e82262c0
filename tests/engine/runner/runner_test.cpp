/*
 * Runs whole games headless through runKestro and checks what comes out: the exit code, the scene
 * dumps, the settings file and the log. The fixture writes a small build list and scene into
 * temporary folders and fills in RunOptions; a test adjusts those, runs, and then reads the files
 * the run left. Some tests pass command-line arguments instead, to cover how flags are parsed and
 * refused. parseTimedFile is also tested on its own, without a run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/scene_dump.h"
#include "engine/core/settings_store.h"
#include "engine/core/type_registry.h"
#include "engine/runner/runner.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

/// Shows some public state in dumps.
class Display : public Component {
 public:
  std::string text = "";
  void describe(Json& out) const override { out["text"] = text; }
  // Overwrites the "0" the scene file gives, so a dump that shows 234567 was taken after the
  // component started.
  void onStart() override { text = "234567"; }
};

// Registers Display under the name the scene file uses. The text field is registered as well as
// described, so a dump shows it under both "state" and "fields".
void setupGame(Engine& e) {
  e.types().add<Display>("Display").field("text", &Display::text);
}

Json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return Json::parse(in);
}

class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() {
    // "Small" comes first and so has build index 0. "Other" is listed without a scene file, which
    // the exit code test uses for a scene that cannot be read.
    assets.write("build.json", R"({"scenes": ["Small", "Other"]})");
    assets.write("scenes/Small.json", R"({"objects": [
      {"name": "Phone", "position": [1, 2, 0], "children": [
        {"name": "Screen", "tag": "Display", "active": false},
        {"name": "Digits", "components": [{"type": "Display", "text": "0"}]}]}]})");
    options.headless = true;
    options.assetRoot = assets.path();
    options.dataDir = data.path();
    options.logLevel = "error";
  }
  // Each test gets its own folders: assets for what the run reads, data for its settings, out for
  // the files a test asks for.
  kestro_test::TempDir assets;
  kestro_test::TempDir data;
  kestro_test::TempDir out;
  RunOptions options;
};

}  // namespace

TEST(RunOptions, TimedFilesParseSecondsAndAPath) {
  struct Case {
    const char* text;
    bool ok;
    double seconds;
    const char* file;
  };
  // The split is at the first colon, so "2:C:/x.png" gives 2 seconds and keeps the drive's colon
  // in the path. Both parts must be present, and the seconds must be a whole number text with
  // nothing after it, as "1s" shows, and not negative.
  const Case cases[] = {{"8.5:out/a.json", true, 8.5, "out/a.json"},
                        {"0:a.png", true, 0, "a.png"},
                        {"2:C:/x.png", true, 2, "C:/x.png"},
                        {"a.png", false, 0, ""},
                        {":a.png", false, 0, ""},
                        {"3:", false, 0, ""},
                        {"x:a.png", false, 0, ""},
                        {"-1:a.png", false, 0, ""},
                        {"1s:a.png", false, 0, ""}};
  for (const Case& c : cases) {
    auto t = parseTimedFile(c.text);
    EXPECT_EQ(t.has_value(), c.ok) << c.text;
    // Guards the reads of t. A wrong success or failure has already been reported by the check
    // above.
    if (t && c.ok) {
      EXPECT_DOUBLE_EQ(t->seconds, c.seconds) << c.text;
      EXPECT_EQ(t->file, c.file) << c.text;
    }
  }
}

TEST_F(RunnerTest, ADumpWritesTheSceneTreeWithPathsFlagsTransformsAndComponentState) {
  options.seconds = 1.0;
  options.dumps.push_back({0.5, out.path() / "half.json"});
  ASSERT_EQ(runKestro(options, setupGame), 0);
  const Json dump = readJson(out.path() / "half.json");
  // With frame 1 at 0 s and 60 frames a second, frame n is at (n - 1) / 60 s, so frame 31 is at 30
  // / 60 = 0.5 s.
  EXPECT_EQ(dump["frame"], 31);  // the first frame whose time reaches 0.5 s
  EXPECT_EQ(dump["scenes"][0]["name"], "Small");
  // The tree is written as a flat list with parents before their children, so Phone is 0, Screen 1
  // and Digits 2. The inactive Screen is listed too.
  ASSERT_EQ(dump["objects"].size(), 3u);
  const Json& phone = dump["objects"][0];
  EXPECT_EQ(phone["path"], "Phone");
  EXPECT_EQ(phone["position"], Json::array({1.0, 2.0, 0.0}));
  const Json& screen = dump["objects"][1];
  EXPECT_EQ(screen["path"], "Phone/Screen");
  EXPECT_EQ(screen["tag"], "Display");
  EXPECT_EQ(screen["activeSelf"], false);
  const Json& digits = dump["objects"][2];
  EXPECT_EQ(digits["components"][0]["type"], "Display");
  EXPECT_EQ(digits["components"][0]["state"]["text"], "234567");
  EXPECT_EQ(digits["components"][0]["fields"]["text"], "234567");
}

TEST_F(RunnerTest, WithNoSceneGivenTheRunStartsAtBuildIndexZero) {
  options.seconds = 0.1;
  // A moment of 0 is met by the first frame, so the dump shows the scene the run started with.
  options.dumps.push_back({0.0, out.path() / "start.json"});
  ASSERT_EQ(runKestro(options, setupGame), 0);
  EXPECT_EQ(readJson(out.path() / "start.json")["scenes"][0]["buildIndex"], 0);
}

TEST_F(RunnerTest, ExitCodesNameWhatWasWrong) {
  options.seconds = 0.1;
  // Each case changes one thing in its own copy of the options, so the faults do not mix.
  RunOptions noScene = options;
  noScene.scene = "Missing";
  EXPECT_EQ(runKestro(noScene, setupGame), static_cast<int>(ExitCode::SceneNotInBuild));
  RunOptions noAssets = options;
  noAssets.assetRoot = assets.path() / "nowhere";
  EXPECT_EQ(runKestro(noAssets, setupGame), static_cast<int>(ExitCode::MissingAssetRoot));
  RunOptions unreadable = options;
  unreadable.scene = "Other";  // in the build list, but its file is missing
  EXPECT_EQ(runKestro(unreadable, setupGame), static_cast<int>(ExitCode::FailedToStart));
}

TEST_F(RunnerTest, ARunEndsWhenTheGameQuits) {
  struct Quitter : Component {
    void onUpdate() override {
      // The quit comes after the 0.2 s dump below, so that file must exist when the run ends.
      if (engine().time().time() >= 0.25) engine().requestQuit();
    }
  };
  // Replaces the scene the fixture wrote. "Quitter" must match the name registered in setup.
  assets.write("scenes/Small.json",
               R"({"objects": [{"name": "Q", "components": [{"type": "Quitter"}]}]})");
  options.dumps.push_back({0.2, out.path() / "before.json"});
  auto setup = [](Engine& e) { e.types().add<Quitter>("Quitter"); };
  ASSERT_EQ(runKestro(options, setup), 0);
  EXPECT_TRUE(std::filesystem::exists(out.path() / "before.json"));
}

TEST_F(RunnerTest, TheDataFolderComesFromTheFlagElseTheAppSetting) {
  struct Saver : Component {
    // Stores a value so that the run has settings to save; the tests look for the settings.json
    // this produces.
    void onStart() override { engine().settings().setInt("LENGUAGE", 1); }
  };
  assets.write("scenes/Small.json",
               R"({"objects": [{"name": "S", "components": [{"type": "Saver"}]}]})");
  auto setup = [](Engine& e) { e.types().add<Saver>("Saver"); };
  options.seconds = 0.1;
  // The fixture fills in dataDir, which would win over the setting, so it is cleared for the first
  // run.
  options.dataDir.clear();
  options.configOverrides = {"dataDir=" + (out.path() / "from-setting").string()};
  ASSERT_EQ(runKestro(options, setup), 0);
  EXPECT_TRUE(std::filesystem::exists(out.path() / "from-setting" / "settings.json"));

  // The override from the first run is still in place, so this run shows that the flag beats the
  // setting.
  options.dataDir = out.path() / "from-flag";
  ASSERT_EQ(runKestro(options, setup), 0);
  EXPECT_TRUE(std::filesystem::exists(out.path() / "from-flag" / "settings.json"));
}

namespace {

// Returns an empty string when the file cannot be opened, so a log that was never written fails
// the text searches below.
std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// What goes wrong while the engine starts reaches the log file the flags asked for.
TEST_F(RunnerTest, StartUpFaultsReachTheLogFile) {
  struct Case {
    const char* name;
    const char* settings;   // null: none
    const char* buildList;  // null: none
    int exitCode;
    const char* logged;
  };
  // Damaged or out-of-range settings are logged and the run still ends with 0, while the other
  // faults stop it: 2 for a bad override, 3 for a missing asset root, 4 for a scene outside the
  // build list, 5 when there is nothing it can start. 1e39 is too large for a float (about 3.4e38
  // at most) and 1e400 for a double (about 1.8e308).
  const Case cases[] = {
      {"DamagedSettings", "{not json", R"({"scenes": ["Small"]})", 0, "[error] settings: '"},
      {"OutOfRangeSetting", R"({"version":1,"values":{"a":{"float":1e39}}})",
       R"({"scenes": ["Small"]})", 0, "[warning] settings: '"},
      {"BrokenBuildList", nullptr, R"({"scenes": [)", 5, "[error] Build list \""},
      {"BuildListPastDoubleRange", nullptr, R"({"scenes": [1e400]})", 5, "number out of range"},
      {"MissingBuildList", nullptr, nullptr, 5, "No scene to start"},
      {"SceneNotInTheBuild", nullptr, R"({"scenes": ["Small"]})", 4,
       "[error] The scene \"Nope\" is not in the build list (assets/build.json); scenes "
       "there: Small"},
      {"BadOverride", nullptr, R"({"scenes": ["Small"]})", 2,
       "[error] --set expects KEY=VALUE, got \"justakey\""},
      {"MissingAssetRoot", nullptr, nullptr, 3, "[error] The asset root \""},
  };
  for (const Case& c : cases) {
    // A new root for each case, so no settings or build list carries over from the one before.
    kestro_test::TempDir root;
    RunOptions run = options;
    run.assetRoot = root.path() / "assets";
    run.dataDir = root.path() / "data";
    run.logFile = root.path() / "kestro.log";
    // The fixture's level is "error", which would hide the warning one of the cases expects.
    run.logLevel = "debug";
    run.seconds = 0.1;
    // Wrapped in string_view to compare the text; == on two const char* would compare addresses.
    if (std::string_view(c.name) == "SceneNotInTheBuild") run.scene = "Nope";
    if (std::string_view(c.name) == "BadOverride") run.configOverrides = {"justakey"};
    // Writing the scene also creates the assets folder, which has to stay absent for this case.
    if (std::string_view(c.name) != "MissingAssetRoot") {
      root.write("assets/scenes/Small.json", R"({"objects": []})");
    }
    if (c.buildList) root.write("assets/build.json", c.buildList);
    if (c.settings) root.write("data/settings.json", c.settings);
    EXPECT_EQ(runKestro(run, setupGame), c.exitCode) << c.name;
    const std::string log = readText(root.path() / "kestro.log");
    EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << ":\n" << log;
  }
}

// Faults of the flags' values, found before the engine exists, reach the log file too.
TEST_F(RunnerTest, AFlagWithABadValueIsLoggedToTheLogFile) {
  struct Case {
    const char* flag;
    const char* value;
    const char* logged;
  };
  const Case cases[] = {
      {"--dump-at", "soon.json", "[error] --dump-at expects SECONDS:FILE.json, got \"soon.json\""},
      {"--screenshot-at", "x", "[error] --screenshot-at expects SECONDS:FILE.png, got \"x\""},
      {"--screen", "big", "[error] --screen expects WIDTHxHEIGHT"},
      {"--no-such-flag", "1", "[error] The following arguments were not expected"},
  };
  for (const Case& c : cases) {
    // Skips the two dashes, so "--dump-at" logs to dump-at.log and each case reads only its own
    // log.
    const std::string logFile = (out.path() / (std::string(c.flag + 2) + ".log")).string();
    const std::string root = assets.path().string();
    std::vector<std::string> args = {"kestro",     "--headless", "--asset-root", root,
                                     "--log-file", logFile,      c.flag,         c.value};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not grow or change until runKestro has
    // returned.
    for (std::string& a : args) argv.push_back(a.data());
    EXPECT_EQ(runKestro(static_cast<int>(argv.size()), argv.data(), setupGame),
              static_cast<int>(ExitCode::BadFlag))
        << c.flag;
    const std::string log = readText(logFile);
    EXPECT_NE(log.find(c.logged), std::string::npos) << c.flag << ":\n" << log;
  }
}

// A moment after the run's last frame would never be written: the run says so at its start.
TEST_F(RunnerTest, ADumpOrScreenshotPastTheEndOfTheRunIsLoggedAsAnError) {
  options.seconds = 1.0;
  options.logFile = out.path() / "run.log";
  // A dump at exactly the length of the run is still written; only later moments are refused.
  options.dumps.push_back({1.0, out.path() / "last.json"});
  options.dumps.push_back({2.5, out.path() / "late.json"});
  options.screenshots.push_back({3.0, out.path() / "late.png"});
  ASSERT_EQ(runKestro(options, setupGame), 0);
  EXPECT_TRUE(std::filesystem::exists(out.path() / "last.json"));
  EXPECT_FALSE(std::filesystem::exists(out.path() / "late.json"));
  const std::string log = readText(out.path() / "run.log");
  // The message repeats the request in the form the flag takes, with 1.0 seconds printed as 1.
  EXPECT_NE(log.find("[error] --dump-at 2.5:" + (out.path() / "late.json").string() +
                     " is past the end of the run (--seconds 1)"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("[error] --screenshot-at 3:" + (out.path() / "late.png").string()),
            std::string::npos)
      << log;
  // The dump that was written must not be complained about.
  EXPECT_EQ(log.find((out.path() / "last.json").string()), std::string::npos) << log;
}

TEST_F(RunnerTest, ABadRendererOrFrameRateSettingIsLoggedAndTheRunGoesOn) {
  // The same kinds of bad value end a run with BadFlag when given as flags, as the next test
  // shows; from config.json they are only logged.
  assets.write("config.json", R"({"renderer": "vulkan", "fps": -3})");
  RunOptions run = options;
  run.logFile = out.path() / "kestro.log";
  run.logLevel = "warning";
  run.seconds = 0.1;
  ASSERT_EQ(runKestro(run, setupGame), 0);
  const std::string log = readText(out.path() / "kestro.log");
  EXPECT_NE(log.find("the app setting renderer is \"vulkan\""), std::string::npos) << log;
  EXPECT_NE(log.find("the app setting fps takes a whole number"), std::string::npos) << log;
}

TEST_F(RunnerTest, TheRendererAndFrameRateFlagsRefuseWhatTheyDoNotTake) {
  // The = form keeps a value such as -1 joined to its flag, so each case is one argument and argc
  // stays 4.
  for (const char* bad : {"--renderer=vulkan", "--fps=-1", "--fps=fast"}) {
    std::string asset = "--asset-root=" + assets.path().string();
    const char* argv[] = {"kestro", "--headless", asset.c_str(), bad};
    // The cast only fits the parameter's type. The entries are string literals and a c_str(), so
    // nothing may write through them.
    EXPECT_EQ(runKestro(4, const_cast<char**>(argv), setupGame),
              static_cast<int>(ExitCode::BadFlag))
        << bad;
  }
}
