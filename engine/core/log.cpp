/*
 * Sends each log line to a set of sinks: standard error, a file, or memory where it can be
 * searched later. Log drops lines below its level and passes the rest to its sinks in the order
 * they were added, holding its mutex throughout. The memory sink has a mutex of its own, so its
 * entries can be queried while lines are still arriving.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <iostream>

namespace engine {

// Matches exactly, so "Warning" or an empty text gives nullopt. The words are those logLevelName
// returns, so the two must change together.
std::optional<LogLevel> parseLogLevel(std::string_view text) {
  if (text == "debug") return LogLevel::Debug;
  if (text == "info") return LogLevel::Info;
  if (text == "warning") return LogLevel::Warning;
  if (text == "error") return LogLevel::Error;
  return std::nullopt;
}

std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "unknown";
}

void ConsoleSink::write(LogLevel level, std::string_view line) {
  std::cerr << '[' << logLevelName(level) << "] " << line << '\n' << std::flush;
}

// Appends to what the file already holds. A failed open does not throw here; the stream just stays
// closed.
FileSink::FileSink(const std::filesystem::path& file)
    : out_(file, std::ios::out | std::ios::app | std::ios::binary) {}

void FileSink::write(LogLevel level, std::string_view line) {
  // With no open file the line is dropped, and no later write tries to open it again.
  if (!out_.is_open()) return;
  out_ << '[' << logLevelName(level) << "] " << line << '\n';
  // Flushed per line so that lines already written do not wait in the stream's buffer if the
  // program dies.
  out_.flush();
}

void CaptureSink::write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  // Copies the text, since the view need not outlive this call.
  entries_.push_back({level, std::string(line)});
}

std::vector<CaptureSink::Entry> CaptureSink::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> CaptureSink::lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> result;
  result.reserve(entries_.size());
  for (const Entry& entry : entries_) result.push_back(entry.text);
  return result;
}

std::vector<std::string> CaptureSink::lines(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> result;
  for (const Entry& entry : entries_) {
    if (entry.level == level) result.push_back(entry.text);
  }
  return result;
}

bool CaptureSink::contains(std::string_view text) const {
  // Takes no lock itself because count does.
  return count(text) > 0;
}

bool CaptureSink::contains(LogLevel level, std::string_view text) const {
  return count(level, text) > 0;
}

int CaptureSink::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // Counts entries, not occurrences: "a a" counts once for "a". An empty text matches every
    // entry.
    return e.text.find(text) != std::string::npos;
  }));
}

int CaptureSink::count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.level == level && e.text.find(text) != std::string::npos;
  }));
}

void CaptureSink::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
  // Null is refused here because write dereferences each sink unchecked.
  if (!sink) return;
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(mutex_);
  // Removes every entry for this sink, so one added twice is gone after a single call.
  std::erase(sinks_, sink);
}

void Log::setLevel(LogLevel level) {
  std::lock_guard lock(mutex_);
  level_ = level;
}

LogLevel Log::level() const {
  std::lock_guard lock(mutex_);
  return level_;
}

void Log::write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  if (level < level_) return;
  // Runs under the lock, so a sink must not add or remove sinks on this Log from its write, and a
  // slow sink holds up other writers.
  for (const std::shared_ptr<LogSink>& sink : sinks_) sink->write(level, line);
}

}  // namespace engine
