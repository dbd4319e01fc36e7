// Decodes the next frame of a video into its decode context's cache on a thread of its own,
// under the decode lock, while the GUI thread detects and paints the frame before it; the
// next decodeFrame of that frame then only converts it. Only the cache and the decoder's
// reading state change meanwhile: the planes the Player copies from stay as they are.
#pragma once

#include <wx/thread.h>

#include <cstdint>
#include <thread>

#include "codec/decode.h"

class DecodeAhead {
 public:
  DecodeAhead() = default;
  ~DecodeAhead() { Wait(); }
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  // Starts decoding `frame` of `context`, after waiting for the one started before.
  void Start(DecodeContext* context, wxSemaphore& decodeLock, int64_t frame);
  // Returns once nothing is being decoded ahead: before any other use of the context, and
  // before it is closed.
  void Wait();

 private:
  std::thread thread_;
};
