#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The name a data file that is not a regular file is moved aside to.
std::filesystem::path asideNameOf(const std::filesystem::path& file);

/// Moves whatever stands at `file` aside (to asideNameOf(file)) when it is not a regular
/// file: a FIFO, a folder, a device, a socket, or a link to one. Returns the log line that
/// says so, or "" when the path is free or holds a regular file. Never opens the file, so
/// a FIFO cannot block the caller.
std::string setAsideIfNotRegular(const std::filesystem::path& file);

/// Opens a regular file of the data folder for writing (flags of open(2), O_CREAT among
/// them), never blocking: what is not a regular file is moved aside first. Returns the
/// descriptor, or -1 with `why` set (a phrase for a log line, naming what was moved aside).
int openDataFileForWriting(const std::filesystem::path& file, int flags, std::string& why);

/// Writes all of `text` to the descriptor; false on a write error.
bool writeAll(int fd, std::string_view text);

}  // namespace engine
