// Prints a hash of every frame the effect renderer makes over a table of frames, faces and
// settings, one line each, so that two builds can be compared byte for byte: the frames of a
// 1080p video with the faces the detector finds in them (their selection is hashed too, since
// two builds must be given the same faces), and a photo with faces placed against every border
// and corner at three sizes.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "effect_renderer.h"
#include "export_media.h"
#include "face_fixture.h"
#include "face_mask.h"
#include "test_paths.h"

namespace {

// FNV-1a over the bytes of a continuous matrix.
uint64_t Hash(const cv::Mat& m) {
  uint64_t h = 1469598103934665603ull;
  const size_t bytes = m.total() * m.elemSize();
  for (size_t i = 0; i < bytes; ++i) h = (h ^ m.data[i]) * 1099511628211ull;
  return h;
}

void RenderAll(const std::string& what, const cv::Mat& frame, int maxAxis,
               const cv::Mat& selection) {
  cv::Mat display(frame.size(), CV_8UC3);
  for (int effect : {0, 1, 2, 5}) {
    for (int strength : {1, 5, 10}) {
      for (int feather : {0, 3, 10}) {
        for (int padding : {0, 3, 10}) {
          RenderFaceEffect(frame.data, display.data, frame.cols, frame.rows, maxAxis, selection,
                           {effect, strength, feather, padding});
          std::printf("%s effect %d strength %d feather %d padding %d: %016llx\n", what.c_str(),
                      effect, strength, feather, padding,
                      static_cast<unsigned long long>(Hash(display)));
        }
      }
    }
  }
}

void VideoFrames() {
  const cv::Size size(1920, 1080);
  const std::string video = exportmedia::FaceVideo1080p();
  const std::vector<cv::Mat> frames = exportmedia::DecodeFrames(video, {0, 40, 80, 124}, size);
  std::unique_ptr<FaceMask> faces = facefixture::NewFaceMask(size);
  for (size_t i = 0; i < frames.size(); ++i) {
    facefixture::Detect(*faces, frames[i]);
    const cv::Mat& selection = facefixture::SelectionMask(*faces);
    const std::string what = "video frame " + std::to_string(i);
    std::printf("%s: %d faces, maxAxis %d, selection %016llx\n", what.c_str(),
                facefixture::FaceCount(*faces), facefixture::MaxAxis(*faces),
                static_cast<unsigned long long>(Hash(selection)));
    RenderAll(what, frames[i], facefixture::MaxAxis(*faces), selection);
  }
}

// Ellipses of semi-axes (a, 1.3 a) whose edge touches or crosses each border and corner.
void BorderFaces() {
  cv::Mat bgr = cv::imread(testpaths::OpenCvSample("messi5.jpg")), rgb, frame;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  cv::resize(rgb, frame, cv::Size(1920, 1080), 0, 0, cv::INTER_CUBIC);
  for (int a : {12, 60, 250}) {
    const int b = a * 13 / 10;
    const int w = frame.cols, h = frame.rows;
    const cv::Point centres[] = {
        {a / 2, h / 2}, {w - a / 2, h / 2}, {w / 2, b / 3}, {w / 2, h - b / 3},
        {0, 0},         {w - 1, h - 1},     {w + a / 2, 0}, {a, h + b / 2}};
    for (size_t c = 0; c < std::size(centres); ++c) {
      cv::Mat selection(frame.size(), CV_8UC1, cv::Scalar(0));
      cv::ellipse(selection, centres[c], cv::Size(a, b), 20, 0, 360, cv::Scalar(255), cv::FILLED);
      RenderAll("border face a " + std::to_string(a) + " place " + std::to_string(c), frame, a,
                selection);
    }
  }
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  BorderFaces();
  VideoFrames();
  return 0;
}
