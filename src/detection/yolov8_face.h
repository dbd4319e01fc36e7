// The face detector: a YOLOv8 face network (one class, five landmarks) run through ONNX
// Runtime. One object lives for the whole program; every FaceMask points to it.
#pragma once

#include "face_detection.h"
#include "ort_handles.h"
#include "prepared_detections.h"

#include <opencv2/core.hpp>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// One object of a segmentation model, with its binary mask (8-bit, 255 inside, box-sized).
struct SegmentObject {
  int classId = 0;
  float confidence = 0.0f;
  cv::Rect box;
  cv::Mat mask;
};

// How a segmentation model's prototype masks relate to the network input and the frame.
struct MaskParams {
  int segChannels = 32;
  int segWidth = 160;
  int segHeight = 160;
  int netWidth = 640;
  int netHeight = 640;
  float maskThreshold = 0.5f;
  cv::Size frameSize;
  cv::Vec4d geometry;  // letterbox record of the frame: scale x, scale y, left pad, top pad
};

// Where the letterbox puts a picture inside the network image: the scale ratio, the picture's
// size there (the source's own when it is not resized) and the four pads (a negative pad
// means the picture does not fit).
struct LetterboxLayout {
  float ratio = 1.0f;
  bool resize = false;
  cv::Size scaled;
  int top = 0, bottom = 0, left = 0, right = 0;
  static LetterboxLayout Of(cv::Size source, cv::Size target);
};

class Yolov8Face {
 public:
  // Creates the runtime environment, the session options and the CPU memory description.
  // Throws ort::Error with the runtime's message when the runtime refuses; nothing leaks.
  Yolov8Face();
  ~Yolov8Face();
  Yolov8Face(const Yolov8Face&) = delete;
  Yolov8Face& operator=(const Yolov8Face&) = delete;

  // Loads the model file (8-bit path) into a session, on the GPU when the runtime offers the
  // CUDA provider and its libraries lie beside the runtime, on the CPU otherwise, checks that it
  // has three outputs and runs it three times to warm it up. Writes its progress to standard
  // output. False on any failure; the detector then stays unloaded.
  bool LoadModel(const std::string& modelPath);

  // Finds the faces of one frame (8-bit, three channels, R, G, B) and replaces `faces` with
  // them in descending score. False, with `faces` untouched, before a successful LoadModel.
  // A runtime failure during the run throws.
  bool Detect(const cv::Mat& frame, std::vector<FaceDetection>& faces);

  // Detects the faces of `frame` for a later Detect of a picture byte for byte the same, which
  // then returns them without a network pass; the last three frames detected ahead are kept, so
  // that the next two frames can be detected while the one before them is still to be shown.
  // May run on other threads than Detect. Does nothing before a successful LoadModel; a runtime
  // failure throws.
  void DetectAhead(const cv::Mat& frame);

  // Network passes run so far, the warm-up's included.
  size_t NetworkRuns() const { return networkRuns; }
  // Passes that run at once on the one session, each in buffers of its own; a further
  // detection waits for one of them to end. On a busy machine two frames detected side by side
  // take little longer than one, since the workers of one pass use the cores that the other's
  // leave idle while they wait for each other between the network's layers.
  static constexpr int kPassesAtOnce = 2;

  // Detects in every frame, appending one list per frame to `output`; true when `output` is
  // not empty afterwards. The mapping back to the frame uses the geometry of the first frame.
  bool DetectBatch(const std::vector<cv::Mat>& frames,
                   std::vector<std::vector<FaceDetection>>& output);

  // Brings each frame to the network size (letterboxed with grey 114 unless it already has
  // it) and pads the batch with black images to a multiple of batchSize; one geometry record
  // (scale x, scale y, left pad, top pad) per image.
  void Preprocess(const std::vector<cv::Mat>& frames, std::vector<cv::Mat>& images,
                  std::vector<cv::Vec4d>& geometry) const;

  // Scales `src` by one ratio to fit `target` (enlarging if needed), centres it and pads it
  // with `color`; `geometry` gets (ratio, ratio, left pad, top pad).
  static void LetterboxImage(const cv::Mat& src, cv::Mat& dst, cv::Vec4d& geometry, cv::Size target,
                             const cv::Scalar& color);

  // The letterbox of `src` written into `dst`, which is allocated with the target size and type
  // CV_8UC3; nothing else is allocated. False, with `dst` unspecified, when the letterbox would
  // not come out at exactly dst's size (LetterboxImage then gives another size).
  static bool LetterboxInto(const cv::Mat& src, cv::Mat& dst, const cv::Scalar& color);

  // The network input of equally sized CV_8UC3 images: a float blob [N, 3, rows, cols] of the
  // channels in their order, each byte times 1/255, bit for bit what cv::dnn::blobFromImages
  // gives with that scale, no mean, no swap and no crop. `blob` keeps its storage when it
  // already has the size.
  static void ImagesToBlob(const std::vector<cv::Mat>& images, cv::Mat& blob);

  // The keep-ratio picture of `src` at the network size with zero pads, and its geometry:
  // resized height and width (each at least 1) and the top and left pads.
  cv::Mat ResizeKeepRatio(const cv::Mat& src, int& newHeight, int& newWidth, int& topPad,
                          int& leftPad) const;

  // Appends the proposals of one output map ([1, 80, H, W] floats) whose score is above
  // confThreshold: boxes clipped to the frame (empty ones dropped), scores and five landmark
  // points each (not clipped). Throws std::invalid_argument for a map of another layout.
  void DecodeProposals(const cv::Mat& map, std::vector<cv::Rect>& boxes, std::vector<float>& scores,
                       std::vector<std::vector<cv::Point>>& landmarks, int frameHeight,
                       int frameWidth, float ratioH, float ratioW, int topPad, int leftPad) const;

  // out[i] = e^in[i] / sum of e^in[k], over `count` values.
  static void Softmax(const float* input, float* output, int count);
  // 1 / (1 + e^-x).
  static float Sigmoid(float x);
  // The element count of a tensor shape. Throws std::invalid_argument when it is not positive
  // or does not fit a 32-bit int.
  static int ShapeProduct(const std::vector<int64_t>& shape);
  static int ShapeProduct(const std::vector<int>& shape);

  // True when both network sizes are multiples of the last of `count` strides; else says so
  // on standard output.
  static bool CheckStride(int netHeight, int netWidth, const std::vector<int>& strides, int count);
  // Binary masks of a segmentation model's objects: one row of coefficients per object
  // against the prototypes [1, segChannels, segHeight, segWidth].
  static void SegmentationMask(const cv::Mat& maskProposals, const cv::Mat& maskProtos,
                               std::vector<SegmentObject>& objects, const MaskParams& params);
  // The same for one object, cropping the prototypes to its box first (cheaper for small
  // objects).
  static void SegmentationMaskCropped(const cv::Mat& maskProposal, const cv::Mat& maskProtos,
                                      SegmentObject& object, const MaskParams& params);
  // Draws boxes, masks and "class:score" labels, blended half and half with the picture.
  static void DrawSegmentation(cv::Mat& image, const std::vector<SegmentObject>& objects,
                               const std::vector<std::string>& classNames,
                               const std::vector<cv::Scalar>& colors);
  // Draws face boxes in red with their score and the numbered landmarks in green, on an
  // R, G, B picture.
  static void DrawFaces(cv::Mat& image, const std::vector<FaceDetection>& faces);

  // The session's intra-op thread count for a machine of `cores` logical cores (0 when
  // unknown): half of them, rounded up, and at most kMaxIntraOpThreads. The runtime's workers
  // spin between the network's layers, so a worker on every core takes the cores the decoder,
  // the renderer and other programs need, and slows the network itself on a busy machine;
  // past about 8 the network's layers gain nothing more. They stop spinning when a run returns.
  static int DefaultIntraOpThreads(unsigned cores);
  static constexpr int kMaxIntraOpThreads = 8;

  // Whether LoadModel has succeeded; detection runs only then.
  bool IsLoaded() const { return loaded; }
  // Whether the model's input had free dimensions, and the input shape with them filled in.
  bool IsDynamicShape() const { return dynamicShape; }
  const std::vector<int64_t>& GetInputShape() const { return inputShape; }
  // Shapes of the outputs in run order, as the last detection received them.
  const std::vector<std::vector<int64_t>>& GetOutputShapes() const { return outputShapes; }
  // The output names in the order every run asks for them (output 1, output 2, output 0).
  std::vector<std::string> GetOutputNames() const;
  // The runtime's element type codes of the input and of output 1.
  int GetInputElementType() const { return inputElementType; }
  int GetOutputElementType() const { return outputElementType; }

  // Settings; change them only before LoadModel.
  bool keepRatio = true;
  int netWidth = 640;
  int netHeight = 640;
  int classCount = 1;
  int regMax = 16;
  int batchSize = 1;
  float confThreshold = 0.25f;
  float nmsThreshold = 0.7f;
  // Intra-op threads of the session, the calling thread included; 0 chooses
  // DefaultIntraOpThreads for this machine.
  int intraOpThreads = 0;

 private:
  void ChooseProvider();
  void ReadInput(OrtAllocator* allocator);
  bool ReadOutputs(OrtAllocator* allocator);
  void WarmUp();
  void KeepRatioGeometry(int cols, int rows, int& newHeight, int& newWidth, int& topPad,
                         int& leftPad) const;
  struct PassBuffers;
  class PassLease;
  std::vector<ort::ValuePtr> RunSession(float* input, size_t available);
  bool FillBatchBlob(const std::vector<cv::Mat>& frames, size_t first, size_t batch,
                     PassBuffers& buffers);

  // Declared so that destruction releases the session first and the environment last.
  ort::EnvPtr env;
  ort::SessionOptionsPtr sessionOptions;
  ort::MemoryInfoPtr memoryInfo;
  ort::AllocatedString inputName;
  ort::AllocatedString outputName0;
  ort::AllocatedString outputName1;
  ort::AllocatedString outputName2;
  bool dynamicShape = false;
  std::vector<const char*> inputNames;
  std::vector<const char*> outputNames;
  size_t inputCount = 0;
  size_t outputCount = 0;
  int inputElementType = 0;
  int outputElementType = 0;
  std::vector<int64_t> inputShape;
  std::vector<std::vector<int64_t>> outputShapes;
  ort::SessionPtr session;
  bool loaded = false;
  // The network images and the input blob of a pass. Every pass rewrites them whole; they are
  // kept only so that a frame's input goes into pages the process already has, not into fresh
  // ones that the kernel must fault in and zero each time.
  struct PassBuffers {
    std::vector<cv::Mat> images;
    cv::Mat blob;
    bool inUse = false;
  };
  std::array<PassBuffers, kPassesAtOnce> passBuffers;
  std::mutex passMutex;  // guards inUse and outputShapes
  std::condition_variable passEnded;
  std::atomic<size_t> networkRuns{0};
  PreparedDetections prepared;
};
