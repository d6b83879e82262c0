// The monkey run: seeded random taps, drags, holds and two-finger gestures over every
// scene of the shipped build list, played through the real runner, with invariants
// checked at the end through two late dumps and the log file. New scenes join by being
// in assets/build.json; the checks that know a scene look for its objects by name and
// pass over scenes that lack them.
//
// KESTRO_MONKEY_SEED and KESTRO_MONKEY_SECONDS change the seed and the length of each
// scene's run (30 s of game time unless set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/random.h"
#include "engine/runner/runner.h"
#include "game/register_game_types.h"
#include "tests/support/test_engine.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 360;
constexpr double kStepSeconds = 1.0 / 60.0;
// The chat's heart bound: new bursts stop at 48 hearts, and a burst brings 12.
constexpr int kMaxHearts = 48 + 12 - 1;
constexpr int kMaxChatMessages = 3;

std::uint64_t monkeySeed() {
  const char* text = std::getenv("KESTRO_MONKEY_SEED");
  return text ? std::strtoull(text, nullptr, 10) : 20261224;
}

double monkeySeconds() {
  const char* text = std::getenv("KESTRO_MONKEY_SECONDS");
  const double s = text ? std::strtod(text, nullptr) : 30.0;
  return s >= 8 ? s : 8;
}

std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> shippedScenes() {
  std::string error;
  const auto build = engine::parseJson(
      readText(std::filesystem::path(KESTRO_SOURCE_DIR) / "assets/build.json"), error);
  std::vector<std::string> names;
  if (build && build->contains("scenes")) {
    for (const auto& n : (*build)["scenes"]) names.push_back(n.get<std::string>());
  }
  return names;
}

/// An input script of random gestures from 0.5 s until `until`, one every 0.1 to 0.6 s.
/// Each kind of gesture has fingers of its own and waits until its last one is over, so
/// that no finger goes down twice (taps 0, drags 1, holds 2, two-finger gestures 3 and 4).
std::string randomInput(engine::Random& rng, double until) {
  std::ostringstream out;
  const auto x = [&] { return rng.range(0, kScreenWidth); };
  const auto y = [&] { return rng.range(0, kScreenHeight); };
  double busyUntil[4] = {0, 0, 0, 0};
  double t = 0.5;
  while (t < until) {
    int kind = rng.range(0, 10);
    kind = kind < 5 ? 0 : kind < 7 ? 1 : kind < 9 ? 2 : 3;
    if (t <= busyUntil[kind]) kind = 0;
    if (kind == 0 && t <= busyUntil[0]) {
      t += 0.1;
      continue;
    }
    if (kind == 0) {
      out << t << " tap " << x() << ' ' << y() << '\n';
      busyUntil[0] = t + 0.05;
    } else if (kind == 1) {  // a drag of a few moves
      out << t << " down " << x() << ' ' << y() << " 1\n";
      const int moves = rng.range(2, 8);
      for (int m = 1; m <= moves; ++m) {
        out << t + 0.05 * m << " move " << x() << ' ' << y() << " 1\n";
      }
      busyUntil[1] = t + 0.05 * (moves + 1);
      out << busyUntil[1] << " up " << x() << ' ' << y() << " 1\n";
    } else if (kind == 2) {  // a hold in place
      const int px = x();
      const int py = y();
      out << t << " down " << px << ' ' << py << " 2\n";
      busyUntil[2] = t + rng.range(0.3f, 1.5f);
      out << busyUntil[2] << " up " << px << ' ' << py << " 2\n";
    } else {  // two fingers at once, moving apart
      const int px = x();
      const int py = y();
      out << t << " down " << px << ' ' << py << " 3\n";
      out << t << " down " << px + 20 << ' ' << py << " 4\n";
      out << t + 0.1 << " move " << px - 30 << ' ' << py << " 3\n";
      out << t + 0.1 << " move " << px + 50 << ' ' << py << " 4\n";
      out << t + 0.2 << " up " << px - 30 << ' ' << py << " 3\n";
      out << t + 0.25 << " up " << px + 50 << ' ' << py << " 4\n";
      busyUntil[3] = t + 0.25;
    }
    t += rng.range(0.1f, 0.6f);
  }
  return out.str();
}

engine::Json readDump(const std::filesystem::path& p) {
  std::string error;
  auto j = engine::parseJson(readText(p), error);
  return j ? *j : engine::Json::object();
}

/// Active direct children of every object of that name.
int activeChildrenOf(const engine::Json& dump, const std::string& name) {
  int count = 0;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || !o.value("activeSelf", false)) continue;
    const std::string parent = path.substr(0, slash);
    const auto parentSlash = parent.rfind('/');
    if (parent.substr(parentSlash == std::string::npos ? 0 : parentSlash + 1) == name) ++count;
  }
  return count;
}

/// Whether an object of the dump removes its parent along with itself once its effect ends.
bool removesItsParent(const engine::Json& object) {
  for (const auto& c : object.value("components", engine::Json::array())) {
    if (c.value("type", "") == "AutoDestroyParticleSystem" &&
        c.value("fields", engine::Json::object()).value("DestroyParent", false)) {
      return true;
    }
  }
  return false;
}

/// The clones an object pool made of one template: how many there are, wherever they are,
/// and the most the pool may make of it.
struct PoolClones {
  std::string name;
  int clones = 0;
  int most = 0;
};

std::string lastSegment(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The objects that object pools made (their clones, with everything the clones hold), and
/// per template the clones against their bound: a pool grows past its first fill, up to
/// MaxSpawnersNews, while more are in use at once (three messages of the same emoji).
int pooledObjects(const engine::Json& dump, std::vector<PoolClones>& perTemplate) {
  const engine::Json& objects = dump["objects"];
  std::set<std::size_t> made;
  for (const auto& o : objects) {
    for (const auto& c : o.value("components", engine::Json::array())) {
      const engine::Json fields = c.value("fields", engine::Json::object());
      if (!fields.contains("pools") || !fields.contains("objectParent")) continue;
      const int spawnsNew =
          fields.value("CanSpawnNews", false) ? fields.value("MaxSpawnersNews", 0) : 0;
      for (const auto& pool : fields["pools"]) {
        if (!pool.contains("Template") || !pool["Template"].is_string()) continue;
        const std::string templ = pool["Template"];
        PoolClones tag{lastSegment(templ), 0, std::max(pool.value("sinze", 0), spawnsNew)};
        for (std::size_t i = 0; i < objects.size(); ++i) {
          const std::string path = objects[i].value("path", "");
          if (lastSegment(path) != tag.name || path == templ || path.starts_with(templ + "/"))
            continue;
          ++tag.clones;
          for (std::size_t j = 0; j < objects.size(); ++j) {
            const std::string inner = objects[j].value("path", "");
            if (j == i || inner.starts_with(path + "/")) made.insert(j);
          }
        }
        perTemplate.push_back(tag);
      }
    }
  }
  return static_cast<int>(made.size());
}

/// Objects that come and go by design: the clones a FloatUpSpawner keeps floating (bounded
/// by its maxAlive, checked on their own), effects that remove themselves when done, with
/// the parents that such an effect takes along (a burst of confetti of three colours), and
/// what object pools made (bounded per template, checked on their own).
int comingAndGoing(const engine::Json& dump) {
  std::vector<PoolClones> unused;
  int count = pooledObjects(dump, unused);
  std::set<std::string> takenParents;
  for (const auto& o : dump["objects"]) {
    for (const auto& c : o.value("components", engine::Json::array())) {
      const std::string type = c.value("type", "");
      if (type == "AutoDestroyParticleSystem") ++count;
      if (type == "FloatUpSpawner" && c.contains("state")) count += c["state"].value("floating", 0);
    }
    const std::string path = o.value("path", "");
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && removesItsParent(o))
      takenParents.insert(path.substr(0, slash));
  }
  // Clones share their paths: every object at a taken parent's path counts.
  for (const auto& o : dump["objects"]) {
    if (takenParents.contains(o.value("path", ""))) ++count;
  }
  return count;
}

/// Plays a scene for `seconds` of random gestures and checks the log and the late dumps.
void playAndCheck(const std::string& scene, double seconds) {
  const std::uint64_t seed = monkeySeed();
  kestro_test::TempDir dir;
  engine::Random rng(seed);
  const auto script = dir.write("monkey.input", randomInput(rng, seconds - 3.5));

  engine::RunOptions options;
  options.headless = true;
  options.scene = scene;
  options.seconds = seconds;
  options.seed = seed;
  options.sound = false;
  options.screenWidth = kScreenWidth;
  options.screenHeight = kScreenHeight;
  options.assetRoot = std::filesystem::path(KESTRO_SOURCE_DIR) / "assets";
  options.dataDir = dir.path() / "data";
  options.logFile = dir.path() / "kestro.log";
  options.logLevel = "info";
  options.inputScript = script;
  options.dumps.push_back({seconds - 3, dir.path() / "late1.json"});
  options.dumps.push_back({seconds - 0.5, dir.path() / "late2.json"});

  ASSERT_EQ(engine::runKestro(options, game::registerGameTypes), 0) << readText(*options.logFile);
  const int frames = static_cast<int>(seconds / kStepSeconds + 0.5);
  std::printf("monkey: %s played %d frames with seed %llu\n", scene.c_str(), frames,
              static_cast<unsigned long long>(seed));

  // Warnings of the way the run starts, not of play: the shipped assets/config.json sets no
  // remote configuration address (this run is offline), and a minigame started on its own
  // has no loading screen for its back button.
  const char* kOfflineWarnings[] = {"Remote configuration: no address is set",
                                    "no \"GameLoadingScreen\" is loaded"};
  std::istringstream log(readText(*options.logFile));
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("[error]", 0) != 0 && line.rfind("[warning]", 0) != 0) continue;
    bool offline = false;
    for (const char* w : kOfflineWarnings) offline = offline || line.find(w) != std::string::npos;
    EXPECT_TRUE(offline) << scene << " (seed " << seed << "): " << line;
  }

  const engine::Json late1 = readDump(dir.path() / "late1.json");
  const engine::Json late2 = readDump(dir.path() / "late2.json");
  ASSERT_TRUE(late1.contains("objects") && late2.contains("objects")) << scene;
  EXPECT_LE(static_cast<int>(late2["objects"].size()) - comingAndGoing(late2),
            static_cast<int>(late1["objects"].size()) - comingAndGoing(late1))
      << scene << " (seed " << seed << "): objects keep growing";
  for (const engine::Json* dump : {&late1, &late2}) {
    EXPECT_LE(activeChildrenOf(*dump, "WrapperMessages"), kMaxChatMessages) << scene;
    std::vector<PoolClones> pools;
    pooledObjects(*dump, pools);
    for (const PoolClones& p : pools) {
      EXPECT_LE(p.clones, p.most) << scene << " (seed " << seed << "): clones of " << p.name;
    }
    for (const auto& o : (*dump)["objects"]) {
      for (const auto& c : o.value("components", engine::Json::array())) {
        if (c.value("type", "") == "FloatUpSpawner" && c.contains("state")) {
          EXPECT_LE(c["state"].value("floating", 0), c["fields"].value("maxAlive", 0)) << scene;
        }
        if (!c.contains("state") || !c["state"].contains("heartQuantity")) continue;
        const int hearts = c["state"]["heartQuantity"];
        EXPECT_GE(hearts, 0) << scene;
        EXPECT_LE(hearts, kMaxHearts) << scene << " (seed " << seed << ")";
      }
    }
  }
}

class MonkeyRun : public ::testing::TestWithParam<std::string> {};

TEST_P(MonkeyRun, RandomPlayLeavesNoFaultsAndNoGrowth) {
  playAndCheck(GetParam(), monkeySeconds());
}

// The minigames that play in rounds get two minutes of random play: bubbles by the hundred
// come, pop and leave, the band's tunes are waited on through many wrong notes, shapes are
// dropped in wrong holes and pushed about, and cards are turned over and over.
class LongMonkeyRun : public ::testing::TestWithParam<std::string> {};

TEST_P(LongMonkeyRun, TwoMinutesOfRandomPlayLeaveNoFaultsAndNoGrowth) {
  playAndCheck(GetParam(), std::max(120.0, monkeySeconds()));
}

INSTANTIATE_TEST_SUITE_P(RoundGames, LongMonkeyRun,
                         ::testing::Values("MgAnimalBand", "MgColourBubbles", "MgShapeSorter",
                                           "MgMemoryPairs"),
                         [](const auto& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Scenes, MonkeyRun, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
