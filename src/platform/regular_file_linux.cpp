#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

constexpr std::int64_t kAnySize = -1;

// Opens without waiting (a FIFO would wait for its other end), then keeps the descriptor only
// for a regular file of at most `maxBytes` (kAnySize: any), in blocking mode again. -1 with
// errno set otherwise.
int OpenRegular(const std::string& path, int flags, std::int64_t maxBytes) {
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat status;
  int error = 0;
  if (fstat(fd, &status) != 0) {
    error = errno;
  } else if (!S_ISREG(status.st_mode)) {
    error = EINVAL;
  } else if (maxBytes != kAnySize && status.st_size > maxBytes) {
    error = EFBIG;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

std::FILE* Stream(int fd, const char* mode) {
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
  }
  return file;
}

}  // namespace

std::FILE* OpenRegularFileForReading(const std::string& path, std::int64_t maxBytes) {
  return Stream(OpenRegular(path, O_RDONLY, maxBytes < 0 ? 0 : maxBytes), "r");
}

std::FILE* OpenRegularFileForWriting(const std::string& path) {
  // Emptied only once it is known to be a regular file.
  const int fd = OpenRegular(path, O_WRONLY | O_CREAT, kAnySize);
  if (fd >= 0 && ftruncate(fd, 0) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return nullptr;
  }
  return Stream(fd, "w");
}

}  // namespace platform
