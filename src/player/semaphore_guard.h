// A semaphore of count 1 used as a mutex, held for one scope: released on every way out of it,
// an exception included.
#pragma once

#include <wx/thread.h>

class SemaphoreGuard {
 public:
  explicit SemaphoreGuard(wxSemaphore& semaphore) : semaphore_(semaphore) { semaphore_.Wait(); }
  ~SemaphoreGuard() { semaphore_.Post(); }
  SemaphoreGuard(const SemaphoreGuard&) = delete;
  SemaphoreGuard& operator=(const SemaphoreGuard&) = delete;

 private:
  wxSemaphore& semaphore_;
};
