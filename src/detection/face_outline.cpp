// Face outline fitting: from a detection's box and landmarks to the outline of the whole head,
// through a head pose fitted on a fixed 3D head model when the landmarks allow it.
#include "face_mask.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Landmarks or boxes closer than this to the frame border are treated as cut by it.
constexpr int kMargin = 5;

// The 3D head model (x to the image's right, y up, z towards the camera).
const cv::Point3f kNose(0.0f, -23.15f, 93.75f);
const cv::Point3f kChin(0.0f, -108.5f, 39.65f);
const cv::Point3f kEyeRight(43.75f, 2.25f, 56.25f);
const cv::Point3f kEyeLeft(-43.75f, 2.25f, 56.25f);
const cv::Point3f kMouthRight(24.45f, -53.65f, 64.9f);
const cv::Point3f kMouthLeft(-24.45f, -53.65f, 64.9f);
const cv::Point3f kEarRight(69.5f, 5.0f, 0.0f);
const cv::Point3f kEarLeft(-69.5f, 5.0f, 0.0f);
// The head's centre and the ends of its three axes, projected after the fit.
const std::vector<cv::Point3f> kHeadAxes = {
    {0.0f, -10.0f, 10.0f}, {75.0f, -10.0f, 10.0f}, {0.0f, 90.0f, 10.0f}, {0.0f, -10.0f, 95.0f}};

struct PointPairs {
  std::vector<cv::Point3f> model;
  std::vector<cv::Point2f> image;
  void Add(const cv::Point3f& m, const cv::Point2f& i) {
    model.push_back(m);
    image.push_back(i);
  }
};

// The geometry every outline rule reads.
struct Frame {
  int cols;
  int rows;
  cv::Rect box;
  cv::Point br;
  cv::Point2f centre;  // box centre
  int n;               // segments per arc
};

cv::Point2f Transform(const cv::Mat& m, const cv::Point2f& p) {
  return cv::Point2f(
      static_cast<float>(m.at<double>(0, 0) * p.x + m.at<double>(0, 1) * p.y + m.at<double>(0, 2)),
      static_cast<float>(m.at<double>(1, 0) * p.x + m.at<double>(1, 1) * p.y + m.at<double>(1, 2)));
}

void AppendInner(std::vector<cv::Point2f>& polygon, const cv::Point2f& p0, const cv::Point2f& p1,
                 const cv::Point2f& p2, int n) {
  for (int i = 1; i < n; ++i) {
    polygon.push_back(FaceMask::QuadraticBezier(p0, p1, p2, static_cast<float>(i) / n));
  }
}

// Four Bézier arcs with the bounding rectangle's corners as controls: 4n points, slightly
// fuller than the ellipse itself.
std::vector<cv::Point2f> QuarterPolygon(float cx, float cy, float a, float b, int n) {
  const cv::Point2f arcs[4][3] = {{{cx - a, cy}, {cx - a, cy - b}, {cx, cy - b}},
                                  {{cx, cy - b}, {cx + a, cy - b}, {cx + a, cy}},
                                  {{cx + a, cy}, {cx + a, cy + b}, {cx, cy + b}},
                                  {{cx, cy + b}, {cx - a, cy + b}, {cx - a, cy}}};
  std::vector<cv::Point2f> polygon;
  polygon.reserve(4 * n);
  for (const auto& arc : arcs) {
    polygon.push_back(arc[0]);
    AppendInner(polygon, arc[0], arc[1], arc[2], n);
  }
  return polygon;
}

// The point where the line through p and q meets the horizontal line at y.
cv::Point2f AtY(const cv::Point2f& p, const cv::Point2f& q, float y) {
  const float k = (q.y - p.y) / (q.x - p.x);
  return cv::Point2f((y - p.y) / k + p.x, y);
}

// The point where the line through p and q meets the vertical line at x.
cv::Point2f AtX(const cv::Point2f& p, const cv::Point2f& q, float x) {
  const float k = (q.y - p.y) / (q.x - p.x);
  return cv::Point2f(x, p.y + k * (x - p.x));
}

// Pairs the five detector landmarks (eyes, nose tip, mouth corners) with the head model; the
// chin and the ears are constructed on the upright face rectangle.
PointPairs FivePointPairs(const Frame& f, const std::vector<cv::Point2f>& p) {
  const cv::Point2f eyes = (p[0] + p[1]) * 0.5f;
  const cv::Point2f mouth = (p[3] + p[4]) * 0.5f;
  const float bcx = 0.5f * (f.box.width + 2 * f.box.x);
  const bool frontal = p[0].x < bcx && bcx < p[1].x;
  float roll;
  if (frontal) {
    roll = std::fabs(p[0].x - p[1].x) < 1 ? (p[0].y < p[1].y ? CV_PI / 2 : -CV_PI / 2)
                                          : std::atan2(p[1].y - p[0].y, p[1].x - p[0].x);
  } else {
    roll = std::fabs(eyes.x - mouth.x) < 1
               ? (mouth.y > eyes.y ? 0.0f : -CV_PI)
               : std::atan2(mouth.y - eyes.y, mouth.x - eyes.x) - CV_PI / 2;
  }
  const double degrees = roll * 180.0 / CV_PI;
  const cv::Mat upright = cv::getRotationMatrix2D(f.centre, degrees, 1.0);
  std::vector<cv::Point2f> r(5);
  for (int i = 0; i < 5; ++i) r[i] = Transform(upright, p[i]);

  const int cx = static_cast<int>(f.centre.x), cy = static_cast<int>(f.centre.y);
  const int halfWidth = std::min(f.box.width, f.box.height) / 2;
  const int halfHeight = std::max(f.box.width, f.box.height) / 2;
  const float left = cx - halfWidth, right = cx + halfWidth;
  const float top = cy - halfHeight, bottom = cy + halfHeight;
  const cv::Point2f rEyes = (r[0] + r[1]) * 0.5f, rMouth = (r[3] + r[4]) * 0.5f;
  cv::Point2f chin =
      rEyes.x == rMouth.x ? cv::Point2f(rMouth.x, bottom) : AtY(rEyes, rMouth, bottom);
  cv::Point2f earRight, earLeft;
  if (r[0].x == r[1].x) {
    const bool eye1Below = r[1].y > r[0].y;
    earRight = cv::Point2f(r[0].x, eye1Below ? bottom : top);
    earLeft = cv::Point2f(r[0].x, eye1Below ? top : bottom);
  } else {
    earRight = AtX(r[0], r[1], right);
    earLeft = AtX(r[0], r[1], left);
  }
  const cv::Mat back = cv::getRotationMatrix2D(f.centre, -degrees, 1.0);
  chin = Transform(back, chin);
  earRight = Transform(back, earRight);
  earLeft = Transform(back, earLeft);

  PointPairs pairs;
  pairs.Add(kNose, p[2]);
  pairs.Add(kChin, chin);
  // The detector's eye points sit inside the model's eye corners: push them outwards.
  pairs.Add(kEyeRight, eyes + 1.4f * (p[1] - eyes));
  pairs.Add(kEyeLeft, eyes + 1.4f * (p[0] - eyes));
  pairs.Add(kMouthRight, p[4]);
  pairs.Add(kMouthLeft, p[3]);
  if (frontal) {
    pairs.Add(kEarRight, earRight);
    pairs.Add(kEarLeft, earLeft);
  } else {
    if (bcx < p[1].x) pairs.Add(kEarLeft, earLeft);
    if (bcx > p[0].x) pairs.Add(kEarRight, earRight);
  }
  return pairs;
}

PointPairs SixtyEightPointPairs(const std::vector<cv::Point2f>& p) {
  PointPairs pairs;
  pairs.Add(kNose, p[30]);
  pairs.Add(kChin, p[8]);
  pairs.Add(kEyeRight, p[45]);
  pairs.Add(kEyeLeft, p[36]);
  pairs.Add(kMouthRight, p[54]);
  pairs.Add(kMouthLeft, p[48]);
  pairs.Add(kEarRight, p[16]);
  pairs.Add(kEarLeft, p[0]);
  return pairs;
}

// Fits the head model and projects its centre and axis ends; false for a failed fit.
bool FitPose(const Frame& f, const PointPairs& pairs, std::vector<cv::Point2f>& axes) {
  for (const cv::Point2f& p : pairs.image) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  const double focal = std::max(f.rows, f.cols);
  const cv::Matx33d camera(focal, 0, f.cols / 2, 0, focal, f.rows / 2, 0, 0, 1);
  const cv::Mat distortion = cv::Mat::zeros(4, 1, CV_64F);
  try {
    cv::Mat rotation, translation;
    if (!cv::solvePnP(pairs.model, pairs.image, camera, distortion, rotation, translation)) {
      return false;
    }
    cv::projectPoints(kHeadAxes, rotation, translation, camera, distortion, axes);
  } catch (const cv::Exception&) {
    return false;
  }
  return axes.size() == kHeadAxes.size();
}

// The oriented ellipse of the projected head axes, when its centre lies on the face and one
// axis is strictly the shortest (the one pointing at the camera is left out).
bool PoseOutline(const Frame& f, const std::vector<cv::Point2f>& axes, std::vector<float>& ellipse,
                 std::vector<cv::Point2f>& polygon) {
  const cv::Point2f centre = axes[0];
  const cv::Rect& b = f.box;
  const bool onFace = b.x - 0.05f * b.width <= centre.x && centre.x < b.x + 1.05f * b.width &&
                      b.y - 0.05f * b.height <= centre.y && centre.y < b.y + 1.05f * b.height;
  if (!onFace) return false;
  const cv::Point2f d1 = axes[1] - centre, d2 = axes[2] - centre, d3 = axes[3] - centre;
  const float u = std::hypot(d1.x, d1.y), w2 = std::hypot(d2.x, d2.y), v = std::hypot(d3.x, d3.y);
  const float toDegrees = 180.0f / static_cast<float>(CV_PI);
  float a, bAxis, angle;
  if (v < u && v < w2) {
    a = u, bAxis = w2, angle = std::atan2(d1.y, d1.x) * toDegrees;
  } else if (u < w2 && u < v) {
    a = w2, bAxis = v, angle = std::atan2(d2.y, d2.x) * toDegrees;
  } else if (w2 < u && w2 < v) {
    a = u, bAxis = v, angle = std::atan2(d2.y, d2.x) * toDegrees + (v <= u ? 90.0f : 0.0f);
  } else {
    return false;
  }
  ellipse = {centre.x, centre.y, a, bAxis, angle};
  const cv::Mat turn = cv::getRotationMatrix2D(centre, -angle, 1.0);
  polygon = QuarterPolygon(centre.x, centre.y, a, bAxis, f.n);
  for (cv::Point2f& p : polygon) p = Transform(turn, p);
  return true;
}

bool BoxInside(const Frame& f) {
  const int lastX = f.cols - 1 - kMargin, lastY = f.rows - 1 - kMargin;
  return f.box.x >= kMargin && f.box.x <= lastX && f.br.x >= kMargin && f.br.x <= lastX &&
         f.box.y >= kMargin && f.box.y <= lastY && f.br.y >= kMargin && f.br.y <= lastY;
}

// The outline of a face cut by the frame border: centred on the border it touches (or the
// corner), reaching over the box.
void BorderOutline(const Frame& f, std::vector<float>& ellipse, std::vector<cv::Point2f>& polygon) {
  const cv::Rect& b = f.box;
  const int lastX = f.cols - 1, lastY = f.rows - 1;
  const bool leftCut = b.x < kMargin && b.x + b.width < lastX - kMargin;
  const bool rightCut = b.x > kMargin && b.x + b.width > lastX - kMargin;
  const bool topCut = b.y < kMargin && b.y + b.height < lastY - kMargin;
  const bool bottomCut = b.y > kMargin && b.y + b.height > lastY - kMargin;
  const float cx = leftCut ? 0.0f : rightCut ? static_cast<float>(lastX) : f.centre.x;
  const float cy = topCut ? 0.0f : bottomCut ? static_cast<float>(lastY) : f.centre.y;
  const float a = (leftCut || rightCut) ? b.width : 0.5f * b.width;
  const float bAxis = (topCut || bottomCut) ? b.height : 0.5f * b.height;
  ellipse = {cx, cy, a, bAxis, 0.0f};

  const float x = b.x, y = b.y, brx = f.br.x, bry = f.br.y;
  const float midX = (x + brx) * 0.5f, midY = (y + bry) * 0.5f;
  const float fx = lastX, fy = lastY;
  const bool horizontal = leftCut || rightCut, vertical = topCut || bottomCut;
  polygon.clear();
  if (horizontal && vertical) {
    cv::Point2f corner, start, control, end;
    if (topCut && leftCut) {
      corner = {0, 0}, start = {brx, 0}, control = {brx, bry}, end = {0, bry};
    } else if (topCut) {
      corner = {fx, 0}, start = {x, 0}, control = {x, bry}, end = {fx, bry};
    } else if (rightCut) {
      corner = {fx, fy}, start = {fx, y}, control = {x, y}, end = {x, fy};
    } else {
      corner = {0, fy}, start = {0, y}, control = {brx, y}, end = {brx, fy};
    }
    polygon = {corner, start};
    AppendInner(polygon, start, control, end, f.n);
    polygon.push_back(end);
    return;
  }
  if (!horizontal && !vertical) {
    polygon = QuarterPolygon(cx, cy, 0.5f * b.width, 0.5f * b.height, f.n);
    return;
  }
  cv::Point2f s, c1, m, c2, e;
  if (leftCut) {
    s = {0, y}, c1 = {brx, y}, m = {brx, midY}, c2 = {brx, bry}, e = {0, bry};
  } else if (rightCut) {
    s = {fx, y}, c1 = {x, y}, m = {x, midY}, c2 = {x, bry}, e = {fx, bry};
  } else if (topCut) {
    s = {x, 0}, c1 = {x, bry}, m = {midX, bry}, c2 = {brx, bry}, e = {brx, 0};
  } else {
    s = {x, fy}, c1 = {x, y}, m = {midX, y}, c2 = {brx, y}, e = {brx, fy};
  }
  polygon.push_back(s);
  AppendInner(polygon, s, c1, m, f.n);
  polygon.push_back(m);
  AppendInner(polygon, m, c2, e, f.n);
  polygon.push_back(e);
}

bool LandmarksInside(const Frame& f, const std::vector<cv::Point2f>& points) {
  for (const cv::Point2f& p : points) {
    if (p.x < kMargin || p.y < kMargin || p.x > f.cols - 1 - kMargin ||
        p.y > f.rows - 1 - kMargin) {
      return false;
    }
  }
  return true;
}

}  // namespace

cv::Point2f FaceMask::Lerp(const cv::Point2f& p, const cv::Point2f& q, float t) {
  return cv::Point2f((1.0f - t) * p.x + t * q.x, (1.0f - t) * p.y + t * q.y);
}

cv::Point2f FaceMask::QuadraticBezier(const cv::Point2f& p0, const cv::Point2f& p1,
                                      const cv::Point2f& p2, float t) {
  return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t);
}

bool FaceMask::FaceOutline(const cv::Mat& frame, const cv::Rect& box,
                           const std::vector<float>& landmarks, std::vector<float>& ellipse,
                           std::vector<cv::Point2f>& polygon) {
  ellipse.clear();
  polygon.clear();
  if (landmarks.size() != 10 && landmarks.size() != 136) return false;
  std::vector<cv::Point2f> points(landmarks.size() / 2);
  for (size_t i = 0; i < points.size(); ++i) points[i] = {landmarks[2 * i], landmarks[2 * i + 1]};

  Frame f{frame.cols,
          frame.rows,
          box,
          box.br(),
          cv::Point2f((box.x + box.br().x) * 0.5f, (box.y + box.br().y) * 0.5f),
          std::max(4, std::max(box.width, box.height) / 20)};
  const bool fivePoints = points.size() == 5;
  const bool landmarksInside = !fivePoints || LandmarksInside(f, points);
  const PointPairs pairs = fivePoints ? FivePointPairs(f, points) : SixtyEightPointPairs(points);
  std::vector<cv::Point2f> axes;
  if (landmarksInside && FitPose(f, pairs, axes) && PoseOutline(f, axes, ellipse, polygon)) {
    return true;
  }
  if (landmarksInside && BoxInside(f)) {
    ellipse = {f.centre.x, f.centre.y, 0.6f * box.width, 0.6f * box.height, 0.0f};
    polygon = QuarterPolygon(f.centre.x, f.centre.y, 0.6f * box.width, 0.6f * box.height, f.n);
    return true;
  }
  BorderOutline(f, ellipse, polygon);
  return true;
}
