/*
 * Builds skeleton data from parsed JSON, checking each value as it goes. The sections are read as
 * bones, slots, animations and mix, because each later one resolves names to indices or entries of
 * the earlier ones. A Reader is passed through all the functions; at() wraps the reading of a key
 * or index so that a fault is reported with its place, and fail() ends the parse. The code after a
 * failed check relies on fail() not returning, since it goes on to use the value that was checked.
 * The rest pose is put together last, from the finished bones and slots.
 */
#include "engine/skeleton/skeleton_data_reader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

// Gives -1 for a character that is no hex digit; the caller must test for it before combining two
// digits.
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The skeleton format's reader: the core reader's pointer and checks, plus the format's
// own values (optional keys with defaults, colours, points, curves, sprites).
class Reader : public JsonReader {
 public:
  explicit Reader(const SpriteLookup& sprites) : sprites_(sprites) {}

  // The fallback stands in only for a missing key. A key that is present is always read, so a bad
  // value is not quietly replaced by the default.
  float number(const Json& j, std::string_view key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    float out = fallback;
    at(key, [&] { out = readFloat(*it); });
    return out;
  }
  float requiredNumber(const Json& j, std::string_view key, const std::string& meaning) {
    if (!j.contains(key)) at(key, [&] { fail("missing; give " + meaning); });
    // The key is known to exist here, so the 0 is never used.
    return number(j, key, 0);
  }
  std::string string(const Json& j, std::string_view key, std::string fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    std::string out;
    at(key, [&] { out = readString(*it); });
    return out;
  }
  std::string requiredString(const Json& j, std::string_view key, const std::string& meaning) {
    if (!j.contains(key)) at(key, [&] { fail("missing; give " + meaning); });
    std::string s = string(j, key, {});
    // Empty text has its own message, apart from that for a missing key. Bones, slots and
    // animations are found by these names.
    if (s.empty()) at(key, [&] { fail("must not be empty; give " + meaning); });
    return s;
  }

  Color color(const Json& j, std::string_view key, Color fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    Color out = fallback;
    at(key, [&] { out = colorValue(*it); });
    return out;
  }
  Color colorValue(const Json& j) {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
        // Alpha starts at 1 and keeps that value when only three channels are given.
        float channels[4] = {1, 1, 1, 1};
        bool ok = true;
        // Takes two digits at a time after the '#'. In "#FF8000", i is 0, 2 and 4, giving 255, 128
        // and 0, or about 1, 0.5 and 0 after the division; the nine-character form adds a fourth
        // round for alpha.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
          const int hi = hexDigit(s[i + 1]);
          const int lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
          // The channel computed from a bad digit is meaningless, but ok keeps it from being
          // returned and the text ends at the error below.
          if (hi < 0 || lo < 0) ok = false;
          channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (ok) return {channels[0], channels[1], channels[2], channels[3]};
      }
      fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
      float channels[4] = {1, 1, 1, 1};
      // Numbers in an array are taken as channel values directly, without the division by 255 used
      // for hex: [1, 0.5, 0] is full red and half green.
      for (std::size_t i = 0; i < j.size(); ++i) at(i, [&] { channels[i] = readFloat(j[i]); });
      return {channels[0], channels[1], channels[2], channels[3]};
    }
    fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)], got " +
         describeJsonType(j));
  }

  Vec2 point(const Json& j) {
    if (!j.is_array() || j.size() != 2) fail("expected a point [x, y], got " + describeJsonType(j));
    Vec2 p;
    at(0, [&] { p.x = readFloat(j[0]); });
    at(1, [&] { p.y = readFloat(j[1]); });
    return p;
  }

  CurveType curve(const Json& key) {
    // A key without a curve is linear.
    const std::string name = string(key, "curve", "linear");
    if (name == "linear") return CurveType::Linear;
    if (name == "stepped") return CurveType::Stepped;
    at("curve", [&] { fail("unknown curve \"" + name + "\"; use \"linear\" or \"stepped\""); });
    // Not reached in practice, as the failure above leaves the function; it is there because a
    // value must be returned on every path.
    return CurveType::Linear;
  }

  std::shared_ptr<Sprite> sprite(const std::string& path) {
    // An empty lookup gives null for every sprite, so data can be parsed without any assets. At
    // the root the pointer is empty and is passed on as "/".
    return sprites_ ? sprites_(path, pointer().empty() ? "/" : pointer()) : nullptr;
  }

 private:
  // Held by reference, so the lookup must live at least as long as the reader.
  const SpriteLookup& sprites_;
};

void readBones(Reader& r, const Json& root, SkeletonData& data) {
  auto it = root.find("bones");
  // Bones are the one required section; the others may be left out.
  if (it == root.end()) r.at("bones", [&] { r.fail("missing; list the bones, roots first"); });
  r.at("bones", [&] {
    r.requireArray(*it, "the bones");
    if (it->empty()) r.fail("a skeleton needs at least one bone");
    for (std::size_t i = 0; i < it->size(); ++i) {
      r.at(i, [&] {
        const Json& j = (*it)[i];
        r.requireObject(j, "a bone");
        r.onlyKeys(j, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
        BoneData b;
        b.name = r.requiredString(j, "name", "the bone's name");
        // Parents, slots and timelines refer to bones by name, and findBone returns the first
        // match, so a second bone of the same name could never be reached.
        if (data.findBone(b.name) >= 0)
          r.at("name", [&] { r.fail("a second bone named \"" + b.name + "\""); });
        if (j.contains("parent")) {
          const std::string parent = r.string(j, "parent", {});
          // Searches only the bones stored so far, and this one is stored last. The parent's index
          // is therefore always lower than the bone's own, which the one-pass transform update
          // depends on. A bone that names itself or a later bone as its parent fails here; without
          // the key it stays a root with -1.
          b.parent = data.findBone(parent);
          if (b.parent < 0) {
            r.at("parent", [&] {
              r.fail("no bone \"" + parent +
                     "\" before this one; list a parent before its children (known: " +
                     data.boneNames() + ")");
            });
          }
        }
        b.rest.x = r.number(j, "x", 0);
        b.rest.y = r.number(j, "y", 0);
        b.rest.rotation = r.number(j, "rotation", 0);
        // Scale rests at 1 where the other values rest at 0, so a bone given only a name leaves
        // its parent's space unchanged.
        b.rest.scaleX = r.number(j, "scaleX", 1);
        b.rest.scaleY = r.number(j, "scaleY", 1);
        b.length = r.number(j, "length", 0);
        data.bones.push_back(std::move(b));
      });
    }
  });
}

AttachmentData readAttachment(Reader& r, const Json& j, std::string name) {
  r.requireObject(j, "an attachment");
  r.onlyKeys(j, {"shape", "sprite", "x", "y", "rotation", "width", "height", "points", "segments",
                 "color"});
  AttachmentData a;
  a.name = std::move(name);
  const bool hasShape = j.contains("shape");
  const bool hasSprite = j.contains("sprite");
  // The two flags are equal when both keys are given or neither is, and either case is an error.
  if (hasShape == hasSprite)
    r.fail("give either \"shape\" (ellipse, rect or polygon) or \"sprite\" (a resource path)");
  a.offset = {r.number(j, "x", 0), r.number(j, "y", 0)};
  a.rotationDegrees = r.number(j, "rotation", 0);
  a.color = r.color(j, "color", Color::white());
  if (hasSprite) {
    a.shape = AttachmentShape::Sprite;
    a.sprite.path = r.requiredString(j, "sprite", "the sprite's resource path");
    // Looked up inside at() so that the pointer handed to the lookup, which its messages can show,
    // ends at the sprite key.
    r.at("sprite", [&] { a.sprite.asset = r.sprite(a.sprite.path); });
    // A sprite that was not found does not fail the parse: the attachment is kept, so its name
    // still resolves, with a size of 1 by 1 unless the file gives one.
    const Vec2 natural = a.sprite.asset ? a.sprite.asset->worldSize() : Vec2{1, 1};
    a.size = {r.number(j, "width", natural.x), r.number(j, "height", natural.y)};
  } else {
    const std::string shape = r.string(j, "shape", {});
    if (shape == "ellipse") {
      a.shape = AttachmentShape::Ellipse;
    } else if (shape == "rect") {
      a.shape = AttachmentShape::Rect;
    } else if (shape == "polygon") {
      a.shape = AttachmentShape::Polygon;
    } else {
      r.at("shape", [&] {
        r.fail("unknown shape \"" + shape + "\"; use \"ellipse\", \"rect\" or \"polygon\"");
      });
    }
    // A polygon's extent comes from its corners alone, so width and height are not read for it.
    if (a.shape == AttachmentShape::Polygon) {
      auto pts = j.find("points");
      if (pts == j.end())
        r.at("points", [&] { r.fail("missing; give the corners [[x, y], ...]"); });
      r.at("points", [&] {
        r.requireArray(*pts, "the corners [[x, y], ...]");
        // Fewer corners enclose no area. Whether the polygon is convex or in the expected order is
        // not checked here.
        if (pts->size() < 3) r.fail("a polygon needs at least three corners");
        for (std::size_t i = 0; i < pts->size(); ++i)
          r.at(i, [&] { a.points.push_back(r.point((*pts)[i])); });
      });
    } else {
      a.size = {r.requiredNumber(j, "width", "the width in skeleton units"),
                r.requiredNumber(j, "height", "the height in skeleton units")};
    }
    // Read for every shape, though only an ellipse's outline uses it. It arrives as a float, so
    // the range and wholeness are tested before the cast: 32 passes, 32.5 and 2 fail.
    const float segments = r.number(j, "segments", 32);
    if (segments < 3 || segments > 256 || segments != std::floor(segments))
      r.at("segments", [&] { r.fail("expected a whole number from 3 to 256"); });
    a.segments = static_cast<int>(segments);
  }
  if (a.size.x < 0 || a.size.y < 0) r.fail("width and height must not be negative");
  // Must come after sprite, size, corners and segments are set, because the outline is computed
  // from them once and does not follow later changes.
  a.buildOutline();
  return a;
}

void readSlots(Reader& r, const Json& root, SkeletonData& data) {
  auto it = root.find("slots");
  // A skeleton without slots is valid; it has bones to pose but nothing to show.
  if (it == root.end()) return;
  r.at("slots", [&] {
    r.requireArray(*it, "the slots in draw order");
    for (std::size_t i = 0; i < it->size(); ++i) {
      r.at(i, [&] {
        const Json& j = (*it)[i];
        r.requireObject(j, "a slot");
        r.onlyKeys(j, {"name", "bone", "color", "attachment", "attachments"});
        SlotData s;
        s.name = r.requiredString(j, "name", "the slot's name");
        // Slot timelines find their slot by name, so a repeated name would leave the second slot
        // out of reach.
        if (data.findSlot(s.name) >= 0)
          r.at("name", [&] { r.fail("a second slot named \"" + s.name + "\""); });
        const std::string bone = r.requiredString(j, "bone", "the name of the slot's bone");
        s.bone = data.findBone(bone);
        if (s.bone < 0) {
          r.at("bone",
               [&] { r.fail("no bone \"" + bone + "\" (known: " + data.boneNames() + ")"); });
        }
        s.rest.color = r.color(j, "color", Color::white());
        // The attachments are read before the rest attachment, which is stored as an index into
        // this list.
        if (auto atts = j.find("attachments"); atts != j.end()) {
          r.at("attachments", [&] {
            r.requireObject(*atts, "the slot's attachments by name");
            for (auto a = atts->begin(); a != atts->end(); ++a)
              r.at(a.key(),
                   [&] { s.attachments.push_back(readAttachment(r, a.value(), a.key())); });
          });
        }
        // A missing key and an explicit null mean the same: the slot's rest attachment stays at
        // its default. An empty or unknown name is looked up like any other and fails if no
        // attachment has it.
        if (j.contains("attachment") && !j["attachment"].is_null()) {
          const std::string name = r.string(j, "attachment", {});
          s.rest.attachment = s.findAttachment(name);
          if (s.rest.attachment < 0)
            r.at("attachment", [&] { r.fail("the slot has no attachment \"" + name + "\""); });
        }
        data.slots.push_back(std::move(s));
      });
    }
  });
}

// Reads a timeline's keys, checking what every kind shares: a list, in time order, within
// the animation.
template <class Key, class ReadKey>
std::vector<Key> readKeys(Reader& r, const Json& j, float duration, ReadKey&& readKey) {
  r.requireArray(j, "the keys");
  // Every stored timeline has at least one key, so code that evaluates it may rely on a first and
  // a last one.
  if (j.empty()) r.fail("a timeline needs at least one key");
  std::vector<Key> keys;
  for (std::size_t i = 0; i < j.size(); ++i) {
    r.at(i, [&] {
      r.requireObject(j[i], "a key");
      Key k = readKey(j[i]);
      // The end has a small tolerance so that rounding does not reject a key placed at the
      // duration itself; the start has none.
      if (k.time < 0 || k.time > duration + 1e-6f) {
        r.at("time", [&] {
          r.fail("key at " + std::to_string(k.time) + " s lies outside the animation (0 to " +
                 std::to_string(duration) + " s)");
        });
      }
      // Equal times are allowed: 0, 0.5, 0.5, 1 is accepted, while 0, 0.5, 0.4 fails at index 2.
      // Since each key is compared with the one before it, the whole list ends up sorted.
      if (!keys.empty() && k.time < keys.back().time) {
        r.at("time", [&] {
          r.fail("keys out of order: " + std::to_string(k.time) + " s comes after " +
                 std::to_string(keys.back().time) + " s; list keys by time");
        });
      }
      keys.push_back(std::move(k));
    });
  }
  return keys;
}

void readBoneTimelines(Reader& r, const Json& j, const SkeletonData& data, Animation& anim) {
  r.requireObject(j, "timelines by bone name");
  for (auto b = j.begin(); b != j.end(); ++b) {
    r.at(b.key(), [&] {
      const int bone = data.findBone(b.key());
      if (bone < 0) r.fail("no bone \"" + b.key() + "\" (known: " + data.boneNames() + ")");
      r.requireObject(b.value(), "the bone's timelines");
      r.onlyKeys(b.value(), {"rotate", "translate", "scale"});
      // Each property under a bone becomes a timeline of its own, so a bone with rotate and scale
      // adds two entries that share its index.
      for (auto t = b.value().begin(); t != b.value().end(); ++t) {
        r.at(t.key(), [&] {
          BoneTimeline tl;
          tl.bone = bone;
          // onlyKeys has limited the names to three, so whatever is neither rotate nor translate
          // is scale.
          tl.property = t.key() == "rotate"      ? BoneProperty::Rotate
                        : t.key() == "translate" ? BoneProperty::Translate
                                                 : BoneProperty::Scale;
          // An axis left out of a key must change nothing: {"x": 2} becomes (2, 1) for scale and
          // (2, 0) for translate.
          const float neutral = tl.property == BoneProperty::Scale ? 1.0f : 0.0f;
          tl.keys = readKeys<BoneKey>(r, t.value(), anim.durationSeconds, [&](const Json& k) {
            BoneKey key;
            key.time = r.number(k, "time", 0);
            key.curve = r.curve(k);
            if (tl.property == BoneProperty::Rotate) {
              r.onlyKeys(k, {"time", "angle", "curve"});
              // The angle travels in the x component, as rotation needs one number; code that
              // reads a rotate timeline must take it from there.
              key.value.x = r.requiredNumber(k, "angle", "the turn in degrees from rest");
            } else {
              r.onlyKeys(k, {"time", "x", "y", "curve"});
              key.value = {r.number(k, "x", neutral), r.number(k, "y", neutral)};
            }
            return key;
          });
          anim.boneTimelines.push_back(std::move(tl));
        });
      }
    });
  }
}

void readSlotTimelines(Reader& r, const Json& j, const SkeletonData& data, Animation& anim) {
  r.requireObject(j, "timelines by slot name");
  for (auto s = j.begin(); s != j.end(); ++s) {
    r.at(s.key(), [&] {
      const int slot = data.findSlot(s.key());
      if (slot < 0) r.fail("no slot \"" + s.key() + "\"");
      // The reference stays valid because the slots are complete by now and data is const here.
      const SlotData& slotData = data.slots[slot];
      r.requireObject(s.value(), "the slot's timelines");
      r.onlyKeys(s.value(), {"color", "attachment"});
      if (auto c = s.value().find("color"); c != s.value().end()) {
        r.at("color", [&] {
          SlotColorTimeline tl{slot, {}};
          tl.keys = readKeys<ColorKey>(r, *c, anim.durationSeconds, [&](const Json& k) {
            r.onlyKeys(k, {"time", "color", "curve"});
            // A colour has no neutral value to fall back on, so it is required, and the empty
            // fallback in the next line is never used.
            if (!k.contains("color")) r.at("color", [&] { r.fail("missing; give the colour"); });
            return ColorKey{r.number(k, "time", 0), r.color(k, "color", {}), r.curve(k)};
          });
          anim.colorTimelines.push_back(std::move(tl));
        });
      }
      if (auto a = s.value().find("attachment"); a != s.value().end()) {
        r.at("attachment", [&] {
          SlotAttachmentTimeline tl{slot, {}};
          tl.keys = readKeys<AttachmentKey>(r, *a, anim.durationSeconds, [&](const Json& k) {
            // There is no curve key here: attachments are indices and cannot be blended.
            r.onlyKeys(k, {"time", "name"});
            // The index stays -1, for no attachment, when the name is missing or null, which is
            // how an animation hides a slot. A name that is given must exist.
            AttachmentKey key{r.number(k, "time", 0), -1};
            if (k.contains("name") && !k["name"].is_null()) {
              const std::string name = r.string(k, "name", {});
              // Searches this slot only; the index means nothing in another slot's list, even if
              // that slot has an attachment of the same name.
              key.attachment = slotData.findAttachment(name);
              if (key.attachment < 0)
                r.at("name", [&] { r.fail("the slot has no attachment \"" + name + "\""); });
            }
            return key;
          });
          anim.attachmentTimelines.push_back(std::move(tl));
        });
      }
    });
  }
}

void readAnimations(Reader& r, const Json& root, SkeletonData& data) {
  auto it = root.find("animations");
  if (it == root.end()) return;
  r.at("animations", [&] {
    r.requireObject(*it, "the animations by name");
    for (auto a = it->begin(); a != it->end(); ++a) {
      r.at(a.key(), [&] {
        const Json& j = a.value();
        r.requireObject(j, "an animation");
        r.onlyKeys(j, {"duration", "bones", "slots"});
        Animation anim;
        anim.name = a.key();
        // Read before the timelines, which check their key times against it. Zero is allowed and
        // leaves room only for keys at the start.
        anim.durationSeconds = r.requiredNumber(j, "duration", "the length in seconds");
        if (anim.durationSeconds < 0)
          r.at("duration", [&] { r.fail("a duration cannot be negative"); });
        if (auto b = j.find("bones"); b != j.end())
          r.at("bones", [&] { readBoneTimelines(r, *b, data, anim); });
        if (auto s = j.find("slots"); s != j.end())
          r.at("slots", [&] { readSlotTimelines(r, *s, data, anim); });
        // Called once both kinds of timeline are in place. The counts passed are final, as bones
        // and slots were read earlier.
        anim.finishKeyedBits(data.bones.size(), data.slots.size());
        data.animations.push_back(std::move(anim));
      });
    }
  });
}

void readMix(Reader& r, const Json& root, SkeletonData& data) {
  auto it = root.find("mix");
  if (it == root.end()) return;
  r.at("mix", [&] {
    r.requireObject(*it, "the mix durations");
    r.onlyKeys(*it, {"default", "pairs"});
    // Without a mix section or a default, animations switch with a mix of 0 seconds.
    data.defaultMixSeconds = r.number(*it, "default", 0);
    if (data.defaultMixSeconds < 0) r.at("default", [&] { r.fail("must not be negative"); });
    auto pairs = it->find("pairs");
    if (pairs == it->end()) return;
    r.at("pairs", [&] {
      r.requireArray(*pairs, "the mix pairs");
      for (std::size_t i = 0; i < pairs->size(); ++i) {
        r.at(i, [&] {
          const Json& j = (*pairs)[i];
          r.requireObject(j, "a mix pair {from, to, duration}");
          r.onlyKeys(j, {"from", "to", "duration"});
          MixPair m;
          m.from = r.requiredString(j, "from", "the animation mixed from");
          m.to = r.requiredString(j, "to", "the animation mixed to");
          m.seconds = r.requiredNumber(j, "duration", "the mix's length in seconds");
          for (const char* key : {"from", "to"}) {
            // The first letter tells the two keys apart, so each name is checked under its own key
            // and a fault points at the right one.
            const std::string& n = key[0] == 'f' ? m.from : m.to;
            // An unknown name would give a pair that never matches, so a misspelling is reported
            // here. This is why the animations must be read before the mix.
            if (!data.findAnimation(n)) {
              r.at(key, [&] {
                r.fail("no animation \"" + n + "\" (known: " + data.animationNames() + ")");
              });
            }
          }
          if (m.seconds < 0) r.at("duration", [&] { r.fail("must not be negative"); });
          // Repeated pairs are not rejected; mixSeconds returns the first match, so the earlier
          // one counts.
          data.mixes.push_back(std::move(m));
        });
      }
    });
  });
}

}  // namespace

std::shared_ptr<SkeletonData> parseSkeletonData(const Json& json, std::string name,
                                                const SpriteLookup& sprites) {
  Reader r(sprites);
  r.requireObject(json, "a skeleton");
  // Unknown sections are refused, so a misspelt "animation" is an error and not a skeleton that
  // silently lacks its animations.
  r.onlyKeys(json, {"bones", "slots", "animations", "mix"});
  auto data = std::make_shared<SkeletonData>();
  data->name = std::move(name);
  readBones(r, json, *data);
  readSlots(r, json, *data);
  readAnimations(r, json, *data);
  readMix(r, json, *data);
  // Filled in the order of bones and slots, so the same index reaches a bone or slot and its pose.
  // Every Skeleton starts from a copy of this pose, so it must cover them all.
  for (const BoneData& b : data->bones) data->restPose.bones.push_back(b.rest);
  for (const SlotData& s : data->slots) data->restPose.slots.push_back(s.rest);
  return data;
}

}  // namespace engine
