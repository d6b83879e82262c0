#pragma once

// The one place where the standard libraries the engine is built with differ. The web build's
// compiler carries libc++ 13, which lacks std::bit_cast, has coroutines only under
// std::experimental, and has no floating-point to_chars/from_chars; there, fast_float reads
// numbers and fmt writes them, both giving the same shortest round-trip digits as the
// standard functions. Code that converts floating-point numbers to and from text calls
// engine::toChars and engine::fromChars instead of std's.

#include <bit>
#include <charconv>
#include <concepts>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <fast_float/fast_float.h>
#ifndef FMT_HEADER_ONLY
#define FMT_HEADER_ONLY  // fmt from its headers alone: no fmt library built for the web
#endif
#include <fmt/format.h>
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#else
#include <coroutine>
#endif

namespace engine {

/// std::from_chars for every arithmetic type (general format for floating point).
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
#if defined(__EMSCRIPTEN__)
  if constexpr (std::floating_point<T>) {
    const auto result = fast_float::from_chars(first, last, value);
    return {result.ptr, result.ec};
  } else {
    return std::from_chars(first, last, value);
  }
#else
  return std::from_chars(first, last, value);
#endif
}

/// std::to_chars for every arithmetic type: the shortest text that reads back exactly.
template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
#if defined(__EMSCRIPTEN__)
  if constexpr (std::floating_point<T>) {
    const auto size = static_cast<std::size_t>(last - first);
    const auto result = fmt::format_to_n(first, size, "{}", value);
    if (result.size > size) return {last, std::errc::value_too_large};
    return {result.out, std::errc()};
  } else {
    return std::to_chars(first, last, value);
  }
#else
  return std::to_chars(first, last, value);
#endif
}

}  // namespace engine
