#include "engine/platform/analytics_event.h"

#include <array>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

std::optional<AnalyticsEvent> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::string toJsonLine(const AnalyticsEvent& event) {
  Json params = Json::array();
  for (const AnalyticsParameter& p : event.parameters) {
    Json entry = {{"name", p.name}};
    if (const auto* i = std::get_if<std::int64_t>(&p.value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const auto* d = std::get_if<double>(&p.value)) {
      entry["type"] = "float";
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
  const Json j = Json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail(error, "not a JSON object");
  const auto channel = j.find("channel");
  const auto name = j.find("event");
  const auto params = j.find("params");
  if (channel == j.end() || !channel->is_string()) return fail(error, "no \"channel\" text");
  if (name == j.end() || !name->is_string()) return fail(error, "no \"event\" text");
  if (params == j.end() || !params->is_array()) return fail(error, "no \"params\" list");

  AnalyticsEvent event;
  if (*channel == "service") {
    event.channel = AnalyticsChannel::Service;
  } else if (*channel == "engine") {
    event.channel = AnalyticsChannel::Engine;
  } else {
    return fail(error, "\"channel\" is neither \"service\" nor \"engine\"");
  }
  event.name = name->get<std::string>();
  for (const Json& p : *params) {
    if (!p.is_object()) return fail(error, "a parameter is not an object");
    const auto pname = p.find("name");
    const auto type = p.find("type");
    const auto value = p.find("value");
    if (pname == p.end() || !pname->is_string() || type == p.end() || !type->is_string() ||
        value == p.end()) {
      return fail(error, "a parameter lacks its \"name\", \"type\" or \"value\"");
    }
    AnalyticsParameter parameter{pname->get<std::string>(), {}};
    if (*type == "int" && value->is_number_integer()) {
      parameter.value = value->get<std::int64_t>();
    } else if (*type == "float" && value->is_number()) {
      parameter.value = value->get<double>();
    } else if (*type == "string" && value->is_string()) {
      parameter.value = value->get<std::string>();
    } else {
      return fail(error, "the parameter \"" + parameter.name + "\" does not hold its type");
    }
    event.parameters.push_back(std::move(parameter));
  }
  return event;
}

std::vector<std::string> validAnalyticsLines(std::string_view text, int* rejected) {
  std::vector<std::string> lines;
  int bad = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (parseAnalyticsLine(line)) {
      lines.emplace_back(line);
    } else {
      ++bad;
    }
  }
  if (rejected) *rejected = bad;
  return lines;
}

bool namesADeviceIdentifier(std::string_view name) {
  std::string plain;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  static constexpr std::array<std::string_view, 6> kExact = {"idfa", "idfv", "gaid",
                                                             "imei", "adid", "udid"};
  for (std::string_view e : kExact) {
    if (plain == e) return true;
  }
  static constexpr std::array<std::string_view, 7> kParts = {
      "deviceid", "advertisingid", "adsid", "androidid", "pushtoken", "registrationtoken", "token"};
  for (std::string_view part : kParts) {
    if (plain.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
