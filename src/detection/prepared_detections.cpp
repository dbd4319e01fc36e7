/*
 * Matches frames by their pixels under one mutex; a running count serves as each entry's age.
 */
#include "prepared_detections.h"

#include <algorithm>
#include <cstring>

namespace {

bool SamePicture(const cv::Mat& a, const cv::Mat& b) {
  if (a.size() != b.size() || a.type() != b.type()) return false;
  const size_t rowBytes = a.cols * a.elemSize();
  // Row by row, since a matrix may have padding between rows that must not be compared.
  for (int y = 0; y < a.rows; ++y) {
    if (std::memcmp(a.ptr(y), b.ptr(y), rowBytes) != 0) return false;
  }
  return true;
}

}  // namespace

void PreparedDetections::Keep(const cv::Mat& frame, const std::vector<FaceDetection>& faces) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Free entries count 0 and go first: counts 4, 0, 3 pick the second.
  Entry& entry = *std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.kept < b.kept; });
  frame.copyTo(entry.picture);
  entry.faces = faces;
  entry.kept = ++keptCount_;
}

bool PreparedDetections::Take(const cv::Mat& frame, std::vector<FaceDetection>& faces) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Entry& entry : entries_) {
    // A taken entry still holds its old picture; only the zero count rules it out.
    if (entry.kept == 0 || !SamePicture(entry.picture, frame)) continue;
    faces = std::move(entry.faces);
    entry.faces.clear();
    entry.kept = 0;
    return true;
  }
  return false;
}
