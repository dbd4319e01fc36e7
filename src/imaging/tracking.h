// Following an image region from one frame to the next: enhanced-correlation (ECC) alignment of
// the neighbourhood of a box between two grey frames, the choice of the best motion model, the
// transfer of a mask by the found motion, and a scene-change test by feature tracking.
//
// Frames and masks are packed one-byte buffers of the workspace's width x height. Motion types
// are OpenCV's: 0 translation, 1 Euclidean, 2 affine, 3 homography. All work is done on the box
// grown by 40 pixels on every side and clamped to the frame.
#pragma once

#include <opencv2/core.hpp>

#include "pixel_box.h"

// The matrices and output buffer of the ECC operations for one frame size. One workspace serves
// one caller at a time.
struct EccWorkspace {
  int width;
  int height;
  int iterations;         // ECC iteration limit
  double epsilon;         // ECC convergence threshold
  cv::Mat warps[4];       // one warp per motion type, single precision
  double scores[4];       // masked squared difference per motion type (FindBestRegionTransform)
  unsigned char* buffer;  // width x height bytes, the output of TrackMaskEcc
  cv::Mat frameA;
  cv::Mat frameB;
  cv::Mat mask;

  // Allocates the three CV_8UC1 frames and the buffer; throws the cv::Exception of CV_Assert for
  // a negative size and std::bad_alloc when memory runs out.
  EccWorkspace(int width, int height, int iterations, double epsilon);
  ~EccWorkspace();
  EccWorkspace(const EccWorkspace&) = delete;
  EccWorkspace& operator=(const EccWorkspace&) = delete;
};

// Moves the mask `m` (non-zero inside the region) from frame a's position to frame b's: aligns
// the grown box of a onto b under `motion`, warps the mask's region by the found transform and
// returns ws.buffer holding it, black outside the grown box. The grown, clamped box is written
// back into `box`. Returns nullptr when no transform is found (no convergence, or a box with
// nothing inside the frame). The buffer stays valid until the next call on the workspace.
unsigned char* TrackMaskEcc(EccWorkspace& ws, const unsigned char* a, const unsigned char* b,
                            const unsigned char* m, PixelBox& box, int motion);

// Finds the transform of `motion` type that maps the grown box region of frame a (template)
// onto frame b, weighting by the mask `m`; the 2 x 3 (3 x 3 for the homography) single-precision
// matrix goes to `out`. Returns false when there is none. `box` is not changed.
bool FindRegionTransform(EccWorkspace& ws, const unsigned char* a, const unsigned char* b,
                         const unsigned char* m, const PixelBox& box, int motion, cv::Mat& out);

// Tries the four motion types on the grown box with the mask shrunk by about 2 % of the box
// size, scores each by the masked squared difference of the warped frame a to frame b, and
// gives the best one in `motion` and its matrix in `out` (a tie goes to the later type).
// Returns false when an alignment throws (nothing chosen then) or when none converged.
bool FindBestRegionTransform(EccWorkspace& ws, const unsigned char* a, const unsigned char* b,
                             const unsigned char* m, const PixelBox& box, int& motion,
                             cv::Mat& out);

// Whether `next` shows another scene than `previous` (8-bit grey images of one size): both are
// reduced in place to a quarter of their size, corners of the previous one are tracked into the
// next, and fewer than 60 % found again (or no corner at all) means a scene change. An empty
// image counts as a scene change.
bool IsSceneChange(cv::Mat& previous, cv::Mat& next);
