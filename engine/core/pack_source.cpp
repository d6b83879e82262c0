/*
 * Opens a pack as a regular file and serves its bytes by position. openPackFile checks the
 * descriptor and hands it to a FilePackSource, which owns it from then on and closes it on
 * destruction. The size is taken once at opening, so later growth of the file is not seen.
 */
#include "engine/core/pack_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

class FilePackSource final : public PackSource {
 public:
  FilePackSource(std::filesystem::path file, int fd, std::uint64_t size)
      : file_(std::move(file)), fd_(fd), size_(size) {}
  ~FilePackSource() override { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  FilePackSource(const FilePackSource&) = delete;
  FilePackSource& operator=(const FilePackSource&) = delete;

  std::string describe() const override { return file_.string(); }
  std::optional<std::uint64_t> size() const override { return size_; }
  bool readAt(std::uint64_t offset, void* out, std::size_t size) const override {
    auto* bytes = static_cast<char*>(out);
    std::size_t done = 0;
    while (done < size) {
      // pread leaves the descriptor's own offset alone, so threads can share fd_ without a lock.
      const ssize_t n = ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      // Zero means the file ended before size bytes arrived, which counts as failure just like an
      // error.
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  std::filesystem::path file_;
  int fd_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<PackSource> openPackFile(const std::filesystem::path& file, Log& log) {
  // O_NONBLOCK: a FIFO in its place must not hold the start-up.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    log.error("assets: cannot open the pack '" + file.string() + "' (" + std::strerror(errno) +
              "); the game runs without its assets");
    return nullptr;
  }
  struct stat info {};
  // Checking the open descriptor rather than the path ensures that the file tested is the one read
  // later.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    log.error("assets: the pack '" + file.string() +
              "' is not a regular file; the game runs without its assets");
    return nullptr;
  }
  return std::make_unique<FilePackSource>(file, fd, static_cast<std::uint64_t>(info.st_size));
}

}  // namespace engine
