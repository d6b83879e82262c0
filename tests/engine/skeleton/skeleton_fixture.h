#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/skeleton/skeleton_data_reader.h"
#include "engine/skeleton/skeleton_install.h"
#include "tests/support/test_engine.h"

namespace skeleton_test {

/// A chain root -> mid -> tip along x, one slot, and animations with easy values:
/// "zero" and "ninety" hold mid's rotation at 0 and 90 degrees, "ramp" turns it from 0 to
/// 100 over 1 s, "steps" holds 0, 100, 30 at 0, 0.5 and 1 s.
inline constexpr const char* kChainSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "mid", "parent": "root", "x": 1},
    {"name": "tip", "parent": "mid", "x": 1}
  ],
  "slots": [
    {"name": "box", "bone": "tip", "attachment": "box",
     "attachments": {"box": {"shape": "rect", "width": 1, "height": 1}}}
  ],
  "animations": {
    "zero": {"duration": 1, "bones": {"mid": {"rotate": [{"angle": 0}]}}},
    "ninety": {"duration": 1, "bones": {"mid": {"rotate": [{"angle": 90}]}}},
    "ramp": {"duration": 1, "bones": {"mid": {"rotate": [
      {"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}}},
    "steps": {"duration": 1, "bones": {"mid": {"rotate": [
      {"time": 0, "angle": 0, "curve": "stepped"},
      {"time": 0.5, "angle": 100, "curve": "stepped"},
      {"time": 1, "angle": 30}]}}}
  }
})";

inline std::shared_ptr<engine::SkeletonData> chainData() {
  return engine::parseSkeletonData(nlohmann::json::parse(kChainSkeleton), "test/chain");
}

inline std::string readSourceFile(const std::string& relative) {
  std::ifstream in(std::string(KESTRO_SOURCE_DIR) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// An engine with the skeleton room installed.
class SkeletonTest : public ::testing::Test {
 protected:
  /// The engine has played its first frame (at 0 s), so a skeleton made in the test starts
  /// at 0 and has played exactly the seconds the clock reads.
  SkeletonTest() {
    engine::installSkeletons(*e);
    e->step();
  }

  /// An object playing data from creation, with the given first animation.
  engine::SkeletalAnimation* play(std::shared_ptr<engine::SkeletonData> data,
                                  const std::string& animation, bool loop = true,
                                  const std::string& name = "Hero") {
    engine::SceneObject* o = e->createObject(name);
    auto c = std::make_unique<engine::SkeletalAnimation>();
    c->skeletonData = {"test/chain", std::move(data)};
    c->animationName = animation;
    c->loop = loop;
    return static_cast<engine::SkeletalAnimation*>(o->attachComponent(std::move(c)));
  }

  static float midRotation(engine::SkeletalAnimation& a) {
    return a.skeleton().pose().bones[1].rotation;
  }

  kestro_test::TestEngine e;
};

}  // namespace skeleton_test
