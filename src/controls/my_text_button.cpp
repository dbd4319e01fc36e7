#include "my_text_button.h"

#include "app_theme.h"
#include "control_font.h"
#include "pointer_in_window.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(MyTextButton, MyButtonBase) EVT_PAINT(MyTextButton::OnPaint) wxEND_EVENT_TABLE()

    MyTextButton::MyTextButton(wxWindow* parent, wxWindowID id, const wxString& label,
                               const wxPoint& pos, const wxSize& size, int pointSize)
    : MyButtonBase(parent, id, pos, size), m_pointSize(pointSize), m_label(label) {
  if (parent == nullptr) return;
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  // The label keeps the context's font unless a size is given; that font is the library's
  // 8-point control text, not the desktop's larger default, so labels fit their buttons.
  SetFont(MakeControlFont(8));
}

void MyTextButton::SetLabel(const wxString& label) {
  m_label = label;
}

void MyTextButton::DrawLabel(wxDC& dc) {
  if (!IsEnabled()) {
    dc.SetTextForeground(ThemeColor(TEXT_DISABLED_COLOR));
  } else if (IsPointerInWindow(this)) {
    dc.SetTextForeground(ThemeColor(SPECIAL_COLOR));
  } else {
    dc.SetTextForeground(ThemeColor(TEXT_ENABLED_COLOR));
  }
  // Measure with the font the label is drawn in.
  wxFont font = GetFont();
  if (m_pointSize >= 0) font.SetPointSize(m_pointSize);
  dc.SetFont(font);
  const wxSize text = dc.GetTextExtent(m_label);
  const wxSize client = GetClientSize();
  dc.DrawText(m_label, (client.x - text.x) / 2, (client.y - text.y) / 2);
}

void MyTextButton::Draw(wxDC& dc) {
  ClearBackground(dc);
  DrawLabel(dc);
  DrawBorder(dc);
}

void MyTextButton::OnPaint(wxPaintEvent& event) {
  {
    wxPaintDC dc(this);
    DrawLabel(dc);
  }
  event.Skip();  // the base draws the frame over the label
}
