#include "decode_ahead.h"

#include <algorithm>
#include <exception>

#include "semaphore_guard.h"
#include "yolov8_face.h"

void DecodeAhead::Worker::Join() {
  if (thread.joinable()) thread.join();
  frame = -1;
}

void DecodeAhead::StartAfter(DecodeContext* context, wxSemaphore& decodeLock, int64_t frame,
                             Yolov8Face* detector) {
  if (context == nullptr) return;
  for (int64_t next = frame + 1; next <= frame + kFramesAhead; ++next) {
    if (next >= context->props->frameCount) return;
    const auto underWay = [next](const Worker& w) { return w.frame == next; };
    if (std::any_of(workers_.begin(), workers_.end(), underWay)) continue;
    // A free worker, or else the one on the earliest frame once it is done.
    Worker& worker =
        *std::min_element(workers_.begin(), workers_.end(),
                          [](const Worker& a, const Worker& b) { return a.frame < b.frame; });
    worker.Join();
    worker.frame = next;
    worker.thread = std::thread(Run, std::ref(worker), context, std::ref(decodeLock), detector);
  }
}

void DecodeAhead::Run(Worker& worker, DecodeContext* context, wxSemaphore& decodeLock,
                      Yolov8Face* detector) {
  const bool detect = detector != nullptr && detector->IsLoaded();
  {
    SemaphoreGuard lock(decodeLock);
    if (!detect) {
      decodeAhead(context, worker.frame);
      return;
    }
    worker.picture.create(context->props->height, context->props->width, CV_8UC3);
    if (decodeAheadRgb(context, worker.frame, worker.picture.data) < 0) return;
  }
  try {
    detector->DetectAhead(worker.picture);
  } catch (const std::exception&) {
    // Nothing is kept: the frame is detected again when it is shown, and a failure of the
    // runtime is reported there.
  }
}

void DecodeAhead::WaitBeforeShowing(int64_t frame, bool goingOn) {
  for (Worker& worker : workers_) {
    if (!goingOn || worker.frame == frame) worker.Join();
  }
}

void DecodeAhead::Wait() {
  for (Worker& worker : workers_) worker.Join();
}
