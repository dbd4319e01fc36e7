// Small tools for the control tests: an event loop pump, a parent window that records the
// command events it receives, pointer moves and clicks through XTest, pictures made at test
// time, and pixel checks on what a control draws into a bitmap.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "app_theme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kit {

// Runs the event loop for about `ms` milliseconds.
void Pump(int ms = 60);
// Runs the event loop until `done` holds or `timeoutMs` passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);

struct Received {
  wxEventType type;
  int id;
};

// A shown frame at a fixed place whose panel (WINDOW_BACKGROUND_COLOR) is the parent of the
// controls under test; the panel records the command events that reach it.
class TestFrame : public wxFrame {
 public:
  explicit TestFrame(const wxSize& size = wxSize(480, 320));
  wxPanel* panel;
  std::vector<Received> events;
  // The recorded events of `type`.
  size_t Count(wxEventType type) const;
};

// Pointer and button presses through the X server, as a user makes them.
class Mouse {
 public:
  void MoveTo(wxWindow* window, const wxPoint& local);
  void MoveAway();  // to a corner of the screen no test window covers
  void Press();
  void Release();
  void Click(wxWindow* window, const wxPoint& local);
  void DoubleClick(wxWindow* window, const wxPoint& local);
  void Key(int keyCode);

 private:
  wxUIActionSimulator m_sim;
};

// Drives a modal dialog from a timer while its ShowModal runs: each step gets the dialog shown
// last and returns true when it is done (false to be asked again on the next tick). A dialog
// still open `timeoutMs` after the start is ended with -2, so a broken test cannot hang.
class ModalScript : public wxTimer, public wxModalDialogHook {
 public:
  using Step = std::function<bool(wxDialog*)>;
  explicit ModalScript(std::vector<Step> steps, int timeoutMs = 15000);
  ~ModalScript() override;
  // Whether every step ran.
  bool Finished() const { return m_next == m_steps.size(); }
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;
  void Notify() override;

 private:
  std::vector<Step> m_steps;
  size_t m_next = 0;
  // Every modal dialog open now, innermost last: a step may open a nested one.
  std::vector<wxDialog*> m_dialogs;
  long m_deadline;
  bool m_running = false;
  bool m_late = false;
};

// A step that waits until the dialog has been shown for `ms` milliseconds.
ModalScript::Step WaitShown(int ms = 300);

// The centre of a window in its own coordinates.
wxPoint Centre(const wxWindow* window);

// A `size` × `size` picture of `colour`, fully opaque inside and transparent in a border of
// `border` pixels.
wxBitmap Picture(int size, const wxColour& colour, int border = 2);

// What `draw` paints on a `size` bitmap that starts in `background`.
wxImage Render(const wxSize& size, const std::function<void(wxDC&)>& draw,
               const wxColour& background = *wxBLACK);

wxColour At(const wxImage& image, int x, int y);
bool Same(const wxColour& a, const wxColour& b, int tolerance = 0);
// How many pixels of `rect` are within `tolerance` of `colour`.
int CountNear(const wxImage& image, const wxRect& rect, const wxColour& colour, int tolerance = 0);
// The pixel of `rect` farthest from `from` (for the strongest pixel of anti-aliased text).
wxColour FarthestFrom(const wxImage& image, const wxRect& rect, const wxColour& from);
std::string Describe(const wxColour& colour);

// The names of the four built-in themes, for theme tables.
extern const char* const kThemeNames[4];

// The fixture `Base` in the built-in theme its parameter names (selected before `Base` is set
// up), and in Dark again afterwards.
template <typename Base>
class InTheme : public Base, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SelectTheme(this->GetParam()));
    Base::SetUp();
  }
  void TearDown() override {
    Base::TearDown();
    SelectTheme("Dark");
  }
};

}  // namespace kit
