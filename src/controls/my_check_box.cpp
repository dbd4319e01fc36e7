/*
 * Draws a labelled check box and toggles it on a press of the left button. The constructor renders
 * one picture for each pairing of enabled and ticked, so Draw just picks one by the current flags.
 * Setters and mouse handlers change a flag and request a repaint, and OnPaint passes a buffered DC
 * to Draw. The control cannot fit its label until the first paint, when OnPaint applies
 * FittingSize.
 */
#include "my_check_box.h"

#include <wx/dcbuffer.h>

#include "app_theme.h"
#include "check_box_bitmap.h"
#include "control_font.h"

namespace {

// The label starts this far right of the box's left edge.
constexpr int kLabelX = 20;

}  // namespace

MyCheckBox::MyCheckBox(wxWindow* parent, const wxString& label, const wxSize&,
                       const wxColour& boxColour, const wxColour& disabledBoxColour)
    : m_label(label) {
  wxASSERT(parent != 0);
  // wxAutoBufferedPaintDC in OnPaint relies on this style; with it nothing erases the window
  // first, so Draw must fill the whole area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, wxID_ANY, wxDefaultPosition, wxSize(16, 18), wxBORDER_NONE | wxTAB_TRAVERSAL,
         "panel");
  m_bitmaps[ENABLED_CHECKED] = MakeCheckBoxBitmap(ThemeColor(SPECIAL_COLOR), boxColour);
  m_bitmaps[ENABLED_UNCHECKED] = MakeCheckBoxBitmap(boxColour);
  m_bitmaps[DISABLED_CHECKED] =
      MakeCheckBoxBitmap(disabledBoxColour, ThemeColor(WINDOW_BACKGROUND_COLOR));
  m_bitmaps[DISABLED_UNCHECKED] = MakeCheckBoxBitmap(disabledBoxColour);
}

void MyCheckBox::SetValue(bool checked) {
  m_checked = checked;
  Refresh();
}

bool MyCheckBox::Enable(bool enable) {
  // IsThisEnabled is the control's own flag, whereas Draw and OnClick ask IsEnabled, which is also
  // false while a parent is disabled.
  if (enable == IsThisEnabled()) return false;
  wxPanel::Enable(enable);
  Refresh();
  Update();
  return true;
}

wxSize MyCheckBox::FittingSize() const {
  const wxFont font = MakeControlFont(8);
  int tw = 0, th = 0;
  GetTextExtent(m_label, &tw, &th, nullptr, nullptr, &font);
  // A label 40 pixels wide gives 16 + 40 + 6 = 62 pixels; the text runs from 20 to 60, which
  // leaves 2 spare at the right.
  return tw > 0 ? wxSize(m_boxWidth + tw + 6, m_boxHeight) : GetSize();
}

void MyCheckBox::Draw(wxDC& dc) {
  dc.SetFont(MakeControlFont(8));
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  if (IsEnabled()) {
    dc.DrawBitmap(m_bitmaps[m_checked ? ENABLED_CHECKED : ENABLED_UNCHECKED], 0, 0);
    dc.SetTextForeground(ThemeColor(m_hover ? SPECIAL_COLOR : TEXT_ENABLED_COLOR));
  } else {
    dc.DrawBitmap(m_bitmaps[m_checked ? DISABLED_CHECKED : DISABLED_UNCHECKED], 0, 0);
    dc.SetTextForeground(ThemeColor(TEXT_DISABLED_COLOR));
  }
  dc.DrawText(m_label, kLabelX, 1);
}

// Double clicks are routed here too, so the second press of a fast pair toggles again instead of
// being lost.
void MyCheckBox::OnClick(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  m_checked = !m_checked;
  wxCommandEvent toggled(wxEVT_CHECKBOX, event.GetId());
  wxPostEvent(GetParent(), toggled);
  Refresh();
  Update();
}

void MyCheckBox::OnEnter(wxMouseEvent& event) {
  m_hover = true;
  Refresh();
  event.Skip();
}

void MyCheckBox::OnLeave(wxMouseEvent& event) {
  m_hover = false;
  Refresh();
  event.Skip();
}

void MyCheckBox::OnPaint(wxPaintEvent&) {
  if (m_firstPaint) {
    // Cleared before SetSize, so a paint caused by the resize does not fit the control again.
    m_firstPaint = false;
    SetSize(FittingSize());
  }
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

// The table stays as written (to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(MyCheckBox, wxPanel)
  EVT_LEFT_DOWN(MyCheckBox::OnClick)
  EVT_LEFT_DCLICK(MyCheckBox::OnClick)
  EVT_ENTER_WINDOW(MyCheckBox::OnEnter)
  EVT_LEAVE_WINDOW(MyCheckBox::OnLeave)
  EVT_PAINT(MyCheckBox::OnPaint)
wxEND_EVENT_TABLE()
