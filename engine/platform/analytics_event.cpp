/*
 * Turns analytics events into single JSON lines and back, and filters texts made of such lines.
 * toJsonLine tags each parameter with its type, and parseAnalyticsLine uses that tag to choose how
 * the value is read, so both must keep the same keys and type names. validAnalyticsLines runs the
 * parser over the non-blank lines and returns the accepted ones as their original text, not
 * formatted again. A separate name check spots parameters that would carry device identifiers.
 */
#include "engine/platform/analytics_event.h"
#include "engine/core/json_reader.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/json_reader.h"

namespace engine {

namespace {

// Lets a parse failure be returned in one expression; the reason is stored only when the caller
// gave a place for it.
std::optional<AnalyticsEvent> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::string toJsonLine(const AnalyticsEvent& event) {
  Json params = Json::array();
  for (const AnalyticsParameter& p : event.parameters) {
    Json entry = {{"name", p.name}};
    // The tag keeps integers and whole-valued floats apart: a double 2 goes out as "float" and is
    // read back as a double, not as an integer.
    if (const auto* i = std::get_if<std::int64_t>(&p.value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const auto* d = std::get_if<double>(&p.value)) {
      entry["type"] = "float";
      // JSON has no notation for NaN or infinity.
      entry["value"] = std::isfinite(*d) ? *d : 0.0;
    } else {
      entry["type"] = "string";
      entry["value"] = std::get<std::string>(p.value);
    }
    params.push_back(std::move(entry));
  }
  const Json line = {{"channel", event.channel == AnalyticsChannel::Engine ? "engine" : "service"},
                     {"event", event.name},
                     {"params", std::move(params)}};
  // Invalid UTF-8 from the caller is replaced rather than thrown on.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<AnalyticsEvent> parseAnalyticsLine(std::string_view line, std::string* error) {
  std::string why;
  const std::optional<Json> j = parseJson(line, why, kMaxAnalyticsLineDepth);
  if (!j) return fail(error, "the line " + why);
  JsonReader r;
  try {
    r.requireObject(*j, "an event");
    // Called inside r.at(key, ...), so a missing key is reported at its own pointer.
    const auto member = [&](const Json& object, const char* key) -> const Json& {
      const auto it = object.find(key);
      // This relies on r.fail throwing, since going on would dereference the end iterator.
      if (it == object.end()) r.fail("missing");
      return *it;
    };
    AnalyticsEvent event;
    r.at("channel", [&] {
      const Json& value = member(*j, "channel");
      const std::string channel = r.readString(value);
      if (channel == "service") {
        event.channel = AnalyticsChannel::Service;
      } else if (channel == "engine") {
        event.channel = AnalyticsChannel::Engine;
      } else {
        r.fail("expected \"service\" or \"engine\", got " + describeJsonType(value));
      }
    });
    r.at("event", [&] { event.name = r.readString(member(*j, "event")); });
    r.at("params", [&] {
      const Json& params = member(*j, "params");
      r.readListSize(params, kMaxAnalyticsParameters);
      for (std::size_t i = 0; i < params.size(); ++i) {
        r.at(i, [&] {
          const Json& p = params[i];
          r.requireObject(p, "a parameter");
          AnalyticsParameter parameter;
          r.at("name", [&] { parameter.name = r.readString(member(p, "name")); });
          std::string type;
          r.at("type", [&] {
            const Json& value = member(p, "type");
            type = r.readString(value);
            // The type is settled before the value because it picks the value's reader; with other
            // names refused here, the last branch below can only mean "string".
            if (type != "int" && type != "float" && type != "string") {
              r.fail("expected \"int\", \"float\" or \"string\", got " + describeJsonType(value));
            }
          });
          r.at("value", [&] {
            const Json& value = member(p, "value");
            if (type == "int") {
              parameter.value = r.readInteger<std::int64_t>(value);
            } else if (type == "float") {
              parameter.value = r.readDouble(value);
            } else {
              parameter.value = r.readString(value);
            }
          });
          event.parameters.push_back(std::move(parameter));
        });
      }
    });
    return event;
  } catch (const JsonDataError& e) {
    return fail(error, e.where() + ": " + e.what());
  }
}

std::vector<std::string> validAnalyticsLines(std::string_view text, int* rejected,
                                             std::string* firstFault) {
  std::vector<std::string> lines;
  int bad = 0;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a further line break `end` is npos, so substr takes the rest and the next statement
    // empties the text, which ends the loop.
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string why;
    if (parseAnalyticsLine(line, &why)) {
      lines.emplace_back(line);
    } else {
      if (bad == 0 && firstFault) *firstFault = "line " + std::to_string(number) + ": " + why;
      ++bad;
    }
  }
  if (rejected) *rejected = bad;
  return lines;
}

bool namesADeviceIdentifier(std::string_view name) {
  // Keeping only lower-case letters and digits makes spellings meet: "Push-Token" and "push_token"
  // both become "pushtoken".
  std::string plain;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  // These short names must match whole, as they also turn up inside unrelated ones: "load_id"
  // becomes "loadid", which contains "adid" but is let through.
  static constexpr std::array<std::string_view, 6> kExact = {"idfa", "idfv", "gaid",
                                                             "imei", "adid", "udid"};
  for (std::string_view e : kExact) {
    if (plain == e) return true;
  }
  // These are found anywhere in the name, so "my_device_id_2" is caught as "mydeviceid2". The bare
  // "token" casts the net wide and catches "tokensSpent" as well.
  static constexpr std::array<std::string_view, 7> kParts = {
      "deviceid", "advertisingid", "adsid", "androidid", "pushtoken", "registrationtoken", "token"};
  for (std::string_view part : kParts) {
    if (plain.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
