#include "engine/core/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/file_descriptor.h"

namespace engine {
namespace {

FileText failure(std::string error) {
  FileText out;
  out.error = std::move(error);
  return out;
}

}  // namespace

FileText readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    // ENOTDIR: a file stands where a folder of the path should be; nothing is there either.
    if (errno == ENOENT || errno == ENOTDIR) {
      FileText out = failure("it does not exist");
      out.missing = true;
      return out;
    }
    return failure(std::string("it cannot be opened (") + std::strerror(errno) + ")");
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    return failure(std::string("it cannot be examined (") + std::strerror(errno) + ")");
  }
  if (S_ISDIR(info.st_mode)) return failure("it is a folder, not a regular file");
  if (!S_ISREG(info.st_mode)) {
    return failure("it is not a regular file (a device, a FIFO or a socket)");
  }
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    return failure("it is " + std::to_string(info.st_size) + " bytes, more than the " +
                   std::to_string(maxBytes) + " allowed");
  }
  std::string text;
  text.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  // The file may grow while it is read: one byte past the limit is enough to know.
  while (true) {
    if (done == text.size()) {
      if (text.size() > maxBytes) {
        return failure("it grew past the " + std::to_string(maxBytes) + " bytes allowed");
      }
      text.resize(std::min(maxBytes + 1, text.size() + 4096));
    }
    const ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure(std::string("it cannot be read (") + std::strerror(errno) + ")");
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  FileText out;
  out.text = std::move(text);
  return out;
}

}  // namespace engine
