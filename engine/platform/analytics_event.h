#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// Where an event was sent: the analytics service the game talks to, or the engine's own
/// channel beside it. Both end up in the same record, marked apart.
enum class AnalyticsChannel { Service, Engine };

/// An integer, a floating-point number or a text.
using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

/// One named, typed parameter; an event keeps its parameters in the order given.
struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;

  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  AnalyticsChannel channel = AnalyticsChannel::Service;
  std::string name;
  std::vector<AnalyticsParameter> parameters;

  bool operator==(const AnalyticsEvent&) const = default;
};

/// One line of JSON without the line break:
/// {"channel":"service","event":"session","params":[{"name":"time","type":"float","value":1.5}]}
/// with "type" one of "int", "float", "string". A number that is not finite is written as 0.
std::string toJsonLine(const AnalyticsEvent& event);

/// Nesting and parameters a line may hold: a written line nests three levels deep.
inline constexpr int kMaxAnalyticsLineDepth = 8;
inline constexpr std::size_t kMaxAnalyticsParameters = 256;

/// Reads a line written by toJsonLine. Anything else (bad JSON, a missing or mistyped key, a
/// parameter whose value does not match its type or lies past it) gives nullopt and, when
/// asked, why, naming the place by its JSON pointer ("/params/0/value: expected a whole
/// number ..."). Unknown keys are ignored.
std::optional<AnalyticsEvent> parseAnalyticsLine(std::string_view line,
                                                 std::string* error = nullptr);

/// The lines of a JSON-lines text that parseAnalyticsLine accepts, in order; blank lines
/// are skipped and the others counted in *rejected, the first of them described in
/// *firstFault ("line 3: /event: expected a string, got the integer 5"). The reader of a
/// kept outbox file.
std::vector<std::string> validAnalyticsLines(std::string_view text, int* rejected = nullptr,
                                             std::string* firstFault = nullptr);

/// True when a name says it carries a device identifier, an advertising id or a push
/// token ("device_id", "advertisingId", "push-token"...): such parameters never leave the app.
bool namesADeviceIdentifier(std::string_view name);

}  // namespace engine
