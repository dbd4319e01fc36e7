#include "frame_time.h"

#include <cmath>

FrameTime FrameTimeOf(int index, float fps) {
  FrameTime time;
  if (index <= 0 || !(fps > 0.0f)) return time;
  // A tiny rate would give more hundredths than a long long holds; nobody reads such times.
  const double exact = std::fmin(index * 100.0 / static_cast<double>(fps), 1e15);
  const long long total = std::llround(exact);
  time.hours = total / 360000;
  time.minutes = static_cast<int>(total / 6000 % 60);
  time.seconds = static_cast<int>(total / 100 % 60);
  time.hundredths = static_cast<int>(total % 100);
  return time;
}
