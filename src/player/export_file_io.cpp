#include "export_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/log.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <random>

#include "file_name_bytes.h"

namespace {

// Only regular files are removed: an output or frame path may name a device or a link.
void RemoveRegularFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

int OpenForWriting(const std::string& path, int extraFlags) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | extraFlags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void Tell(wxString* reason, int error) {
  if (reason != nullptr) *reason = wxSysErrorMsgStr(error);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// ".mp4" for "clip.mp4": the muxer that writes the new file is chosen by it.
std::string ExtensionOf(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Where a replacement of `target` ends up: the target, or the regular file its link points
// to; empty when it must be written in place.
std::string ReplacementTarget(const std::string& target) {
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? target : std::string();
  if (!S_ISLNK(st.st_mode)) return S_ISREG(st.st_mode) ? target : std::string();
  char* real = ::realpath(target.c_str(), nullptr);
  if (real == nullptr) return std::string();
  const std::string resolved = real;
  std::free(real);
  return ::stat(resolved.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? resolved : std::string();
}

// Creates a new, empty file with a name of its own in `target`'s folder; its descriptor, or
// -1.
int CreateBeside(const std::string& target, std::string& created) {
  static std::mt19937 random{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = FolderOf(target) + "/.quiverly-";
    for (int i = 0; i < 8; ++i) name += kLetters[random() % 36];
    name += ExtensionOf(target);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      created = name;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

bool PrepareOutputFile(const wxString& path, bool& created) {
  const std::string native = FileNameBytes(path);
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
  return std::filesystem::equivalent(FileNameBytes(a), FileNameBytes(b), error) && !error;
}

int WriteNativeFileBytes(const std::string& native, const std::vector<unsigned char>& bytes) {
  // Opened without waiting, so that a pipe nobody reads fails instead of blocking the export;
  // the writes then wait as usual.
  const int fd = OpenForWriting(native, O_CREAT | O_TRUNC);
  if (fd < 0) return errno;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int error = 0;
  for (size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += size_t(n);
    if (n == 0) error = EIO;
    if (n < 0 && errno != EINTR) error = errno;
  }
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) RemoveRegularFile(native);
  return error;
}

bool WriteFileBytes(const wxString& path, const std::vector<unsigned char>& bytes,
                    wxString* reason) {
  const int error = WriteNativeFileBytes(FileNameBytes(path), bytes);
  if (error == 0) return true;
  Tell(reason, error);
  return false;
}

bool WriteJpegFile(const std::string& native, const cv::Mat& bgr, int quality) {
  std::vector<unsigned char> bytes;
  if (!cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, quality})) return false;
  return WriteNativeFileBytes(native, bytes) == 0;
}

void RemoveFileIfPresent(const wxString& path) {
  RemoveRegularFile(FileNameBytes(path));
}

ReplacementFile::ReplacementFile(const wxString& target) : path_(target) {
  target_ = ReplacementTarget(FileNameBytes(target));
  if (target_.empty()) return;
  const int fd = CreateBeside(target_, temporary_);
  if (fd < 0) return;
  // The new file keeps the permissions of the one it replaces.
  struct stat st;
  if (::stat(target_.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  ::close(fd);
  path_ = FileNameFromBytes(temporary_);
}

ReplacementFile::~ReplacementFile() {
  if (!InPlace() && !committed_) RemoveRegularFile(temporary_);
}

bool ReplacementFile::Commit(wxString& reason) {
  if (InPlace()) return true;
  const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    Tell(&reason, errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Tell(&reason, errno);
    return false;
  }
  committed_ = true;
  return true;
}
