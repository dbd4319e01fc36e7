/*
 * Converts between pixels and values in float arithmetic, without any state.
 */
#include "slider_geometry.h"

#include <algorithm>

int SliderValueFromX(int x, int width, int min, int max) {
  const int track = width - 2 * kSliderMargin;
  if (track <= 0) return 0;
  const int p = std::clamp(x - kSliderMargin, 0, track);
  // Adding 0.5 before the cast rounds: width 118 gives a track of 100, and x = 34 over [0, 10]
  // gives 2.5 + 0.5 = 3.
  return min + static_cast<int>(static_cast<float>(p) / static_cast<float>(track) *
                                    static_cast<float>(max - min) +
                                0.5f);
}

// With span 100 and [0, 10], value 3 lands at 30 + 9 = 39.
int SliderThumbX(int value, int min, int max, int span) {
  if (max <= min) return kSliderMargin;
  // The product first, so that a value at an exact pixel lands on it.
  return static_cast<int>(static_cast<float>(span) * static_cast<float>(value - min) /
                              static_cast<float>(max - min) +
                          static_cast<float>(kSliderMargin));
}

int ClampToRange(int value, int min, int max) {
  if (value < min) value = min;
  if (value > max) value = max;
  return value;
}
