// What the tests of the sliders, choice controls, scroll bar and fields need beyond
// control_test_kit: a recorder of the events a parent receives, the mouse wheel and the Shift
// key through the X server, wheel and key events made without the X server, and a colour test
// for anti-aliased text.
#pragma once

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/window.h>

#include <vector>

namespace inputkit {

// Records the command and scroll events of the types the controls post that reach `window`;
// they are consumed there.
class EventRecorder : public wxEvtHandler {
 public:
  explicit EventRecorder(wxWindow* window);
  ~EventRecorder();
  struct Entry {
    wxEventType type;
    int id;
    int integer;  // the command event's integer, or the scroll event's position
  };
  std::vector<Entry> entries;
  size_t Count(wxEventType type) const;
  size_t Count(wxEventType type, int id) const;
  void Clear() { entries.clear(); }

 private:
  void OnCommand(wxCommandEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  wxWindow* m_window;
};

// Turns the real wheel by `notches` over whatever window is under the pointer: positive away
// from the user (X button 4, a positive rotation), negative towards the user (button 5).
void TurnWheel(int notches);
// Holds or lets go of the Shift key through the X server.
void PressShift();
void ReleaseShift();

// A vertical wheel event of `rotation` at `pos` delivered straight to `window`.
void SendWheel(wxWindow* window, const wxPoint& pos, int rotation, int delta = 120,
               wxMouseWheelAxis axis = wxMOUSE_WHEEL_VERTICAL);
// A char-hook key event of `keyCode` delivered straight to `window`; true when it was consumed.
bool SendCharHook(wxWindow* window, int keyCode);

// How far `pixel` lies from every blend of `background` and `colour` (0 for a pixel of
// anti-aliased text drawn in `colour`, whatever its coverage).
double BlendDistance(const wxColour& pixel, const wxColour& background, const wxColour& colour);

}  // namespace inputkit
