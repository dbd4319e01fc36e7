// Further utilities of the detector: stride check, segmentation masks and drawing.
#include "yolov8_face.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace {

// Applies 1 / (1 + exp(-x)) element by element and keeps the shape of its input, so a logit of 0
// gives 0.5 and a strongly negative one gives nearly 0.
cv::Mat SigmoidOf(const cv::Mat& logits) {
  cv::Mat e;
  cv::exp(-logits, e);
  cv::Mat result;
  cv::divide(1.0, 1.0 + e, result);
  return result;
}

// The prototypes as a matrix of one row per channel.
cv::Mat ProtoRows(const cv::Mat& maskProtos, const MaskParams& params) {
  // The check compares the element count and the type, not the layout, so a four-dimensional blob
  // passes as well as a flat matrix. The cast comes first so that the product is formed in size_t.
  if (maskProtos.total() !=
          static_cast<size_t>(params.segChannels) * params.segWidth * params.segHeight ||
      maskProtos.type() != CV_32F) {
    throw std::invalid_argument("the prototype masks do not match the mask parameters");
  }
  // A header over the caller's memory, not a copy: maskProtos must outlive it, and its elements
  // are read as one continuous block. The const_cast is there because this constructor takes a
  // void pointer; both callers only read through the result.
  return cv::Mat(params.segChannels, params.segWidth * params.segHeight, CV_32F,
                 const_cast<void*>(static_cast<const void*>(maskProtos.ptr<float>())));
}

// A frame rectangle in prototype cells, widened to whole cells and kept inside the grid.
cv::Rect ToProtoCells(const cv::Rect2d& frameRect, const MaskParams& params) {
  // Geometry 0 and 1 scale frame pixels to network pixels, 2 and 3 shift them. With netWidth 640,
  // segWidth 160, scale 0.5 and shift 0, a box from x = 100 to 300 becomes 12.5 to 37.5 in cells,
  // widened to 12 and 38.
  const double sx = static_cast<double>(params.segWidth) / params.netWidth;
  const double sy = static_cast<double>(params.segHeight) / params.netHeight;
  const int x0 =
      static_cast<int>(std::floor((frameRect.x * params.geometry[0] + params.geometry[2]) * sx));
  const int y0 =
      static_cast<int>(std::floor((frameRect.y * params.geometry[1] + params.geometry[3]) * sy));
  const int x1 = static_cast<int>(
      std::ceil((frameRect.br().x * params.geometry[0] + params.geometry[2]) * sx));
  const int y1 = static_cast<int>(
      std::ceil((frameRect.br().y * params.geometry[1] + params.geometry[3]) * sy));
  // A rectangle wholly outside the grid comes out empty here, which both callers test before they
  // crop.
  return cv::Rect(cv::Point(x0, y0), cv::Point(x1, y1)) &
         cv::Rect(0, 0, params.segWidth, params.segHeight);
}

// The frame rectangle that a rectangle of prototype cells covers.
cv::Rect2d ToFrame(const cv::Rect& cells, const MaskParams& params) {
  // The inverse of ToProtoCells without its rounding: the shift is removed before dividing by the
  // scale. Cells 12 to 38 of the example there give 96 to 304 in the frame, a little wider than
  // the box they came from.
  const double fx = static_cast<double>(params.netWidth) / params.segWidth;
  const double fy = static_cast<double>(params.netHeight) / params.segHeight;
  const double x0 = (cells.x * fx - params.geometry[2]) / params.geometry[0];
  const double y0 = (cells.y * fy - params.geometry[3]) / params.geometry[1];
  const double x1 = (cells.br().x * fx - params.geometry[2]) / params.geometry[0];
  const double y1 = (cells.br().y * fy - params.geometry[3]) / params.geometry[1];
  return cv::Rect2d(x0, y0, x1 - x0, y1 - y0);
}

// Scales the probabilities of a cell rectangle to the frame pixels it covers and cuts the box.
cv::Mat BoxMask(const cv::Mat& probabilities, const cv::Rect& cells, const cv::Rect& box,
                const MaskParams& params) {
  // Origin and size are rounded to whole pixels, and the size is held to at least 1 because
  // cv::resize rejects an empty target.
  const cv::Rect2d covered = ToFrame(cells, params);
  const cv::Point origin(static_cast<int>(std::round(covered.x)),
                         static_cast<int>(std::round(covered.y)));
  const cv::Size size(std::max(1, static_cast<int>(std::round(covered.width))),
                      std::max(1, static_cast<int>(std::round(covered.height))));
  cv::Mat scaled;
  cv::resize(probabilities, scaled, size, 0, 0, cv::INTER_LINEAR);
  cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
  // The box in the coordinates of the scaled patch. For a box starting at 100 and an origin of 96
  // the cut starts at column 4; adding the origin and subtracting the box corner below brings it
  // back to column 0 of the mask.
  const cv::Rect inScaled = (box - origin) & cv::Rect(cv::Point(), size);
  if (inScaled.empty()) return mask;
  // The comparison is strict and yields 255 or 0 per pixel. Box pixels that rounding leaves
  // outside the patch keep the 0 that the mask was filled with.
  cv::Mat binary = scaled(inScaled) > params.maskThreshold;
  binary.copyTo(mask(inScaled + origin - box.tl()));
  return mask;
}

}  // namespace

// Tests both sides against strides[count - 1] alone, so the strides must be in ascending order for
// that to be the largest. At stride 32 a side of 640 passes, while 650 leaves 10 and gives a
// message and false. Unusable arguments throw instead.
bool Yolov8Face::CheckStride(int netHeight, int netWidth, const std::vector<int>& strides,
                             int count) {
  // The range of count is checked before it is used as an index, and a stride below 1 is refused
  // before it can become a divisor.
  if (count < 1 || count > static_cast<int>(strides.size()) || strides[count - 1] < 1) {
    throw std::invalid_argument("CheckStride needs at least one positive stride");
  }
  const int maxStride = strides[count - 1];
  if (netHeight % maxStride == 0 && netWidth % maxStride == 0) return true;
  std::cout << "Error:_netHeight and _netWidth must be multiple of max stride " << maxStride << "!"
            << std::endl;
  return false;
}

// Computes the masks of all objects with one matrix product, then scales the cells of the whole
// frame once per object. Row i of maskProposals must hold the coefficients of objects[i].
void Yolov8Face::SegmentationMask(const cv::Mat& maskProposals, const cv::Mat& maskProtos,
                                  std::vector<SegmentObject>& objects, const MaskParams& params) {
  if (objects.empty()) return;
  cv::Mat proposals = maskProposals.reshape(1, static_cast<int>(objects.size()));
  cv::Mat probabilities = SigmoidOf(proposals * ProtoRows(maskProtos, params));
  const cv::Rect frameRect(cv::Point(), params.frameSize);
  // Limiting the grid to the cells under the frame leaves out those that cover nothing but padding
  // around it.
  const cv::Rect cells = ToProtoCells(frameRect, params);
  for (size_t i = 0; i < objects.size(); ++i) {
    SegmentObject& object = objects[i];
    // The box is clipped in the caller's object, so box and mask have the same size afterwards.
    object.box &= frameRect;
    cv::Mat grid = probabilities.row(static_cast<int>(i)).reshape(1, params.segHeight);
    object.mask = cells.empty() || object.box.empty()
                      ? cv::Mat::zeros(object.box.size(), CV_8U)
                      : BoxMask(grid(cells), cells, object.box, params);
  }
}

// Does for one object what SegmentationMask does for many, but multiplies just the prototype cells
// under its box. The interpolation therefore sees no cells beyond that crop.
void Yolov8Face::SegmentationMaskCropped(const cv::Mat& maskProposal, const cv::Mat& maskProtos,
                                         SegmentObject& object, const MaskParams& params) {
  object.box &= cv::Rect(cv::Point(), params.frameSize);
  const cv::Rect cells = ToProtoCells(object.box, params);
  if (cells.empty() || object.box.empty()) {
    object.mask = cv::Mat::zeros(object.box.size(), CV_8U);
    return;
  }
  const cv::Mat protos = ProtoRows(maskProtos, params);
  cv::Mat cropped(params.segChannels, cells.area(), CV_32F);
  for (int c = 0; c < params.segChannels; ++c) {
    cv::Mat channel = protos.row(c).reshape(1, params.segHeight);
    // A crop of a larger matrix is not continuous, and reshaping it to one row needs continuous
    // data, hence the clone. The target row already has the right size and type, so copyTo writes
    // into cropped itself.
    channel(cells).clone().reshape(1, 1).copyTo(cropped.row(c));
  }
  cv::Mat grid = SigmoidOf(maskProposal.reshape(1, 1) * cropped).reshape(1, cells.height);
  object.mask = BoxMask(grid, cells, object.box, params);
}

// Outlines and labels go onto the image and mask fills onto a copy taken beforehand; the final mix
// at half weight each makes all of them translucent. A classId outside either list throws
// std::out_of_range, with the image partly drawn.
void Yolov8Face::DrawSegmentation(cv::Mat& image, const std::vector<SegmentObject>& objects,
                                  const std::vector<std::string>& classNames,
                                  const std::vector<cv::Scalar>& colors) {
  cv::Mat painted = image.clone();
  for (const SegmentObject& object : objects) {
    const cv::Scalar color = colors.at(object.classId);
    cv::rectangle(image, object.box, color, 2);
    const cv::Rect box = object.box & cv::Rect(0, 0, image.cols, image.rows);
    // The mask has the size of the full box, so it fits as a fill mask only if the box lies wholly
    // inside the image.
    if (!object.mask.empty() && box == object.box) painted(box).setTo(color, object.mask);
    char label[256];
    std::snprintf(label, sizeof label, "%s:%.2f", classNames.at(object.classId).c_str(),
                  object.confidence);
    // The baseline is kept at row 10 or lower, so a label above a box at the top edge stays
    // visible.
    cv::putText(image, label, cv::Point(object.box.x, std::max(object.box.y - 5, 10)),
                cv::FONT_HERSHEY_SIMPLEX, 0.5, color, 1);
  }
  cv::addWeighted(image, 0.5, painted, 0.5, 0, image);
}

// Draws straight onto the image and numbers the landmarks from 0 in their stored order. The colour
// named red has 255 in channel 0.
void Yolov8Face::DrawFaces(cv::Mat& image, const std::vector<FaceDetection>& faces) {
  const cv::Scalar red(255, 0, 0);
  const cv::Scalar green(0, 255, 0);
  for (const FaceDetection& face : faces) {
    cv::rectangle(image, face.box, red, 2);
    char label[32];
    std::snprintf(label, sizeof label, "face:%.2f", face.confidence);
    cv::putText(image, label, cv::Point(face.box.x, std::max(face.box.y - 5, 10)),
                cv::FONT_HERSHEY_SIMPLEX, 0.5, red, 1);
    for (size_t n = 0; n < face.landmarks.size(); ++n) {
      cv::circle(image, face.landmarks[n], 1, green, cv::FILLED);
      std::snprintf(label, sizeof label, "%d", static_cast<int>(n));
      cv::putText(image, label, face.landmarks[n], cv::FONT_HERSHEY_SIMPLEX, 0.8, green, 1);
    }
  }
}
