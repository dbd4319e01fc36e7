/*
 * Adds a lasting on state to MyBitmapButton2 with its own paint and left release handlers. A
 * release inside the window flips the state, switches off the other group members, repaints, and
 * only then queues the event for the parent. SetToggled changes the state from code without an
 * event, and the group uses it to switch members off.
 */
#include "my_bitmap_toggle_button2.h"

#include "app_theme.h"
#include "resource_bitmap.h"

#include <wx/dcclient.h>
#include <wx/tglbtn.h>

// This table is searched before the base class's. The two handlers do not call Skip, so base table
// entries for the same events do not run as well.
wxBEGIN_EVENT_TABLE(MyBitmapToggleButton2, MyBitmapButton2)
    EVT_PAINT(MyBitmapToggleButton2::OnPaint) EVT_LEFT_UP(MyBitmapToggleButton2::OnLeftUp)
        wxEND_EVENT_TABLE()

            namespace {
  // Loaded for compatibility with the other toggle buttons; the resources do not hold it and
  // nothing draws it.
  wxBitmap& SelectedBackground() {
    static wxBitmap bitmap;
    return bitmap;
  }

}  // namespace

MyBitmapToggleButton2::MyBitmapToggleButton2(wxWindow* parent, const wxBitmap& bitmap,
                                             const wxPoint& pos, const wxSize& size,
                                             MyBitmapToggleButton2Group* group)
    : MyBitmapButton2(parent, wxID_ANY, bitmap, pos, size) {
  // A button without a parent has no window to repaint, so it stays out of the group.
  if (parent != nullptr) Join(group);
}

MyBitmapToggleButton2::MyBitmapToggleButton2(wxWindow* parent, wxWindowID id,
                                             const wxBitmap& bitmap, const wxBitmap& bitmapDisabled,
                                             const wxPoint& pos, const wxSize& size,
                                             MyBitmapToggleButton2Group* group)
    : MyBitmapButton2(parent, id, bitmap, bitmapDisabled, pos, size) {
  if (parent != nullptr) Join(group);
}

void MyBitmapToggleButton2::Join(MyBitmapToggleButton2Group* group) {
  m_group = group;
  if (group != nullptr) group->Add(this);
  if (!SelectedBackground().IsOk()) {
    SelectedBackground() = LoadResourceBitmap("bitmapButtonSelectedBackgound");
  }
}

void MyBitmapToggleButton2::SetToggled(bool toggled) {
  m_toggled = toggled;
  if (toggled && m_group != nullptr) m_group->Select(this);
  Refresh();
  Update();
}

void MyBitmapToggleButton2::DrawToggledBackground(wxDC& dc) {
  if (!m_toggled) return;
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
  // The pen has the fill's colour, so the rectangle is one even area up to its edge.
  dc.SetPen(wxPen(dark));
  dc.SetBrush(wxBrush(dark));
  const wxSize size = GetSize();
  dc.DrawRectangle(0, 0, size.x, size.y);
}

// Each step paints over the one before: the dark fill has to follow the clearing and come before
// the picture, or it would hide it.
void MyBitmapToggleButton2::Draw(wxDC& dc) {
  ClearBackground(dc);
  DrawToggledBackground(dc);
  DrawBitmap(dc);
  DrawBorder(dc);  // covers the outline of the dark fill
}

void MyBitmapToggleButton2::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}

void MyBitmapToggleButton2::OnLeftUp(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  m_pressed = false;
  // A group member that is already on cannot be switched off by a click. It is only repainted, to
  // show m_pressed cleared, and nothing is posted.
  if (m_group != nullptr && m_toggled) {
    Refresh();
    Update();
    return;
  }
  // In a 30 x 30 client area x runs from 0 to 29, so a release at x 30 counts as outside: the
  // state stays and no event is posted.
  const bool inside = GetClientRect().Contains(event.GetPosition());
  if (inside) {
    m_toggled = !m_toggled;
    if (m_toggled && m_group != nullptr) m_group->Select(this);
  }
  Refresh();
  Update();
  if (!inside) return;  // a press dragged off the button is no click
  wxCommandEvent toggled(wxEVT_TOGGLEBUTTON, GetId());
  wxPostEvent(GetParent(), toggled);
}

void MyBitmapToggleButton2Group::Add(MyBitmapToggleButton2* button) {
  m_buttons.push_back(button);
}

// SetToggled(false) does not call back into Select, so the loop runs once per switch.
void MyBitmapToggleButton2Group::Select(MyBitmapToggleButton2* button) {
  for (MyBitmapToggleButton2* member : m_buttons) {
    if (member != button) member->SetToggled(false);
  }
}
