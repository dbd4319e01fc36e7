#include "decode_ahead.h"

#include "semaphore_guard.h"

void DecodeAhead::Start(DecodeContext* context, wxSemaphore& decodeLock, int64_t frame) {
  Wait();
  if (context == nullptr || frame >= context->props->frameCount) return;
  thread_ = std::thread([context, &decodeLock, frame] {
    SemaphoreGuard lock(decodeLock);
    decodeAhead(context, frame);
  });
}

void DecodeAhead::Wait() {
  if (thread_.joinable()) thread_.join();
}
