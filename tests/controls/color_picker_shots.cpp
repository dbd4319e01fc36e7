/*
 * Runs ImageMagick's import on the root window, so that whatever lies on top in the area is in the
 * picture.
 */
#include "color_picker_shots.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run_program.h"

namespace shots {

std::string Shoot(const std::string& name, const wxRect& area) {
  std::filesystem::create_directories("gallery");
  const std::string path = (std::filesystem::current_path() / "gallery" / (name + ".png")).string();
  // import wants width, height and offsets: 600 by 520 at (20, 20) becomes 600x520+20+20.
  const std::string geometry = std::to_string(area.width) + "x" + std::to_string(area.height) +
                               "+" + std::to_string(area.x) + "+" + std::to_string(area.y);
  const auto result =
      testsupport::RunProgram({"import", "-window", "root", "-crop", geometry, "+repage", path});
  EXPECT_EQ(result.exitCode, 0) << "import failed for " << name;
  return path;
}

}  // namespace shots
