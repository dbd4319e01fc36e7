/*
 * Writes JPEG frames on a worker thread while the caller fills the next one. Two frame buffers
 * alternate: the caller fills the one from NextFrame, Write hands it over and switches buffers,
 * and at most one job is pending. A failed write therefore shows up in the following Write or in
 * Finish, and it stays set.
 */
#include "frame_file_writer.h"

#include <exception>
#include <opencv2/imgproc.hpp>

#include "export_file_io.h"

FrameFileWriter::FrameFileWriter(const ExportSettings& settings, int jpegQuality)
    : settings_(settings), quality_(jpegQuality), thread_([this] { Work(); }) {}

FrameFileWriter::~FrameFileWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

cv::Mat& FrameFileWriter::NextFrame(int width, int height) {
  frames_[next_].create(height, width, CV_8UC3);
  return frames_[next_];
}

bool FrameFileWriter::Write(const std::string& native) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Waiting for the previous job guarantees that the other buffer is free again once next_
  // switches to it.
  changed_.wait(lock, [this] { return !busy_; });
  if (failed_) return false;
  job_ = next_;
  path_ = native;
  busy_ = true;
  next_ = 1 - next_;
  lock.unlock();
  changed_.notify_all();
  return true;
}

bool FrameFileWriter::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  return !failed_;
}

void FrameFileWriter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    // The job is tested before the stop flag, so a frame already handed over is still written
    // during destruction.
    if (!busy_) return;
    const cv::Mat& frame = frames_[job_];
    const std::string path = path_;
    // Encoding runs unlocked so that the caller can fill the other buffer; this one is left alone
    // until busy_ is cleared.
    lock.unlock();
    const bool written = WriteOne(frame, path);
    lock.lock();
    failed_ = failed_ || !written;
    busy_ = false;
    changed_.notify_all();
  }
}

bool FrameFileWriter::WriteOne(const cv::Mat& frame, const std::string& native) {
  // An exception leaving the thread function would end the program, so it becomes a failed write.
  try {
    cv::cvtColor(ExportPicture(frame, settings_, true, picture_), bgr_, cv::COLOR_RGB2BGR);
    return WriteJpegFile(native, bgr_, quality_);
  } catch (const std::exception&) {
    return false;
  }
}
