// Gets the next frames of a video ready on threads of their own while the GUI thread shows the
// frame before them: each is decoded into its decode context's cache under the decode lock and,
// given a loaded detector, converted into a picture of its own whose faces are detected there
// (Yolov8Face::DetectAhead), two frames side by side. The next decodeFrame of such a frame then
// only converts it, and the detection of its picture returns the faces found ahead. Only the
// cache, the decoder's reading state and the detector's kept faces change meanwhile: the planes
// the Player copies from stay as they are. Used from the GUI thread only.
#pragma once

#include <wx/thread.h>

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <thread>

#include "codec/decode.h"

class Yolov8Face;

class DecodeAhead {
 public:
  static constexpr int kFramesAhead = 2;

  DecodeAhead() = default;
  ~DecodeAhead() { Wait(); }
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  // Gets the kFramesAhead frames after `frame` of `context` under way, those not under way
  // already; `detector` may be null or unloaded, and then they are only decoded.
  void StartAfter(DecodeContext* context, wxSemaphore& decodeLock, int64_t frame,
                  Yolov8Face* detector = nullptr);
  // Before `frame` is decoded for showing: returns once nothing is being done ahead for it,
  // and, unless the frames after it go on being got ready (`goingOn`: playback, an export),
  // once nothing is being done ahead at all.
  void WaitBeforeShowing(int64_t frame, bool goingOn);
  // Returns once nothing is being done ahead: before any other use of the context than
  // showing a frame got ready, and before it is closed.
  void Wait();

 private:
  struct Worker {
    std::thread thread;
    int64_t frame = -1;
    cv::Mat picture;  // the frame detected ahead; its storage is kept from frame to frame
    void Join();
  };
  static void Run(Worker& worker, DecodeContext* context, wxSemaphore& decodeLock,
                  Yolov8Face* detector);

  std::array<Worker, kFramesAhead> workers_;
};
