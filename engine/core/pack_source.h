#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Log;

/// Where the bytes of an asset pack come from: a file read by position, or (on Android) an
/// asset inside the package through SDL. Reads are safe from any thread.
class PackSource {
 public:
  virtual ~PackSource() = default;
  /// How log lines name it.
  virtual std::string describe() const = 0;
  /// Its size in bytes; nullopt when it cannot be told.
  virtual std::optional<std::uint64_t> size() const = 0;
  /// Exactly `size` bytes at `offset`; false on a short read or an error.
  virtual bool readAt(std::uint64_t offset, void* out, std::size_t size) const = 0;
};

/// A regular file read by positioned reads; null, with an error logged, when it cannot be
/// opened or is not a regular file.
std::unique_ptr<PackSource> openPackFile(const std::filesystem::path& file, Log& log);

}  // namespace engine
