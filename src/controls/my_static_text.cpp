/*
 * Paints a label cut to the width given at construction. The full text is kept, and each paint
 * shortens it anew through FitLabel.
 */
#include "my_static_text.h"

#include "app_theme.h"
#include "control_font.h"

#include <wx/dcclient.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(MyStaticText, wxPanel) EVT_ERASE_BACKGROUND(MyStaticText::OnErase)
    EVT_PAINT(MyStaticText::OnPaint) wxEND_EVENT_TABLE()

        MyStaticText::MyStaticText(wxWindow* parent, wxWindowID, const wxString& label,
                                   const wxPoint& pos, const wxSize& size)
    : m_label(label), m_maxWidth(size.x) {
  wxASSERT_MSG(parent != 0, "Parent is NULL.");
  if (parent == nullptr) return;
  Create(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
}

void MyStaticText::SetLabel(wxString text) {
  m_label = text;
  Refresh();
}

// Leaves the label font selected in `dc`, which Draw relies on, so it must run before the text is
// drawn.
wxString MyStaticText::FitLabel(wxDC& dc) const {
  dc.SetFont(MakeControlFont(8));
  wxString text = m_label;
  if (dc.GetTextExtent(text).x <= m_maxWidth) return text;
  while (!text.empty() && dc.GetTextExtent(text).x > m_maxWidth) text.RemoveLast();
  // Makes room for the dots: a fitting start "Loading f" becomes "Loadin...". The minimum covers
  // starts shorter than three characters.
  text.RemoveLast(std::min<size_t>(3, text.length()));
  return text + "...";
}

void MyStaticText::Draw(wxDC& dc) {
  const wxString text = FitLabel(dc);
  dc.SetBackground(wxBrush(ThemeColor(WINDOW_BACKGROUND_COLOR)));
  dc.SetTextForeground(ThemeColor(IsEnabled() ? TEXT_ENABLED_COLOR : TEXT_DISABLED_COLOR));
  dc.DrawText(text, 0, 0);
}

// Draw does not clear the dc, so this erasing is also what removes the former text.
void MyStaticText::OnErase(wxEraseEvent& event) {
  event.Skip();  // the toolkit's own erasing shows the parent's background
}

void MyStaticText::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}
