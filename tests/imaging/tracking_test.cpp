/*
 * Checks the tracking of a masked region between two frames, and the detection of cuts, on real
 * film frames. Several tests warp a frame by a motion they choose, let the functions recover it
 * and compare the two. Transforms come back in the coordinates of the box grown by 40 pixels, so
 * the known motion is first moved to that origin. The EccWorkspace is built for the frame size and
 * carries the moved mask and the scores back to the caller. The film frames need ffmpeg and a
 * writable scratch folder.
 */
#include "tracking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "run_program.h"
#include "test_paths.h"

namespace {

// Grey frames of Megamind.avi decoded by the ffmpeg program.
cv::Mat MegamindFrame(int index) {
  const std::string out = testpaths::ScratchDir() + "/megamind_" + std::to_string(index) + ".png";
  // For index 100 the filter reads select=eq(n\,100): the backslash keeps the comma inside the
  // expression, where a bare one would start the next filter. Frames count from 0.
  const testsupport::ProgramResult r = testsupport::RunProgram(
      {"ffmpeg", "-v", "error", "-y", "-i", testpaths::OpenCvSample("Megamind.avi"), "-vf",
       "select=eq(n\\," + std::to_string(index) + ")", "-frames:v", "1", out});
  // An ASSERT cannot stand in a function that returns a value, so a failed run is only recorded
  // here; imread gives an empty matrix for a file it cannot read.
  EXPECT_EQ(r.exitCode, 0);
  return cv::imread(out, cv::IMREAD_GRAYSCALE);
}

// Both edges belong to the box, hence the + 1: left 200 and right 400 make 201 columns.
cv::Mat BoxMask(cv::Size size, const PixelBox& b) {
  cv::Mat m(size, CV_8UC1, cv::Scalar(0));
  m(cv::Rect(b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1)).setTo(255);
  return m;
}

// A frame pair where frame b is frame a moved by a known rotation about the box centre and a
// translation.
struct MovedPair {
  cv::Mat a, b, motion;  // motion: 2 x 3 double, frame a to frame b coordinates
  // In the order left, top, bottom, right: columns 200 to 400 and rows 150 to 270.
  PixelBox box{200, 150, 270, 400};
  MovedPair(double degrees, double tx, double ty) {
    a = MegamindFrame(100);
    const cv::Point2f c((box.left + box.right) / 2.0f, (box.top + box.bottom) / 2.0f);
    motion = cv::getRotationMatrix2D(c, degrees, 1.0);
    motion.at<double>(0, 2) += tx;
    motion.at<double>(1, 2) += ty;
    cv::warpAffine(a, b, motion, a.size());
  }
  // The motion seen in the coordinates of the grown box region starting at `origin`.
  cv::Mat InRegion(cv::Point origin) const {
    // With p = q + o the motion R p + t becomes R q + (R o + t - o), so the turn stays and only
    // the last column changes. For a pure translation R o - o is zero and the shift stays as it
    // was. A clone is changed because motion is still needed in frame coordinates.
    cv::Mat m = motion.clone();
    const cv::Mat o = (cv::Mat_<double>(2, 1) << origin.x, origin.y);
    const cv::Mat t = m.colRange(0, 2) * o + m.col(2) - o;
    t.copyTo(m.col(2));
    return m;
  }
};

double IoU(const cv::Mat& a, const cv::Mat& b) {
  return cv::countNonZero(a & b) / static_cast<double>(cv::countNonZero(a | b));
}

TEST(FindRegionTransform, RecoversAKnownRotationAndTranslation) {
  const MovedPair pair(3.0, 5.0, -3.0);
  ASSERT_FALSE(pair.a.empty());
  EccWorkspace ws(pair.a.cols, pair.a.rows, 100, 1e-5);
  const cv::Mat mask = BoxMask(pair.a.size(), pair.box);
  cv::Mat found;
  ASSERT_TRUE(FindRegionTransform(ws, pair.a.data, pair.b.data, mask.data, pair.box,
                                  cv::MOTION_EUCLIDEAN, found));
  ASSERT_EQ(found.size(), cv::Size(3, 2));
  ASSERT_EQ(found.type(), CV_32F);
  const cv::Mat expected = pair.InRegion({pair.box.left - 40, pair.box.top - 40});
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c)
      EXPECT_NEAR(found.at<float>(r, c), expected.at<double>(r, c), 0.005);
    // The shift is measured at the region's corner, 140 columns from the centre of the turn, so an
    // error of 0.001 in a rotation entry already moves it by 0.14. Hence the wider tolerance.
    EXPECT_NEAR(found.at<float>(r, 2), expected.at<double>(r, 2), 0.5);
  }
}

TEST(FindRegionTransform, TranslationOnly) {
  const MovedPair pair(0.0, 4.0, 2.0);
  EccWorkspace ws(pair.a.cols, pair.a.rows, 100, 1e-5);
  const cv::Mat mask = BoxMask(pair.a.size(), pair.box);
  cv::Mat found;
  ASSERT_TRUE(FindRegionTransform(ws, pair.a.data, pair.b.data, mask.data, pair.box,
                                  cv::MOTION_TRANSLATION, found));
  EXPECT_NEAR(found.at<float>(0, 2), 4.0, 0.25);
  EXPECT_NEAR(found.at<float>(1, 2), 2.0, 0.25);
  cv::Mat homography;
  ASSERT_TRUE(FindRegionTransform(ws, pair.a.data, pair.b.data, mask.data, pair.box,
                                  cv::MOTION_HOMOGRAPHY, homography));
  EXPECT_EQ(homography.size(), cv::Size(3, 3));
}

TEST(TrackMaskEcc, MovesTheMaskWithTheFrame) {
  const MovedPair pair(3.0, 5.0, -3.0);
  EccWorkspace ws(pair.a.cols, pair.a.rows, 100, 1e-5);
  const cv::Mat mask = BoxMask(pair.a.size(), pair.box);
  PixelBox box = pair.box;
  // The call replaces box by the grown region and returns a pointer into the workspace, so ws must
  // live as long as the result is read.
  const unsigned char* moved =
      TrackMaskEcc(ws, pair.a.data, pair.b.data, mask.data, box, cv::MOTION_EUCLIDEAN);
  ASSERT_EQ(moved, ws.buffer);
  EXPECT_EQ(box.left, 160);
  EXPECT_EQ(box.top, 110);
  EXPECT_EQ(box.bottom, 310);
  EXPECT_EQ(box.right, 440);
  const cv::Mat got(pair.a.size(), CV_8UC1, const_cast<unsigned char*>(moved));
  cv::Mat expected;
  cv::warpAffine(mask, expected, pair.motion, mask.size(), cv::INTER_NEAREST);
  EXPECT_GT(IoU(got, expected), 0.97);
  // A clone, since got is only a view of the workspace buffer and blanking it would write there.
  cv::Mat outside = got.clone();
  outside(cv::Rect(160, 110, 281, 201)).setTo(0);
  EXPECT_EQ(cv::countNonZero(outside), 0);
}

TEST(TrackMaskEcc, IdenticalFramesKeepTheMaskInPlace) {
  const cv::Mat a = MegamindFrame(100);
  EccWorkspace ws(a.cols, a.rows, 50, 1e-4);
  PixelBox box{0, 0, 60, 80};  // at the corner: the grown region starts at (0, 0)
  cv::Mat mask = BoxMask(a.size(), box);
  mask(cv::Rect(10, 10, 20, 20)).setTo(0);
  for (const int motion : {0, 1, 2, 3}) {
    // A fresh copy for each round, as the call grows the box it is given: the right edge goes from
    // 80 to 120, and a reused box would start from there. Left and top stop at 0 instead of -40.
    PixelBox b = box;
    const unsigned char* moved = TrackMaskEcc(ws, a.data, a.data, mask.data, b, motion);
    ASSERT_NE(moved, nullptr) << motion;
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 120);
    EXPECT_EQ(b.bottom, 100);
    const cv::Mat got(a.size(), CV_8UC1, const_cast<unsigned char*>(moved));
    EXPECT_EQ(cv::norm(got, mask, cv::NORM_INF), 0) << motion;
  }
}

TEST(FindBestRegionTransform, ChoosesAMotionThatFitsAndBreaksTiesLate) {
  const MovedPair pair(3.0, 5.0, -3.0);
  EccWorkspace ws(pair.a.cols, pair.a.rows, 100, 1e-5);
  const cv::Mat mask = BoxMask(pair.a.size(), pair.box);
  int motion = -1;
  cv::Mat found;
  ASSERT_TRUE(
      FindBestRegionTransform(ws, pair.a.data, pair.b.data, mask.data, pair.box, motion, found));
  ASSERT_GE(motion, 0);
  ASSERT_LE(motion, 3);
  for (int t = 0; t < 4; ++t) {
    EXPECT_LT(ws.scores[t], 2147483647.0);
    if (t != motion) {
      // The lowest score wins, though another type may equal it.
      EXPECT_GE(ws.scores[t], ws.scores[motion]);
    }
  }
  EXPECT_GT(ws.scores[0], ws.scores[motion]);  // a pure translation cannot follow the turn
  // The chosen warp carries the box corners where the known motion does.
  const cv::Mat expected = pair.InRegion({pair.box.left - 40, pair.box.top - 40});
  cv::Mat warp;
  found.convertTo(warp, CV_64F);
  // In region coordinates (40, 40) and (240, 40) are the upper corners of the box, and (140, 110)
  // is frame pixel (300, 220) inside it. Mapped points are compared instead of matrices, because
  // the form of the matrix depends on the chosen type.
  for (const cv::Point2d p : {cv::Point2d(40, 40), cv::Point2d(240, 40), cv::Point2d(140, 110)}) {
    const cv::Mat v = (cv::Mat_<double>(3, 1) << p.x, p.y, 1);
    cv::Mat q = warp.rowRange(0, 2) * v;
    // A homography gives homogeneous coordinates, to be divided by the third; a 2 x 3 warp has an
    // implied third coordinate of 1.
    if (warp.rows == 3) q /= cv::Mat(warp.row(2) * v).at<double>(0);
    const cv::Mat e = expected * v;
    EXPECT_NEAR(q.at<double>(0), e.at<double>(0), 1.0) << motion;
    EXPECT_NEAR(q.at<double>(1), e.at<double>(1), 1.0) << motion;
  }
  // Identical frames: every type fits exactly, so the tie goes to the homography.
  ASSERT_TRUE(
      FindBestRegionTransform(ws, pair.a.data, pair.a.data, mask.data, pair.box, motion, found));
  EXPECT_EQ(motion, cv::MOTION_HOMOGRAPHY);
  EXPECT_EQ(found.size(), cv::Size(3, 3));
  for (int t = 0; t < 4; ++t) EXPECT_EQ(ws.scores[t], 0.0);
}

TEST(RegionTracking, FailsCleanlyWithoutAMatch) {
  const int w = 200, h = 150;
  const std::vector<unsigned char> flat(w * h, 90), mask(w * h, 255);
  EccWorkspace ws(w, h, 30, 1e-4);
  PixelBox box{50, 40, 100, 120};
  cv::Mat out;
  int motion = -1;
  // A uniform frame has no gradients to align, so the failure has to come back as null or false
  // and not as an exception.
  EXPECT_EQ(TrackMaskEcc(ws, flat.data(), flat.data(), mask.data(), box, 1), nullptr);
  EXPECT_FALSE(FindRegionTransform(ws, flat.data(), flat.data(), mask.data(), box, 1, out));
  EXPECT_FALSE(
      FindBestRegionTransform(ws, flat.data(), flat.data(), mask.data(), box, motion, out));
  // Even grown by 40 pixels the box starts at (460, 360), past the 200 x 150 frame.
  PixelBox away{500, 400, 450, 600};  // beyond the frame: no region at all
  EXPECT_EQ(TrackMaskEcc(ws, flat.data(), flat.data(), mask.data(), away, 0), nullptr);
  EXPECT_FALSE(FindRegionTransform(ws, flat.data(), flat.data(), mask.data(), away, 0, out));
  EXPECT_FALSE(FindRegionTransform(ws, flat.data(), flat.data(), mask.data(), box, 7, out));
}

TEST(RegionTracking, ThinAndEmptyFramesAreSafe) {
  for (const cv::Size s :
       {cv::Size(0, 0), cv::Size(1, 1), cv::Size(1, 30), cv::Size(30, 1), cv::Size(3, 3)}) {
    // Buffers of exactly the frame's size: AddressSanitizer sees any overrun.
    std::vector<unsigned char> a(s.area()), b(s.area()), m(s.area(), 255);
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<unsigned char>(i * 37), b[i] = a[i];
    EccWorkspace ws(s.width, s.height, 10, 1e-3);
    // For the empty frame the box ends at -1, before its start.
    PixelBox box{0, 0, s.height - 1, s.width - 1};
    cv::Mat out;
    int motion;
    TrackMaskEcc(ws, a.data(), b.data(), m.data(), box, 0);
    FindRegionTransform(ws, a.data(), b.data(), m.data(), box, 2, out);
    FindBestRegionTransform(ws, a.data(), b.data(), m.data(), box, motion, out);
    cv::Mat p(s, CV_8UC1, a.data()), n(s, CV_8UC1, b.data());
    cv::Mat pc = p.clone(), nc = n.clone();
    EXPECT_NO_THROW(IsSceneChange(pc, nc)) << s;
  }
}

TEST(IsSceneChange, SaysYesOnACutAndNoOnSmallMotion) {
  cv::Mat a = MegamindFrame(100), next = MegamindFrame(101), cut = MegamindFrame(200);
  cv::Mat shifted;
  const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, 3, 0, 1, 2);
  // Repeating the border fills the uncovered strip with picture content; black there would add an
  // edge that the film does not have.
  cv::warpAffine(a, shifted, shift, a.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  cv::Mat p = a.clone(), q = next.clone();
  EXPECT_FALSE(IsSceneChange(p, q));                      // consecutive frames
  EXPECT_EQ(p.size(), cv::Size(a.cols / 4, a.rows / 4));  // reduced in place
  // The call before left p at a quarter of its size, so the next check needs a fresh clone.
  p = a.clone();
  EXPECT_FALSE(IsSceneChange(p, shifted));
  p = a.clone();
  EXPECT_TRUE(IsSceneChange(p, cut));  // a cut within the film
  const std::string other = testpaths::OpenCvSample("messi5.jpg");
  cv::Mat photo = cv::imread(other, cv::IMREAD_GRAYSCALE);
  cv::resize(photo, photo, a.size());
  p = a.clone();
  EXPECT_TRUE(IsSceneChange(p, photo));
  // The two frames are identical, yet the answer is yes: without points to follow, the function
  // reports a change.
  cv::Mat flat(200, 200, CV_8UC1, cv::Scalar(128)), flat2 = flat.clone();
  EXPECT_TRUE(IsSceneChange(flat, flat2));  // no corner to follow
}

}  // namespace
