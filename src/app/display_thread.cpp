#include "display_thread.h"

#include <chrono>

wxDEFINE_EVENT(EVT_DISPLAY_THREAD, wxCommandEvent);

DisplayThread::DisplayThread(wxEvtHandler* owner, int mode)
    : wxThread(wxTHREAD_JOINABLE), mode(mode), owner(owner) {}

void DisplayThread::RequestStop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    stopRequested = true;
  }
  m_wake.notify_all();
}

wxThread::ExitCode DisplayThread::Entry() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    // Waiting on the condition rather than sleeping lets a stop end the thread at once.
    if (m_wake.wait_for(lock, std::chrono::milliseconds(kTickMilliseconds),
                        [this] { return stopRequested.load(); })) {
      return 0;
    }
    wxQueueEvent(owner, new wxCommandEvent(EVT_DISPLAY_THREAD, 2));
  }
}
