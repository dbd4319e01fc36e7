// Face outline fitting: the pose outline, the box outline and the border outlines.
#include "face_mask.h"

#include <gtest/gtest.h>

#include <opencv2/calib3d.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const cv::Mat kFrame(720, 1280, CV_8UC3);

// Five landmarks of an upright face filling `box`, rolled by `degrees` about the box centre
// and moved by `shift`.
std::vector<float> FaceLandmarks(const cv::Rect& box, float degrees, cv::Point2f shift = {}) {
  const float layout[5][2] = {
      {0.33f, 0.42f}, {0.67f, 0.42f}, {0.5f, 0.6f}, {0.37f, 0.78f}, {0.63f, 0.78f}};
  const cv::Point2f centre(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
  const float r = degrees * static_cast<float>(CV_PI) / 180.0f;
  std::vector<float> points;
  for (const auto& p : layout) {
    const float x = box.x + p[0] * box.width - centre.x, y = box.y + p[1] * box.height - centre.y;
    points.push_back(centre.x + shift.x + x * std::cos(r) - y * std::sin(r));
    points.push_back(centre.y + shift.y + x * std::sin(r) + y * std::cos(r));
  }
  return points;
}

struct Outline {
  bool ok;
  std::vector<float> ellipse;
  std::vector<cv::Point2f> polygon;
};

Outline Fit(const cv::Rect& box, const std::vector<float>& landmarks) {
  Outline o;
  o.ok = FaceMask::FaceOutline(kFrame, box, landmarks, o.ellipse, o.polygon);
  return o;
}

void ExpectPoint(const cv::Point2f& actual, const cv::Point2f& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << actual;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << actual;
}

void ExpectEllipse(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << i;
}

double AngleDifference(double a, double b) {
  return std::fabs(std::remainder(a - b, 360.0));
}

}  // namespace

TEST(FaceOutline, ThePoseOutlineFollowsTheHeadsRoll) {
  const cv::Rect box(500, 200, 100, 120);
  for (float roll : {0.0f, 20.0f, -30.0f, 60.0f, 180.0f}) {
    SCOPED_TRACE(testing::Message() << "roll " << roll);
    const Outline o = Fit(box, FaceLandmarks(box, roll));
    ASSERT_TRUE(o.ok);
    ASSERT_EQ(o.ellipse.size(), 5u);
    const cv::Point2f centre(o.ellipse[0], o.ellipse[1]);
    EXPECT_LE(cv::norm(centre - cv::Point2f(550, 260)), 5.0);
    EXPECT_LE(AngleDifference(o.ellipse[4], roll), 3.0);
    // The head is taller than wide, and wider than the tight box.
    EXPECT_GT(o.ellipse[3], o.ellipse[2]);
    EXPECT_GT(o.ellipse[2], 0.45 * box.width);
    // n = 120 / 20 = 6: 4n points, the first at the end of the first axis.
    ASSERT_EQ(o.polygon.size(), 24u);
    const float angle = o.ellipse[4] * static_cast<float>(CV_PI) / 180.0f;
    const cv::Point2f axisEnd =
        centre - o.ellipse[2] * cv::Point2f(std::cos(angle), std::sin(angle));
    EXPECT_LE(cv::norm(o.polygon[0] - axisEnd), 0.01);
  }
}

TEST(FaceOutline, TheBoxOutlineWhenThePoseMissesTheBox) {
  // Landmarks 200 pixels beside the box put the fitted head centre outside it.
  const cv::Rect box(500, 200, 100, 120);
  const Outline o = Fit(box, FaceLandmarks(box, 0, {200, 0}));
  ASSERT_TRUE(o.ok);
  ExpectEllipse(o.ellipse, {550, 260, 60, 72, 0});
  ASSERT_EQ(o.polygon.size(), 24u);
  ExpectPoint(o.polygon[0], {490, 260});
  // The arc's midpoint lies at 0.75 of the semi-axes along the diagonal.
  ExpectPoint(o.polygon[3], {550 - 45, 260 - 54});
  ExpectPoint(o.polygon[6], {550, 260 - 72});
  ExpectPoint(o.polygon[12], {610, 260});

  const cv::Rect small(500, 200, 40, 40);
  const Outline boxed = Fit(small, FaceLandmarks(small, 0, {200, 0}));
  ExpectEllipse(boxed.ellipse, {520, 220, 24, 24, 0});
  EXPECT_EQ(boxed.polygon.size(), 16u);  // n = 4
  const Outline posed = Fit(small, FaceLandmarks(small, 0));
  EXPECT_NE(posed.ellipse[2], 24.0f);
  EXPECT_EQ(posed.polygon.size(), 16u);
}

TEST(FaceOutline, FacesCutByTheBorder) {
  const struct Case {
    const char* where;
    cv::Rect box;
    std::vector<float> ellipse;
    size_t points;
    cv::Point2f first, middle, last;
  } cases[] = {
      {"left", {2, 300, 60, 80}, {0, 340, 60, 40, 0}, 9, {0, 300}, {62, 340}, {0, 380}},
      {"right",
       {1230, 300, 48, 80},
       {1279, 340, 48, 40, 0},
       9,
       {1279, 300},
       {1230, 340},
       {1279, 380}},
      {"top", {600, 3, 80, 60}, {640, 0, 40, 60, 0}, 9, {600, 0}, {640, 63}, {680, 0}},
      {"bottom", {600, 660, 80, 58}, {640, 719, 40, 58, 0}, 9, {600, 719}, {640, 660}, {680, 719}},
      // Corners: the corner, the start, n - 1 arc points, the end.
      {"top left", {0, 0, 60, 80}, {0, 0, 60, 80, 0}, 6, {0, 0}, {45, 60}, {0, 80}},
      {"top right",
       {1220, 0, 59, 80},
       {1279, 0, 59, 80, 0},
       6,
       {1279, 0},
       {1234.75f, 60},
       {1279, 80}},
      {"bottom right",
       {1220, 640, 59, 79},
       {1279, 719, 59, 79, 0},
       6,
       {1279, 719},
       {1234.75f, 659.75f},
       {1220, 719}},
      {"bottom left", {0, 640, 60, 79}, {0, 719, 60, 79, 0}, 6, {0, 719}, {45, 659.75f}, {60, 719}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A landmark within 5 pixels of the border rules out the pose and the box outlines.
    std::vector<float> landmarks = FaceLandmarks(c.box, 0);
    landmarks[0] = 3;
    const Outline o = Fit(c.box, landmarks);
    ASSERT_TRUE(o.ok);
    ExpectEllipse(o.ellipse, c.ellipse);
    ASSERT_EQ(o.polygon.size(), c.points);  // n = 4
    ExpectPoint(o.polygon.front(), c.first);
    ExpectPoint(o.polygon[c.points == 9 ? 4 : 3], c.middle);
    ExpectPoint(o.polygon.back(), c.last);
  }
}

TEST(FaceOutline, LandmarksNearTheBorderAloneGiveTheHalfBoxOutline) {
  const cv::Rect box(8, 200, 100, 120);
  std::vector<float> landmarks = FaceLandmarks(box, 0);
  landmarks[0] = 4;  // landmark 0 at x = 4; the box keeps 8 pixels
  const Outline o = Fit(box, landmarks);
  ExpectEllipse(o.ellipse, {58, 260, 50, 60, 0});
  ASSERT_EQ(o.polygon.size(), 24u);
  ExpectPoint(o.polygon[0], {8, 260});

  // A box from border to border is cut by neither: the same half-box outline.
  const cv::Rect wide(0, 300, 1279, 80);
  landmarks = FaceLandmarks(wide, 0);
  landmarks[0] = 3;
  const Outline spanning = Fit(wide, landmarks);
  ExpectEllipse(spanning.ellipse, {639.5f, 340, 639.5f, 40, 0});
  EXPECT_EQ(spanning.polygon.size(), 4u * 63);  // n = 1279 / 20
}

TEST(FaceOutline, LandmarkCounts) {
  const cv::Rect box(500, 200, 100, 120);
  std::vector<float> ellipse = {1}, sixtyEight(136, 0.0f);
  std::vector<cv::Point2f> polygon = {{1, 1}};
  EXPECT_FALSE(
      FaceMask::FaceOutline(kFrame, box, std::vector<float>(12, 300.0f), ellipse, polygon));
  EXPECT_TRUE(ellipse.empty());
  EXPECT_TRUE(polygon.empty());

  // The 68-point layout: nose 30, chin 8, eye corners 45 and 36, mouth corners 54 and 48, and
  // the face's edge at 16 and 0, taken from the five-point face.
  const std::vector<float> five = FaceLandmarks(box, 0);
  auto set = [&](int index, float x, float y) {
    sixtyEight[2 * index] = x;
    sixtyEight[2 * index + 1] = y;
  };
  set(30, five[4], five[5]);
  set(8, 550, 318);
  set(45, five[2] + 8, five[3]);
  set(36, five[0] - 8, five[1]);
  set(54, five[8], five[9]);
  set(48, five[6], five[7]);
  set(16, 598, 250);
  set(0, 502, 250);
  ASSERT_TRUE(FaceMask::FaceOutline(kFrame, box, sixtyEight, ellipse, polygon));
  ASSERT_EQ(ellipse.size(), 5u);
  EXPECT_LE(cv::norm(cv::Point2f(ellipse[0], ellipse[1]) - cv::Point2f(550, 260)), 20.0);
  EXPECT_EQ(polygon.size(), 24u);
}

TEST(FaceOutline, TurnedFacesStillGetAPoseOutline) {
  // Both eyes left of the box centre (one ear used), or both right of it.
  const cv::Rect box(500, 200, 100, 120);
  for (float shift : {-30.0f, 30.0f}) {
    SCOPED_TRACE(testing::Message() << "shift " << shift);
    const cv::Rect face(500 + static_cast<int>(shift) + 20, 200, 60, 120);
    const Outline o = Fit(box, FaceLandmarks(face, 0));
    ASSERT_EQ(o.ellipse.size(), 5u);
    EXPECT_TRUE(
        box.contains(cv::Point(static_cast<int>(o.ellipse[0]), static_cast<int>(o.ellipse[1]))));
    EXPECT_NE(o.ellipse[4], 0.0f);  // not the box outline
    EXPECT_EQ(o.polygon.size(), 24u);
  }
}

TEST(FaceOutline, LerpAndBezier) {
  ExpectPoint(FaceMask::Lerp({0, 10}, {10, 30}, 0.25f), {2.5f, 15});
  ExpectPoint(FaceMask::QuadraticBezier({0, 0}, {10, 0}, {10, 10}, 0.5f), {7.5f, 2.5f});
}

namespace {

// The head model, in the order of the image points of a five-landmark face.
const cv::Point3f kModel[] = {{0, -23.15f, 93.75f},     {0, -108.5f, 39.65f},
                              {43.75f, 2.25f, 56.25f},  {-43.75f, 2.25f, 56.25f},
                              {24.45f, -53.65f, 64.9f}, {-24.45f, -53.65f, 64.9f}};
const cv::Point3f kEarRight(69.5f, 5, 0), kEarLeft(-69.5f, 5, 0);

enum class Ears { Right, Left, Both };

// The point pairs of a face turned away (both eyes on one side of the box centre) when the
// roll is 0 (upright) or -pi (upside down): turning about the box centre is then the identity
// or the point reflection through it. The chin and the ears lie on the upright face
// rectangle, on the line through the eye and mouth midpoints and on the line through the eyes.
void TurnedFacePairs(const cv::Rect& box, const std::vector<float>& l, bool upsideDown, Ears ears,
                     std::vector<cv::Point3f>& model, std::vector<cv::Point2f>& image) {
  const cv::Point2f c(box.x + box.width / 2, box.y + box.height / 2);
  auto turn = [&](cv::Point2f q) { return upsideDown ? 2 * c - q : q; };
  std::vector<cv::Point2f> p, r;
  for (int i = 0; i < 5; ++i) {
    p.emplace_back(l[2 * i], l[2 * i + 1]);
    r.push_back(turn(p.back()));
  }
  const float halfWidth = std::min(box.width, box.height) / 2;
  const float halfHeight = std::max(box.width, box.height) / 2;
  const cv::Point2f eyes = (r[0] + r[1]) * 0.5f, mouth = (r[3] + r[4]) * 0.5f;
  const float bottom = c.y + halfHeight;
  const cv::Point2f chin(eyes.x + (bottom - eyes.y) * (mouth.x - eyes.x) / (mouth.y - eyes.y),
                         bottom);
  auto onEyeLine = [&](float x) {
    return cv::Point2f(x, r[0].y + (x - r[0].x) * (r[1].y - r[0].y) / (r[1].x - r[0].x));
  };
  const cv::Point2f e = (p[0] + p[1]) * 0.5f;
  const cv::Point2f points[] = {p[2], turn(chin), e + 1.4f * (p[1] - e), e + 1.4f * (p[0] - e),
                                p[4], p[3]};
  model.assign(std::begin(kModel), std::end(kModel));
  image.assign(std::begin(points), std::end(points));
  if (ears != Ears::Left) {
    model.push_back(kEarRight);
    image.push_back(turn(onEyeLine(c.x + halfWidth)));
  }
  if (ears != Ears::Right) {
    model.push_back(kEarLeft);
    image.push_back(turn(onEyeLine(c.x - halfWidth)));
  }
}

// The projected head centre and the lengths of the three projected head axes of a pose fit.
struct Pose {
  cv::Point2f centre;
  float axes[3];
};

Pose FitPose(const std::vector<cv::Point3f>& model, const std::vector<cv::Point2f>& image) {
  const double f = std::max(kFrame.rows, kFrame.cols);
  const cv::Matx33d camera(f, 0, kFrame.cols / 2, 0, f, kFrame.rows / 2, 0, 0, 1);
  cv::Mat rotation, translation, distortion = cv::Mat::zeros(4, 1, CV_64F);
  EXPECT_TRUE(cv::solvePnP(model, image, camera, distortion, rotation, translation));
  std::vector<cv::Point2f> h;
  cv::projectPoints(
      std::vector<cv::Point3f>{{0, -10, 10}, {75, -10, 10}, {0, 90, 10}, {0, -10, 95}}, rotation,
      translation, camera, distortion, h);
  Pose pose{h[0], {}};
  for (int i = 0; i < 3; ++i) pose.axes[i] = static_cast<float>(cv::norm(h[i + 1] - h[0]));
  return pose;
}

Pose TurnedFacePose(const cv::Rect& box, const std::vector<float>& landmarks, bool upsideDown,
                    Ears ears) {
  std::vector<cv::Point3f> model;
  std::vector<cv::Point2f> image;
  TurnedFacePairs(box, landmarks, upsideDown, ears, model, image);
  return FitPose(model, image);
}

}  // namespace

// A turned face: one ear (seven point pairs), on the side away from the eyes, and a roll of 0
// or -pi when the eye and mouth midpoints lie within 1 pixel of the same column. The outline's
// ellipse is that of the reference fit, and of no other choice of ears or roll.
TEST(FaceOutline, ATurnedFaceIsFittedWithOneEarAndARollOf0OrMinusPi) {
  const cv::Rect box(500, 200, 100, 120);  // centre (550, 260)
  const struct Case {
    const char* name;
    std::vector<float> landmarks;  // eyes 0 and 1, nose tip, mouth corners 3 and 4
    bool upsideDown;
    Ears ears;
  } cases[] = {
      // Eye midpoint (525, 243), mouth midpoint (525.6, 291.5).
      {"eyes left of the centre, upright",
       {512, 244, 538, 242, 520, 268, 513.2f, 292, 538, 291},
       false,
       Ears::Right},
      // Eye midpoint (575, 243), mouth midpoint (574.4, 291.5).
      {"eyes right of the centre, upright",
       {562, 242, 588, 244, 580, 268, 562, 291, 586.8f, 292},
       false,
       Ears::Left},
      // Eye midpoint (525, 277), mouth midpoint (525.6, 228.5): the mouth above the eyes.
      {"eyes left of the centre, upside down",
       {538, 276, 512, 278, 520, 252, 538, 229, 513.2f, 228},
       true,
       Ears::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outline o = Fit(box, c.landmarks);
    ASSERT_EQ(o.ellipse.size(), 5u);
    const Pose expected = TurnedFacePose(box, c.landmarks, c.upsideDown, c.ears);
    EXPECT_NEAR(o.ellipse[0], expected.centre.x, 1e-3);
    EXPECT_NEAR(o.ellipse[1], expected.centre.y, 1e-3);
    for (int i : {2, 3}) {
      const float* axes = expected.axes;
      EXPECT_TRUE(std::any_of(axes, axes + 3, [&](float a) {
        return std::fabs(a - o.ellipse[i]) < 1e-3;
      })) << o.ellipse[i];
    }
    // The other choices give other outlines: the comparison above tells them apart.
    const cv::Point2f centre(o.ellipse[0], o.ellipse[1]);
    const Ears otherEars[] = {Ears::Right, Ears::Left, Ears::Both};
    for (Ears ears : otherEars) {
      if (ears == c.ears) continue;
      EXPECT_GT(cv::norm(TurnedFacePose(box, c.landmarks, c.upsideDown, ears).centre - centre),
                0.05);
    }
    EXPECT_GT(cv::norm(TurnedFacePose(box, c.landmarks, !c.upsideDown, c.ears).centre - centre),
              0.05);
  }
}
