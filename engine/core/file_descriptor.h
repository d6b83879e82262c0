#pragma once

#include <unistd.h>

#include <utility>

namespace engine {

// Owns a POSIX file descriptor and closes it on every path out of the scope that opened it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Hands the descriptor to the caller, who closes it (and sees close's result).
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace engine
