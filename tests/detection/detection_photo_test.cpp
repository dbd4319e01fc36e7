// The detector on real pictures: the faces a person sees, none where there is none, and the
// same scores as an independent run of the model through OpenCV's DNN module on R, G, B input.
#include "test_models.h"
#include "test_paths.h"
#include "yolov8_face.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using detectiontest::IoU;
using detectiontest::SamplePicture;
using detectiontest::VideoFrame;

namespace {

Yolov8Face& Detector() {
  static Yolov8Face detector;
  static const bool loaded = [] {
    testing::internal::CaptureStdout();
    const bool ok = detector.LoadModel(testpaths::Model());
    testing::internal::GetCapturedStdout();
    return ok;
  }();
  EXPECT_TRUE(loaded);
  return detector;
}

std::vector<FaceDetection> Detect(const cv::Mat& rgb) {
  std::vector<FaceDetection> faces;
  EXPECT_TRUE(Detector().Detect(rgb, faces));
  return faces;
}

// The same pass with OpenCV's DNN module doing the inference; `swapChannels` feeds the network
// B, G, R instead.
std::vector<FaceDetection> DetectWithOpenCv(const cv::Mat& rgb, bool swapChannels) {
  static cv::dnn::Net net = cv::dnn::readNetFromONNX(testpaths::Model());
  const Yolov8Face& detector = Detector();
  cv::Mat boxed;
  cv::Vec4d letterbox;
  Yolov8Face::LetterboxImage(rgb, boxed, letterbox, {640, 640}, {114, 114, 114});
  net.setInput(cv::dnn::blobFromImage(boxed, 1.0 / 255.0, {640, 640}, cv::Scalar(), swapChannels,
                                      false, CV_32F));
  std::vector<cv::Mat> maps;
  net.forward(maps, std::vector<std::string>{"1076", "1084", "output0"});
  int nh, nw, top, left;
  detector.ResizeKeepRatio(rgb, nh, nw, top, left);
  std::vector<cv::Rect> boxes;
  std::vector<float> scores;
  std::vector<std::vector<cv::Point>> landmarks;
  for (const cv::Mat& map : maps) {
    detector.DecodeProposals(map, boxes, scores, landmarks, rgb.rows, rgb.cols,
                             static_cast<float>(rgb.rows) / nh, static_cast<float>(rgb.cols) / nw,
                             top, left);
  }
  std::vector<int> kept;
  cv::dnn::NMSBoxes(boxes, scores, 0.25f, 0.7f, kept);
  std::vector<FaceDetection> faces;
  for (int i : kept) faces.push_back({scores[i], boxes[i], landmarks[i]});
  return faces;
}

// Every expected face is found (IoU at least 0.6) and nothing else is.
void ExpectFaces(const std::vector<FaceDetection>& faces, const std::vector<cv::Rect>& expected) {
  EXPECT_EQ(faces.size(), expected.size());
  for (const cv::Rect& box : expected) {
    double best = 0;
    for (const FaceDetection& face : faces) best = std::max(best, IoU(face.box, box));
    EXPECT_GE(best, 0.6) << "no face found at " << box;
  }
}

// The largest score difference between two detection lists matched by their boxes; infinite
// when they do not pair up.
float LargestScoreDifference(const std::vector<FaceDetection>& a,
                             const std::vector<FaceDetection>& b) {
  if (a.size() != b.size()) return INFINITY;
  float largest = 0;
  for (const FaceDetection& face : a) {
    const FaceDetection* match = nullptr;
    for (const FaceDetection& other : b) {
      if (IoU(face.box, other.box) > 0.9) match = &other;
    }
    if (!match) return INFINITY;
    largest = std::max(largest, std::fabs(face.confidence - match->confidence));
  }
  return largest;
}

}  // namespace

TEST(DetectionPhoto, FindsThePlayerInMessi) {
  const cv::Mat photo = SamplePicture("messi5.jpg");
  ASSERT_FALSE(photo.empty());
  const std::vector<FaceDetection> faces = Detect(photo);
  ExpectFaces(faces, {{224, 90, 31, 42}});
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_GT(faces[0].confidence, 0.6f);
  // Eyes, nose tip and mouth corners as placed by eye on the photo.
  const cv::Point expected[5] = {{239, 107}, {252, 107}, {248, 117}, {240, 122}, {250, 122}};
  ASSERT_EQ(faces[0].landmarks.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_LE(cv::norm(faces[0].landmarks[i] - expected[i]), 3.0) << "landmark " << i;
  }
}

TEST(DetectionPhoto, FindsTheFacesOfMegamindFrames) {
  const struct {
    int frame;
    std::vector<cv::Rect> faces;
  } cases[] = {
      {40, {{223, 143, 132, 190}, {462, 174, 67, 89}}},  // a woman, a man behind her
      {120, {{401, 131, 156, 224}}},
      {160, {{215, 108, 155, 195}}},
      {200, {{268, 32, 255, 372}}},  // a close-up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    const cv::Mat frame = VideoFrame("Megamind.avi", c.frame);
    ASSERT_EQ(frame.size(), cv::Size(720, 528));
    ExpectFaces(Detect(frame), c.faces);
  }
}

TEST(DetectionPhoto, PicturesWithoutFacesGiveNone) {
  const cv::Mat black = VideoFrame("Megamind.avi", 0);
  ASSERT_FALSE(black.empty());
  EXPECT_TRUE(Detect(black).empty());

  cv::Mat gradient(720, 1280, CV_8UC3);
  for (int y = 0; y < gradient.rows; ++y) {
    for (int x = 0; x < gradient.cols; ++x) {
      gradient.at<cv::Vec3b>(y, x) = cv::Vec3b(x / 5, y / 3, (x + y) / 8);
    }
  }
  cv::circle(gradient, {640, 360}, 150, {200, 40, 40}, cv::FILLED);
  cv::rectangle(gradient, {100, 100, 300, 200}, {30, 160, 60}, cv::FILLED);
  EXPECT_TRUE(Detect(gradient).empty());

  const cv::Mat fruits = SamplePicture("fruits.jpg");
  ASSERT_FALSE(fruits.empty());
  EXPECT_TRUE(Detect(fruits).empty());
}

// Each pass rewrites the storage it keeps: a frame's faces do not depend on the frames detected
// before it, whatever their shape (the last one takes the path for frames the letterbox does not
// bring to the network size).
TEST(DetectionPhoto, AFramesFacesDoNotDependOnTheFramesBefore) {
  const cv::Mat messi = SamplePicture("messi5.jpg");
  ASSERT_FALSE(messi.empty());
  cv::Mat wide, tall, odd;
  cv::resize(messi, wide, {1920, 1080});
  cv::resize(messi, tall, {1080, 1920});
  cv::resize(messi, odd, {641, 100});
  const cv::Mat frames[] = {messi, wide, tall, odd, VideoFrame("Megamind.avi", 40)};
  std::vector<std::vector<FaceDetection>> first;
  for (const cv::Mat& frame : frames) first.push_back(Detect(frame));
  EXPECT_FALSE(first[1].empty());
  for (int i = 4; i >= 0; --i) {
    SCOPED_TRACE(i);
    const std::vector<FaceDetection> again = Detect(frames[i]);
    ASSERT_EQ(again.size(), first[i].size());
    for (size_t f = 0; f < again.size(); ++f) {
      EXPECT_EQ(again[f].box, first[i][f].box);
      EXPECT_EQ(again[f].confidence, first[i][f].confidence);
      EXPECT_EQ(again[f].landmarks, first[i][f].landmarks);
    }
  }
}

// Frames detected ahead, two on threads of their own while the detector serves the frame before
// them, are served from what was kept: the faces of their own pass, bit for bit, without a
// second one. A picture that differs in one byte is detected anew; of four frames detected
// ahead, the oldest is no longer kept.
TEST(DetectionPhoto, AFrameDetectedAheadIsServedItsOwnFacesWithoutASecondPass) {
  const cv::Mat messi = SamplePicture("messi5.jpg");
  ASSERT_FALSE(messi.empty());
  cv::Mat wide;
  cv::resize(messi, wide, {1920, 1080});
  const cv::Mat frames[] = {VideoFrame("Megamind.avi", 40), wide, VideoFrame("Megamind.avi", 120)};
  std::vector<std::vector<FaceDetection>> own;
  for (const cv::Mat& frame : frames) own.push_back(Detect(frame));
  ASSERT_EQ(own[0].size(), 2u);
  const auto expectOwnFaces = [&](int i) {
    SCOPED_TRACE(i);
    const size_t runs = Detector().NetworkRuns();
    const std::vector<FaceDetection> served = Detect(frames[i]);
    EXPECT_EQ(Detector().NetworkRuns(), runs);
    ASSERT_EQ(served.size(), own[i].size());
    for (size_t f = 0; f < served.size(); ++f) {
      EXPECT_EQ(served[f].box, own[i][f].box);
      EXPECT_EQ(served[f].confidence, own[i][f].confidence);
      EXPECT_EQ(served[f].landmarks, own[i][f].landmarks);
    }
  };

  std::thread second([&] { Detector().DetectAhead(frames[1]); });
  std::thread third([&] { Detector().DetectAhead(frames[2]); });
  const std::vector<FaceDetection> meanwhile = Detect(frames[0]);
  second.join();
  third.join();
  EXPECT_EQ(meanwhile.size(), own[0].size());
  expectOwnFaces(2);
  expectOwnFaces(1);

  cv::Mat touched = frames[2].clone();
  touched.at<cv::Vec3b>(touched.rows - 1, touched.cols - 1)[2] ^= 1;
  Detector().DetectAhead(frames[2]);
  size_t runs = Detector().NetworkRuns();
  Detect(touched);
  EXPECT_EQ(Detector().NetworkRuns(), runs + 1) << "a changed picture was served another's faces";
  expectOwnFaces(2);

  for (const cv::Mat& frame : frames) Detector().DetectAhead(frame);
  Detector().DetectAhead(touched);
  expectOwnFaces(2);
  expectOwnFaces(1);
  runs = Detector().NetworkRuns();
  Detect(frames[0]);
  EXPECT_EQ(Detector().NetworkRuns(), runs + 1);
}

// Messi's face scaled down step by step into a 1920 x 1080 frame, at four places against the
// largest stride: found everywhere down to 52 pixels tall (the network sees 17). The README's
// section on what the detector misses quotes this, with the steps below: found now and then
// down to 24 pixels, never at 22 and less.
TEST(DetectionPhoto, FacesDownToFiftyTwoPixelsTallAreFoundInA1080pFrame) {
  const cv::Mat photo = SamplePicture("messi5.jpg");
  ASSERT_FALSE(photo.empty());
  const std::vector<FaceDetection> faces = Detect(photo);
  ASSERT_EQ(faces.size(), 1u);
  const cv::Rect face = faces[0].box;
  const cv::Size frameSize(1920, 1080);
  for (double height = 300; height >= 52; height *= 0.93) {
    const double k = height / face.height;
    cv::Mat scaled;
    cv::resize(photo, scaled, cv::Size(), k, k, k < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    const cv::Point centre(static_cast<int>((face.x + face.width / 2.0) * k),
                           static_cast<int>((face.y + face.height / 2.0) * k));
    for (int shift = 0; shift < 32; shift += 8) {
      SCOPED_TRACE(testing::Message() << "face " << height << " pixels tall, shift " << shift);
      cv::Mat frame(frameSize, CV_8UC3, cv::Scalar::all(114));
      const cv::Point origin = cv::Point(960 + shift, 540 + shift) - centre;
      const cv::Rect placed = cv::Rect(origin, scaled.size()) & cv::Rect(cv::Point(), frameSize);
      scaled(placed - origin).copyTo(frame(placed));
      const cv::Rect expected(
          origin + cv::Point(static_cast<int>(face.x * k), static_cast<int>(face.y * k)),
          cv::Size(static_cast<int>(face.width * k), static_cast<int>(face.height * k)));
      double best = 0;
      for (const FaceDetection& found : Detect(frame))
        best = std::max(best, IoU(found.box, expected));
      EXPECT_GE(best, 0.5);
    }
  }
}

TEST(DetectionPhoto, ScoresMatchOpenCvOnRgbInput) {
  const cv::Mat pictures[] = {SamplePicture("messi5.jpg"), VideoFrame("Megamind.avi", 40),
                              VideoFrame("Megamind.avi", 200)};
  for (const cv::Mat& picture : pictures) {
    ASSERT_FALSE(picture.empty());
    const std::vector<FaceDetection> faces = Detect(picture);
    ASSERT_FALSE(faces.empty());
    EXPECT_LE(LargestScoreDifference(faces, DetectWithOpenCv(picture, false)), 1e-3f);
    // Fed B, G, R the network scores differently: the detector does not swap.
    EXPECT_GT(LargestScoreDifference(faces, DetectWithOpenCv(picture, true)), 1e-3f);
  }
}
