// Models, maps and frames the detector tests build at test time.
#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <string>
#include <vector>

class Yolov8Face;

namespace detectiontest {

// Writes a model of the given kind ("one-output", "dynamic") with the onnx module; returns its
// path, or an empty string when the model could not be made.
std::string MakeModel(const std::string& kind);

// Hand-built output maps of the face layout ([1, 80, H, W] for strides 8, 16 and 32) with no
// face anywhere, into which single cells are written.
class FaceMaps {
 public:
  FaceMaps();
  // Sets cell (i, j) of map `level` (0: stride 8, 1: stride 16, 2: stride 32): class logit,
  // the box distances left, top, right, bottom in whole strides (0 to 15), and the five raw
  // landmark values (x, y) pairs.
  void SetCell(int level, int i, int j, float logit, std::array<int, 4> strides,
               std::array<float, 10> landmarks = {});
  cv::Mat& Map(int level) { return maps[level]; }
  // A model whose three outputs replay these maps whatever the input is; empty on failure.
  std::string WriteModel(const std::string& name) const;

 private:
  std::vector<cv::Mat> maps;
};

// The landmark values of a cell that put the five points at offsets (in strides) from the
// cell's top-left corner: an upright face filling a box of `size` strides centred on the cell.
std::array<float, 10> UprightLandmarks(float size);

// Frame `index` of an OpenCV sample video as R, G, B, decoded by the ffmpeg program; empty when
// that fails.
cv::Mat VideoFrame(const std::string& sample, int index);
// An OpenCV sample picture as R, G, B.
cv::Mat SamplePicture(const std::string& sample);

// Intersection over union.
double IoU(const cv::Rect& a, const cv::Rect& b);

}  // namespace detectiontest
