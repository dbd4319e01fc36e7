/*
 * Gives tests their input paths, from build-time macros or fixed locations, and one scratch folder
 * per process, which screenshots share unless the environment names another.
 */
#include "test_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testpaths {

std::string Model() {
  return QUIVERLY_TEST_MODEL;
}
std::string SmallModel() {
  return QUIVERLY_TEST_SMALL_MODEL;
}
std::string OpenCvSample(const std::string& name) {
  return std::string(QUIVERLY_OPENCV_SAMPLES) + "/" + name;
}
std::string Python() {
  return "/usr/bin/python3";
}

namespace {
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quiverly-test-XXXXXX").string();
    // mkdtemp fills in the X's in place; if it fails, path stays empty and the destructor removes
    // nothing.
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~Scratch() {
    if (!path.empty() && !std::getenv("QUIVERLY_KEEP_SCRATCH")) {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  }
};
}  // namespace

std::string ScratchDir() {
  // Created on the first call, shared by later ones and destroyed at normal exit.
  static Scratch scratch;
  return scratch.path.string();
}

std::string ScreenshotDir() {
  const char* dir = std::getenv("QUIVERLY_SCREENSHOT_DIR");
  // A variable set to an empty string counts as unset.
  return dir != nullptr && *dir != '\0' ? std::string(dir) : ScratchDir();
}

}  // namespace testpaths
