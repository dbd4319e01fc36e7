// A small file system of the test's own, to be filled up: the exports' full-disk cases. It is
// a tmpfs mounted in the scratch folder inside a mount namespace of the test process's own, so
// that nobody else sees it and it goes when the process ends, however it ends. Mounting needs
// root (CAP_SYS_ADMIN), as CI has; elsewhere Mounted() is false and the tests skip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SmallDisk {
 public:
  // A disk of `bytes` (a multiple of 4 KB) mounted at `name` in the scratch folder.
  SmallDisk(const std::string& name, uint64_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  // Why it could not be mounted.
  const std::string& Problem() const { return problem_; }
  const std::string& Folder() const { return folder_; }
  // Fills the disk with a file of its own until about `bytes` are left free.
  void LeaveFree(uint64_t bytes);
  uint64_t FreeBytes() const;
  // The names in the disk's folder other than the filler.
  std::vector<std::string> Names() const;

 private:
  std::string folder_;
  std::string problem_;
  bool mounted_ = false;
};
