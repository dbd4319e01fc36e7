// Small stand-ins for the windows around the Player: a main window that hands out its locks,
// a face region map and records the commands it receives, and a container panel with effect
// settings that records the selection-panel calls.
#pragma once

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/thread.h>

#include <memory>
#include <vector>

#include "command_params.h"
#include "player_host.h"

class FaceMask;
class Player;

class TestHost : public PlayerHost {
 public:
  wxSemaphore& GetDecodeLock() override { return decodeLock; }
  wxSemaphore& GetFaceLock() override { return faceLock; }
  FaceMask* GetFaceMask() override { return faceMask; }
  void DispatchCommand(wxCommandEvent& event) override;

  struct Command {
    int id;
    int frameIndex;
    wxObject* sender;
  };
  wxSemaphore decodeLock{1, 1};
  wxSemaphore faceLock{1, 1};
  FaceMask* faceMask = nullptr;
  std::vector<Command> commands;
};

class TestContainer : public wxPanel, public PlayerContainerLink {
 public:
  explicit TestContainer(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
  EffectSettings GetEffectSettings() const override { return settings; }
  void ShowSelectionPanel(bool show) override { selectionPanelCalls.push_back(show); }

  EffectSettings settings;
  std::vector<bool> selectionPanelCalls;
};

// A top-level frame with a container filling it and a Player filling the container, shown at a
// given client size.
struct PlayerWindow {
  explicit PlayerWindow(TestHost* host, wxSize clientSize = wxSize(640, 400));
  ~PlayerWindow();
  // Resizes the Player's client area and runs its layout.
  void Resize(wxSize clientSize);

  wxFrame* frame = nullptr;
  TestContainer* container = nullptr;
  Player* player = nullptr;
};

// Lets the toolkit handle pending events and paints for about `ms` milliseconds.
void PumpEvents(int ms = 50);
