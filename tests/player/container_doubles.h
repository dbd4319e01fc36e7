// Stand-ins for the main window around the player container and the video toolbar: a host that
// hands out its locks and face region map, records every command and call it receives, and
// answers commands 0 and 12 the way the main window's dispatcher does (show the frame, clamped;
// start or stop a pretend display thread). Plus pointer, key and event-loop helpers.
#pragma once

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/thread.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include "container_host.h"

class DisplayThread;
class FaceMask;

namespace containertest {

class TestContainerHost : public ContainerHost {
 public:
  wxSemaphore& GetDecodeLock() override { return decodeLock; }
  wxSemaphore& GetFaceLock() override { return faceLock; }
  FaceMask* GetFaceMask() override { return faceMask; }
  void DispatchCommand(wxCommandEvent& event) override;
  void OnOpenMedia(wxCommandEvent&) override { ++openCalls; }
  void ExportMedia() override { ++exportCalls; }
  int GetLanguage() const override { return language; }

  // Makes the pretend display thread run or stop.
  void SetPlaying(bool playing);
  bool IsPlaying() const { return displayThread != nullptr; }

  struct Command {
    int id;
    bool hasRecord;
    int frameIndex;  // -1 without a record
    wxObject* sender;
    bool operator==(const Command& other) const {
      return id == other.id && hasRecord == other.hasRecord && frameIndex == other.frameIndex;
    }
  };
  wxSemaphore decodeLock{1, 1};
  wxSemaphore faceLock{1, 1};
  FaceMask* faceMask = nullptr;
  int language = 0;
  int openCalls = 0;
  int exportCalls = 0;
  std::vector<Command> commands;
  // Where the Player's displayThreadRef points; only ever compared with null.
  DisplayThread* displayThread = nullptr;
  // Shows a frame as the main window does for command 0, given the index clamped to the
  // frame count; unset to do nothing.
  std::function<void(int)> showFrame;
  int frameCount = 0;
};

// Registers the embedded pictures once per program.
void InitResourcesOnce();
// Runs the event loop for about `ms` milliseconds.
void Pump(int ms = 60);
// Runs the event loop until `done` holds or `timeoutMs` passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);

// The pointer and the keyboard through the X server, as a user works them.
class User {
 public:
  void Click(wxWindow* window, const wxPoint& local);
  void ClickCentre(wxWindow* window);
  void Type(const char* text);
  void Key(int keyCode, int modifiers = wxMOD_NONE);
  void MoveAway();

 private:
  wxUIActionSimulator m_sim;
};

}  // namespace containertest
