// The face region map over replayed detections: labels, selection, toggling, many faces.
#include "face_mask.h"
#include "test_models.h"
#include "yolov8_face.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using detectiontest::FaceMaps;
using detectiontest::UprightLandmarks;

namespace {

// A detector replaying `maps`, made and loaded once per name.
Yolov8Face* Replay(const std::string& name, const FaceMaps& maps) {
  static std::map<std::string, std::unique_ptr<Yolov8Face>> detectors;
  std::unique_ptr<Yolov8Face>& detector = detectors[name];
  if (!detector) {
    detector = std::make_unique<Yolov8Face>();
    const std::string path = maps.WriteModel(name);
    testing::internal::CaptureStdout();
    const bool loaded = !path.empty() && detector->LoadModel(path);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(loaded) << "could not make or load the replay model " << name;
  }
  return detector.get();
}

const cv::Mat kFrame(640, 640, CV_8UC3, cv::Scalar::all(80));

int Count(const cv::Mat& mask) {
  return cv::countNonZero(mask);
}

cv::Mat FacePixels(const FaceMask& mask, int label) {
  cv::Mat face;
  cv::compare(mask.GetLabelMap(), cv::Scalar(label), face, cv::CMP_EQ);
  return face;
}

bool Equal(const cv::Mat& a, const cv::Mat& b) {
  return cv::countNonZero(a != b) == 0;
}

// Every face selected: the selection is 255 exactly where a label is.
bool AllSelected(const FaceMask& mask) {
  cv::Mat faces;
  cv::compare(mask.GetLabelMap(), cv::Scalar(FaceMask::kNoFace), faces, cv::CMP_NE);
  return Equal(faces, mask.GetSelectionMask());
}

// Two faces of stride 16 whose outlines overlap: face 0 (higher score) and face 1 to its right.
Yolov8Face* TwoFaces() {
  FaceMaps maps;
  maps.SetCell(1, 15, 15, 4.0f, {3, 4, 3, 4}, UprightLandmarks(7));
  maps.SetCell(1, 15, 20, 3.0f, {3, 4, 3, 4}, UprightLandmarks(7));
  return Replay("two-faces", maps);
}

}  // namespace

TEST(FaceMask, AFrameWithoutFaces) {
  FaceMask mask(640, 640, Replay("no-face", FaceMaps()));
  ASSERT_TRUE(mask.DetectFaces(kFrame));
  EXPECT_EQ(mask.GetFaceCount(), 0);
  EXPECT_EQ(mask.GetMaxAxis(), 0);
  EXPECT_EQ(Count(mask.GetLabelMap() != FaceMask::kNoFace), 0);
  EXPECT_EQ(Count(mask.GetSelectionMask()), 0);
  EXPECT_FALSE(mask.FaceAt(320, 320));
}

TEST(FaceMask, WithoutAModelNothingIsDetected) {
  Yolov8Face unloaded;
  FaceMask mask(320, 200, &unloaded);
  EXPECT_EQ(Count(mask.GetSelectionMask()), 320 * 200);  // as constructed
  EXPECT_FALSE(mask.DetectFaces(cv::Mat(200, 320, CV_8UC3, cv::Scalar::all(0))));
  EXPECT_EQ(mask.GetFaceCount(), 0);
  EXPECT_EQ(mask.GetMaxAxis(), 0);
  EXPECT_EQ(Count(mask.GetLabelMap() != FaceMask::kNoFace), 0);
  EXPECT_EQ(Count(mask.GetSelectionMask()), 320 * 200);
  EXPECT_THROW(mask.DetectFaces(kFrame), std::invalid_argument);  // not the map's size
}

TEST(FaceMask, OverlappingFacesAndToggling) {
  FaceMask mask(640, 640, TwoFaces());
  ASSERT_TRUE(mask.DetectFaces(kFrame));
  ASSERT_EQ(mask.GetFaceCount(), 2);
  ASSERT_EQ(mask.GetEllipses().size(), 2u);
  EXPECT_GE(mask.GetMaxAxis(), std::max(mask.GetEllipses()[0].a, mask.GetEllipses()[1].a));
  EXPECT_TRUE(AllSelected(mask));
  // Centres at x = 248 and 328, rows around 248: the overlap lies between them and carries
  // the later face.
  ASSERT_EQ(mask.LabelAt(248, 250), 0);
  ASSERT_EQ(mask.LabelAt(328, 250), 1);
  ASSERT_EQ(mask.LabelAt(290, 250), 1) << "the outlines should overlap here";
  const cv::Mat original = mask.GetSelectionMask().clone();
  const cv::Mat face0 = FacePixels(mask, 0), face1 = FacePixels(mask, 1);

  mask.ToggleFaceAt({290, 250});  // on the overlap: face 1 only
  EXPECT_EQ(Count(mask.GetSelectionMask() & face1), 0);
  EXPECT_EQ(Count(mask.GetSelectionMask() & face0), Count(face0));
  mask.ToggleFaceAt({248, 250});
  EXPECT_EQ(Count(mask.GetSelectionMask()), 0);
  mask.ToggleFaceAt({290, 250});  // selects face 1 again, face 0 stays off
  EXPECT_TRUE(Equal(mask.GetSelectionMask(), face1));
  mask.ToggleFaceAt({248, 250});
  EXPECT_TRUE(Equal(mask.GetSelectionMask(), original));

  // Points on no face or outside the frame change nothing.
  for (cv::Point p :
       {cv::Point(5, 5), cv::Point(-1, 250), cv::Point(640, 250), cv::Point(290, 640)}) {
    mask.ToggleFaceAt(p);
  }
  EXPECT_TRUE(Equal(mask.GetSelectionMask(), original));
}

TEST(FaceMask, ANewDetectionSelectsEveryFaceAgain) {
  FaceMask mask(640, 640, TwoFaces());
  ASSERT_TRUE(mask.DetectFaces(kFrame));
  mask.ToggleFaceAt({248, 250});
  EXPECT_FALSE(AllSelected(mask));
  ASSERT_TRUE(mask.DetectFaces(kFrame));
  EXPECT_TRUE(AllSelected(mask));
}

TEST(FaceMask, OutlinesAreFilledFivePixelsLower) {
  // Landmarks far to the right: the box outline of the 64 x 64 box (296, 168), an ellipse of
  // semi-axes 38.4 centred at (328, 200), from row 161.6 to row 238.4.
  std::array<float, 10> aside = UprightLandmarks(4);
  for (int i = 0; i < 10; i += 2) aside[i] += 6;
  FaceMaps maps;
  maps.SetCell(1, 12, 20, 4.0f, {2, 2, 2, 2}, aside);
  FaceMask mask(640, 640, Replay("shifted-outline", maps));
  ASSERT_TRUE(mask.DetectFaces(kFrame));
  ASSERT_EQ(mask.GetFaceCount(), 1);
  const FaceEllipse& e = mask.GetEllipses()[0];
  EXPECT_EQ(std::vector<int>({e.cx, e.cy, e.a, e.b, e.angle}),
            std::vector<int>({328, 200, 38, 38, 0}));
  EXPECT_EQ(mask.GetMaxAxis(), 38);
  EXPECT_FALSE(mask.FaceAt(328, 165));
  EXPECT_TRUE(mask.FaceAt(328, 166));
  EXPECT_TRUE(mask.FaceAt(328, 243));
  EXPECT_FALSE(mask.FaceAt(328, 244));
  // Across, the vertices round to the nearest pixel: 328 - 38.4 = 289.6 becomes 290.
  EXPECT_FALSE(mask.FaceAt(289, 205));
  EXPECT_TRUE(mask.FaceAt(290, 205));
}

TEST(FaceMask, TogglingOnTheLastRowAndColumn) {
  // A face reaching past the bottom-right corner of the frame, a mouth corner beyond it.
  std::array<float, 10> landmarks = UprightLandmarks(6);
  landmarks[8] = 2.0f;
  FaceMaps maps;
  maps.SetCell(0, 76, 76, 4.0f, {4, 4, 8, 8}, landmarks);
  FaceMask mask(640, 640, Replay("corner-face", maps));
  ASSERT_TRUE(mask.DetectFaces(kFrame));
  ASSERT_EQ(mask.GetFaceCount(), 1);
  EXPECT_EQ(mask.GetDetections()[0].box.br(), cv::Point(639, 639));
  ASSERT_TRUE(mask.FaceAt(639, 639));
  EXPECT_EQ(mask.LabelAt(640, 639), 0);  // outside: 0
  mask.ToggleFaceAt({640, 639});
  mask.ToggleFaceAt({639, 640});
  EXPECT_EQ(mask.GetSelectionMask().at<uint8_t>(639, 639), 255);
  mask.ToggleFaceAt({639, 639});
  EXPECT_EQ(Count(mask.GetSelectionMask()), 0);
  mask.ToggleFaceAt({639, 620});
  EXPECT_TRUE(AllSelected(mask));
}

TEST(FaceMask, FacesPastThe255thAreHiddenAndToggleAlone) {
  // 400 small faces on a grid 32 pixels apart.
  FaceMaps maps;
  for (int i = 2; i < 80; i += 4) {
    for (int j = 2; j < 80; j += 4) maps.SetCell(0, i, j, 3.0f, {1, 1, 1, 1}, UprightLandmarks(2));
  }
  FaceMask mask(640, 640, Replay("crowd", maps));
  ASSERT_TRUE(mask.DetectFaces(kFrame));
  ASSERT_EQ(mask.GetFaceCount(), 400);
  EXPECT_TRUE(AllSelected(mask));
  std::vector<int> area(400);
  for (int label = 0; label < 400; ++label) {
    area[label] = Count(FacePixels(mask, label));
    EXPECT_GT(area[label], 0) << "face " << label << " has no pixels";
  }
  const int selected = Count(mask.GetSelectionMask());
  for (int label : {254, 255, 256, 399}) {
    SCOPED_TRACE(testing::Message() << "face " << label);
    const cv::Point centre = mask.GetDetections()[label].box.tl() + cv::Point(8, 12);
    ASSERT_EQ(mask.LabelAt(centre.x, centre.y), label);
    mask.ToggleFaceAt(centre);
    EXPECT_EQ(Count(mask.GetSelectionMask()), selected - area[label]);
    EXPECT_EQ(Count(mask.GetSelectionMask() & FacePixels(mask, label)), 0);
    mask.ToggleFaceAt(centre);
    EXPECT_TRUE(AllSelected(mask));
  }
}

TEST(FaceMask, ATinyFaceStillHasAReferenceSize) {
  // On a 64 x 64 frame a 16-pixel network box is one pixel wide.
  FaceMaps maps;
  maps.SetCell(0, 40, 40, 4.0f, {1, 1, 1, 1}, UprightLandmarks(2));
  FaceMask mask(64, 64, Replay("tiny-face", maps));
  ASSERT_TRUE(mask.DetectFaces(cv::Mat(64, 64, CV_8UC3, cv::Scalar::all(0))));
  ASSERT_EQ(mask.GetFaceCount(), 1);
  EXPECT_EQ(mask.GetDetections()[0].box.size(), cv::Size(1, 1));
  EXPECT_EQ(mask.GetEllipses()[0].a, 0);
  EXPECT_EQ(mask.GetMaxAxis(), 1);
}

TEST(FaceMask, SelectionHelpersOverlayAndAngle) {
  FaceMask mask(640, 640, TwoFaces());
  ASSERT_TRUE(mask.DetectFaces(kFrame));
  mask.SelectNone();
  EXPECT_EQ(Count(mask.GetSelectionMask()), 0);
  mask.SelectAll();
  EXPECT_TRUE(AllSelected(mask));

  EXPECT_EQ(mask.HoverOverlay({5, 5}), nullptr);
  const cv::Mat* overlay = mask.HoverOverlay({248, 250});
  ASSERT_NE(overlay, nullptr);
  cv::Mat channels[3];
  cv::split(*overlay, channels);
  EXPECT_TRUE(Equal(channels[0], FacePixels(mask, 0)));
  EXPECT_TRUE(Equal(channels[2], FacePixels(mask, 0)));

  // Level eyes, landmark 1 to the right of landmark 0: the vector 1 -> 0 points left.
  EXPECT_NEAR(mask.LandmarkAngle(0), 180.0, 1e-9);

  mask.ClearLabels();
  EXPECT_FALSE(mask.FaceAt(248, 250));
  EXPECT_TRUE(mask.IsValid());
}

TEST(FaceMask, SelectFaceInRectDrawsTheMatchingFace) {
  FaceMask mask(640, 640, TwoFaces());
  EXPECT_FALSE(mask.SelectFaceInRect(kFrame, {0, 0, 40, 40}));
  ASSERT_TRUE(mask.DetectFaces(kFrame));
  const cv::Rect second = mask.GetDetections()[1].box;
  ASSERT_TRUE(mask.SelectFaceInRect(kFrame, second + cv::Point(4, 0)));
  const FaceEllipse& e = mask.GetEllipses()[1];
  const std::vector<uint8_t>& buffer = mask.GetWorkBuffer();
  ASSERT_EQ(buffer.size(), 640u * 640u);
  EXPECT_EQ(buffer[e.cy * 640 + e.cx], 255);
  EXPECT_EQ(buffer[e.cy * 640 + e.cx - e.a - 3], 0);
  EXPECT_EQ(buffer[5 * 640 + 5], 0);
  EXPECT_TRUE(mask.FaceAt(248, 250));  // the label map keeps the detection
}
