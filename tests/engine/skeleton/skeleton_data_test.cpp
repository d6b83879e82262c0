/*
 * Checks the reading of skeleton files, from refused input to playing the demo. Faulty texts are
 * written into the test engine's assets and loaded by name; a refusal shows as a null result plus
 * a logged error, so tests look at both. The demo file is copied from the source tree into the
 * same assets, so it takes the same loading path. One test skips the assets and parses JSON
 * directly to check how animation values combine with the rest pose.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/skeleton_data_reader.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using namespace engine;
using skeleton_test::SkeletonTest;

namespace {

// One broken file and the error it must cause. The pointer walks the JSON by array index and
// object key, so "/bones/1/parent" is the parent of the second bone; the message need only be part
// of the logged line.
struct FaultyFile {
  const char* what;
  const char* text;
  const char* pointer;
  const char* message;
};

// Each file is refused with one error naming the file and the place of its fault.
const FaultyFile kFaultyFiles[] = {
    {"unknown bone parent", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}]})",
     "/bones/1/parent", "no bone \"zz\""},
    {"parent listed after its child", R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a"}]})",
     "/bones/0/parent", "list a parent before its children"},
    {"bad curve name",
     R"({"bones": [{"name": "a"}], "animations": {"spin": {"duration": 1, "bones": {"a":
        {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 9, "curve": "bezier"}]}}}}})",
     "/animations/spin/bones/a/rotate/1/curve", "unknown curve \"bezier\""},
    {"missing animation duration",
     R"({"bones": [{"name": "a"}], "animations": {"spin": {"bones": {}}}})",
     "/animations/spin/duration", "missing"},
    {"keys out of order",
     R"({"bones": [{"name": "a"}], "animations": {"spin": {"duration": 1, "bones": {"a":
        {"rotate": [{"time": 0.5, "angle": 0}, {"time": 0.2, "angle": 9}]}}}}})",
     "/animations/spin/bones/a/rotate/1/time", "out of order"},
    {"key past the end",
     R"({"bones": [{"name": "a"}], "animations": {"spin": {"duration": 1, "bones": {"a":
        {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 9}]}}}}})",
     "/animations/spin/bones/a/rotate/1/time", "outside the animation"},
    {"misspelt timeline",
     R"({"bones": [{"name": "a"}], "animations": {"spin": {"duration": 1, "bones": {"a":
        {"rotaton": [{"angle": 0}]}}}}})",
     "/animations/spin/bones/a/rotaton", "unknown key"},
    {"slot on an unknown bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s",
        "bone": "b"}]})",
     "/slots/0/bone", "no bone \"b\""},
    {"bad colour", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
        "color": "orange"}]})",
     "/slots/0/color", "expected a colour"},
    {"unknown attachment in a timeline",
     R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "animations":
        {"blink": {"duration": 1, "slots": {"s": {"attachment": [{"name": "shut"}]}}}}})",
     "/animations/blink/slots/s/attachment/0/name", "no attachment \"shut\""},
    {"mix with an unknown animation",
     R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1}},
        "mix": {"pairs": [{"from": "idle", "to": "dance", "duration": 0.5}]}})",
     "/mix/pairs/0/to", "no animation \"dance\""},
};

// SkeletonTest is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FaultySkeletonFile : public SkeletonTest, public ::testing::WithParamInterface<FaultyFile> {};

}  // namespace

TEST_P(FaultySkeletonFile, IsRefusedWithOneErrorAtItsJsonPointer) {
  const FaultyFile& f = GetParam();
  // Files are written with their extension but loaded without it.
  e.assets().write("skeletons/bad.json", f.text);
  EXPECT_EQ(e->assets().load<SkeletonData>("skeletons/bad"), nullptr) << f.what;
  const auto errors = e.logged().lines(LogLevel::Error);
  // This must stop the test on failure, because the lines below index errors[0].
  ASSERT_EQ(errors.size(), 1u) << f.what;
  EXPECT_NE(errors[0].find("skeletons/bad.json"), std::string::npos) << errors[0];
  // The surrounding " at " and ":" make the whole pointer match, so an error placed at "/bones/1"
  // would not pass for "/bones/1/parent".
  EXPECT_NE(errors[0].find(std::string(" at ") + f.pointer + ":"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(f.message), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultySkeletonFile, ::testing::ValuesIn(kFaultyFiles));

TEST_F(SkeletonTest, TextThatIsNotJsonIsRefusedWithOneError) {
  e.assets().write("skeletons/bad.json", "{\"bones\": [");
  EXPECT_EQ(e->assets().load<SkeletonData>("skeletons/bad"), nullptr);
  // The text breaks off inside the array, so there is no parsed document to point into and the
  // error names only the file.
  EXPECT_EQ(e.logged().count(LogLevel::Error, "skeletons/bad.json\" is not valid JSON"), 1);
}

TEST_F(SkeletonTest, AMissingFileLoadsNothingAndLeavesTheReportToItsCaller) {
  EXPECT_EQ(e->assets().load<SkeletonData>("skeletons/none"), nullptr);
  // Unlike a broken file, an absent one gives null with no error logged, so a caller that wants a
  // report must check the result itself.
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty());
}

TEST_F(SkeletonTest, TheDemoSkeletonLoadsWithItsTwoLoopingAnimations) {
  e.assets().write("skeletons/demo/demo.json",
                   skeleton_test::readSourceFile("assets/skeletons/demo/demo.json"));
  auto data = e->assets().load<SkeletonData>("skeletons/demo/demo");
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty());
  EXPECT_EQ(data->animationNames(), "idle, wave");
  // The wave test further down counts on these 0.2 s for its timing.
  EXPECT_FLOAT_EQ(data->mixSeconds("idle", "wave"), 0.2f);
  // findBone gives an index, so 0 is a valid find and only a negative result means the bone is
  // absent.
  for (const char* part : {"body", "head", "eyeL", "eyeR", "armL", "armR", "legL", "legR"})
    EXPECT_GE(data->findBone(part), 0) << part;
  // Every slot shows something at rest.
  for (const SlotData& s : data->slots) EXPECT_GE(s.rest.attachment, 0) << s.name;
}

TEST(SkeletonData, AnimationValuesAreRelativeToTheRestPose) {
  auto data = parseSkeletonData(nlohmann::json::parse(R"({
    "bones": [{"name": "a", "x": 2, "y": 3, "rotation": 10, "scaleX": 2, "scaleY": 4}],
    "animations": {"move": {"duration": 1, "bones": {"a": {
      "rotate": [{"angle": 5}], "translate": [{"x": 1, "y": -1}],
      "scale": [{"x": 0.5, "y": 0.25}]}}}}
  })"),
                                "test");
  SkeletonPose pose = data->restPose;
  data->findAnimation("move")->apply(pose, data->restPose, 0, 1);
  // Offsets add and scales multiply: x 2 + 1 = 3, y 3 - 1 = 2, rotation 10 + 5 = 15, scale 2 * 0.5
  // = 1 and 4 * 0.25 = 1. The values are exact in binary, so plain equality works.
  EXPECT_EQ(pose.bones[0], (BonePose{3, 2, 15, 1, 1}));
}

TEST_F(SkeletonTest, TheDemoWavesAfterBlendingOutOfIdleForItsDefaultMix) {
  e.assets().write("skeletons/demo/demo.json",
                   skeleton_test::readSourceFile("assets/skeletons/demo/demo.json"));
  SkeletalAnimation* demo = play(e->assets().load<SkeletonData>("skeletons/demo/demo"), "idle");
  e->runFor(0.5);
  TrackEntry* wave = demo->state().setAnimation(0, "wave", true);
  ASSERT_NE(wave, nullptr);
  e->runFor(0.1);
  // 0.1 s into the 0.2 s mix, idle is still being blended out.
  EXPECT_NE(wave->mixingFrom(), nullptr);
  e->runFor(0.1);
  // At 0.2 s the mix is complete and the wave entry has let go of the animation it came from.
  EXPECT_EQ(wave->mixingFrom(), nullptr);
  EXPECT_EQ(demo->currentAnimation(), "wave");
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty());
}
