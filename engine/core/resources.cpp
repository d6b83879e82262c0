/*
 * Turns an asked-for resource name into a stored file and reads it through the AssetFiles backend.
 * Both loaders go through resolve, which refuses bad paths, reduces the rest to the plain form and
 * probes the backend, and then through readStored, which fetches the bytes. A name that matches
 * nothing ends quietly in nullopt, while a refused path or a failed read is logged.
 */
#include "engine/core/resources.h"

#include <algorithm>

namespace engine {
namespace {
// Larger than any sound or picture the game ships; a device file cannot feed it forever.
constexpr std::size_t kMaxResourceBytes = std::size_t{512} * 1024 * 1024;

// "Game/./real" and "Game//real" name "Game/real": a pack and an index hold only the
// plain form.
std::string withoutDotSegments(std::string_view path) {
  std::string plain;
  // The bound is <= so that an empty last segment, as in "Game/", is still visited; start then
  // becomes size + 1 and the loop ends. "Game//./real" splits into "Game", "", "." and "real" and
  // comes out as "Game/real".
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (!segment.empty() && segment != ".") {
      if (!plain.empty()) plain += '/';
      plain += segment;
    }
    start = end + 1;
  }
  return plain;
}
}  // namespace

Resources::Resources(const std::filesystem::path& root, Log& log)
    : Resources(openAssetFiles(root, log), log) {}

Resources::Resources(std::unique_ptr<AssetFiles> files, Log& log)
    : files_(std::move(files)), log_(log) {}

bool Resources::isValidPath(std::string_view path) const {
  const char* why = invalidAssetPathReason(path);
  if (!why) return true;
  log_.error("resources: refused path \"" + std::string(path) + "\": " + why +
             "; use a relative path with forward slashes inside the asset root.");
  return false;
}

std::optional<std::string> Resources::resolve(std::string_view asked,
                                              std::span<const std::string_view> extensions) const {
  if (!isValidPath(asked)) return std::nullopt;
  const std::string path = withoutDotSegments(asked);
  // A path such as "." or "./" passes the check above but has no segments left, and an empty name
  // must not reach the stem search.
  if (path.empty()) return std::nullopt;
  if (files_->contains(path)) return path;
  if (!extensions.empty()) {
    // Both "xml" and ".xml" turn "Game/data" into "Game/data.xml". Once extensions are given, a
    // miss ends here and does not fall through to the stem search.
    for (std::string_view extension : extensions) {
      std::string candidate(path);
      if (!extension.empty() && extension.front() != '.') candidate += ".";
      candidate += extension;
      if (files_->contains(candidate)) return candidate;
    }
    return std::nullopt;
  }
  for (std::string& candidate : files_->withStem(path)) {
    if (files_->contains(candidate)) return std::move(candidate);
  }
  return std::nullopt;
}

std::optional<std::string> Resources::readStored(std::string_view file) const {
  FileText read = files_->read(file, kMaxResourceBytes);
  if (!read.text) {
    log_.error("resources: could not read '" + files_->describe(file) + "': " + read.error +
               "; check the file's permissions.");
  }
  return std::move(read.text);
}

std::optional<std::string> Resources::loadText(std::string_view path,
                                               std::span<const std::string_view> extensions) const {
  const std::optional<std::string> file = resolve(path, extensions);
  if (!file) return std::nullopt;
  std::optional<std::string> text = readStored(*file);
  // The mark is three bytes in UTF-8. loadBytes leaves it in place, so the two loaders can differ
  // in length for the same file.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::optional<std::vector<std::byte>> Resources::loadBytes(
    std::string_view path, std::span<const std::string_view> extensions) const {
  const std::optional<std::string> file = resolve(path, extensions);
  if (!file) return std::nullopt;
  const std::optional<std::string> text = readStored(*file);
  if (!text) return std::nullopt;
  std::vector<std::byte> bytes(text->size());
  std::transform(text->begin(), text->end(), bytes.begin(),
                 [](char c) { return static_cast<std::byte>(c); });
  return bytes;
}

}  // namespace engine
