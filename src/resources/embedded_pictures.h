// Byte arrays of the pictures that the program decodes itself; written by the build.
#pragma once

#include <cstddef>

namespace embedded_pictures {

extern const unsigned char kSplash[];
extern const std::size_t kSplashSize;
extern const unsigned char kCursorDetect[];
extern const std::size_t kCursorDetectSize;

}  // namespace embedded_pictures
