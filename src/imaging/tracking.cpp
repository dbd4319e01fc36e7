/*
 * Estimates how a masked region moves between two 8-bit one-channel frames with OpenCV's ECC
 * alignment, and detects scene changes by counting the corners that can still be tracked. The ECC
 * functions load their buffers into the workspace, cut out the grown box, align the cuts from an
 * identity warp and deliver the moved mask, the warp, or the best warp of four motion types. They
 * overwrite the workspace's matrices and results, so one workspace serves one call at a time. The
 * scene test needs no workspace.
 */
#include "tracking.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "crop_image.h"
#include "frame_buffers.h"
#include "geometry_ops.h"

EccWorkspace::EccWorkspace(int width, int height, int iterations, double epsilon)
    : width(width), height(height), iterations(iterations), epsilon(epsilon), scores() {
  CV_Assert(width >= 0 && height >= 0);
  frameA.create(height, width, CV_8UC1);
  frameB.create(height, width, CV_8UC1);
  mask.create(height, width, CV_8UC1);
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height);
  // malloc(0) may return null, which the next line would take for a lack of memory, so an empty
  // frame still asks for one byte.
  buffer = static_cast<unsigned char*>(std::malloc(std::max<size_t>(bytes, 1)));
  if (buffer == nullptr) throw std::bad_alloc();
}

EccWorkspace::~EccWorkspace() {
  // This also ends the life of the pointer that TrackMaskEcc returned.
  std::free(buffer);
}

namespace {

constexpr int kGrowth = 40;
// Marks a motion type that gave no transform. FindBestRegionTransform later tests for exactly this
// value.
constexpr double kNoScore = 2147483647.0;

// The neighbourhood of a box that the alignment works on, cut out of the three frames.
struct Region {
  PixelBox grown;
  cv::Rect rect;
  cv::Mat a, b, m;
  bool valid = false;
};

// Has to run before CutRegion, which crops from the workspace and not from the caller's buffers.
void CopyFrames(EccWorkspace& ws, const unsigned char* a, const unsigned char* b,
                const unsigned char* m) {
  BufferToMat(a, ws.frameA);
  BufferToMat(b, ws.frameB);
  BufferToMat(m, ws.mask);
}

Region CutRegion(const EccWorkspace& ws, const PixelBox& box) {
  Region r;
  r.grown.left = std::max(box.left - kGrowth, 0);
  r.grown.top = std::max(box.top - kGrowth, 0);
  r.grown.right = std::min(box.right + kGrowth, ws.width - 1);
  r.grown.bottom = std::min(box.bottom + kGrowth, ws.height - 1);
  // Both ends are inclusive, hence the + 1. In a frame 400 wide, a box starting at column 450
  // gives 410..399, a width of -10, and is rejected; one starting at 420 still yields 380..399
  // through its margin.
  r.rect = cv::Rect(r.grown.left, r.grown.top, r.grown.right - r.grown.left + 1,
                    r.grown.bottom - r.grown.top + 1);
  // A box that does not meet the frame leaves no region to align.
  if (r.rect.width <= 0 || r.rect.height <= 0) return r;
  CropImage(ws.frameA, r.a, r.rect);
  CropImage(ws.frameB, r.b, r.rect);
  CropImage(ws.mask, r.m, r.rect);
  r.valid = true;
  return r;
}

cv::Mat IdentityWarp(int motion) {
  // findTransformECC refines the matrix it is given, so it needs a valid start in the shape of the
  // motion type: 3 x 3 for a homography, 2 x 3 otherwise.
  return motion == cv::MOTION_HOMOGRAPHY ? cv::Mat::eye(3, 3, CV_32F) : cv::Mat::eye(2, 3, CV_32F);
}

// kConverged also covers a search that ended at the iteration limit.
enum class Ecc { kConverged, kNoTransform, kThrew };

Ecc Align(const EccWorkspace& ws, const Region& r, cv::Mat& warp, int motion) {
  const cv::TermCriteria stop(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, ws.iterations,
                              ws.epsilon);
  try {
    const double rho = cv::findTransformECC(r.a, r.b, warp, motion, stop, r.m);
    return rho == -1 ? Ecc::kNoTransform : Ecc::kConverged;
  } catch (const cv::Exception&) {
    // Only OpenCV's own exceptions become a result; others, such as std::bad_alloc, pass through.
    return Ecc::kThrew;
  }
}

// Moves `src` by `warp` (template to input coordinates) into a matrix of `size`.
cv::Mat Warp(const cv::Mat& src, const cv::Mat& warp, int motion, cv::Size size) {
  cv::Mat out;
  // Without WARP_INVERSE_MAP both calls invert the matrix themselves: with a shift of +5 in x, the
  // pixel at column 10 lands in column 15. Nearest-neighbour sampling adds no mixed values to a
  // mask.
  if (motion == cv::MOTION_HOMOGRAPHY) {
    cv::warpPerspective(src, out, warp, size, cv::INTER_NEAREST, cv::BORDER_CONSTANT,
                        cv::Scalar(0));
  } else {
    cv::warpAffine(src, out, warp, size, cv::INTER_NEAREST, cv::BORDER_CONSTANT, cv::Scalar(0));
  }
  return out;
}

// A sum and not a mean, so scores are comparable only under the same mask. Pixels 10 and 13 add 9.
double MaskedSquaredDifference(const cv::Mat& a, const cv::Mat& b, const cv::Mat& m) {
  double sum = 0.0;
  for (int y = 0; y < m.rows; ++y) {
    const unsigned char* pa = a.ptr(y);
    const unsigned char* pb = b.ptr(y);
    const unsigned char* pm = m.ptr(y);
    for (int x = 0; x < m.cols; ++x) {
      if (pm[x] == 0) continue;
      const double d = static_cast<double>(pa[x]) - pb[x];
      sum += d * d;
    }
  }
  return sum;
}

// The motion type whose score is below all three others; a tie goes to the later type.
int ChooseMotion(const double s[4]) {
  // The comparison is strict: {4, 7, 9, 8} gives 0, while four equal scores leave no winner here
  // and give 3.
  for (int m = 0; m < 3; ++m) {
    bool best = true;
    for (int o = 0; o < 4; ++o) best = best && (o == m || s[o] > s[m]);
    if (best) return m;
  }
  return 3;
}

}  // namespace

unsigned char* TrackMaskEcc(EccWorkspace& ws, const unsigned char* a, const unsigned char* b,
                            const unsigned char* m, PixelBox& box, int motion) {
  CopyFrames(ws, a, b, m);
  const Region r = CutRegion(ws, box);
  // The caller's box becomes the grown region even when nullptr follows; passing it in again grows
  // it by another margin.
  box = r.grown;
  if (!r.valid) return nullptr;
  cv::Mat warp = IdentityWarp(motion);
  if (Align(ws, r, warp, motion) != Ecc::kConverged) return nullptr;
  const cv::Mat moved = Warp(r.m, warp, motion, r.rect.size());
  // The margins restore the full frame: with height 480 and a bottom row of 299, 180 rows follow.
  // frameA can take the result because the alignment is finished with it.
  PadImage(moved, ws.frameA, box.top, ws.height - 1 - box.bottom, box.left,
           ws.width - 1 - box.right);
  MatToBuffer(ws.frameA, ws.buffer);
  // The workspace keeps ownership, and the next call of this function overwrites the pixels.
  return ws.buffer;
}

bool FindRegionTransform(EccWorkspace& ws, const unsigned char* a, const unsigned char* b,
                         const unsigned char* m, const PixelBox& box, int motion, cv::Mat& out) {
  CopyFrames(ws, a, b, m);
  const Region r = CutRegion(ws, box);
  if (!r.valid) return false;
  ws.warps[0] = IdentityWarp(motion);
  if (Align(ws, r, ws.warps[0], motion) != Ecc::kConverged) return false;
  // The warp is relative to the top left corner of the grown region, not of the frame. On failure,
  // out is not touched.
  ws.warps[0].copyTo(out);
  return true;
}

bool FindBestRegionTransform(EccWorkspace& ws, const unsigned char* a, const unsigned char* b,
                             const unsigned char* m, const PixelBox& box, int& motion,
                             cv::Mat& out) {
  CopyFrames(ws, a, b, m);
  // Shrinking the mask by about 2 % of the box keeps the border pixels, which the motion may
  // carry out of the region, out of the scores.
  const int shrink =
      static_cast<int>(std::min(box.right - box.left, box.bottom - box.top) * 0.02 + 0.5);
  // Extents of 199 and 99 give 1.98 + 0.5, so 2 erosions; small boxes round to 0 and skip this. It
  // must precede CutRegion so that the cut mask is the shrunk one.
  if (shrink > 0) {
    cv::erode(ws.mask, ws.mask, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3)),
              cv::Point(-1, -1), shrink, cv::BORDER_CONSTANT);
  }
  const Region r = CutRegion(ws, box);
  if (!r.valid) return false;
  // The index doubles as OpenCV's motion type, from translation (0) to homography (3).
  for (int t = 0; t < 4; ++t) ws.warps[t] = IdentityWarp(t);
  for (int t = 0; t < 4; ++t) {
    const Ecc result = Align(ws, r, ws.warps[t], t);
    // An exception for one type abandons the whole search with motion and out unchanged, whereas a
    // missing transform only marks that type.
    if (result == Ecc::kThrew) return false;
    ws.scores[t] =
        result == Ecc::kNoTransform
            ? kNoScore
            : MaskedSquaredDifference(Warp(r.a, ws.warps[t], t, r.rect.size()), r.b, r.m);
  }
  // If no type gave a transform, this picks 3, and motion and out are written although the result
  // is false.
  motion = ChooseMotion(ws.scores);
  ws.warps[motion].copyTo(out);
  return std::any_of(ws.scores, ws.scores + 4, [](double s) { return s != kNoScore; });
}

bool IsSceneChange(cv::Mat& previous, cv::Mat& next) {
  if (previous.empty() || next.empty()) return true;
  // Quarter size, but never below one pixel: a very thin frame must not reach a resize to 0.
  const auto quarter = [](const cv::Mat& m) {
    return cv::Size(std::max(1, m.cols / 4), std::max(1, m.rows / 4));
  };
  // The caller's matrices themselves are replaced by the small versions, so a second call with
  // them would shrink them again.
  cv::resize(previous, previous, quarter(previous), 0, 0, cv::INTER_LINEAR);
  cv::resize(next, next, quarter(next), 0, 0, cv::INTER_LINEAR);
  std::vector<cv::Point2f> corners;
  cv::goodFeaturesToTrack(previous, corners, 100, 0.3, 7, cv::noArray(), 7, false, 0.04);
  // An image without corners offers nothing to follow and counts as a change.
  if (corners.empty()) return true;
  std::vector<cv::Point2f> found;
  std::vector<unsigned char> status;
  std::vector<float> error;
  cv::calcOpticalFlowPyrLK(
      previous, next, corners, found, status, error, cv::Size(15, 15), 10,
      cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 100, 0.01), 0, 0.0001);
  const auto tracked = std::count(status.begin(), status.end(), 1);
  // Of 100 corners, 59 found again mean a change and 60 do not.
  return static_cast<double>(tracked) / static_cast<double>(corners.size()) < 0.6;
}
