#include "engine/platform/input_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/std_compat.h"

namespace engine {

namespace {

constexpr const char* kForms =
    "expected \"T tap X Y\", \"T down|move|up X Y [FINGER]\", \"T click PATH\", "
    "\"T hold PATH SECONDS\", \"T background SECONDS\" or \"T screen WIDTH HEIGHT\"";

// Carriage returns count as blanks here, which lets files with Windows line ends parse. words()
// does not split on them, so a line is trimmed before it gets there.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The views point into s, so the text behind it must outlive them.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Bounds far past any real screen or session, so that a typo such as 1e39 is refused at
// its line instead of becoming infinity (and NaN positions) inside the game.
constexpr double kMaxPixels = 1e6;
constexpr double kMaxScriptSeconds = 1e7;

bool number(std::string_view s, double& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = engine::fromChars(s.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool seconds(std::string_view s, double& out) {
  return number(s, out) && out >= 0 && out <= kMaxScriptSeconds;
}

bool pixels(std::string_view s, double& out) {
  return number(s, out) && std::abs(out) <= kMaxPixels;
}

bool integer(std::string_view s, std::int32_t& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = engine::fromChars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

/// Text after the first `skip` words of line.
std::string_view restAfter(std::string_view line, std::size_t skip) {
  // Splits on the same blanks as words(), so both agree on what a word is. Skipping 2 words of "2
  // click Canvas/My Button" leaves "Canvas/My Button" with its inner space.
  std::size_t i = 0;
  for (std::size_t w = 0; w < skip; ++w) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  return trim(line.substr(i));
}

/// Fills action from one comment-free, trimmed line; returns the problem, or empty.
std::string parseLine(std::string_view line, InputAction& action) {
  const std::vector<std::string_view> w = words(line);
  if (w.size() < 2) return "too few words";
  if (!seconds(w[0], action.atSeconds)) {
    return "the time \"" + std::string(w[0]) +
           "\" is not a number of seconds of at least 0 (and at most 1e7)";
  }
  const std::string_view verb = w[1];
  const auto point = [&](std::size_t minWords, std::size_t maxWords) -> std::string {
    if (w.size() < minWords || w.size() > maxWords) {
      return "\"" + std::string(verb) + "\" takes " +
             (minWords == maxWords ? "X Y" : "X Y and an optional finger");
    }
    double x = 0;
    double y = 0;
    if (!pixels(w[2], x) || !pixels(w[3], y)) {
      return "the position \"" + std::string(w[2]) + " " + std::string(w[3]) +
             "\" is not two numbers of pixels from -1e6 to 1e6";
    }
    action.pixels = {static_cast<float>(x), static_cast<float>(y)};
    if (w.size() == 5 && (!integer(w[4], action.finger) || action.finger < 0)) {
      return "the finger \"" + std::string(w[4]) + "\" is not a whole number of at least 0";
    }
    return {};
  };
  if (verb == "tap") {
    action.kind = InputActionKind::Tap;
    return point(4, 4);
  }
  if (verb == "down" || verb == "move" || verb == "up") {
    action.kind = verb == "down"   ? InputActionKind::Down
                  : verb == "move" ? InputActionKind::Move
                                   : InputActionKind::Up;
    return point(4, 5);
  }
  if (verb == "click") {
    action.kind = InputActionKind::Click;
    action.path = std::string(restAfter(line, 2));
    if (action.path.empty()) return "\"click\" takes an object path";
    return {};
  }
  if (verb == "hold") {
    action.kind = InputActionKind::Hold;
    if (w.size() < 4) return "\"hold\" takes an object path and a number of seconds";
    if (!seconds(w.back(), action.holdSeconds)) {
      return "the hold time \"" + std::string(w.back()) +
             "\" is not a number of seconds of at least 0 (and at most 1e7)";
    }
    const std::string_view rest = restAfter(line, 2);
    action.path = std::string(trim(rest.substr(0, rest.size() - w.back().size())));
    return {};
  }
  if (verb == "background") {
    action.kind = InputActionKind::Background;
    if (w.size() != 3 || !seconds(w[2], action.holdSeconds)) {
      return "\"background\" takes a number of seconds of at least 0 (and at most 1e7)";
    }
    return {};
  }
  if (verb == "screen") {
    action.kind = InputActionKind::Screen;
    if (w.size() != 4 || !integer(w[2], action.width) || !integer(w[3], action.height) ||
        action.width < 1 || action.height < 1 || action.width > 16384 || action.height > 16384) {
      return "\"screen\" takes a width and a height of 1 to 16384 pixels";
    }
    return {};
  }
  return "unknown action \"" + std::string(verb) + "\"";
}

}  // namespace

InputScript InputScript::parse(std::string_view text, std::string sourceName, Log& log) {
  InputScript script;
  script.sourceName = std::move(sourceName);
  int lineNumber = 0;
  std::size_t pos = 0;
  // The test is <= so that the piece after the last newline is read too, even when empty. At the
  // end of the text pos becomes size + 1, which stops the loop.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank and comment lines are dropped, so messages give the line's place in the
    // file.
    ++lineNumber;
    // The cut is made at the first '#' wherever it stands, so an object path cannot contain one.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    line = trim(line);
    if (line.empty()) continue;
    InputAction action;
    action.line = lineNumber;
    const std::string problem = parseLine(line, action);
    if (!problem.empty()) {
      log.error("input script \"" + script.sourceName + "\" line " + std::to_string(lineNumber) +
                ": " + problem + "; " + kForms + "; the line is skipped");
      continue;
    }
    script.actions.push_back(std::move(action));
  }
  // The player walks the list with one index and stops at the first action not yet due, so it
  // needs time order. A stable sort keeps a down before an up written after it for the same time.
  std::stable_sort(
      script.actions.begin(), script.actions.end(),
      [](const InputAction& a, const InputAction& b) { return a.atSeconds < b.atSeconds; });
  return script;
}

}  // namespace engine
