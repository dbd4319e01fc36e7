// The detection pass: letterbox, network run, decoding of the three output maps, suppression.
#include "yolov8_face.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

// Shared by FillBatchBlob and Preprocess, so a frame gets the same border colour whichever of the
// two paths prepares it.
const cv::Scalar kLetterboxGrey(114, 114, 114);

// A float to int conversion that cannot overflow: values of a broken model saturate.
int SaturateToInt(float value) {
  // NaN is the one value that differs from itself. It has to be caught here because it would fail
  // both comparisons below and reach the cast, which is undefined for it.
  if (!(value == value)) return 0;
  // INT_MAX has no exact float; it rounds up to 2147483648. The comparison therefore has to
  // include equality, since that value no longer fits an int.
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// The float data and shape of one output tensor, checked so that every read stays inside it.
const float* MapData(const OrtValue* value, std::vector<int64_t>& shape, size_t& elementCount) {
  // The returned pointer refers to memory owned by `value`, so the caller must keep the tensor
  // alive while it reads. `elementCount` covers the whole batch, not one image.
  const OrtApi& api = ort::Api();
  OrtTensorTypeAndShapeInfo* rawInfo = nullptr;
  ort::Check(api.GetTensorTypeAndShape(value, &rawInfo));
  // Takes ownership at once, so the shape record is released on every later exit, the throw below
  // included.
  ort::TensorInfoPtr info(rawInfo);
  ONNXTensorElementDataType type = ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED;
  ort::Check(api.GetTensorElementType(info.get(), &type));
  size_t dims = 0;
  ort::Check(api.GetDimensionsCount(info.get(), &dims));
  shape.assign(dims, 0);
  ort::Check(api.GetDimensions(info.get(), shape.data(), dims));
  ort::Check(api.GetTensorShapeElementCount(info.get(), &elementCount));
  if (type != ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT || dims != 4) {
    throw std::invalid_argument("a model output is not a float tensor of four dimensions");
  }
  void* data = nullptr;
  // The runtime offers this access through a non-const value; the cast serves that signature, and
  // the data is handed back as const.
  ort::Check(api.GetTensorMutableData(const_cast<OrtValue*>(value), &data));
  return static_cast<const float*>(data);
}

}  // namespace

bool Yolov8Face::Detect(const cv::Mat& frame, std::vector<FaceDetection>& faces) {
  if (!loaded) return false;
  // A picture already processed by DetectAhead is answered here, without taking a pass or running
  // the network.
  if (prepared.Take(frame, faces)) return true;
  std::vector<std::vector<FaceDetection>> perFrame;
  if (!DetectBatch({frame}, perFrame)) return false;
  // DetectBatch returned true on a list that started empty, so front() exists. A frame without
  // faces also gives true, with one empty list, and so clears `faces`.
  faces = std::move(perFrame.front());
  return true;
}

void Yolov8Face::DetectAhead(const cv::Mat& frame) {
  if (!loaded) return;
  std::vector<std::vector<FaceDetection>> perFrame;
  // An empty face list is kept too: DetectBatch reports the number of lists, not of faces, so a
  // later Detect need not run the network again to learn that there are none.
  if (DetectBatch({frame}, perFrame)) prepared.Keep(frame, perFrame.front());
}

// The buffers of a free pass, held until the lease ends.
class Yolov8Face::PassLease {
 public:
  // Blocks until one of the kPassesAtOnce buffer sets is free. The predicate runs with passMutex
  // held and leaves buffers_ null when all sets are taken, which sends the thread back to waiting.
  explicit PassLease(Yolov8Face& detector) : detector_(detector) {
    std::unique_lock<std::mutex> lock(detector_.passMutex);
    detector_.passEnded.wait(lock, [this] {
      for (PassBuffers& candidate : detector_.passBuffers) {
        if (!candidate.inUse) buffers_ = &candidate;
      }
      return buffers_ != nullptr;
    });
    // Still under the lock taken for the wait, so two threads cannot claim the same set.
    buffers_->inUse = true;
  }
  ~PassLease() {
    {
      // The inner scope releases the mutex before the notification, so the woken thread can take
      // it immediately. One set was freed, so waking one waiter is enough.
      std::lock_guard<std::mutex> lock(detector_.passMutex);
      buffers_->inUse = false;
    }
    detector_.passEnded.notify_one();
  }
  PassLease(const PassLease&) = delete;
  PassLease& operator=(const PassLease&) = delete;
  PassBuffers& Buffers() { return *buffers_; }

 private:
  Yolov8Face& detector_;
  PassBuffers* buffers_ = nullptr;
};

// Works in chunks of `batch` images: fill the blob, run the session, decode every output map of
// each real frame into common lists, then suppress overlaps across the maps. Lists are appended in
// frame order. An exception part way leaves the lists of earlier chunks in `output`, and the lease
// still frees its buffers.
bool Yolov8Face::DetectBatch(const std::vector<cv::Mat>& frames,
                             std::vector<std::vector<FaceDetection>>& output) {
  if (!loaded) return false;
  // Leaves before frames[0] is read and before a pass is claimed. The result then depends on what
  // the caller had already put into `output`.
  if (frames.empty()) return !output.empty();
  PassLease pass(*this);
  PassBuffers& buffers = pass.Buffers();
  std::vector<std::vector<int64_t>> shapes;
  for (const cv::Mat& frame : frames) {
    if (frame.empty() || frame.type() != CV_8UC3) {
      throw std::invalid_argument("a frame for face detection must be 8-bit with 3 channels");
    }
  }
  int nh = 0, nw = 0, ph = 0, pw = 0;
  // These sizes and pads undo the letterbox during decoding. A 1920x1080 first frame in a 640x640
  // network gives nw 640, nh 360, ph 140 and pw 0.
  KeepRatioGeometry(frames[0].cols, frames[0].rows, nh, nw, ph, pw);
  const size_t batch = std::max(batchSize, 1);
  std::vector<cv::Mat> images;
  for (size_t first = 0; first < frames.size(); first += batch) {
    if (!FillBatchBlob(frames, first, batch, buffers)) {
      // A frame that the letterbox does not bring to the network size exactly: the general
      // path, in which the blob conversion resizes it.
      if (images.empty()) {
        // Prepares all frames in one go, so a later chunk that also fails to fill reuses `images`.
        // Preprocess pads the list to a multiple of `batch`, which keeps the iterator range of
        // every chunk inside it.
        std::vector<cv::Vec4d> geometry;
        Preprocess(frames, images, geometry);
      }
      const std::vector<cv::Mat> chunk(images.begin() + first, images.begin() + first + batch);
      // The network was trained on R, G, B, the order of the frames: no channel swap.
      cv::dnn::blobFromImages(chunk, buffers.blob, 1.0 / 255.0, cv::Size(netWidth, netHeight),
                              cv::Scalar(), false, false, CV_32F);
    }
    // `maps` owns the tensors that `data` points into, so it must live until the last frame of
    // this chunk is decoded.
    std::vector<ort::ValuePtr> maps = RunSession(buffers.blob.ptr<float>(), buffers.blob.total());
    shapes.resize(maps.size());
    std::vector<const float*> data(maps.size());
    std::vector<size_t> frameStep(maps.size());
    for (size_t t = 0; t < maps.size(); ++t) {
      size_t elements = 0;
      data[t] = MapData(maps[t].get(), shapes[t], elements);
      if (shapes[t][0] != static_cast<int64_t>(batch)) {
        throw std::invalid_argument("a model output does not hold one map per batch image");
      }
      // Distance in floats from one image's map to the next. A [2, 80, 80, 80] output has
      // 1,024,000 elements, so the second image starts at 512,000.
      frameStep[t] = elements / batch;
    }
    // Stops at the last real frame, so the black images that fill up a batch yield no lists.
    const size_t last = std::min(frames.size(), first + batch);
    for (size_t f = first; f < last; ++f) {
      const cv::Mat& frame = frames[f];
      // Frame pixels per network pixel: 1080 rows shown in 360 network rows give 3.
      const float rh = static_cast<float>(frame.rows) / nh;
      const float rw = static_cast<float>(frame.cols) / nw;
      std::vector<cv::Rect> boxes;
      std::vector<float> scores;
      std::vector<std::vector<cv::Point>> landmarks;
      for (size_t t = 0; t < maps.size(); ++t) {
        const std::vector<int64_t>& shape = shapes[t];
        const int sizes[4] = {1, static_cast<int>(shape[1]), static_cast<int>(shape[2]),
                              static_cast<int>(shape[3])};
        // A header over one image's part of the tensor, without a copy. Its batch dimension is 1,
        // as DecodeProposals demands.
        cv::Mat map(4, sizes, CV_32F, const_cast<float*>(data[t] + (f - first) * frameStep[t]));
        DecodeProposals(map, boxes, scores, landmarks, frame.rows, frame.cols, rh, rw, ph, pw);
      }
      std::vector<int> kept;
      // Boxes from all maps compete here, since a face may be found at more than one scale. The
      // final arguments keep the overlap threshold fixed and set no limit on the number of boxes;
      // the indices come back in descending score.
      cv::dnn::NMSBoxes(boxes, scores, confThreshold, nmsThreshold, kept, 1.0f, 0);
      std::vector<FaceDetection> faces;
      faces.reserve(kept.size());
      for (int index : kept) faces.push_back({scores[index], boxes[index], landmarks[index]});
      output.push_back(std::move(faces));
    }
  }
  {
    // The lease holds passMutex only while claiming and freeing its buffers, not in between, so
    // locking it here cannot deadlock.
    std::lock_guard<std::mutex> lock(passMutex);
    outputShapes = shapes;
  }
  return !output.empty();
}

// On false the blob has not been rewritten and may still hold an earlier pass's input, so the
// caller must fill it before running the session.
bool Yolov8Face::FillBatchBlob(const std::vector<cv::Mat>& frames, size_t first, size_t batch,
                               PassBuffers& buffers) {
  const cv::Size netSize(netWidth, netHeight);
  buffers.images.resize(batch);
  for (size_t k = 0; k < batch; ++k) {
    cv::Mat& image = buffers.images[k];
    // Keeps the existing storage when size and type already match, so after the first pass this
    // allocates nothing.
    image.create(netSize, CV_8UC3);
    if (first + k >= frames.size()) {
      // The buffer may hold a picture from an earlier pass, so filler images must be cleared
      // explicitly. With five frames and a batch of four, the second chunk has one frame and three
      // of these.
      image.setTo(cv::Scalar::all(0));
    } else if (frames[first + k].size() == netSize) {
      frames[first + k].copyTo(image);
    } else if (!LetterboxInto(frames[first + k], image, kLetterboxGrey)) {
      return false;
    }
  }
  ImagesToBlob(buffers.images, buffers.blob);
  return true;
}

void Yolov8Face::Preprocess(const std::vector<cv::Mat>& frames, std::vector<cv::Mat>& images,
                            std::vector<cv::Vec4d>& geometry) const {
  const cv::Size netSize(netWidth, netHeight);
  for (const cv::Mat& frame : frames) {
    if (frame.size() == netSize) {
      // Shares the frame's pixels rather than copying them, so the caller must not alter the frame
      // while `images` is in use.
      images.push_back(frame);
      geometry.emplace_back(1, 1, 0, 0);
      continue;
    }
    cv::Mat boxed;
    cv::Vec4d record;
    LetterboxImage(frame, boxed, record, netSize, kLetterboxGrey);
    images.push_back(boxed);
    geometry.push_back(record);
  }
  const int size = std::max(batchSize, 1);
  const size_t remainder = frames.size() % size;
  if (remainder == 0) return;
  // Adds size - remainder images: five frames with a batch of four leave remainder 1 and add
  // three.
  for (size_t i = remainder; i < static_cast<size_t>(size); ++i) {
    images.push_back(cv::Mat::zeros(netSize, CV_8UC3));
    geometry.emplace_back(1, 1, 0, 0);
  }
}

LetterboxLayout LetterboxLayout::Of(cv::Size source, cv::Size target) {
  LetterboxLayout l;
  // The smaller ratio makes both sides fit. For 1920x1080 into 640x640 the ratios are 0.333 and
  // 0.593, so the picture becomes 640x360.
  l.ratio = std::min(static_cast<float>(target.width) / source.width,
                     static_cast<float>(target.height) / source.height);
  // Rounding could bring a very thin picture to 0, hence the minimum: 5000x2 into 640x640 has a
  // height of 0.256, which becomes 1.
  const int nw = std::max(1, static_cast<int>(std::round(l.ratio * source.width)));
  const int nh = std::max(1, static_cast<int>(std::round(l.ratio * source.height)));
  // A side that rounds back to its own length turns resizing off for both. A 1x1000 source for
  // 640x640 stays 1000 high although nh is 640; LetterboxInto detects that its sums do not match
  // and refuses.
  l.resize = source.width != nw && source.height != nh;
  l.scaled = l.resize ? cv::Size(nw, nh) : source;
  const float dw = (target.width - nw) * 0.5f;
  const float dh = (target.height - nh) * 0.5f;
  // The 0.1 nudges put the odd pixel of an uneven pad at the bottom and the right.
  l.top = static_cast<int>(std::round(dh - 0.1f));
  l.bottom = static_cast<int>(std::round(dh + 0.1f));
  l.left = static_cast<int>(std::round(dw - 0.1f));
  l.right = static_cast<int>(std::round(dw + 0.1f));
  return l;
}

void Yolov8Face::LetterboxImage(const cv::Mat& src, cv::Mat& dst, cv::Vec4d& geometry,
                                cv::Size target, const cv::Scalar& color) {
  const LetterboxLayout l = LetterboxLayout::Of(src.size(), target);
  cv::Mat scaled;
  if (l.resize) {
    cv::resize(src, scaled, l.scaled, 0, 0, cv::INTER_LINEAR);
  } else {
    scaled = src;
  }
  // copyMakeBorder rejects negative borders, so they are raised to zero; the result can then
  // differ from `target` in size.
  cv::copyMakeBorder(scaled, dst, std::max(l.top, 0), std::max(l.bottom, 0), std::max(l.left, 0),
                     std::max(l.right, 0), cv::BORDER_CONSTANT, color);
  geometry = cv::Vec4d(l.ratio, l.ratio, l.left, l.top);
}

bool Yolov8Face::LetterboxInto(const cv::Mat& src, cv::Mat& dst, const cv::Scalar& color) {
  const LetterboxLayout l = LetterboxLayout::Of(src.size(), dst.size());
  // Everything below relies on this check: the rectangles must lie inside dst, and the picture
  // area must have exactly the size that is written to it.
  if (l.top < 0 || l.bottom < 0 || l.left < 0 || l.right < 0 ||
      l.left + l.scaled.width + l.right != dst.cols ||
      l.top + l.scaled.height + l.bottom != dst.rows) {
    return false;
  }
  const cv::Rect inside(l.left, l.top, l.scaled.width, l.scaled.height);
  // The top and bottom bands span the full width, the side bands just the picture's height, so no
  // pixel is filled twice. A pad of zero makes an empty rectangle, which is left alone.
  dst(cv::Rect(0, 0, dst.cols, l.top)).setTo(color);
  dst(cv::Rect(0, inside.br().y, dst.cols, l.bottom)).setTo(color);
  dst(cv::Rect(0, l.top, l.left, inside.height)).setTo(color);
  dst(cv::Rect(inside.br().x, l.top, l.right, inside.height)).setTo(color);
  // A view into dst. resize and copyTo write through it because size and type already match; a
  // source of another type than dst would make them allocate new storage and leave dst without the
  // picture.
  cv::Mat region = dst(inside);
  if (l.resize) {
    cv::resize(src, region, l.scaled, 0, 0, cv::INTER_LINEAR);
  } else {
    src.copyTo(region);
  }
  return true;
}

// Turns interleaved pixels into three separate planes per image. Rows are fetched through
// image.ptr, so the images may have padding between rows, while the blob is one unbroken block
// that can be indexed from the start of each plane.
void Yolov8Face::ImagesToBlob(const std::vector<cv::Mat>& images, cv::Mat& blob) {
  CV_Assert(!images.empty());
  const int rows = images[0].rows, cols = images[0].cols;
  const int sizes[4] = {static_cast<int>(images.size()), 3, rows, cols};
  blob.create(4, sizes, CV_32F);
  // The product the blob conversion computes: the byte as a float times the scale in single
  // precision.
  const float scale = static_cast<float>(1.0 / 255.0);
  for (size_t i = 0; i < images.size(); ++i) {
    const cv::Mat& image = images[i];
    CV_Assert(image.type() == CV_8UC3 && image.rows == rows && image.cols == cols);
    float* planes[3] = {blob.ptr<float>(static_cast<int>(i), 0),
                        blob.ptr<float>(static_cast<int>(i), 1),
                        blob.ptr<float>(static_cast<int>(i), 2)};
    for (int y = 0; y < rows; ++y) {
      const unsigned char* in = image.ptr(y);
      float* r = planes[0] + static_cast<size_t>(y) * cols;
      float* g = planes[1] + static_cast<size_t>(y) * cols;
      float* b = planes[2] + static_cast<size_t>(y) * cols;
      for (int x = 0; x < cols; ++x) {
        r[x] = static_cast<float>(in[3 * x]) * scale;
        g[x] = static_cast<float>(in[3 * x + 1]) * scale;
        b[x] = static_cast<float>(in[3 * x + 2]) * scale;
      }
    }
  }
}

// Shrinks the side that the shorter frame side maps to and centres it. For 1920x1080, x is 0.5625,
// so newHeight is 360 and topPad (640 - 360) / 2 = 140. Square frames, or keepRatio off, use the
// full network size without pads. `cols` must not be zero.
void Yolov8Face::KeepRatioGeometry(int cols, int rows, int& newHeight, int& newWidth, int& topPad,
                                   int& leftPad) const {
  newHeight = netHeight;
  newWidth = netWidth;
  topPad = 0;
  leftPad = 0;
  if (!keepRatio || rows == cols) return;
  const float x = static_cast<float>(rows) / cols;
  if (x > 1) {
    newWidth = std::max(1, static_cast<int>(netWidth / x));
    leftPad = static_cast<int>((netWidth - newWidth) * 0.5);
  } else {
    newHeight = std::max(1, static_cast<int>(netHeight * x));
    topPad = static_cast<int>((netHeight - newHeight) * 0.5);
  }
}

cv::Mat Yolov8Face::ResizeKeepRatio(const cv::Mat& src, int& newHeight, int& newWidth, int& topPad,
                                    int& leftPad) const {
  KeepRatioGeometry(src.cols, src.rows, newHeight, newWidth, topPad, leftPad);
  cv::Mat scaled, result;
  cv::resize(src, scaled, cv::Size(newWidth, newHeight), 0, 0, cv::INTER_LINEAR);
  // The same condition under which KeepRatioGeometry sets no pads; the scaled picture already has
  // the network size.
  if (!keepRatio || src.rows == src.cols) return scaled;
  if (static_cast<float>(src.rows) / src.cols > 1) {
    // The far side takes whatever is left, so an odd pad still adds up to the network size: a
    // width of 361 in 640 gets 139 on the left and 140 on the right.
    cv::copyMakeBorder(scaled, result, 0, 0, leftPad, netWidth - newWidth - leftPad,
                       cv::BORDER_CONSTANT, cv::Scalar::all(0));
  } else {
    cv::copyMakeBorder(scaled, result, topPad, netHeight - newHeight - topPad, 0, 0,
                       cv::BORDER_CONSTANT, cv::Scalar::all(0));
  }
  return result;
}

// Each grid cell proposes at most one face. Entries are appended to the three lists together, so
// one index names the same face in all of them; DetectBatch depends on that after suppression.
void Yolov8Face::DecodeProposals(const cv::Mat& map, std::vector<cv::Rect>& boxes,
                                 std::vector<float>& scores,
                                 std::vector<std::vector<cv::Point>>& landmarks, int frameHeight,
                                 int frameWidth, float ratioH, float ratioW, int topPad,
                                 int leftPad) const {
  // With regMax 16 and one class this is 80: channels 0 to 63 hold the box sides, 64 the class
  // value and 65 to 79 the landmarks. Changing either setting needs a model with a matching
  // layout.
  const int channels = 4 * regMax + classCount + 15;
  if (map.dims != 4 || map.type() != CV_32F || !map.isContinuous() || map.size[0] < 1 ||
      map.size[1] != channels || map.size[2] < 1 || map.size[3] < 1) {
    throw std::invalid_argument("a face map must be a float tensor [1, " +
                                std::to_string(channels) + ", H, W]");
  }
  const int rows = map.size[2];
  const int cols = map.size[3];
  const int area = rows * cols;
  const float* values = map.ptr<float>();
  // Network pixels per cell: 640 / 80 rows gives 8. It comes from the height alone but also scales
  // x, so cells are taken to be square.
  const int stride = static_cast<int>(std::ceil(static_cast<float>(netHeight) / rows));
  const int classChannel = 4 * regMax;
  const int landmarkChannel = classChannel + classCount;
  std::vector<float> bins(regMax), probabilities(regMax);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      const int cell = i * cols + j;
      // The sigmoid of this start value is 0. `best` stands first in std::max, which returns its
      // first argument when the other is NaN, so a NaN class value cannot replace it.
      float best = -10000.0f;
      for (int c = 0; c < classCount; ++c)
        best = std::max(best, values[(classChannel + c) * area + cell]);
      const float score = Sigmoid(best);
      if (!(score > confThreshold)) continue;  // strict, and a broken map's NaN is no face
      float distance[4];
      for (int k = 0; k < 4; ++k) {
        // A side is stored as a distribution over regMax bins, one channel per bin, so
        // neighbouring bins lie `area` floats apart and are gathered first.
        for (int n = 0; n < regMax; ++n) bins[n] = values[(k * regMax + n) * area + cell];
        Softmax(bins.data(), probabilities.data(), regMax);
        float expected = 0.0f;
        for (int n = 0; n < regMax; ++n) expected += n * probabilities[n];
        // The mean bin, in network pixels. Equal weight on bins 2 and 3 gives 2.5, and with stride
        // 8 a distance of 20. The order is left, top, right, bottom.
        distance[k] = stride * expected;
      }
      const float cx = (j + 0.5f) * stride;
      const float cy = (i + 0.5f) * stride;
      // Pads come off before scaling because they are in network pixels. For j = 10, stride 8,
      // distance 20, no left pad and ratio 3, cx is 84 and x1 is (84 - 20) * 3 = 192.
      const float x1 = std::max(0.0f, (cx - distance[0] - leftPad) * ratioW);
      const float y1 = std::max(0.0f, (cy - distance[1] - topPad) * ratioH);
      const float x2 = std::min(frameWidth - 1.0f, (cx + distance[2] - leftPad) * ratioW);
      const float y2 = std::min(frameHeight - 1.0f, (cy + distance[3] - topPad) * ratioH);
      // A box that clipping left without width or height hides nothing: drop it.
      if (!(x2 - x1 >= 1.0f) || !(y2 - y1 >= 1.0f)) continue;
      std::vector<cv::Point> points(5);
      for (int n = 0; n < 5; ++n) {
        // Each landmark takes three channels, of which the first two are read. Offsets count from
        // the cell's corner, not its centre: vx 0.5 at j = 10 with stride 8 gives (1 + 10) * 8 =
        // 88.
        const float vx = values[(landmarkChannel + 3 * n) * area + cell];
        const float vy = values[(landmarkChannel + 3 * n + 1) * area + cell];
        points[n].x = SaturateToInt(((vx * 2 + j) * stride - leftPad) * ratioW);
        points[n].y = SaturateToInt(((vy * 2 + i) * stride - topPad) * ratioH);
      }
      // The clipping and the size test leave 0 <= x1 < x2 <= frameWidth - 1, and likewise for y,
      // so these casts cannot overflow and the truncated box stays inside the frame.
      boxes.emplace_back(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                         static_cast<int>(y2 - y1));
      scores.push_back(score);
      landmarks.push_back(std::move(points));
    }
  }
}

// `output` may be the same array as `input`, because each element is read before it is
// overwritten.
void Yolov8Face::Softmax(const float* input, float* output, int count) {
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) {
    output[i] = std::exp(input[i]);
    sum += output[i];
  }
  for (int i = 0; i < count; ++i) output[i] /= sum;
}

// For a very negative x the exponential becomes infinite and the result is 0, not an error.
float Yolov8Face::Sigmoid(float x) {
  return 1.0f / (1.0f + std::exp(-x));
}

namespace {
template <typename T>
int Product(const std::vector<T>& shape) {
  int64_t product = 1;
  for (T dimension : shape) {
    // The dimension is checked before multiplying, and the running product is at most INT_MAX
    // here, so the 64-bit product cannot overflow. [1, 3, 640, 640] gives 1,228,800; a free
    // dimension of -1 throws, and an empty shape gives 1.
    if (dimension > 0 && dimension <= INT_MAX) product *= dimension;
    if (dimension <= 0 || dimension > INT_MAX || product > INT_MAX) {
      throw std::invalid_argument("a tensor shape has a free, empty or too large dimension");
    }
  }
  return static_cast<int>(product);
}
}  // namespace

int Yolov8Face::ShapeProduct(const std::vector<int64_t>& shape) {
  return Product(shape);
}
int Yolov8Face::ShapeProduct(const std::vector<int>& shape) {
  return Product(shape);
}
