/*
 * Builds the popup from a grid panel, a scroll bar and a corner grip, places it against the picker
 * and carries choices back to it. A cell click arrives in OnButton, which posts a fresh event to
 * the picker. Both ways of closing write the picker's can-open flag: Dismiss sets it, and
 * OnDismiss, run for a close by the toolkit, clears it. A grip drag runs as press, motions and
 * release under mouse capture: each motion resizes the popup, and the release places it again.
 */
#include "my_bitmap_picker_popup.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>

#include <algorithm>

#include "app_theme.h"
#include "my_bitmap_picker.h"
#include "my_bitmap_picker_panel.h"
#include "popup_grab.h"
#include "resource_bitmap.h"

MyBitmapPickerPopup::MyBitmapPickerPopup(MyBitmapPicker* picker, wxWindowID id, int bitmapWidth,
                                         int bitmapHeight, int spacingX, int spacingY, int marginX,
                                         int marginY, const wxSize& clientSize)
    : wxPopupTransientWindow(picker, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE) {
  SetId(id);
  SetClientSize(clientSize);
  // SetMinSize counts the whole window, so the client minimum is converted here and converted back
  // in the grip's OnMotion. Cells of 32 x 32 give a minimum client area of 69 x 96.
  SetMinSize(ClientToWindowSize(wxSize(bitmapWidth + 37, 3 * bitmapHeight)));
  Bind(wxEVT_BUTTON, &MyBitmapPickerPopup::OnButton, this);
  Bind(wxEVT_CHAR_HOOK, &MyBitmapPickerPopup::OnCharHook, this);

  // The panel takes the popup's own id, so OnButton can pass the event's id on unchanged. It must
  // exist before the scroll bar, which is built on it.
  m_panel = new MyBitmapPickerPanel(this, id, bitmapWidth, bitmapHeight, spacingX, spacingY,
                                    marginX, marginY);
  m_grip = new MyBitmapPickerGrip(this, this, wxSize(12, 12));
  m_scrollBar = new MyScrollBar<wxPanel>(this, m_panel, wxDefaultPosition, wxSize(7, -1));
  // A rate of 0 turns horizontal scrolling off, and a rate of 1 makes one vertical scroll unit
  // equal one pixel.
  m_panel->SetScrollRate(0, 1);
  m_panel->SetWheelStep(20);
  m_panel->SetScrollBar(m_scrollBar);
  m_scrollBar->m_wheelStep = 20;
  m_scrollBar->SetThickness(5);
  m_scrollBar->SetBackgroundColour(ThemeColor(SCROLLBAR_MARGIN_COLOR));
  m_scrollBar->m_thumbColour = ThemeColor(SCROLLBAR_COLOR);

  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  m_panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  m_grip->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));

  // The panel takes all spare width. In the side column the bar takes all spare height, which
  // pushes the grip into the bottom corner. The 2 pixel borders and spacers leave an edge of the
  // popup's dark background on all four sides.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_panel, 1, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 2);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(m_scrollBar, 1, wxEXPAND | wxTOP, 2);
  side->Add(m_grip, 0);
  side->AddSpacer(2);
  row->Add(side, 0, wxEXPAND);
  row->AddSpacer(2);
  SetSizer(row);
  Layout();
}

MyBitmapPicker* MyBitmapPickerPopup::Picker() const {
  return dynamic_cast<MyBitmapPicker*>(GetParent());
}

void MyBitmapPickerPopup::Popup(wxWindow* focus) {
  PlaceNearPicker();
  wxPopupTransientWindow::Popup(focus);
}

void MyBitmapPickerPopup::Dismiss() {
  if (MyBitmapPicker* picker = Picker()) picker->SetCanOpen(true);
  wxPopupTransientWindow::Dismiss();
}

// When the toolkit closes the popup it calls Dismiss first and this hook after it, so the false
// written here replaces the true from Dismiss.
void MyBitmapPickerPopup::OnDismiss() {
  if (MyBitmapPicker* picker = Picker()) picker->SetCanOpen(false);
}

void MyBitmapPickerPopup::PlaceNearPicker() {
  MyBitmapPicker* picker = Picker();
  if (picker == nullptr) return;
  const wxPoint at = picker->GetScreenPosition();
  const wxSize popup = GetSize();
  const wxSize size = picker->GetSize();
  int right, bottom;
  const int display = wxDisplay::GetFromWindow(picker);
  // With no display found for the picker, the primary display's size serves as the limit.
  if (display == wxNOT_FOUND) {
    const wxSize primary = wxGetDisplaySize();
    right = primary.x;
    bottom = primary.y;
  } else {
    const wxRect area = wxDisplay(unsigned(display)).GetClientArea();
    right = area.GetRight();
    bottom = area.GetBottom();
  }
  const MyBitmapPickerPanel* grid = m_panel;
  const int bx = picker->BitmapPosition().x;
  int x = at.x + bx + grid->m_bitmapWidth + grid->m_bitmapSpacingX;
  int y = at.y + (size.y - grid->m_bitmapHeight) / 2 - grid->m_marginY - 4;
  // Example: picker at x 1000, picture at 4 inside it, cell 32, gap 6, popup 200 wide, right limit
  // 1199. The first x is 1042 and would end at 1242, so x becomes 1042 - 12 - 32 - 200 = 798. The
  // popup then ends at 998, one gap left of the picture at 1004.
  if (x + popup.x > right) x = x - 2 * grid->m_bitmapSpacingX - grid->m_bitmapWidth - popup.x;
  if (y + popup.y > bottom) {
    y = at.y + (size.y - grid->m_bitmapHeight) / 2 + grid->m_bitmapHeight - popup.y;
  }
  Move(x, y);
}

void MyBitmapPickerPopup::OnButton(wxCommandEvent& event) {
  // A popup is a top-level window: the choice does not rise to the picker by itself.
  if (MyBitmapPicker* picker = Picker()) {
    // The new event carries only the type and id, not the cell index, and is handled from the
    // queue after this handler returns.
    wxCommandEvent chosen(event.GetEventType(), event.GetId());
    wxPostEvent(picker, chosen);
  }
}

void MyBitmapPickerPopup::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    Dismiss();
  } else {
    event.Skip();
  }
}

// Shared by all grips and filled by the first one constructed, when the toolkit is running. If
// loading fails it stays invalid, the next grip tries again, and OnPaint draws only the
// background.
wxBitmap MyBitmapPickerGrip::s_bitmap;

MyBitmapPickerGrip::MyBitmapPickerGrip(wxWindow* parent, MyBitmapPickerPopup* popup,
                                       const wxSize& size)
    : m_popup(popup), m_dragStart(0, 0) {
  wxASSERT(parent != 0);
  Create(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_NONE);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  SetCursor(wxCursor(wxCURSOR_SIZENWSE));
  Bind(wxEVT_PAINT, &MyBitmapPickerGrip::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &MyBitmapPickerGrip::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &MyBitmapPickerGrip::OnLeftUp, this);
  Bind(wxEVT_MOTION, &MyBitmapPickerGrip::OnMotion, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &MyBitmapPickerGrip::OnCaptureLost, this);
  if (!s_bitmap.IsOk()) s_bitmap = LoadResourceBitmap("bitmapResizeGrip");
}

// Example for one dimension: width 80, minimum 69, start 500. A pointer at 485 gives 65, so the
// width stops at 69 and the start stays 500. At 495 the sum is 64 and the width stays 69; at 503
// it grows to 72 and the start becomes 503.
wxSize MyBitmapPickerGrip::DragTo(const wxSize& client, const wxSize& minimum, const wxPoint& p,
                                  wxPoint& dragStart) {
  wxSize size = client + wxSize(p.x - dragStart.x, p.y - dragStart.y);
  // A dimension held at its minimum keeps the old start, so moving back resumes from there.
  if (size.x < minimum.x) {
    size.x = minimum.x;
  } else {
    dragStart.x = p.x;
  }
  if (size.y < minimum.y) {
    size.y = minimum.y;
  } else {
    dragStart.y = p.y;
  }
  return size;
}

void MyBitmapPickerGrip::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  if (s_bitmap.IsOk()) dc.DrawBitmap(s_bitmap, 0, 0, false);
}

void MyBitmapPickerGrip::OnLeftDown(wxMouseEvent& event) {
  if (HasCapture() || m_popup == nullptr) return;
  CaptureMouse();
  // Screen coordinates are needed because the grip moves with the popup's corner during the drag,
  // which would shift client coordinates under a still pointer.
  m_dragStart = ClientToScreen(event.GetPosition());
}

void MyBitmapPickerGrip::OnMotion(wxMouseEvent& event) {
  if (!event.LeftIsDown() || !HasCapture() || m_popup == nullptr) return;
  const wxPoint p = ClientToScreen(event.GetPosition());
  const wxSize minimum = m_popup->WindowToClientSize(m_popup->GetMinSize());
  m_popup->SetClientSize(DragTo(m_popup->GetClientSize(), minimum, p, m_dragStart));
  m_popup->Layout();
}

void MyBitmapPickerGrip::OnLeftUp(wxMouseEvent&) {
  if (!HasCapture()) return;
  ReleaseMouse();
  if (m_popup == nullptr) return;
  // Our capture replaced the popup's own pointer grab; without it a click outside would no
  // longer close the popup.
  RestorePopupGrab(m_popup);
  // The new size may no longer fit on the side chosen before, so the position is worked out again.
  m_popup->PlaceNearPicker();
}

// wxWidgets requires a window that captures the mouse to handle this event. The capture is usually
// gone by now, and releasing without holding it would assert, hence the check.
void MyBitmapPickerGrip::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (HasCapture()) ReleaseMouse();
}
