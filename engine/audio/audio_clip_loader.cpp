/*
 * Turns a resource path into a decoded clip in one pass: resolve the file, read its bytes, pick a
 * decoder by extension, and return the clip or null. A failure at any of these steps ends in a
 * single logged error and a null result. The decoders do not log; they hand their reason back in
 * DecodedClip, and it is reported here.
 */
#include "engine/audio/audio_clip_loader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"

namespace engine {
namespace {
constexpr std::array<std::string_view, 2> kExtensions = {".wav", ".ogg"};

// Lower-cased so that ".WAV" and ".wav" choose the same decoder. The lambda takes unsigned char
// because std::tolower is undefined for negative char values.
std::string lowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext;
}
}  // namespace

std::shared_ptr<AudioClip> loadAudioClip(const Resources& resources, Log& log,
                                         std::string_view path) {
  const std::string where = "Audio clip \"" + std::string(path) + "\"";
  const auto file = resources.resolve(path, kExtensions);
  const auto stored = file ? resources.readStored(*file) : std::nullopt;
  if (!file || !stored) {
    log.error(where + " was not found under the asset root; add " + std::string(path) + ".wav or " +
              std::string(path) + ".ogg");
    return nullptr;
  }
  const std::string ext = lowerExtension(*file);
  // "Sounds/ring.ogg" gives "ring".
  std::string name = std::filesystem::path(*file).stem().string();
  std::vector<std::byte> bytes(stored->size());
  std::transform(stored->begin(), stored->end(), bytes.begin(),
                 [](char c) { return static_cast<std::byte>(c); });
  DecodedClip decoded;
  // Empty input is turned away here, before either decoder sees it.
  if (bytes.empty()) {
    decoded.error = "the file is empty";
  } else if (ext == ".ogg") {
    decoded = decodeOgg(bytes, std::move(name));
  } else if (ext == ".wav") {
    decoded = decodeWav(bytes, std::move(name));
  } else {
    decoded.error = "\"" + ext + "\" is not an audio format the engine reads";
  }
  if (!decoded.clip) {
    log.error(where + " (" + resources.describe(*file) + ") cannot be played: " + decoded.error +
              "; re-export it as PCM WAV or Ogg Vorbis");
  }
  return decoded.clip;
}

}  // namespace engine
