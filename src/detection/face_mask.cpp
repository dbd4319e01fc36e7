// The face region map: label map, selection and outlines of the frame on screen.
#include "face_mask.h"

#include "yolov8_face.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Far outside any frame (at most 1920 pixels) but small enough for the polygon filler's
// fixed-point arithmetic; only a degenerate pose fit reaches it.
constexpr float kCoordinateLimit = 16384.0f;

// NaN, which is unequal to itself, becomes 0; clamping comes before the cast because converting a
// float outside int's range is undefined.
int ClampedVertex(float value) {
  if (!(value == value)) return 0;
  return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

int32_t Truncated(float value) {
  if (!(value == value)) return 0;
  return static_cast<int32_t>(std::clamp(value, -1e9f, 1e9f));
}

}  // namespace

// Until the first detection no pixel belongs to a face, yet the whole selection mask is 255.
FaceMask::FaceMask(int width, int height, Yolov8Face* detector)
    : detector(detector),
      labelMap(height, width, CV_16U, cv::Scalar(kNoFace)),
      selectionMask(height, width, CV_8U, cv::Scalar(255)),
      overlay(height, width, CV_8UC3, cv::Scalar(255, 255, 255)),
      workBuffer(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0)),
      width(width),
      height(height) {}

// Rebuilds labels, ellipses and selection for `frame`. When detection fails, the label map is left
// empty while faceCount and the selection keep their earlier values.
bool FaceMask::DetectFaces(const cv::Mat& frame) {
  if (frame.cols != width || frame.rows != height || frame.type() != CV_8UC3) {
    throw std::invalid_argument("a frame for the face map must be 8-bit RGB of the map's size");
  }
  maxAxis = 0;
  detections.clear();
  ellipses.clear();
  labelMap.setTo(kNoFace);
  if (!detector || !detector->Detect(frame, detections)) {
    if (faceCount > 0) maxAxis = 1;  // the kept face count still needs a reference size
    return false;
  }
  // Faces past the last label stay unlisted rather than share an index.
  if (detections.size() > static_cast<size_t>(kNoFace)) detections.resize(kNoFace);
  faceCount = static_cast<int>(detections.size());
  std::vector<float> landmarks, ellipse;
  std::vector<cv::Point2f> polygon;
  for (int i = 0; i < faceCount; ++i) {
    const FaceDetection& face = detections[i];
    landmarks.clear();
    for (const cv::Point& point : face.landmarks) {
      landmarks.push_back(static_cast<float>(point.x));
      landmarks.push_back(static_cast<float>(point.y));
    }
    FaceOutline(frame, face.box, landmarks, ellipse, polygon);
    std::vector<cv::Point> vertices;
    vertices.reserve(polygon.size());
    // The outline is filled 5 pixels lower than fitted, so that it covers the chin.
    for (const cv::Point2f& p : polygon) {
      // Adding 0.5 rounds x: the fitted point (10.6, 20.2) becomes (11, 25).
      vertices.emplace_back(ClampedVertex(p.x + 0.5f), ClampedVertex(p.y + 5.0f));
    }
    if (!vertices.empty()) {
      cv::fillPoly(labelMap, std::vector<std::vector<cv::Point>>{vertices}, cv::Scalar(i),
                   cv::LINE_8, 0);
    }
    FaceEllipse fitted;
    if (ellipse.size() == 5) {
      fitted = {Truncated(ellipse[0]), Truncated(ellipse[1]), Truncated(ellipse[2]),
                Truncated(ellipse[3]), Truncated(ellipse[4])};
    }
    // Added even without a five-value fit, so that ellipses[i] belongs to detections[i].
    ellipses.push_back(fitted);
    maxAxis = std::max(maxAxis, static_cast<int>(fitted.a));
  }
  // The renderer divides by the reference face size.
  if (faceCount > 0) maxAxis = std::max(maxAxis, 1);
  // Needs the finished label map; the faces in it start selected.
  SelectAll();
  return true;
}

cv::Mat FaceMask::FaceMaskOf(int label) const {
  cv::Mat face;
  cv::compare(labelMap, cv::Scalar(label), face, cv::CMP_EQ);
  return face;
}

void FaceMask::ToggleFaceAt(const cv::Point& point) {
  if (!FaceAt(point.x, point.y)) return;
  const int label = LabelAt(point.x, point.y);
  const bool selected = selectionMask.at<uint8_t>(point) != 0;
  const cv::Mat face = FaceMaskOf(label);
  if (selected) {
    cv::subtract(selectionMask, face, selectionMask);
  } else {
    // XOR turns 0 into 255 but would clear a selected pixel, so it relies on the face being
    // unselected throughout.
    cv::bitwise_xor(selectionMask, face, selectionMask);
  }
}

int FaceMask::LabelAt(int x, int y) const {
  // 0 is also the first face's label, so callers ask FaceAt first to rule out a point outside the
  // map.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return labelMap.at<uint16_t>(y, x);
}

bool FaceMask::FaceAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return labelMap.at<uint16_t>(y, x) != kNoFace;
}

// The direction from landmark 1 to landmark 0, in degrees from 0 up to 360, with y pointing down:
// points (10, 10) and (10, 30) give atan2(-20, 0) = -90, returned as 270. An index or landmark
// that does not exist throws std::out_of_range.
double FaceMask::LandmarkAngle(int index) const {
  const std::vector<cv::Point>& points = detections.at(index).landmarks;
  const double degrees =
      std::atan2(points.at(0).y - points.at(1).y, points.at(0).x - points.at(1).x) * 180.0 / CV_PI;
  return degrees < 0 ? degrees + 360.0 : degrees;
}

// Detects afresh, so labels and selection are replaced even when no face matches. The matched
// face's filled ellipse goes to workBuffer, which is otherwise left as it was.
bool FaceMask::SelectFaceInRect(const cv::Mat& frame, const cv::Rect& rect) {
  if (!DetectFaces(frame)) return false;
  int best = -1;
  double bestRatio = 0.5;
  for (int i = 0; i < faceCount; ++i) {
    const cv::Rect& box = detections[i].box;
    const double enclosing = (box | rect).area();
    // Shared area over the rectangle enclosing both: two 100 by 100 boxes shifted by 20 pixels in
    // x give 8000 / 12000, about 0.67, above the 0.5 a match must exceed.
    const double ratio = enclosing > 0 ? (box & rect).area() / enclosing : 0.0;
    if (ratio > bestRatio) {
      bestRatio = ratio;
      best = i;
    }
  }
  if (best < 0) return false;
  // Drawn on a picture of its own: the label map keeps the faces the detection found.
  cv::Mat face(height, width, CV_8U, cv::Scalar(0));
  const FaceEllipse& e = ellipses[best];
  cv::ellipse(face, cv::Point(e.cx, e.cy), cv::Size(std::max(e.a, 0), std::max(e.b, 0)), e.angle, 0,
              360, cv::Scalar(255), cv::FILLED);
  for (int y = 0; y < height; ++y) {
    // Pixel (x, y) goes to index y * width + x.
    std::copy(face.ptr<uint8_t>(y), face.ptr<uint8_t>(y) + width,
              workBuffer.begin() + static_cast<size_t>(y) * width);
  }
  return true;
}

void FaceMask::SelectNone() {
  selectionMask.setTo(0);
}

void FaceMask::SelectAll() {
  cv::compare(labelMap, cv::Scalar(kNoFace), selectionMask, cv::CMP_NE);
}

// The result points to a member that the next call overwrites.
const cv::Mat* FaceMask::HoverOverlay(const cv::Point& point) {
  if (!FaceAt(point.x, point.y)) return nullptr;
  overlay.setTo(cv::Scalar::all(0));
  overlay.setTo(cv::Scalar::all(255), FaceMaskOf(LabelAt(point.x, point.y)));
  return &overlay;
}

// Without labels FaceAt is false everywhere, so ToggleFaceAt and HoverOverlay find nothing until
// the next successful detection; the selection stays.
void FaceMask::ClearLabels() {
  labelMap.setTo(kNoFace);
}
