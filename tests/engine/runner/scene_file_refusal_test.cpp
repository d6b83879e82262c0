/*
 * Feeds scene texts to SceneBuilder and checks where it draws the line between refusing and
 * loading them. A table pairs each bad text with the JSON pointer and wording its error must
 * contain, and one parameterised test runs through the table on an engine that already has a
 * scene. A separate test loads values that sit on or just inside the limits, so a limit that moves
 * in either direction can be noticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_builder.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

std::string oneComponent(const std::string& component) {
  return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
}

// Objects nested through "children" `levels` deep.
std::string nestedObjects(int levels) {
  // Two levels give {"objects": [{"name": "n", "children": [{"name": "n", "children": []}]}]}. An
  // object level costs two levels of JSON nesting, its braces and its list, on top of the outer
  // two.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

// Points at the innermost of that many nested objects: 1 gives /objects/0, and 3 gives
// /objects/0/children/0/children/0.
std::string deepPointer(int levels) {
  std::string p = "/objects/0";
  for (int i = 1; i < levels; ++i) p += "/children/0";
  return p;
}

struct BadScene {
  const char* name;
  std::string text;
  std::string pointer;  // empty: the text is refused before any pointer
  std::string problem;
};

// Faults found while reading the text have no pointer: 1e400 fits no double, so it fails there,
// while 1e39 parses and is refused later at its field. 101 object levels make 204 levels of JSON,
// below the 256 limit, so the tree depth check is what refuses them. 4294967297 is 2^32 + 1, which
// would turn into 1 if cut to 32 bits. In a pointer "~" is written ~0 and "/" is written ~1, so
// the key a/b~c appears as a~1b~0c.
const BadScene kBadScenes[] = {
    {"NestedFifteenThousandDeep", nestedObjects(15000), "",
     "nests lists and objects deeper than 256 levels"},
    {"ObjectsPastTheTreeDepth", nestedObjects(101), deepPointer(101),
     "objects nest deeper than 100 levels"},
    {"NumberPastDoubleRange", oneComponent(R"({"type": "ParticleSystem", "gravity": 1e400})"), "",
     "holds a number out of range"},
    {"FloatPastFloatRange", oneComponent(R"({"type": "ParticleSystem", "gravity": 1e39})"),
     "/objects/0/components/0/gravity", "within float range"},
    {"FloatInAVectorPastFloatRange", R"({"objects": [{"name": "A", "position": [0, -1e39]}]})",
     "/objects/0/position/1", "within float range"},
    {"OrderInLayerPastInt64", oneComponent(R"({"type": "SpriteRenderer",
       "orderInLayer": 9223372036854775807})"),
     "/objects/0/components/0/orderInLayer", "from -2147483648 to 2147483647"},
    {"OrderInLayerPastInt",
     oneComponent(R"({"type": "SpriteRenderer", "orderInLayer": 4294967297})"),
     "/objects/0/components/0/orderInLayer", "got the integer 4294967297"},
    {"EnumNumberWithNoName", oneComponent(R"({"type": "ParticleSystem", "shape": 999})"),
     "/objects/0/components/0/shape", "unknown value 999; expected one of: 0 (Point), 1 (Circle)"},
    {"FlagsWithAnUnknownBit", oneComponent(R"({"type": "Rigidbody2D", "constraints": 8})"),
     "/objects/0/components/0/constraints", "expected a combination of"},
    {"TooManyParticles", oneComponent(R"({"type": "ParticleSystem", "maxParticles": 2000000000})"),
     "/objects/0/components/0/maxParticles", "from 0 to 10000"},
    {"EmissionRateTooHigh", oneComponent(R"({"type": "ParticleSystem", "emissionRate": 1e9})"),
     "/objects/0/components/0/emissionRate", "from 0 to 10000"},
    {"BurstTooLarge",
     oneComponent(R"({"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1000000}]})"),
     "/objects/0/components/0/bursts/0/count", "from 0 to 10000"},
    {"PoolTooLarge", oneComponent(R"({"type": "ObjectPooling",
       "pools": [{"tag": "t", "sinze": 100000}]})"),
     "/objects/0/components/0/pools/0/sinze", "from 0 to 1000"},
    {"NameTooLong", R"({"objects": [{"name": ")" + std::string(70000, 'x') + R"("}]})",
     "/objects/0/name", "at most 65536 bytes"},
    {"UnknownKeyWithSlashAndTilde", R"({"objects": [{"name": "A", "a/b~c": 1}]})",
     "/objects/0/a~1b~0c", "unknown key \"a/b~c\""},
    {"TypeNameNotAString", oneComponent(R"({"type": 5})"), "/objects/0/components/0/type",
     "expected a string, got the integer 5"},
    {"EventComponentNotAString", oneComponent(R"({"type": "Button",
       "onClick": [{"target": "A", "operation": "x", "component": 5}]})"),
     "/objects/0/components/0/onClick/0/component", "expected a string, got the integer 5"},
    {"EventArgumentPastFloatRange", oneComponent(R"({"type": "Button",
       "onClick": [{"target": "A", "operation": "x", "argument": 1e39}]})"),
     "/objects/0/components/0/onClick/0/argument", "within float range"},
    {"LayerPastTheMask", oneComponent(R"({"type": "Camera", "cullingMask": [3, 40]})"),
     "/objects/0/components/0/cullingMask/1", "from 0 to 31"},
};

class SceneFileRefusal : public ::testing::TestWithParam<BadScene> {};

// Each bad file is refused whole with one error naming the file, the place and the fault,
// and the engine goes on with the scene it had.
TEST_P(SceneFileRefusal, IsOneErrorNamingTheFileAndPointer) {
  kestro_test::GameTestEngine e;
  // The engine needs a running scene first, so that the last check can show it survived the
  // refusal.
  e->runFrames(1);
  const BadScene& bad = GetParam();
  auto scene = SceneBuilder(*e).buildFromText(bad.text, "Bad", -1, "scenes/Bad.json");
  EXPECT_EQ(scene, nullptr);
  const auto errors = e.logged().lines(LogLevel::Error);
  // Must stop the test on failure, because errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  const std::string& error = errors[0];
  EXPECT_NE(error.find("Scene file \"scenes/Bad.json\" refused"), std::string::npos) << error;
  if (!bad.pointer.empty()) {
    // The " at " and ": " around the pointer make it match whole, so an error at a parent or a
    // deeper child does not pass.
    EXPECT_NE(error.find(" at " + bad.pointer + ": "), std::string::npos) << error;
  }
  EXPECT_NE(error.find(bad.problem), std::string::npos) << error;
  // The allowance grows with the pointer, since the deepest one alone takes 1110 characters. For
  // the 70000 byte name the bound is 615, so the name cannot be echoed in full.
  EXPECT_LT(error.size(), 600u + bad.pointer.size()) << "one bad value must not flood the log";
  e->runFrames(1);
  EXPECT_NE(e->findByPath("Main Camera"), nullptr);
}

// The case name becomes part of the test's name, so it must be unique and hold just letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, SceneFileRefusal, ::testing::ValuesIn(kBadScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// 3.4e38 lies just under the largest float, 10000 and -2147483648 are the ends of their ranges,
// and constraints 5 combines the bits 1 and 4.
TEST(SceneFileLimits, ValuesAtTheirBoundsStillLoad) {
  kestro_test::GameTestEngine e;
  const std::string text =
      R"({"objects": [{"name": "A", "position": [3.4e38, -3.4e38], "components": [
      {"type": "ParticleSystem", "maxParticles": 10000, "emissionRate": 10000, "shape": 1,
       "playOnAwake": false},
      {"type": "SpriteRenderer", "orderInLayer": -2147483648},
      {"type": "Rigidbody2D", "constraints": 5}]}]})";
  auto scene = SceneBuilder(*e).buildFromText(text, "Edge", -1, "scenes/Edge.json");
  // The log may hold no error even when the scene is null, and front() on an empty list is
  // undefined, hence the test for empty.
  ASSERT_NE(scene, nullptr) << (e.logged().lines(LogLevel::Error).empty()
                                    ? ""
                                    : e.logged().lines(LogLevel::Error).front());
  // One level fewer than the refused case in the table.
  auto ok = SceneBuilder(*e).buildFromText(nestedObjects(100), "Deep", -1, "scenes/Deep.json");
  EXPECT_NE(ok, nullptr);
}

}  // namespace
