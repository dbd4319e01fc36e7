/*
 * Supplies the frame, the hover repaint and the click report of a plain button. The frame's colour
 * is chosen anew at each paint from the enabled state and the pointer's position, so no hover flag
 * is kept and the enter and leave handlers only need to force a repaint.
 */
#include "my_button_base.h"

#include "app_theme.h"
#include "pointer_in_window.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(MyButtonBase, wxControl) EVT_PAINT(MyButtonBase::OnPaint)
    EVT_LEFT_UP(MyButtonBase::OnLeftUp) EVT_ENTER_WINDOW(MyButtonBase::OnEnterOrLeave)
        EVT_LEAVE_WINDOW(MyButtonBase::OnEnterOrLeave) wxEND_EVENT_TABLE()

            MyButtonBase::MyButtonBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size) {
  wxASSERT_MSG(parent != 0, "Parent is NULL.");
  if (parent == nullptr) return;
  Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, wxDefaultValidator,
         "control");
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
}

bool MyButtonBase::Enable(bool enable) {
  // An unchanged state returns before the repaint, so repeated calls cause no flicker.
  if (enable == IsEnabled()) return false;
  const bool changed = wxControl::Enable(enable);
  Refresh();
  Update();
  return changed;
}

// Disabled wins over hover. Otherwise the frame takes the background colour, which also paints
// over a hover frame left from before.
void MyButtonBase::DrawBorder(wxDC& dc) {
  wxColour colour = GetBackgroundColour();
  if (!IsEnabled()) {
    colour = ThemeColor(DISABLED_WIDGET_COLOR);
  } else if (IsPointerInWindow(this)) {
    colour = ThemeColor(SPECIAL_COLOR);
  }
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
  const wxSize size = GetSize();
  dc.DrawRectangle(0, 0, size.x, size.y);
}

void MyButtonBase::Draw(wxDC& dc) {
  ClearBackground(dc);
  DrawBorder(dc);
}

void MyButtonBase::ClearBackground(wxDC& dc) {
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
}

// Only the frame is drawn here; clearing the background is part of Draw.
void MyButtonBase::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawBorder(dc);
}

void MyButtonBase::OnLeftUp(wxMouseEvent& event) {
  // The toolkit sends the release to the pressed window even when the pointer has left it.
  if (!IsEnabled() || !GetClientRect().Contains(event.GetPosition())) return;
  // The click is queued, so the parent handles it after this handler has returned.
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  wxPostEvent(GetParent(), click);
}

void MyButtonBase::OnEnterOrLeave(wxMouseEvent& event) {
  Refresh();
  Update();
  event.Skip();
}
