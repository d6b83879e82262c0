#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The values of a remote configuration, by key.
using RemoteConfigValues = std::map<std::string, std::string, std::less<>>;

/// Most keys, the longest key and the longest value a server's answer may hold: far past
/// any configuration the app reads, small enough that a wrong answer cannot fill memory or
/// the log.
inline constexpr std::size_t kMaxRemoteConfigKeys = 1024;
inline constexpr std::size_t kMaxRemoteConfigKeyBytes = 256;
inline constexpr std::size_t kMaxRemoteConfigValueBytes = 1 << 16;

/// Reads a server's answer: a JSON object whose values are strings
/// ({"menu_order_kestro": "MgValmora,MgPrincessCall"}). Anything else gives nullopt and sets
/// why to one phrase naming the place by its JSON pointer
/// ("the value at /menu_order_kestro is not a string (the integer 3)").
std::optional<RemoteConfigValues> parseRemoteConfigValues(std::string_view body, std::string& why);

}  // namespace engine
