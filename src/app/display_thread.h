// The playback clock: a worker thread that does nothing but wait 100 ms and queue a tick
// (EVT_DISPLAY_THREAD, id 2) to its owner, until it is asked to stop.
#pragma once

#include <wx/event.h>
#include <wx/thread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

wxDECLARE_EVENT(EVT_DISPLAY_THREAD, wxCommandEvent);

class DisplayThread : public wxThread {
 public:
  // The tick period; also the longest a stop request waits for the thread.
  static constexpr int kTickMilliseconds = 100;

  // A joinable thread (not yet created or run) that ticks `owner`, which must outlive it.
  DisplayThread(wxEvtHandler* owner, int mode);

  // Asks the thread to end; it wakes at once and queues nothing more. Safe from any thread.
  void RequestStop();

  int mode;
  std::atomic<bool> stopRequested{false};
  wxEvtHandler* owner;

 protected:
  ExitCode Entry() override;

 private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
};
