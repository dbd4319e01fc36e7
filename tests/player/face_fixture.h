// Faces for the Player's tests: a frame with two real faces and the face region map the
// detector makes of it, and where those faces lie.
#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <string>

class FaceMask;
class Yolov8Face;

namespace facefixture {

// messi5.jpg twice side by side (1096 x 342, RGB), so that there are two faces: one can be
// deselected while the other stays selected.
cv::Mat TwoFaces();
// The picture saved as a PNG file in the test's scratch folder; returns the path.
std::string SaveRgb(const cv::Mat& rgb, const std::string& name);
// The test's detector: the model of the build, loaded once and kept for the whole program.
Yolov8Face* Detector();
// A face region map for frames of `size`, bound to the test's detector (the model of the build,
// loaded once and kept for the whole program).
std::unique_ptr<FaceMask> NewFaceMask(cv::Size size);
// Runs the detection of `faces` on an RGB frame; returns the face count.
int Detect(FaceMask& faces, const cv::Mat& rgb);

int FaceCount(const FaceMask& faces);
int MaxAxis(const FaceMask& faces);
const cv::Mat& SelectionMask(const FaceMask& faces);
// 255 on the pixels labelled with face `index`, 0 elsewhere.
cv::Mat FaceArea(const FaceMask& faces, int index);
// A pixel well inside face `index` (the labelled pixel farthest from the face's edge).
cv::Point InsideFace(const FaceMask& faces, int index);

}  // namespace facefixture
