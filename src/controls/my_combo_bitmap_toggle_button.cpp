/*
 * Keeps a toggle button and the rows of its popup in step. A release in the corner opens the
 * popup; a chosen row's event comes back through the popup to OnToggle, which copies the row's id,
 * tooltip and pictures to the button, moves the tick, selects the button in its group and closes
 * the popup. The hover flag kept by the mouse handlers decides both the corner's colour and
 * whether a release opens the popup.
 */
#include "my_combo_bitmap_toggle_button.h"

#include <wx/dcclient.h>
#include <wx/tglbtn.h>

#include <algorithm>

#include "app_theme.h"

myComboBitmapToggleButton::myComboBitmapToggleButton(wxWindow* parent, const wxPoint& pos,
                                                     const wxSize& size,
                                                     MyBitmapToggleButton2Group* group,
                                                     int rowPointSize)
    : MyBitmapToggleButton2(parent, wxBitmap(), pos, size, group), m_rowPointSize(rowPointSize) {
  // Without a parent no popup is made and m_popup stays null, while LayoutChoices, OpenPopup and
  // OnToggle use it unchecked.
  if (parent == nullptr) return;
  m_popup = new myComboBitmapToggleButtonPopup(this);
}

void myComboBitmapToggleButton::AddChoice(wxWindowID id, const wxBitmap& bitmap,
                                          const wxString& label, const wxString& text,
                                          const wxString& tooltip) {
  // The row is a child window of the popup, which destroys it; m_rows only points to it.
  m_rows.push_back(new myComboBitmapToggleButtonPanel(m_popup, id, bitmap, label, text, tooltip,
                                                      m_rowPointSize));
}

// The first pass finds the widest picture, label and text over all rows, so that the columns line
// up. With a tallest part of 20 pixels each row is 30 high and the third starts at y = 60.
void myComboBitmapToggleButton::LayoutChoices(wxWindowID selectId) {
  int w1 = 0, w2 = 0, w3 = 0, h = 0;
  for (const myComboBitmapToggleButtonPanel* row : m_rows) {
    int bw, bh, lw, lh, tw, th;
    row->GetChildSizes(bw, bh, lw, lh, tw, th);
    w1 = std::max(w1, bw), w2 = std::max(w2, lw), w3 = std::max(w3, tw);
    h = std::max({h, bh, lh, th});
  }
  const int rowHeight = h + 10;
  int width = 0;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    // The rows get the same column widths and share one tick image, so each call returns the same
    // width and the last result serves for the popup.
    width = m_rows[i]->LayoutRow(w1, w2, w3, rowHeight, static_cast<int>(i) * rowHeight);
  }
  m_popup->SetSize(width, static_cast<int>(m_rows.size()) * rowHeight);
  if (m_rows.empty()) return;
  myComboBitmapToggleButtonPanel* chosen = m_rows.front();
  // The first match wins when several rows share an id.
  for (myComboBitmapToggleButtonPanel* row : m_rows) {
    if (row->GetId() == selectId) {
      chosen = row;
      break;
    }
  }
  SetId(chosen->GetId());
  SetToolTip(chosen->GetToolTipText());
  // A choice without a picture keeps the picture the button has.
  if (chosen->GetBitmap() != nullptr) SetBitmap(*chosen->GetBitmap());
  if (chosen->GetBitmapDisabled() != nullptr) SetBitmapDisabled(*chosen->GetBitmapDisabled());
  // No other tick is hidden here; this counts on the rows being new, as their constructor leaves
  // the tick hidden.
  chosen->ShowCheck();
}

bool myComboBitmapToggleButton::IsInCorner(const wxPoint& p) const {
  const wxSize size = GetSize();
  return p.x >= size.x - kCornerZone && p.y >= size.y - kCornerZone;
}

void myComboBitmapToggleButton::DrawCorner(wxDC& dc) {
  wxColour colour;
  if (!IsEnabled()) {
    const int grey = ThemeColor(DISABLED_BACKGROUND_COLOR).Red();
    colour = wxColour(grey, grey, grey);
  } else if (m_overCorner) {
    colour = ThemeColor(SPECIAL_COLOR);
  } else {
    colour = ThemeColor(m_toggled ? WINDOW_BACKGROUND_COLOR : DARK_BACKGROUND_COLOR);
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour));
  const wxSize size = GetSize();
  // Eight one-pixel lines, each one pixel longer than the line above, share a right edge 4 pixels
  // inside the button. On a 40 x 30 button the first is 1 pixel at (35, 18), the last 8 pixels
  // from (28, 25).
  for (int i = 1; i <= 8; ++i) dc.DrawRectangle(size.x - 4 - i, size.y - 13 + i, i, 1);
}

void myComboBitmapToggleButton::Draw(wxDC& dc) {
  MyBitmapToggleButton2::Draw(dc);
  DrawCorner(dc);
}

void myComboBitmapToggleButton::TakeChoice(myComboBitmapToggleButtonPanel* row) {
  SetId(row->GetId());
  SetToolTip(row->GetToolTipText());
  if (row->GetBitmap() != nullptr) SetBitmap(*row->GetBitmap());
  if (row->GetBitmapDisabled() != nullptr) SetBitmapDisabled(*row->GetBitmapDisabled());
  row->ShowCheck();
}

void myComboBitmapToggleButton::OpenPopup() {
  // OnLeftUp does not pass a corner release on to the base class, so the pressed state is cleared
  // here and repainted before the popup appears.
  m_pressed = false;
  Refresh();
  Update();
  if (m_popup->GetParent() != nullptr) m_popup->PlaceNearButton();
  m_popup->Popup();
}

void myComboBitmapToggleButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}

void myComboBitmapToggleButton::OnToggle(wxCommandEvent& event) {
  const int id = event.GetId();
  if (id != GetId()) {
    // The loop runs through every row even after a match, because the tick of the former choice
    // has to be hidden too.
    for (myComboBitmapToggleButtonPanel* row : m_rows) {
      if (row->GetId() == id) {
        TakeChoice(row);
      } else {
        row->HideCheck();
      }
    }
    Refresh();
    Update();
  }
  m_toggled = true;
  if (m_group != nullptr) m_group->Select(this);
  Refresh();
  Update();
  m_popup->Dismiss();
  event.Skip();  // on to the parent, with the chosen id
}

void myComboBitmapToggleButton::OnLeftUp(wxMouseEvent& event) {
  // The test uses the hover flag left by the last motion or enter event, not the position of the
  // release.
  if (IsEnabled() && m_overCorner) {
    OpenPopup();
    return;  // a corner click never toggles the button
  }
  event.Skip();
}

void myComboBitmapToggleButton::OnMotion(wxMouseEvent& event) {
  const bool over = IsInCorner(event.GetPosition());
  // Repaints only when the pointer crosses the corner's edge, not on every move.
  if (over == m_overCorner) return;
  m_overCorner = over;
  Refresh();
  Update();
}

void myComboBitmapToggleButton::OnEnter(wxMouseEvent& event) {
  m_overCorner = IsInCorner(event.GetPosition());
  event.Skip();
}

void myComboBitmapToggleButton::OnLeave(wxMouseEvent& event) {
  m_overCorner = false;
  event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(myComboBitmapToggleButton, MyBitmapToggleButton2)
  EVT_PAINT(myComboBitmapToggleButton::OnPaint)
  EVT_TOGGLEBUTTON(wxID_ANY, myComboBitmapToggleButton::OnToggle)
  EVT_LEFT_UP(myComboBitmapToggleButton::OnLeftUp)
  EVT_MOTION(myComboBitmapToggleButton::OnMotion)
  EVT_ENTER_WINDOW(myComboBitmapToggleButton::OnEnter)
  EVT_LEAVE_WINDOW(myComboBitmapToggleButton::OnLeave)
wxEND_EVENT_TABLE()
