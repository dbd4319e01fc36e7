// The owner-drawn push button base: theme background, a one-pixel frame that shows the hover
// and disabled states, and a click reported to the parent as wxEVT_BUTTON on release.
#pragma once

#include <wx/control.h>
#include <wx/dc.h>

class MyButtonBase : public wxControl {
 public:
  // A borderless child of `parent` (which must not be null) in DARK_BACKGROUND_COLOR.
  MyButtonBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  // Changes the state and repaints at once; false, and no repaint, when the state is already
  // the one asked for.
  bool Enable(bool enable = true) override;

  // The frame over the whole window: DISABLED_WIDGET_COLOR when disabled, SPECIAL_COLOR while
  // the pointer is over the button, else the button's own background (invisible).
  void DrawBorder(wxDC& dc);
  // The whole look of the button as its paint shows it: background, then the frame.
  void Draw(wxDC& dc);

 protected:
  // The background the window shows before its paint handlers run.
  void ClearBackground(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnEnterOrLeave(wxMouseEvent& event);

  wxDECLARE_EVENT_TABLE();
};
