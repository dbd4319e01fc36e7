// An inclusive pixel box: columns left..right, rows top..bottom.
#pragma once

#include <cstdint>

struct PixelBox {
  int32_t left;
  int32_t top;
  int32_t bottom;
  int32_t right;
};
