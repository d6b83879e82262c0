// What a long privacy policy costs the frame that shows it and the frames after: the
// app's own privacy modal (from the intro scene) is given a text of words and one without
// spaces, and every frame is drawn as in a window. Prints the slowest frame, the frames until
// the text is laid out, and the process's peak and current resident memory.
//
//   build/bench/privacy_policy_bench words 60000
//   build/bench/privacy_policy_bench unbroken 65536
// Run one case per process: the peak memory is the process's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_service.h"
#include "engine/runner/install_rooms.h"
#include "engine/ui/paragraph_text.h"
#include "game/app/main_model.h"
#include "game/register_game_types.h"

namespace {

long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
  }
  return -1;
}

std::string policyText(const std::string& kind, std::size_t bytes) {
  std::string text;
  if (kind == "unbroken") return std::string(bytes, 'x');
  const char* words[] = {"privacy ", "data ",  "the ",  "game ",      "children ",
                         "device ",  "never ", "kept ", "collector ", "settings "};
  for (std::size_t i = 0; text.size() < bytes; ++i) {
    text += words[(i * 7) % 10];
    if (i % 200 == 199) text += "\n";
  }
  text.resize(bytes);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "words";
  const std::size_t bytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 60000;
  engine::EngineDesc desc;
  desc.assetRoot = std::string(KESTRO_SOURCE_DIR) + "/assets";
  desc.dataDir = std::filesystem::temp_directory_path() / "kestro-policy-bench";
  desc.logLevel = engine::LogLevel::Error;
  engine::Engine e(std::move(desc));
  engine::RunOptions options;
  options.headless = true;
  options.screenWidth = 1920;
  options.screenHeight = 1080;
  engine::installRooms(e, options);
  game::registerGameTypes(e);
  e.sceneManager().loadSceneNow(e.sceneManager().buildList().front());
  e.service<engine::RenderService>()->setRecordsEveryFrame(true);
  e.runFrames(2);
  game::MainModel* model = game::MainModel::instance.get();
  if (!model || !model->privatePolicy) {
    std::fprintf(stderr, "no main model with a privacy label in the first scene\n");
    return 1;
  }
  model->privatePolicyModal->setActive(true);
  e.runFrames(2);
  const long before = statusKb("VmRSS:");
  const std::string text = policyText(kind, bytes);
  double slowest = 0;
  int frames = 0;
  const auto start = std::chrono::steady_clock::now();
  const auto timed = [&](auto&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    slowest = std::max(
        slowest,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  };
  timed([&] { model->privatePolicy->setText(text); });
  float height = -1;
  // Until the content stops growing for a second of frames, at most a minute of frames.
  for (int still = 0; still < 60 && frames < 3600; ++frames) {
    timed([&] { e.step(); });
    const float now = model->privatePolicy->contentHeight();
    still = now == height ? still + 1 : 0;
    height = now;
  }
  const double total =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "%s %zu bytes: slowest frame %.1f ms, %d frames, %.0f ms in all, content %.0f units; RSS "
      "%ld MB before, %ld MB after, peak %ld MB\n",
      kind.c_str(), bytes, slowest, frames - 60, total, height, before / 1024,
      statusKb("VmRSS:") / 1024, statusKb("VmHWM:") / 1024);
  return 0;
}
