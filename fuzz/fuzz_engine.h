#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/runner/install_rooms.h"
#include "game/register_game_types.h"

namespace kestro_fuzz {

/// One headless engine with every room and the game's types, made on the first input and
/// kept for the run: readers are fuzzed, not start-up. Its log has no sinks, so a million
/// refusals stay quiet.
inline engine::Engine& fuzzEngine() {
  static std::unique_ptr<engine::Engine> engine = [] {
    engine::EngineDesc desc;
    desc.assetRoot = KESTRO_FUZZ_ASSET_ROOT;
    desc.dataDir = "/tmp/kestro-fuzz-data";
    desc.seed = 1;
    desc.loadBuildList = false;
    auto e = std::make_unique<engine::Engine>(std::move(desc));
    engine::RunOptions options;
    options.headless = true;
    options.sound = false;
    options.screenWidth = 64;
    options.screenHeight = 36;
    engine::installRooms(*e, options);
    game::registerGameTypes(*e);
    return e;
  }();
  return *engine;
}

}  // namespace kestro_fuzz
