// The video export's numbered frame files, written on a thread of their own one frame behind
// the frames the run renders: the scaling, cropping, channel swap and JPEG encoding of frame n
// overlap the decoding and detection of frame n + 1. The bytes of every file are those that
// writing it in turn would give.
#pragma once

#include <condition_variable>
#include <mutex>
#include <opencv2/core.hpp>
#include <string>
#include <thread>

#include "export_geometry.h"
#include "export_settings.h"

class FrameFileWriter {
 public:
  FrameFileWriter(const ExportSettings& settings, int jpegQuality);
  // Waits for the frame in hand.
  ~FrameFileWriter();
  FrameFileWriter(const FrameFileWriter&) = delete;
  FrameFileWriter& operator=(const FrameFileWriter&) = delete;

  // The RGB matrix of `height` x `width` that the next rendered frame is copied into; the
  // writer is not reading it meanwhile.
  cv::Mat& NextFrame(int width, int height);
  // Hands over the frame filled through NextFrame, to be written to `native` (a name in the
  // system's bytes). Waits while the frame before is still being written; false, and nothing
  // handed over, once a write has failed.
  bool Write(const std::string& native);
  // Waits until the last frame is written; false when any write failed.
  bool Finish();

 private:
  void Work();
  bool WriteOne(const cv::Mat& frame, const std::string& native);

  const ExportSettings settings_;
  const int quality_;
  cv::Mat frames_[2];  // filled by the run and written by the thread in turn
  int next_ = 0;       // the one NextFrame gives
  // The thread's own storage.
  ExportPictureStorage picture_;
  cv::Mat bgr_;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool busy_ = false;  // a frame is handed over and not yet written
  bool stopping_ = false;
  bool failed_ = false;
  int job_ = 0;  // the frame being written
  std::string path_;
  std::thread thread_;
};
