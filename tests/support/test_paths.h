// Where the tests find their inputs; filled in by the build.
#pragma once

#include <string>

namespace testpaths {

// The face model in the program folder of the build (data/data6l.dat).
std::string Model();
// The smaller face model of the same layout.
std::string SmallModel();
// A file of Debian's opencv-doc example data, e.g. "messi5.jpg" or "Megamind.avi".
std::string OpenCvSample(const std::string& name);
// A Python interpreter with the onnx module (Debian's).
std::string Python();
// A fresh folder for one test program's scratch files, removed at exit.
std::string ScratchDir();
// Where screenshots are kept: the folder QUIVERLY_SCREENSHOT_DIR names, else the scratch folder.
std::string ScreenshotDir();

}  // namespace testpaths
