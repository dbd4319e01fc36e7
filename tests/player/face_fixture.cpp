/*
 * Makes a picture with two faces, runs the face detector on it and reads the label map back as
 * counts, masks and points. Maps from NewFaceMask share one detector that lives until the program
 * ends, and Detect must run on a map before its count, areas or points mean anything.
 */
#include "face_fixture.h"

#include <cstdio>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "face_mask.h"
#include "test_paths.h"
#include "yolov8_face.h"

namespace facefixture {

cv::Mat TwoFaces() {
  cv::Mat bgr = cv::imread(testpaths::OpenCvSample("messi5.jpg"), cv::IMREAD_COLOR), both, rgb;
  cv::hconcat(bgr, bgr, both);
  cv::cvtColor(both, rgb, cv::COLOR_BGR2RGB);
  return rgb;
}

std::string SaveRgb(const cv::Mat& rgb, const std::string& name) {
  cv::Mat bgr;
  cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
  const std::string path = testpaths::ScratchDir() + "/" + name;
  cv::imwrite(path, bgr);
  return path;
}

Yolov8Face* Detector() {
  static std::unique_ptr<Yolov8Face> detector = [] {
    auto d = std::make_unique<Yolov8Face>();
    if (!d->LoadModel(testpaths::Model())) std::fprintf(stderr, "the face model did not load\n");
    return d;
  }();
  return detector.get();
}

std::unique_ptr<FaceMask> NewFaceMask(cv::Size size) {
  return std::make_unique<FaceMask>(size.width, size.height, Detector());
}

int Detect(FaceMask& faces, const cv::Mat& rgb) {
  faces.DetectFaces(rgb);
  return faces.GetFaceCount();
}

int FaceCount(const FaceMask& faces) {
  return faces.GetFaceCount();
}
int MaxAxis(const FaceMask& faces) {
  return faces.GetMaxAxis();
}
const cv::Mat& SelectionMask(const FaceMask& faces) {
  return faces.GetSelectionMask();
}

cv::Mat FaceArea(const FaceMask& faces, int index) {
  return faces.GetLabelMap() == index;
}

cv::Point InsideFace(const FaceMask& faces, int index) {
  // The transform gives each labelled pixel its distance to the nearest unlabelled one, so the
  // maximum lies deepest inside. If no pixel carries `index`, all distances are 0 and the point
  // means nothing.
  cv::Mat area = FaceArea(faces, index), distance;
  cv::distanceTransform(area, distance, cv::DIST_L2, 3);
  cv::Point best;
  cv::minMaxLoc(distance, nullptr, nullptr, nullptr, &best);
  return best;
}

}  // namespace facefixture
