/*
 * Collects events on a parent window and produces input for the controls below it. Input takes one
 * of two ways: through the X server, where it reaches the window under the pointer or with the
 * focus and needs the event loop pumped, or as an event object handed straight to a window's
 * handler, whose effect is there on return. The recorder consumes what it notes, so the window it
 * is attached to must outlive it.
 */
#include "input_kit.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "control_test_kit.h"
#include "run_program.h"

namespace inputkit {

namespace {

// Connecting and disconnecting both walk this list, so they always match. Each type here must
// carry an event derived from wxCommandEvent, since Connect() does not check that against the
// handler; the scroll event does not and is bound separately.
const wxEventType kCommandTypes[] = {
    wxEVT_SLIDER,  wxEVT_CHECKBOX,  wxEVT_CHECKLISTBOX, wxEVT_LISTBOX,    wxEVT_SPIN,
    wxEVT_SPIN_UP, wxEVT_SPIN_DOWN, wxEVT_TEXT,         wxEVT_TEXT_ENTER, wxEVT_BUTTON};

}  // namespace

EventRecorder::EventRecorder(wxWindow* window) : m_window(window) {
  for (wxEventType type : kCommandTypes) {
    window->Connect(type, wxCommandEventHandler(EventRecorder::OnCommand), nullptr, this);
  }
  window->Bind(wxEVT_SCROLLWIN_THUMBTRACK, &EventRecorder::OnScroll, this);
}

// Uses the window, so it must run before that window is destroyed.
EventRecorder::~EventRecorder() {
  for (wxEventType type : kCommandTypes) {
    m_window->Disconnect(type, wxCommandEventHandler(EventRecorder::OnCommand), nullptr, this);
  }
  m_window->Unbind(wxEVT_SCROLLWIN_THUMBTRACK, &EventRecorder::OnScroll, this);
}

size_t EventRecorder::Count(wxEventType type) const {
  size_t n = 0;
  for (const Entry& e : entries) n += e.type == type ? 1 : 0;
  return n;
}

size_t EventRecorder::Count(wxEventType type, int id) const {
  size_t n = 0;
  for (const Entry& e : entries) n += e.type == type && e.id == id ? 1 : 0;
  return n;
}

// Without Skip() the event stops here and does not travel on to the window's parents.
void EventRecorder::OnCommand(wxCommandEvent& event) {
  entries.push_back({event.GetEventType(), event.GetId(), event.GetInt()});
}

void EventRecorder::OnScroll(wxScrollWinEvent& event) {
  entries.push_back({event.GetEventType(), event.GetId(), event.GetPosition()});
}

// One click per notch, each pumped before the next: -2 clicks button 5 twice, and 0 does nothing.
void TurnWheel(int notches) {
  // The toolkit's simulator knows only three buttons; xdotool sends the wheel's.
  const std::string button = notches > 0 ? "4" : "5";
  for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
    testsupport::RunProgram({"xdotool", "click", button});
    kit::Pump(60);
  }
}

// Shift stays down for the whole X server until ReleaseShift(), so the two calls belong in pairs.
void PressShift() {
  wxUIActionSimulator().KeyDown(WXK_SHIFT);
  kit::Pump(60);
}

void ReleaseShift() {
  wxUIActionSimulator().KeyUp(WXK_SHIFT);
  kit::Pump(60);
}

void SendWheel(wxWindow* window, const wxPoint& pos, int rotation, int delta,
               wxMouseWheelAxis axis) {
  wxMouseEvent event(wxEVT_MOUSEWHEEL);
  event.SetEventObject(window);
  event.SetId(window->GetId());
  event.SetPosition(pos);
  event.m_wheelRotation = rotation;
  event.m_wheelDelta = delta;
  event.m_wheelAxis = axis;
  window->GetEventHandler()->ProcessEvent(event);
}

bool SendCharHook(wxWindow* window, int keyCode) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.SetEventObject(window);
  event.SetId(window->GetId());
  event.m_keyCode = keyCode;
  return window->GetEventHandler()->ProcessEvent(event);
}

double BlendDistance(const wxColour& pixel, const wxColour& background, const wxColour& colour) {
  const double d[3] = {double(colour.Red()) - background.Red(),
                       double(colour.Green()) - background.Green(),
                       double(colour.Blue()) - background.Blue()};
  const double p[3] = {double(pixel.Red()) - background.Red(),
                       double(pixel.Green()) - background.Green(),
                       double(pixel.Blue()) - background.Blue()};
  const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  // Projects the pixel onto the line from background to colour. On black and white, (100, 100,
  // 130) gives t = 0.43, the nearest blend is 110 in each channel, and the distance is the root of
  // 100 + 100 + 400, about 24.5. Equal colours leave no line, and t = 0 then measures the distance
  // to the background.
  double t = dd > 0 ? (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / dd : 0;
  // A pixel beyond either end is measured against that end, not against the line's extension.
  t = std::clamp(t, 0.0, 1.0);
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += (p[i] - t * d[i]) * (p[i] - t * d[i]);
  return std::sqrt(sum);
}

}  // namespace inputkit
