#pragma once

#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"

namespace engine {

class Component;
class SceneObject;

/// One key of a float curve: the value at a time in seconds from the clip's start.
struct ClipKey {
  float time = 0;
  float value = 0;
};

/// A float curve written onto one number of a scene object: a registered float, vector or
/// colour field of a component (one element of it), or the object's own local position,
/// rotation or scale when no component is named.
struct ClipCurve {
  Handle<SceneObject> object;
  Handle<Component> component;  // empty: the object's transform
  std::string field;
  int index = 0;              // the element of a vector or colour (x y z, r g b a)
  std::vector<ClipKey> keys;  // sorted by time

  /// Linear between keys, held flat before the first key and after the last.
  float sample(float seconds) const;
};

/// A call to a component's operation by name when the clip reaches `time`.
struct ClipEvent {
  float time = 0;
  SceneEvent call;
};

/// A keyframed animation clip as scene data: curves sampled every frame, events fired once
/// once per pass in time order.
struct AnimationClip {
  float length = 0;
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;  // in file order; equal times fire in this order
};

/// {"length": 6, "loop": false,
///  "curves": [{"target": "Logo", "component": "UiImage", "field": "color", "index": 3,
///              "keys": [[0, 0], [1, 1]]}],
///  "events": [{"time": 2, "target": "Intro", "operation": "showLoading"}]}
template <>
struct FieldCodec<AnimationClip> {
  static void read(const Json& j, AnimationClip& out, ReadContext& ctx);
  static void write(const AnimationClip& v, Json& out);
  static void copy(const AnimationClip& s, AnimationClip& d, const CloneMap& m);
};

}  // namespace engine
