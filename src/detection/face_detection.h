// One face found in a frame, in frame pixels.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

struct FaceDetection {
  float confidence = 0.0f;           // face score in (0.25, 1]
  cv::Rect box;                      // clipped to the frame, never empty
  std::vector<cv::Point> landmarks;  // five points (eyes, nose tip, mouth corners), not clipped
};
