/*
 * Lets a Player run in tests without the real main window: PlayerWindow nests frame, container and
 * Player, Resize lays them out, and TestHost records the commands it is given.
 */
#include "player_doubles.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "application_resources.h"
#include "player.h"

void TestHost::DispatchCommand(wxCommandEvent& event) {
  // An event without parameters is recorded as frame -1.
  const auto* params = static_cast<CommandParams*>(event.GetClientData());
  commands.push_back({event.GetId(), params ? params->frameIndex : -1, event.GetEventObject()});
}

void InitResourcesOnce() {
  static bool done = false;
  if (done) return;
  wxXmlResource::Get()->InitAllHandlers();
  InitApplicationResources();
  done = true;
}

PlayerWindow::PlayerWindow(TestHost* host, wxSize clientSize) {
  InitResourcesOnce();
  frame = new wxFrame(nullptr, wxID_ANY, "player", wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE);
  container = new TestContainer(frame);
  player = new Player(container, host, -1, wxPoint(0, 0), wxDefaultSize);
  frame->Show();
  Resize(clientSize);
}

PlayerWindow::~PlayerWindow() {
  // Destroy puts off deleting a top-level window until idle time, so events are pumped.
  frame->Destroy();
  PumpEvents(10);
}

void PlayerWindow::Resize(wxSize clientSize) {
  frame->SetClientSize(clientSize);
  container->SetSize(clientSize);
  player->SetSize(clientSize);
  PumpEvents();
  // The layout is run directly, so it is current when Resize returns.
  wxSizeEvent event(player->GetSize());
  player->OnSize(event);
}

void PumpEvents(int ms) {
  wxStopWatch watch;
  do {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  } while (watch.Time() < ms);
  wxTheApp->Yield(true);
}
