// The time of a video frame split the way the video toolbar shows it.
#pragma once

struct FrameTime {
  long long hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// The start time of frame `index` (0-based) at `fps` frames per second, rounded to the nearest
// hundredth of a second before it is split, so that 60.995 s carries into 0:01:01.00. A
// negative index, or a rate that is not positive, gives 0:00:00.00.
FrameTime FrameTimeOf(int index, float fps);
