// The command dispatcher: frame changes, playback steps, play and pause on the display
// thread's tick.
#include <algorithm>

#include "codec/decode.h"
#include "command_params.h"
#include "frame_ids.h"
#include "my_bitmap_toggle_button1.h"
#include "my_frame.h"
#include "my_static_text.h"
#include "player.h"
#include "player_container.h"
#include "semaphore_guard.h"
#include "video_toolbar.h"

namespace {

constexpr int kPlaybackMode = 5;
constexpr int kDisplayThreadPriority = 50;

// Clears the busy flag however the command ends, so that no command leaves the ticks
// dropped for good.
class BusyScope {
 public:
  explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
  ~BusyScope() { m_busy = false; }

 private:
  bool& m_busy;
};

}  // namespace

void MyFrame::DispatchCommand(wxCommandEvent& event) {
  // A close waiting for an earlier command comes first: were this command to yield, it would
  // take the close in and hold it back again, for as long as ticks keep coming.
  if (!HasMedium() || closePending) return;
  // A close let in by the yield below waits until the command has ended.
  CloseDeferral closeDeferral(*this);
  BusyScope busyScope(busy);
  // Ticks that piled up behind a slow step arrive here and are dropped: playback slows down
  // instead of queueing work. A command sent while events are already being let through
  // (a click during another command's yield) does not yield again.
  wxYieldIfNeeded();
  if (!HasMedium()) return;
  switch (event.GetId()) {
    case kCommandShowFrame: {
      const auto* params = static_cast<const CommandParams*>(event.GetClientData());
      GoToFrame(params != nullptr ? params->frameIndex : currentFrame);
      player->DetectFaces();
      break;
    }
    case kCommandPlaybackStep:
      if (currentFrame < frameCount - 1) {
        GoToFrame(currentFrame + 1);
      } else {
        StopDisplayThread();
      }
      break;
    case kCommandPlayPause:
      if (IsPlaying()) {
        StopDisplayThread();
        SetStatusText(0, wxEmptyString);
        player->Refresh(true);
      } else {
        StartDisplayThread(kPlaybackMode);
        displayThread->Create();
        displayThread->SetPriority(kDisplayThreadPriority);
        displayThread->Run();
        SetStatusText(0, wxEmptyString);
      }
      break;
    default:
      break;
  }
}

void MyFrame::GoToFrame(int index) {
  currentFrame = index;
  VideoToolbar* toolbar = playerContainer->videoToolbar;
  if (frameCount == 1) {
    playerContainer->frameCount = 1;
    toolbar->SetFrame(index);
    return;
  }
  currentFrame = std::clamp(index, 0, std::max(frameCount - 1, 0));
  playerContainer->frameCount = frameCount;
  toolbar->SetFrame(currentFrame);
  if (decodeContext == nullptr) return;
  // Playback and the export go on with the next frames: they are decoded and detected while
  // this one is detected and painted.
  const bool goingOn = IsPlaying() || player->exporting;
  decodingAhead.WaitBeforeShowing(currentFrame, goingOn);
  {
    SemaphoreGuard lock(*decodeLock);
    decodeFrame(decodeContext, currentFrame);
  }
  if (goingOn) decodingAhead.StartAfter(decodeContext, *decodeLock, currentFrame, detector);
  player->SetFrame(currentFrame);
}

void MyFrame::StartDisplayThread(int mode) {
  EnableCloseButton(false);
  displayThread = new DisplayThread(this, mode);
  busy = false;
}

void MyFrame::StopDisplayThread() {
  if (displayThread == nullptr) return;
  // Joined at once: the thread wakes from its wait as soon as it is asked to stop.
  StopTickThread();
  MyBitmapToggleButton1* toggle = playerContainer->videoToolbar->playPauseButton;
  toggle->m_toggled = false;
  toggle->Refresh();
  toggle->Update();
  SetStatusText(0, wxEmptyString);
  CommandParams params;
  wxCommandEvent stopped(wxEVT_NULL, kCommandStopped);
  stopped.SetEventObject(this);
  stopped.SetClientData(&params);
  DispatchCommand(stopped);
  EnableCloseButton(true);
  player->DetectFaces();
}

void MyFrame::OnDisplayThreadEvent(wxCommandEvent& event) {
  // A tick queued before playback stopped arrives after it: it must not step.
  if (busy || displayThread == nullptr) return;
  DispatchCommand(event);
}
