#include "export_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <opencv2/imgcodecs.hpp>

namespace {

std::string Native(const wxString& path) {
  return std::string(path.utf8_str());
}

// Only regular files are removed: an output or frame path may name a device or a link.
void RemoveRegularFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

int OpenForWriting(const std::string& path, int extraFlags) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | extraFlags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

bool PrepareOutputFile(const wxString& path, bool& created) {
  const std::string native = Native(path);
  created = false;
  int fd = OpenForWriting(native, O_CREAT | O_EXCL);
  if (fd >= 0) {
    created = true;
  } else if (errno == EEXIST) {
    fd = OpenForWriting(native, 0);
  }
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool IsSameFile(const wxString& a, const wxString& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  return std::filesystem::equivalent(Native(a), Native(b), error) && !error;
}

bool WriteFileBytes(const wxString& path, const std::vector<unsigned char>& bytes) {
  const std::string native = Native(path);
  std::FILE* file = std::fopen(native.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  RemoveRegularFile(native);
  return false;
}

bool WriteJpegFile(const wxString& path, const cv::Mat& bgr, int quality) {
  std::vector<unsigned char> bytes;
  if (!cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, quality})) return false;
  return WriteFileBytes(path, bytes);
}

void RemoveFileIfPresent(const wxString& path) {
  RemoveRegularFile(Native(path));
}
