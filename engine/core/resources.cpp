/*
 * Finds resource files under an asset root and reads them whole. Both loaders go through readAll,
 * which asks resolve for a file. There the text of the path is checked before the disk is touched,
 * then a candidate is picked, and its real location is compared with the root last, because a
 * symbolic link shows only on disk. A refusal or a failed read is logged where it is noticed,
 * while a plain miss stays silent.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Passing an error_code makes a missing or unreadable path count as false instead of throwing.
// Links are followed, so a link to a file outside the root passes here and has to be caught by
// isInsideRoot.
bool isRegularFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

// weakly_canonical follows links in the part of the path that exists and only tidies the rest, so
// it also works for a path that does not exist. The fallback follows no links.
std::filesystem::path canonicalOrAbsolute(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path result = std::filesystem::weakly_canonical(path, ec);
  if (ec) result = std::filesystem::absolute(path, ec).lexically_normal();
  return result;
}

bool startsWith(const std::filesystem::path& path, const std::filesystem::path& prefix) {
  auto p = path.begin();
  for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
    // weakly_canonical keeps a trailing separator as an empty last element.
    if (q->empty() && std::next(q) == prefix.end()) break;
    if (p == path.end() || *p != *q) return false;
  }
  return true;
}

}  // namespace

Resources::Resources(std::filesystem::path root, Log& log)
    : root_(std::move(root)), canonicalRoot_(canonicalOrAbsolute(root_)), log_(log) {}

bool Resources::isValidPath(std::string_view path) const {
  const auto refuse = [&](std::string_view why) {
    log_.error("resources: refused path \"" + std::string(path) + "\": " + std::string(why) +
               "; use a relative path with forward slashes inside '" + root_.string() + "'.");
    return false;
  };
  if (path.empty()) return refuse("it is empty");
  if (path.find('\0') != std::string_view::npos) return refuse("it contains a NUL character");
  if (path.find('\\') != std::string_view::npos) return refuse("it contains a backslash");
  if (path.front() == '/') return refuse("it is absolute");
  // Only a whole ".." segment is refused. In "a/../b" the segments start at 0 and 2, and the
  // second is ".."; "a..b" is one segment and passes. At the last segment find returns npos, min
  // clamps it to the size, and start then passes the end.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return refuse("it contains a \"..\" segment");
    start = end + 1;
  }
  return true;
}

bool Resources::isInsideRoot(std::string_view path, const std::filesystem::path& candidate) const {
  if (startsWith(canonicalOrAbsolute(candidate), canonicalRoot_)) return true;
  log_.error("resources: refused path \"" + std::string(path) +
             "\": it leads outside the asset root '" + root_.string() +
             "' through a symbolic link; keep resources inside the root.");
  return false;
}

std::optional<std::filesystem::path> Resources::resolve(
    std::string_view path, std::span<const std::string_view> extensions) const {
  if (!isValidPath(path)) return std::nullopt;
  const std::filesystem::path exact = root_ / std::filesystem::path(path);

  std::optional<std::filesystem::path> found;
  // The exact name wins even when extensions are given.
  if (isRegularFile(exact)) {
    found = exact;
  } else if (!extensions.empty()) {
    for (std::string_view extension : extensions) {
      std::filesystem::path candidate = exact;
      // "xml" and ".xml" give the same candidate. += appends to the file name, where / would start
      // a new path element.
      if (!extension.empty() && extension.front() != '.') candidate += ".";
      candidate += extension;
      if (isRegularFile(candidate)) {
        found = std::move(candidate);
        break;
      }
    }
  } else {
    // stem() drops only the last extension, so "menu" matches menu.xml but not menu.en.xml, whose
    // stem is "menu.en".
    const std::filesystem::path stem = exact.filename();
    std::vector<std::filesystem::path> matches;
    std::error_code ec;
    // A missing folder sets ec, the loop is left at once and the result is an ordinary miss.
    for (std::filesystem::directory_iterator it(exact.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::filesystem::path& entry = it->path();
      if (entry.stem() == stem && isRegularFile(entry)) matches.push_back(entry);
    }
    // Directory order is unspecified; taking the smallest path makes the choice repeatable, for
    // example menu.json before menu.xml.
    if (!matches.empty()) found = *std::min_element(matches.begin(), matches.end());
  }
  if (!found || !isInsideRoot(path, *found)) return std::nullopt;
  return found;
}

std::optional<std::string> Resources::readAll(std::string_view path,
                                              std::span<const std::string_view> extensions) const {
  const std::optional<std::filesystem::path> file = resolve(path, extensions);
  if (!file) return std::nullopt;
  // Binary mode keeps line endings and byte counts as they are on disk.
  std::ifstream in(*file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || in.bad()) {
    log_.error("resources: could not read '" + file->string() + "' for \"" + std::string(path) +
               "\"; check the file's permissions.");
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Resources::loadText(std::string_view path,
                                               std::span<const std::string_view> extensions) const {
  std::optional<std::string> text = readAll(path, extensions);
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::optional<std::vector<std::byte>> Resources::loadBytes(
    std::string_view path, std::span<const std::string_view> extensions) const {
  // Reads through readAll rather than loadText, so a leading byte-order mark stays in the bytes.
  const std::optional<std::string> text = readAll(path, extensions);
  if (!text) return std::nullopt;
  std::vector<std::byte> bytes(text->size());
  std::transform(text->begin(), text->end(), bytes.begin(),
                 [](char c) { return static_cast<std::byte>(c); });
  return bytes;
}

}  // namespace engine
