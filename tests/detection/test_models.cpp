/*
 * Builds inputs for the detector tests: ONNX models made by a Python script, and R, G, B pictures
 * taken from OpenCV samples. A FaceMaps starts as three maps without a face, SetCell writes single
 * cells into them, and WriteModel dumps each map to a raw file and has the script join them into
 * one model. When the script or ffmpeg fails, the result is an empty string or an empty image, so
 * callers must check it before use.
 */
#include "test_models.h"

#include "run_program.h"
#include "test_paths.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fstream>

namespace detectiontest {

namespace {

// Logits that make the softmax and the sigmoid exact: e^0 = 1 and e^-1000 = 0 in floats.
constexpr float kOn = 0.0f;
constexpr float kOff = -1000.0f;
constexpr int kChannels = 80;
const int kSizes[3] = {80, 40, 20};

bool RunPython(std::vector<std::string> args) {
  args.insert(args.begin(), {testpaths::Python(), DETECTION_TEST_SCRIPT});
  return testsupport::RunProgram(args, false).exitCode == 0;
}

// The file holds bare floats without a shape, 80 x 80 x 80 x 4 = 2048000 bytes for level 0. The
// map must be continuous, as those made by the constructor are.
bool WriteRaw(const cv::Mat& map, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(map.ptr<float>()), map.total() * sizeof(float));
  return static_cast<bool>(out);
}

}  // namespace

std::string MakeModel(const std::string& kind) {
  const std::string path = testpaths::ScratchDir() + "/" + kind + ".onnx";
  return RunPython({kind, path}) ? path : std::string();
}

FaceMaps::FaceMaps() {
  for (int size : kSizes) {
    const int dims[4] = {1, kChannels, size, size};
    cv::Mat map(4, dims, CV_32F, cv::Scalar(0));
    // Every class logit off: no cell scores.
    cv::Mat(size * size, 1, CV_32F, map.ptr<float>() + 64 * size * size).setTo(kOff);
    maps.push_back(map);
  }
}

void FaceMaps::SetCell(int level, int i, int j, float logit, std::array<int, 4> strides,
                       std::array<float, 10> landmarks) {
  cv::Mat& map = maps[level];
  const int size = kSizes[level];
  // Values lie channel by channel, so channel c of this cell is at c * area + cell. Cell (15, 20)
  // of level 1 has area 1600 and cell 620, which puts its class logit at 64 * 1600 + 620 = 103020.
  const int area = size * size, cell = i * size + j;
  float* values = map.ptr<float>();
  for (int side = 0; side < 4; ++side) {
    for (int n = 0; n < 16; ++n)
      values[(side * 16 + n) * area + cell] = n == strides[side] ? kOn : kOff;
  }
  values[64 * area + cell] = logit;
  for (int p = 0; p < 5; ++p) {
    // Each point owns three channels; the third, 67 + 3p, is not written and keeps its 0.
    values[(65 + 3 * p) * area + cell] = landmarks[2 * p];
    values[(66 + 3 * p) * area + cell] = landmarks[2 * p + 1];
  }
}

std::string FaceMaps::WriteModel(const std::string& name) const {
  const std::string dir = testpaths::ScratchDir() + "/";
  std::vector<std::string> args = {"constant", dir + name + ".onnx"};
  for (int level = 0; level < 3; ++level) {
    const std::string raw = dir + name + "_" + std::to_string(level) + ".raw";
    if (!WriteRaw(maps[level], raw)) return std::string();
    args.push_back(raw);
  }
  // RunPython prepends to its own copy of the list, so args[1] is still the model path here.
  return RunPython(args) ? args[1] : std::string();
}

std::array<float, 10> UprightLandmarks(float size) {
  // Landmark value v puts a point at (2v + j) strides; offsets relative to the cell centre.
  const float eyeX = 0.17f * size, eyeY = -0.1f * size, mouthX = 0.13f * size,
              mouthY = 0.28f * size;
  // Solves 2v + j = j + 0.5 + offset for v. For size 2 the first eye has offset -0.34 and value
  // 0.08, which lands 0.16 strides from the cell's left edge.
  auto value = [](float offset) { return (offset + 0.5f) / 2.0f; };
  return {value(-eyeX),        value(eyeY),    value(eyeX),   value(eyeY),   value(0.0f),
          value(0.08f * size), value(-mouthX), value(mouthY), value(mouthX), value(mouthY)};
}

cv::Mat VideoFrame(const std::string& sample, int index) {
  const std::string path =
      testpaths::ScratchDir() + "/" + sample + "_" + std::to_string(index) + ".png";
  const testsupport::ProgramResult result = testsupport::RunProgram(
      {"ffmpeg", "-v", "error", "-y", "-i", testpaths::OpenCvSample(sample), "-vf",
       "select=eq(n\\," + std::to_string(index) + ")", "-frames:v", "1", path});
  if (result.exitCode != 0) return cv::Mat();
  cv::Mat bgr = cv::imread(path), rgb;
  // cvtColor throws on an empty image, so an unreadable file has to return first.
  if (bgr.empty()) return bgr;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  return rgb;
}

cv::Mat SamplePicture(const std::string& sample) {
  cv::Mat bgr = cv::imread(testpaths::OpenCvSample(sample)), rgb;
  if (bgr.empty()) return bgr;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  return rgb;
}

double IoU(const cv::Rect& a, const cv::Rect& b) {
  const double inter = (a & b).area();
  const double uni = a.area() + b.area() - inter;
  // Two empty boxes have a union of 0 and give 0 instead of dividing by it.
  return uni > 0 ? inter / uni : 0.0;
}

}  // namespace detectiontest
