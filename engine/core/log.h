#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Reads "debug", "info", "warning" or "error" (lower case); anything else is nullopt.
std::optional<LogLevel> parseLogLevel(std::string_view text);
std::string_view logLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  /// Called with the owning Log's lock held, so a sink needs no lock of its own for writes
  /// and must not log back into the same Log.
  virtual void write(LogLevel level, std::string_view line) = 0;
};

/// Writes "[level] line" to stderr.
class ConsoleSink : public LogSink {
 public:
  void write(LogLevel level, std::string_view line) override;
};

/// Appends "[level] line" to a file, flushed after every line so a crash loses nothing.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::filesystem::path& file);
  bool isOpen() const { return out_.is_open(); }
  void write(LogLevel level, std::string_view line) override;

 private:
  std::ofstream out_;
};

/// Keeps every line in memory, exactly as logged (no prefix). Readers may run on any thread.
class CaptureSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };

  void write(LogLevel level, std::string_view line) override;

  std::vector<Entry> entries() const;
  std::vector<std::string> lines() const;
  std::vector<std::string> lines(LogLevel level) const;
  /// True when some line holds `text` as a substring.
  bool contains(std::string_view text) const;
  bool contains(LogLevel level, std::string_view text) const;
  /// Number of lines holding `text` as a substring.
  int count(std::string_view text) const;
  int count(LogLevel level, std::string_view text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

/// Sends each line to every sink, in the order the sinks were added. Safe to call from any
/// thread; lines from different threads never interleave. Starts at LogLevel::Debug.
class Log {
 public:
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  /// The Log shares ownership of the sink until removeSink.
  void addSink(std::shared_ptr<LogSink> sink);
  void removeSink(const std::shared_ptr<LogSink>& sink);
  /// Lines below `level` are dropped.
  void setLevel(LogLevel level);
  LogLevel level() const;

  void debug(std::string_view line) { write(LogLevel::Debug, line); }
  void info(std::string_view line) { write(LogLevel::Info, line); }
  void warning(std::string_view line) { write(LogLevel::Warning, line); }
  void error(std::string_view line) { write(LogLevel::Error, line); }
  /// Writes the line as given, embedded newlines included.
  void write(LogLevel level, std::string_view line);

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<LogSink>> sinks_;
  LogLevel level_ = LogLevel::Debug;
};

}  // namespace engine
