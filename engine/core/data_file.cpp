#include "engine/core/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/file_descriptor.h"

namespace engine {

std::filesystem::path asideNameOf(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".not-a-file";
  return aside;
}

std::string setAsideIfNotRegular(const std::filesystem::path& file) {
  struct stat info {};
  // stat follows links: a link to a regular file is fine, one to a FIFO or a device is not.
  if (::stat(file.c_str(), &info) != 0) {
    struct stat linkInfo {};
    // Nothing there, or a dangling link that open(O_CREAT) would follow somewhere else.
    if (::lstat(file.c_str(), &linkInfo) != 0) return "";
  } else if (S_ISREG(info.st_mode)) {
    return "";
  }
  const std::filesystem::path aside = asideNameOf(file);
  std::error_code ec;
  std::filesystem::remove_all(aside, ec);
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    return "\"" + file.string() + "\" is not a regular file and cannot be moved aside (" +
           ec.message() + ")";
  }
  return "\"" + file.string() + "\" is not a regular file; it is moved aside to \"" +
         aside.string() + "\"";
}

int openDataFileForWriting(const std::filesystem::path& file, int flags, std::string& why) {
  why = setAsideIfNotRegular(file);
  // O_NONBLOCK: a FIFO put there after the check fails to open instead of waiting.
  FileDescriptor fd(::open(file.c_str(), flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0644));
  if (fd.get() < 0) {
    why += (why.empty() ? "" : "; ") + std::string("\"") + file.string() + "\" cannot be opened (" +
           std::strerror(errno) + ")";
    return -1;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    why +=
        (why.empty() ? "" : "; ") + std::string("\"") + file.string() + "\" is not a regular file";
    return -1;
  }
  // Regular files never block; writes go on as usual.
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd.release();
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace engine
