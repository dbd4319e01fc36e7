/*
 * Plays the main window's part for the tests: it logs commands, and it turns simulated pointer and
 * key input into events by running the real event loop. The input helpers pump after acting, to
 * let the handlers run before they return. They need a wxApp to exist.
 */
#include "container_doubles.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "application_resources.h"
#include "command_params.h"

namespace containertest {

namespace {

// Stands for a running thread; never dereferenced.
char runningThread;

}  // namespace

void TestContainerHost::SetPlaying(bool playing) {
  displayThread = playing ? reinterpret_cast<DisplayThread*>(&runningThread) : nullptr;
}

void TestContainerHost::DispatchCommand(wxCommandEvent& event) {
  const auto* params = static_cast<CommandParams*>(event.GetClientData());
  commands.push_back(
      {event.GetId(), params != nullptr, params ? params->frameIndex : -1, event.GetEventObject()});
  if (event.GetId() == 12) SetPlaying(!IsPlaying());
  // std::clamp needs an upper bound no lower than the lower one, so a frame count of 0 is ruled
  // out first. With 10 frames, index 50 shows frame 9.
  if (event.GetId() == 0 && params != nullptr && showFrame && frameCount > 0)
    showFrame(std::clamp(params->frameIndex, 0, frameCount - 1));
}

void InitResourcesOnce() {
  static bool done = false;
  if (done) return;
  wxXmlResource::Get()->InitAllHandlers();
  InitApplicationResources();
  done = true;
}

void Pump(int ms) {
  wxStopWatch watch;
  do {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  } while (watch.Time() < ms);
  // Handles what arrived during the last sleep.
  wxTheApp->Yield(true);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  wxStopWatch watch;
  while (!done() && watch.Time() < timeoutMs) Pump(10);
  // Asked once more, so a condition met in the last round still counts.
  return done();
}

void User::Click(wxWindow* window, const wxPoint& local) {
  m_sim.MouseMove(window->ClientToScreen(local));
  // Gives the window time to see the pointer arrive before the button goes down.
  Pump(60);
  m_sim.MouseClick();
  Pump(120);
}

void User::ClickCentre(wxWindow* window) {
  const wxSize size = window->GetClientSize();
  Click(window, wxPoint(size.x / 2, size.y / 2));
}

void User::Type(const char* text) {
  m_sim.Text(text);
  Pump(100);
}

void User::Key(int keyCode, int modifiers) {
  m_sim.Char(keyCode, modifiers);
  Pump(100);
}

void User::MoveAway() {
  if (wxTopLevelWindows.empty()) return;
  m_sim.MouseMove(wxPoint(1590, 990));
  Pump(60);
}

}  // namespace containertest
