/*
 * Mounts a size-limited tmpfs over a scratch folder and fills it to a wanted level. The
 * constructor needs the private mount namespace first; a failure there or in the mount leaves its
 * reason in problem_ and mounted_ false. LeaveFree sizes its filler file by FreeBytes, and Names
 * hides that file.
 */
#include "small_disk.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "test_paths.h"

namespace {

constexpr const char* kFiller = ".filler";

// Once per process: a mount namespace of the calling (main) thread's own, whose mounts do not
// reach the system's. The programs the exports start inherit it.
bool PrivateMounts(std::string& problem) {
  static std::string failure = [] {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    // A new namespace keeps the sharing mode of the mounts it copies, so without this a tmpfs
    // mounted under a shared mount would show up outside.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("private mounts: ") + std::strerror(errno);
    }
    return std::string();
  }();
  problem = failure;
  return failure.empty();
}

}  // namespace

SmallDisk::SmallDisk(const std::string& name, uint64_t bytes)
    : folder_(testpaths::ScratchDir() + "/" + name) {
  std::filesystem::create_directories(folder_);
  if (!PrivateMounts(problem_)) return;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    problem_ = std::string("mount: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH unmounts even while a file on the disk is still open.
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

uint64_t SmallDisk::FreeBytes() const {
  struct statvfs st;
  return ::statvfs(folder_.c_str(), &st) == 0 ? uint64_t(st.f_bavail) * st.f_frsize : 0;
}

void SmallDisk::LeaveFree(uint64_t bytes) {
  const std::string filler = folder_ + "/" + kFiller;
  // The old filler goes first, so its space counts as free and a later call can leave more room
  // than an earlier one.
  std::filesystem::remove(filler);
  const uint64_t free = FreeBytes();
  if (free <= bytes) return;
  std::ofstream out(filler, std::ios::binary);
  const std::vector<char> block(4096, 'f');
  // With 16 MB free and 32 KB to leave, this writes 16744448 bytes, 4088 blocks.
  for (uint64_t left = free - bytes; left > 0;) {
    const uint64_t n = std::min<uint64_t>(left, block.size());
    out.write(block.data(), std::streamsize(n));
    left -= n;
  }
}

std::vector<std::string> SmallDisk::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    if (name != kFiller) names.push_back(name);
  }
  return names;
}
