#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace kestro_test {

/// True where the test command asks every window test to run (scripts/test.sh sets
/// KESTRO_WINDOW_TESTS=required once it has a display): a test that would skip fails.
inline bool windowTestsRequired() {
  const char* v = std::getenv("KESTRO_WINDOW_TESTS");
  return v && std::string_view(v) == "required";
}

}  // namespace kestro_test

/// Skips the test when condition holds, or fails it where window tests are required.
#define KESTRO_SKIP_WINDOW_TEST_IF(condition, why) \
  if (condition) {                                 \
    if (kestro_test::windowTestsRequired())        \
      GTEST_FAIL() << why                          \
                   << " (window tests are "        \
                      "required here)";            \
    GTEST_SKIP() << why;                           \
  }
