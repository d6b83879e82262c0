/*
 * Opens a pack as an SDL stream and wraps it in a source that can be read at any offset. A mutex
 * guards the stream, so calls from several threads take turns.
 */
#include "engine/platform/sdl_pack_source.h"

#include <SDL_rwops.h>

#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

// Owns the stream and closes it on destruction; copying is deleted because two owners would close
// it twice.
class SdlPackSource final : public PackSource {
 public:
  SdlPackSource(std::string name, SDL_RWops* rw) : name_(std::move(name)), rw_(rw) {}
  ~SdlPackSource() override { SDL_RWclose(rw_); }
  SdlPackSource(const SdlPackSource&) = delete;
  SdlPackSource& operator=(const SdlPackSource&) = delete;

  std::string describe() const override { return name_; }
  std::optional<std::uint64_t> size() const override {
    // Finding the size can itself move the stream's position, so it takes the same lock as reads.
    const std::lock_guard lock(mutex_);
    const Sint64 n = SDL_RWsize(rw_);
    if (n < 0) return std::nullopt;
    return static_cast<std::uint64_t>(n);
  }
  bool readAt(std::uint64_t offset, void* out, std::size_t size) const override {
    // One stream, one position: a seek and its read go together.
    const std::lock_guard lock(mutex_);
    if (SDL_RWseek(rw_, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return false;
    // Asks for one block of size bytes, so a short read counts as 0 blocks and fails. A read of
    // zero bytes succeeds once the seek does.
    return size == 0 || SDL_RWread(rw_, out, size, 1) == 1;
  }

 private:
  std::string name_;
  SDL_RWops* rw_;
  mutable std::mutex mutex_;
};

}  // namespace

std::unique_ptr<PackSource> openSdlPack(const std::string& name, Log& log) {
  SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
  if (!rw) {
    log.error("assets: cannot open the pack '" + name + "' (" + SDL_GetError() +
              "); the game runs without its assets");
    return nullptr;
  }
  return std::make_unique<SdlPackSource>(name, rw);
}

}  // namespace engine
