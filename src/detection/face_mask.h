// The face region map of one open medium: which face covers each pixel of the frame on screen,
// which faces the user has selected, and one fitted outline per face.
#pragma once

#include "face_detection.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

class Yolov8Face;

// A fitted face ellipse in whole pixels: centre, first and second semi-axis, angle in degrees.
struct FaceEllipse {
  int32_t cx = 0;
  int32_t cy = 0;
  int32_t a = 0;
  int32_t b = 0;
  int32_t angle = 0;
};

class FaceMask {
 public:
  // The label map's value where no face is. Labels are 16-bit so that every face of a crowd
  // keeps its own index; face indices run from 0 to kNoFace - 1.
  static constexpr int kNoFace = 65535;

  // A map for frames of width x height, using `detector` (not owned, may be unloaded).
  FaceMask(int width, int height, Yolov8Face* detector);
  // Copies would share the maps' pixels.
  FaceMask(const FaceMask&) = delete;
  FaceMask& operator=(const FaceMask&) = delete;

  // Detects the faces of `frame` (8-bit, three channels, R, G, B, of the construction size),
  // fits their outlines, rebuilds the label map and selects every face. False, with the label
  // map cleared and the selection and face count kept, when no model is loaded. Throws
  // std::invalid_argument for a frame of another size or type.
  bool DetectFaces(const cv::Mat& frame);

  // Toggles the selection of the face under `point` (frame pixels); a point outside the frame
  // or on no face changes nothing.
  void ToggleFaceAt(const cv::Point& point);

  // The label at (x, y): a face index, kNoFace where there is none, 0 outside the frame.
  int LabelAt(int x, int y) const;
  // Whether a face covers (x, y); false outside the frame.
  bool FaceAt(int x, int y) const;
  // Angle in degrees, in [0, 360), of the vector from landmark 1 to landmark 0 of a face.
  double LandmarkAngle(int index) const;
  // Detects, then finds the face whose box matches `rect` best (intersection over the
  // enclosing rectangle, above 0.5) and writes its filled ellipse into the work buffer (255 on
  // the face, 0 elsewhere). True when a face matched.
  bool SelectFaceInRect(const cv::Mat& frame, const cv::Rect& rect);
  // Deselects every face.
  void SelectNone();
  // Selects every face of the label map.
  void SelectAll();
  // For a point on a face, the overlay painted white on that face and black elsewhere; null
  // for a point on no face. The picture stays owned by the map.
  const cv::Mat* HoverOverlay(const cv::Point& point);
  // Marks every pixel as no face (the selection is kept).
  void ClearLabels();
  // A map is always usable once constructed.
  bool IsValid() const { return true; }

  // Turns one detection into the outline of the whole head: `ellipse` gets (cx, cy, a, b,
  // angle in degrees) and `polygon` the outline to fill. `landmarks` holds 5 or 68 points as
  // x, y pairs; any other length gives false and empty outputs.
  static bool FaceOutline(const cv::Mat& frame, const cv::Rect& box,
                          const std::vector<float>& landmarks, std::vector<float>& ellipse,
                          std::vector<cv::Point2f>& polygon);
  // (1 - t) p + t q per coordinate.
  static cv::Point2f Lerp(const cv::Point2f& p, const cv::Point2f& q, float t);
  static cv::Point2f QuadraticBezier(const cv::Point2f& p0, const cv::Point2f& p1,
                                     const cv::Point2f& p2, float t);

  // The number of faces of the last successful detection; 0 after construction.
  int GetFaceCount() const { return faceCount; }
  // The largest first semi-axis of the last detection's outlines; at least 1 when there is a
  // face, 0 when there is none.
  int GetMaxAxis() const { return maxAxis; }
  // 16-bit label map of the frame size (see kNoFace); where outlines overlap the later face wins.
  const cv::Mat& GetLabelMap() const { return labelMap; }
  // 8-bit map of the frame size: 255 on the pixels of selected faces, 0 elsewhere.
  const cv::Mat& GetSelectionMask() const { return selectionMask; }
  // The hover picture (8-bit, three channels) and the buffer SelectFaceInRect writes.
  const cv::Mat& GetOverlay() const { return overlay; }
  const std::vector<uint8_t>& GetWorkBuffer() const { return workBuffer; }
  // The last detection in descending score; a face's index is its position here.
  const std::vector<FaceDetection>& GetDetections() const { return detections; }
  // One fitted ellipse per face, in the order of the detections.
  const std::vector<FaceEllipse>& GetEllipses() const { return ellipses; }
  // The frame size given at construction.
  int GetWidth() const { return width; }
  int GetHeight() const { return height; }

 private:
  cv::Mat FaceMaskOf(int label) const;

  Yolov8Face* detector;
  cv::Mat labelMap;
  cv::Mat selectionMask;
  cv::Mat overlay;
  std::vector<uint8_t> workBuffer;
  std::vector<FaceDetection> detections;
  std::vector<FaceEllipse> ellipses;
  int width;
  int height;
  int faceCount = 0;
  int maxAxis = 0;
};
