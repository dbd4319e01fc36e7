// The program's own settings files are small regular files. These open them so that a FIFO, a
// device or a folder found in their place can neither block the program nor feed it endless
// input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// Opens `path` (links followed) for reading as text when it is a regular file of at most
// `maxBytes` bytes. Null otherwise, with errno set: ENOENT only when nothing is there at all,
// EINVAL for something that is not a regular file, EFBIG for a file that is too large. Never
// waits on a FIFO or a device. The caller closes the stream.
std::FILE* OpenRegularFileForReading(const std::string& path, std::int64_t maxBytes);

// Opens `path` (links followed) for writing as text, emptied, made when missing. Null, with
// errno set (EINVAL), when something that is not a regular file is there; never waits on a
// FIFO. The caller closes the stream.
std::FILE* OpenRegularFileForWriting(const std::string& path);

}  // namespace platform
