// Decoding of hand-built output maps, the letterbox and keep-ratio geometry, and suppression.
#include "test_models.h"
#include "yolov8_face.h"

#include <gtest/gtest.h>
#include <opencv2/dnn.hpp>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

using detectiontest::FaceMaps;

namespace {

struct Decoded {
  std::vector<cv::Rect> boxes;
  std::vector<float> scores;
  std::vector<std::vector<cv::Point>> landmarks;
};

Decoded Decode(const Yolov8Face& detector, const cv::Mat& map, int rows, int cols, float rh,
               float rw, int top, int left) {
  Decoded d;
  detector.DecodeProposals(map, d.boxes, d.scores, d.landmarks, rows, cols, rh, rw, top, left);
  return d;
}

// The largest class logit whose score is not above the threshold; the next float is above it.
float LogitAtThreshold(float threshold) {
  float logit = std::log(threshold / (1.0f - threshold));
  while (Yolov8Face::Sigmoid(logit) > threshold) logit = std::nextafter(logit, -1.0f);
  while (Yolov8Face::Sigmoid(std::nextafter(logit, 1.0f)) <= threshold) {
    logit = std::nextafter(logit, 1.0f);
  }
  return logit;
}

// One detector per constant model, loaded once for the whole program.
Yolov8Face& ReplayDetector(const FaceMaps& maps, const std::string& name) {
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
  return *detector;
}

}  // namespace

TEST(DetectionDecode, ACellExactlyAtTheThresholdIsNoProposal) {
  Yolov8Face detector;
  const float atThreshold = LogitAtThreshold(detector.confThreshold);
  ASSERT_FLOAT_EQ(Yolov8Face::Sigmoid(atThreshold), 0.25f);
  FaceMaps maps;
  maps.SetCell(0, 10, 10, atThreshold, {2, 2, 2, 2});
  maps.SetCell(0, 30, 30, std::nextafter(atThreshold, 1.0f), {2, 2, 2, 2});
  const Decoded d = Decode(detector, maps.Map(0), 640, 640, 1, 1, 0, 0);
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(d.boxes[0], cv::Rect(228, 228, 32, 32));
  EXPECT_GT(d.scores[0], 0.25f);
}

TEST(DetectionDecode, BoxesAreClippedAndLandmarksAreNot) {
  Yolov8Face detector;
  FaceMaps maps;
  // Cell (20, 78) of stride 8: centre (628, 164); 5 strides right reaches x = 668.
  const std::array<float, 10> outside = {-20, 0, 1.5f, 0, 2, 1, -1, 2, 3, -4};
  maps.SetCell(0, 20, 78, 3.0f, {2, 1, 5, 15}, outside);
  const Decoded d = Decode(detector, maps.Map(0), 640, 640, 1, 1, 0, 0);
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(d.boxes[0].x, 612);
  EXPECT_EQ(d.boxes[0].x + d.boxes[0].width, 639);  // cols - 1
  EXPECT_EQ(d.boxes[0].y, 156);
  EXPECT_EQ(d.boxes[0].y + d.boxes[0].height, 284);  // 164 + 120
  EXPECT_NEAR(d.scores[0], 1.0f / (1.0f + std::exp(-3.0f)), 1e-6);
  const std::vector<cv::Point> expected = {{(-40 + 78) * 8, 20 * 8},
                                           {(3 + 78) * 8, 20 * 8},
                                           {(4 + 78) * 8, (2 + 20) * 8},
                                           {(-2 + 78) * 8, (4 + 20) * 8},
                                           {(6 + 78) * 8, (-8 + 20) * 8}};
  EXPECT_EQ(d.landmarks[0], expected);
  EXPECT_GT(expected[1].x, 639);  // past the right edge, kept as it is
}

TEST(DetectionDecode, LandmarksMayBeNegative) {
  Yolov8Face detector;
  FaceMaps maps;
  maps.SetCell(2, 0, 0, 3.0f, {1, 1, 1, 1}, {-1, -1, 0, 0, 0, 0, 0, 0, 0, 0});
  const Decoded d = Decode(detector, maps.Map(2), 640, 640, 1, 1, 0, 0);
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(d.boxes[0], cv::Rect(0, 0, 48, 48));
  EXPECT_EQ(d.landmarks[0][0], cv::Point(-64, -64));
}

TEST(DetectionDecode, BoxesLeftEmptyByClippingAreDropped) {
  Yolov8Face detector;
  FaceMaps maps;
  maps.SetCell(0, 5, 5, 3.0f, {0, 0, 0, 0});    // zero size
  maps.SetCell(0, 10, 10, 3.0f, {0, 1, 0, 1});  // zero width
  // Inside the top pad of a 1920 x 1080 frame: everything above row 140 is no picture.
  maps.SetCell(0, 2, 40, 3.0f, {1, 1, 1, 1});
  EXPECT_TRUE(Decode(detector, maps.Map(0), 1080, 1920, 3, 3, 140, 0).boxes.empty());
  // The sole proposal that remains is the ordinary one.
  maps.SetCell(0, 40, 40, 3.0f, {1, 1, 1, 1});
  EXPECT_EQ(Decode(detector, maps.Map(0), 1080, 1920, 3, 3, 140, 0).boxes.size(), 1u);
}

TEST(DetectionDecode, MapsOfAnotherLayoutAreRefused) {
  Yolov8Face detector;
  std::vector<cv::Rect> boxes;
  std::vector<float> scores;
  std::vector<std::vector<cv::Point>> landmarks;
  const int dims[4] = {1, 3, 20, 20};
  cv::Mat wrong(4, dims, CV_32F, cv::Scalar(0));
  EXPECT_THROW(detector.DecodeProposals(wrong, boxes, scores, landmarks, 640, 640, 1, 1, 0, 0),
               std::invalid_argument);
  EXPECT_THROW(detector.DecodeProposals(cv::Mat(80, 400, CV_32F), boxes, scores, landmarks, 640,
                                        640, 1, 1, 0, 0),
               std::invalid_argument);
}

TEST(DetectionDecode, LetterboxGeometry) {
  struct Case {
    cv::Size frame;
    double ratio;
    int top, bottom, left, right;
  } cases[] = {
      {{1920, 1080}, 1.0 / 3, 140, 140, 0, 0},
      {{1279, 719}, 640.0 / 1279, 140, 140, 0, 0},  // 360 rows here, 359 for the decoding
      {{1080, 1920}, 1.0 / 3, 0, 0, 140, 140},
      {{320, 200}, 2.0, 120, 120, 0, 0},   // enlarged
      {{5000, 3}, 0.128, 319, 320, 0, 0},  // rounds to 0 rows: kept at 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame);
    cv::Mat dst;
    cv::Vec4d geometry;
    Yolov8Face::LetterboxImage(cv::Mat(c.frame, CV_8UC3, cv::Scalar(10, 20, 30)), dst, geometry,
                               {640, 640}, {114, 114, 114});
    EXPECT_EQ(dst.size(), cv::Size(640, 640));
    EXPECT_NEAR(geometry[0], c.ratio, 1e-6);
    EXPECT_EQ(geometry[1], geometry[0]);
    EXPECT_EQ(geometry[2], c.left);
    EXPECT_EQ(geometry[3], c.top);
    if (c.top > 0) {
      EXPECT_EQ(dst.at<cv::Vec3b>(c.top - 1, 320), cv::Vec3b(114, 114, 114));
      EXPECT_EQ(dst.at<cv::Vec3b>(c.top, 320), cv::Vec3b(10, 20, 30));
      EXPECT_EQ(dst.at<cv::Vec3b>(639 - c.bottom, 320), cv::Vec3b(10, 20, 30));
      EXPECT_EQ(dst.at<cv::Vec3b>(640 - c.bottom, 320), cv::Vec3b(114, 114, 114));
    }
    if (c.left > 0) {
      EXPECT_EQ(dst.at<cv::Vec3b>(320, c.left - 1), cv::Vec3b(114, 114, 114));
      EXPECT_EQ(dst.at<cv::Vec3b>(320, c.left), cv::Vec3b(10, 20, 30));
    }
  }
}

// The network input is built in place, in storage that each pass reuses: bit for bit the
// letterbox and the blob conversion, and refused where the letterbox gives another size.
TEST(DetectionDecode, TheInputBuiltInPlaceIsTheLetterboxedBlob) {
  cv::RNG rng(3);
  const cv::Size frames[] = {{1920, 1080}, {1279, 719}, {1080, 1920}, {320, 200}, {5000, 3},
                             {640, 480},   {700, 640},  {641, 100},   {3, 3}};
  cv::Mat image(640, 640, CV_8UC3), blob;
  for (const cv::Size& size : frames) {
    SCOPED_TRACE(testing::Message() << size);
    cv::Mat frame(size, CV_8UC3);
    rng.fill(frame, cv::RNG::UNIFORM, 0, 256);
    cv::Mat boxed;
    cv::Vec4d geometry;
    Yolov8Face::LetterboxImage(frame, boxed, geometry, {640, 640}, {114, 114, 114});
    image.setTo(cv::Scalar::all(1));
    const bool fits = Yolov8Face::LetterboxInto(frame, image, {114, 114, 114});
    ASSERT_EQ(fits, boxed.size() == cv::Size(640, 640));
    if (!fits) continue;
    EXPECT_EQ(cv::norm(image, boxed, cv::NORM_INF), 0);
    const cv::Mat expected =
        cv::dnn::blobFromImages(std::vector<cv::Mat>{boxed, boxed.t()}, 1.0 / 255.0, {640, 640},
                                cv::Scalar(), false, false, CV_32F);
    Yolov8Face::ImagesToBlob({image, image.t()}, blob);
    ASSERT_EQ(blob.size, expected.size);
    EXPECT_EQ(std::memcmp(blob.data, expected.data, expected.total() * sizeof(float)), 0);
  }
}

TEST(DetectionDecode, KeepRatioGeometry) {
  struct Case {
    cv::Size frame;
    int newHeight, newWidth, top, left;
  } cases[] = {
      {{1920, 1080}, 360, 640, 140, 0}, {{1279, 719}, 359, 640, 140, 0},
      {{640, 640}, 640, 640, 0, 0},     {{1080, 1920}, 640, 360, 0, 140},
      {{4000, 2}, 1, 640, 319, 0},  // a zero height would reach the resize
      {{2, 4000}, 640, 1, 0, 319},
  };
  Yolov8Face detector;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame);
    int nh = -1, nw = -1, top = -1, left = -1;
    const cv::Mat picture = detector.ResizeKeepRatio(
        cv::Mat(c.frame, CV_8UC3, cv::Scalar::all(200)), nh, nw, top, left);
    EXPECT_EQ(nh, c.newHeight);
    EXPECT_EQ(nw, c.newWidth);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(picture.size(), cv::Size(640, 640));
    EXPECT_EQ(picture.at<cv::Vec3b>(top, left), cv::Vec3b::all(200));
    if (top > 0) {
      EXPECT_EQ(picture.at<cv::Vec3b>(top - 1, left), cv::Vec3b::all(0));
    }
    if (left > 0) {
      EXPECT_EQ(picture.at<cv::Vec3b>(top, left - 1), cv::Vec3b::all(0));
    }
  }
  detector.keepRatio = false;
  int nh, nw, top, left;
  EXPECT_EQ(detector.ResizeKeepRatio(cv::Mat(1080, 1920, CV_8UC3), nh, nw, top, left).size(),
            cv::Size(640, 640));
  EXPECT_EQ(nh, 640);
  EXPECT_EQ(top, 0);
}

// One face in network pixels, replayed for frames of several shapes: the boxes map back with
// the keep-ratio geometry of each frame.
TEST(DetectionDecode, DetectMapsBoxesBackToEachFrameShape) {
  FaceMaps maps;
  // Stride 16, cell (12, 6): centre (104, 200); box 64 left, 48 up, 32 right, 80 down.
  maps.SetCell(1, 12, 6, 4.0f, {4, 3, 2, 5},
               {-1, 0, 0.5f, 0, -0.25f, 0.5f, -0.75f, 1.5f, 0.25f, 1.5f});
  // Stride 8, cell (18, 1): centre (12, 148); reaches past the top-left corner.
  maps.SetCell(0, 18, 1, 3.0f, {3, 2, 3, 3});
  // Stride 32, cell (10, 10): centre (336, 336), 64 x 64.
  maps.SetCell(2, 10, 10, 2.0f, {1, 1, 1, 1});
  Yolov8Face& detector = ReplayDetector(maps, "geometry");
  struct Case {
    cv::Size frame;
    std::vector<cv::Rect> boxes;
    cv::Point firstLandmark;
  } cases[] = {
      // 640 x 640 goes in unchanged: network pixels are frame pixels.
      {{640, 640}, {{40, 152, 96, 128}, {0, 132, 36, 40}, {304, 304, 64, 64}}, {64, 192}},
      // Scale 3, top pad 140: the corner face ends at (0, 0).
      {{1920, 1080}, {{120, 36, 288, 384}, {0, 0, 108, 96}, {912, 492, 192, 192}}, {192, 156}},
      // Scale 1279/640 across, 719/359 down, top pad 140.
      {{1279, 719}, {{79, 24, 191, 256}, {0, 0, 71, 64}, {607, 328, 127, 128}}, {127, 104}},
      // Portrait: scale 3, left pad 140; the first two faces lie in the pad.
      {{1080, 1920}, {{492, 912, 192, 192}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame);
    std::vector<FaceDetection> faces;
    ASSERT_TRUE(detector.Detect(cv::Mat(c.frame, CV_8UC3, cv::Scalar::all(50)), faces));
    std::vector<cv::Rect> boxes;
    for (const FaceDetection& f : faces) boxes.push_back(f.box);
    EXPECT_EQ(boxes, c.boxes);
    if (c.boxes.size() == 3) {
      EXPECT_EQ(faces[0].landmarks[0], c.firstLandmark);
    }
  }
}

TEST(DetectionDecode, SuppressionKeepsTheHigherOfStronglyOverlappingBoxes) {
  FaceMaps maps;
  // Two 64 x 64 boxes 8 pixels apart (overlap 0.78): the weaker goes.
  maps.SetCell(0, 10, 10, 1.0f, {4, 4, 4, 4});
  maps.SetCell(0, 10, 11, 2.0f, {4, 4, 4, 4});
  // Two 64 x 64 boxes 16 pixels apart (overlap 0.6): both stay.
  maps.SetCell(0, 40, 40, 1.5f, {4, 4, 4, 4});
  maps.SetCell(0, 40, 42, 0.5f, {4, 4, 4, 4});
  Yolov8Face& detector = ReplayDetector(maps, "suppression");
  std::vector<FaceDetection> faces;
  ASSERT_TRUE(detector.Detect(cv::Mat(640, 640, CV_8UC3, cv::Scalar::all(0)), faces));
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0].box, cv::Rect(60, 52, 64, 64));
  EXPECT_EQ(faces[1].box, cv::Rect(292, 292, 64, 64));
  EXPECT_EQ(faces[2].box, cv::Rect(308, 292, 64, 64));
  EXPECT_NEAR(detectiontest::IoU(faces[1].box, faces[2].box), 0.6, 1e-9);
  EXPECT_GT(faces[0].confidence, faces[1].confidence);  // descending score
  EXPECT_GT(faces[1].confidence, faces[2].confidence);
}

TEST(DetectionDecode, SoftmaxAndSigmoid) {
  const float logits[3] = {0.0f, std::log(2.0f), std::log(5.0f)};
  float p[3];
  Yolov8Face::Softmax(logits, p, 3);
  EXPECT_NEAR(p[0], 0.125f, 1e-6);
  EXPECT_NEAR(p[1], 0.25f, 1e-6);
  EXPECT_NEAR(p[2], 0.625f, 1e-6);
  EXPECT_FLOAT_EQ(Yolov8Face::Sigmoid(0.0f), 0.5f);
  EXPECT_NEAR(Yolov8Face::Sigmoid(-std::log(3.0f)), 0.25f, 1e-7);
  EXPECT_EQ(Yolov8Face::ShapeProduct(std::vector<int64_t>{1, 3, 640, 640}), 1228800);
  EXPECT_EQ(Yolov8Face::ShapeProduct(std::vector<int>{2, 80, 20, 20}), 64000);
  EXPECT_THROW(Yolov8Face::ShapeProduct(std::vector<int64_t>{1, -1, 640, 640}),
               std::invalid_argument);
  EXPECT_THROW(Yolov8Face::ShapeProduct(std::vector<int64_t>{1, 3, 65536, 65536}),
               std::invalid_argument);
}

TEST(DetectionDecode, SegmentationMasksCropTheLetterboxAndTheBox) {
  // One prototype channel, on in cells 40..79 across and 60..99 down; a 1280 x 720 frame
  // letterboxed at scale 0.5 with a top pad of 140 (35 cells).
  MaskParams params;
  params.segChannels = 1;
  params.frameSize = {1280, 720};
  params.geometry = {0.5, 0.5, 0, 140};
  const int dims[4] = {1, 1, 160, 160};
  cv::Mat protos(4, dims, CV_32F, cv::Scalar(-20));
  cv::Mat(160, 160, CV_32F, protos.ptr<float>())(cv::Rect(40, 60, 40, 40)).setTo(20);
  // In frame pixels the square spans x 320..640 and y (240 - 140) * 2 = 200 .. 520.
  const cv::Rect box(400, 100, 400, 300);
  std::vector<SegmentObject> objects = {{0, 0.9f, box, {}}};
  const cv::Mat coefficients(1, 1, CV_32F, cv::Scalar(1));
  Yolov8Face::SegmentationMask(coefficients, protos, objects, params);
  SegmentObject cropped{0, 0.9f, box, {}};
  Yolov8Face::SegmentationMaskCropped(coefficients, protos, cropped, params);
  for (const cv::Mat& mask : {objects[0].mask, cropped.mask}) {
    ASSERT_EQ(mask.size(), box.size());
    // Inside the box the square covers x 400..640 and y 200..400.
    EXPECT_NEAR(cv::countNonZero(mask), 240 * 200, 240 * 4 + 200 * 4);
    EXPECT_EQ(mask.at<uint8_t>(150, 100), 255);
    EXPECT_EQ(mask.at<uint8_t>(50, 100), 0);
    EXPECT_EQ(mask.at<uint8_t>(150, 300), 0);
  }
}

TEST(DetectionDecode, DetectBatchAppendsOneListPerFrame) {
  FaceMaps maps;
  maps.SetCell(2, 10, 10, 2.0f, {1, 1, 1, 1});
  Yolov8Face& detector = ReplayDetector(maps, "batch");
  std::vector<std::vector<FaceDetection>> output(1);  // kept: lists are appended
  const std::vector<cv::Mat> frames = {cv::Mat(640, 640, CV_8UC3, cv::Scalar::all(0)),
                                       cv::Mat(1080, 1920, CV_8UC3, cv::Scalar::all(0))};
  ASSERT_TRUE(detector.DetectBatch(frames, output));
  ASSERT_EQ(output.size(), 3u);
  EXPECT_TRUE(output[0].empty());
  ASSERT_EQ(output[1].size(), 1u);
  EXPECT_EQ(output[1][0].box, cv::Rect(304, 304, 64, 64));
  // Every frame is mapped back with the geometry of the first (no pads, ratios 3 and 1.6875).
  ASSERT_EQ(output[2].size(), 1u);
  EXPECT_EQ(output[2][0].box, cv::Rect(912, 513, 192, 108));
  EXPECT_THROW(detector.DetectBatch({cv::Mat(10, 10, CV_8UC1)}, output), std::invalid_argument);
}
