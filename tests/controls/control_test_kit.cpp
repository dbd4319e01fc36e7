/*
 * Drives real controls from a test: it pumps the event loop, simulates the mouse and keyboard,
 * records the command events that reach a frame's panel, and reads colours back from rendered
 * images. Each simulated input is followed by a pump, so its events are handled before the next
 * step. Modal dialogs block their caller, so a timer runs scripted steps from inside the dialog's
 * own loop.
 */
#include "control_test_kit.h"

#include "app_theme.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filepicker.h>
#include <wx/stopwatch.h>
#include <wx/tglbtn.h>
#include <wx/time.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace kit {

const char* const kThemeNames[4] = {"Dark", "Light", "Red", "Cocoa"};

// Runs at least one round even for 0 ms. Yield(true) returns quietly when a yield is already in
// progress, and the last call handles what arrived during the final sleep.
void Pump(int ms) {
  wxStopWatch watch;
  do {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  } while (watch.Time() < ms);
  wxTheApp->Yield(true);
}

// The condition is tested before any pumping and once more at the end, so one that turns true in
// the last slice still counts.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  wxStopWatch watch;
  while (!done() && watch.Time() < timeoutMs) Pump(10);
  return done();
}

TestFrame::TestFrame(const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, "test", wxPoint(40, 40), size) {
  panel = new wxPanel(this, wxID_ANY);
  panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  auto record = [this](wxCommandEvent& event) {
    events.push_back({event.GetEventType(), event.GetId()});
  };
  // Command events travel up from the child controls, so binding on the panel catches them all.
  // Only type and id are kept, because the event object does not outlive the handler.
  panel->Bind(wxEVT_BUTTON, record);
  panel->Bind(wxEVT_TOGGLEBUTTON, record);
  panel->Bind(wxEVT_FILEPICKER_CHANGED, record);
  Show();
  PumpUntil([this] { return IsShownOnScreen(); });
  Pump(100);
}

size_t TestFrame::Count(wxEventType type) const {
  size_t n = 0;
  for (const Received& r : events) n += r.type == type ? 1 : 0;
  return n;
}

void Mouse::MoveTo(wxWindow* window, const wxPoint& local) {
  m_sim.MouseMove(window->ClientToScreen(local));
  Pump(60);
}

void Mouse::MoveAway() {
  // The simulator scales by the main window's factor and complains when there is none.
  if (wxTopLevelWindows.empty()) return;
  m_sim.MouseMove(wxPoint(1590, 990));
  Pump(60);
}

void Mouse::Press() {
  m_sim.MouseDown();
  Pump(60);
}

void Mouse::Release() {
  m_sim.MouseUp();
  Pump(60);
}

// The simulator presses wherever the pointer is, so the move comes first.
void Mouse::Click(wxWindow* window, const wxPoint& local) {
  MoveTo(window, local);
  Press();
  Release();
}

void Mouse::DoubleClick(wxWindow* window, const wxPoint& local) {
  MoveTo(window, local);
  m_sim.MouseDblClick();
  Pump(150);
}

void Mouse::Key(int keyCode) {
  m_sim.Char(keyCode);
  Pump(100);
}

// The deadline counts from construction, not from the opening of a dialog. Registering the hook
// makes Enter and Exit track the open dialogs, and the timer ticks every 50 ms.
ModalScript::ModalScript(std::vector<Step> steps, int timeoutMs)
    : m_steps(std::move(steps)), m_deadline(wxGetLocalTimeMillis().GetValue() + timeoutMs) {
  Register();
  Start(50);
}

ModalScript::~ModalScript() {
  Unregister();
}

int ModalScript::Enter(wxDialog* dialog) {
  m_dialogs.push_back(dialog);
  // wxID_NONE lets the dialog open normally; another value would replace its result.
  return wxID_NONE;
}

void ModalScript::Exit(wxDialog* dialog) {
  m_dialogs.erase(std::remove(m_dialogs.begin(), m_dialogs.end(), dialog), m_dialogs.end());
}

void ModalScript::Notify() {
  if (m_dialogs.empty()) return;
  // The deadline holds even while a step waits in a nested dialog: a stuck script ends its
  // dialogs, innermost first, instead of hanging the test.
  if (wxGetLocalTimeMillis().GetValue() > m_deadline) {
    // The failure is reported once, while each later tick ends the next dialog still open.
    if (!m_late) ADD_FAILURE() << "a modal dialog was still open at the deadline";
    m_late = true;
    m_dialogs.back()->EndModal(-2);
    return;
  }
  // A step may open a nested dialog whose loop keeps ticking this timer; the flag stops a step
  // from being entered again before it returns.
  if (m_running || m_next >= m_steps.size()) return;
  m_running = true;
  // A step that returns false is tried again on the next tick, with the dialog that is innermost
  // by then.
  if (m_steps[m_next](m_dialogs.back())) ++m_next;
  m_running = false;
}

ModalScript::Step WaitShown(int ms) {
  // The start time is shared, so copies of the step agree on it; -1 means the dialog has not been
  // seen yet.
  auto since = std::make_shared<long>(-1);
  return [since, ms](wxDialog* dialog) {
    if (!dialog->IsShownOnScreen()) return false;
    const long now = wxGetLocalTimeMillis().GetValue();
    if (*since < 0) *since = now;
    return now - *since >= ms;
  };
}

wxPoint Centre(const wxWindow* window) {
  const wxSize size = window->GetClientSize();
  return wxPoint(size.x / 2, size.y / 2);
}

wxBitmap Picture(int size, const wxColour& colour, int border) {
  wxImage image(size, size);
  image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
  image.InitAlpha();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // With size 20 and border 3, pixels 3 to 16 are opaque and the rest transparent.
      const bool inside = x >= border && y >= border && x < size - border && y < size - border;
      image.SetAlpha(x, y, inside ? 255 : 0);
    }
  }
  return wxBitmap(image);
}

wxImage Render(const wxSize& size, const std::function<void(wxDC&)>& draw,
               const wxColour& background) {
  wxBitmap bitmap(size.x, size.y, 24);
  {
    // The inner scope releases the bitmap from the DC before it is converted.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    draw(dc);
  }
  return bitmap.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool Same(const wxColour& a, const wxColour& b, int tolerance) {
  return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
         std::abs(a.Blue() - b.Blue()) <= tolerance;
}

int CountNear(const wxImage& image, const wxRect& rect, const wxColour& colour, int tolerance) {
  int n = 0;
  // GetBottom is the last row inside the rectangle: y 5 with height 3 visits 5, 6 and 7.
  for (int y = rect.y; y < rect.GetBottom() + 1; ++y) {
    for (int x = rect.x; x < rect.GetRight() + 1; ++x) {
      n += Same(At(image, x, y), colour, tolerance) ? 1 : 0;
    }
  }
  return n;
}

wxColour FarthestFrom(const wxImage& image, const wxRect& rect, const wxColour& from) {
  wxColour best = from;
  // Starting at -1 lets the first pixel win at once; an empty rectangle returns the reference
  // colour, and ties keep the earlier pixel.
  int bestDistance = -1;
  for (int y = rect.y; y < rect.GetBottom() + 1; ++y) {
    for (int x = rect.x; x < rect.GetRight() + 1; ++x) {
      const wxColour c = At(image, x, y);
      const int d = std::abs(c.Red() - from.Red()) + std::abs(c.Green() - from.Green()) +
                    std::abs(c.Blue() - from.Blue());
      if (d > bestDistance) {
        bestDistance = d;
        best = c;
      }
    }
  }
  return best;
}

std::string Describe(const wxColour& colour) {
  std::ostringstream out;
  // The channels are unsigned char and would print as characters without the casts.
  out << "(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue())
      << ")";
  return out.str();
}

}  // namespace kit
