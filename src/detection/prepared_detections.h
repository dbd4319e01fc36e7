// The faces of frames detected before they are shown: the detector keeps each frame's picture
// with its faces, and hands the faces out once for a frame whose picture is byte for byte the
// same. Frames are detected ahead, two at a time, while the one before them is still being
// detected or shown, so three are kept; a fourth replaces the oldest. Thread-safe.
#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "face_detection.h"

class PreparedDetections {
 public:
  // Keeps a copy of `frame` with its `faces`.
  void Keep(const cv::Mat& frame, const std::vector<FaceDetection>& faces);
  // The faces kept for a picture equal to `frame`, which are then no longer kept; false, with
  // `faces` untouched, when none is.
  bool Take(const cv::Mat& frame, std::vector<FaceDetection>& faces);

 private:
  struct Entry {
    cv::Mat picture;  // storage kept across entries of one size
    std::vector<FaceDetection> faces;
    uint64_t kept = 0;  // when it was kept; 0 while the entry holds nothing
  };
  std::mutex mutex_;
  std::array<Entry, 3> entries_;
  uint64_t keptCount_ = 0;
};
