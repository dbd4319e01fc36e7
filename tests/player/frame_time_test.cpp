// The time the video toolbar shows for a frame: whole hundredths, carried into seconds,
// minutes and hours.
#include <gtest/gtest.h>

#include "frame_time.h"

namespace {

struct Case {
  int index;
  float fps;
  long long hours;
  int minutes, seconds, hundredths;
};

TEST(FrameTime, SplitsIntoHoursMinutesSecondsAndHundredths) {
  const Case cases[] = {
      {0, 25.0f, 0, 0, 0, 0},
      {1, 25.0f, 0, 0, 0, 4},
      {1499, 25.0f, 0, 0, 59, 96},      // 59.96 s
      {1525, 25.0f, 0, 1, 1, 0},        // 61.00 s
      {90000, 25.0f, 1, 0, 0, 0},       // one hour
      {93775, 25.0f, 1, 2, 31, 0},      // 3751 s
      {11999, 200.0f, 0, 1, 0, 0},      // 59.995 s rounds up and carries into the minute
      {1799, 29.97003f, 0, 1, 0, 3},    // 60.027 s at NTSC rate
      {1798, 29.97003f, 0, 0, 59, 99},  // 59.994 s
      {899999, 250.0f, 1, 0, 0, 0},     // 3599.996 s carries into the hour
      {7, 1.0f, 0, 0, 7, 0},            // a still image's rate
      {360000 * 12, 100.0f, 12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.index << " at " << c.fps << " fps");
    const FrameTime t = FrameTimeOf(c.index, c.fps);
    EXPECT_EQ(t.hours, c.hours);
    EXPECT_EQ(t.minutes, c.minutes);
    EXPECT_EQ(t.seconds, c.seconds);
    EXPECT_EQ(t.hundredths, c.hundredths);
  }
}

TEST(FrameTime, NoTimeForANegativeFrameOrNoRate) {
  for (const auto& [index, fps] : {std::pair{-3, 25.0f}, {100, 0.0f}, {100, -25.0f}}) {
    const FrameTime t = FrameTimeOf(index, fps);
    EXPECT_EQ(t.hours + t.minutes + t.seconds + t.hundredths, 0) << index << " " << fps;
  }
}

}  // namespace
