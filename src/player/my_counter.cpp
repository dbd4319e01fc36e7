/*
 * Paints a line of text on a flat themed background. Storing new text only marks the window for
 * repainting; the later paint event draws background and text through a buffer, so the change
 * appears in one step.
 */
#include "my_counter.h"

#include <wx/dcbuffer.h>

#include "app_theme.h"

wxFont MakeCounterFont() {
  return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "");
}

int CounterTextWidth(const wxWindow& window, const wxString& text) {
  const wxFont font = MakeCounterFont();
  int width = 0, height = 0;
  // The font is passed explicitly, so the result does not depend on the font set on `window`.
  window.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
  return width;
}

MyCounter::MyCounter(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxSize& size)
    : label(text) {
  wxASSERT_MSG(parent != 0, "parent != 0");
  // wxAutoBufferedPaintDC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
}

void MyCounter::SetLabel(const wxString& text) {
  label = text;
  Refresh();
}

void MyCounter::Draw(wxDC& dc) {
  dc.SetFont(MakeCounterFont());
  dc.SetBackground(wxBrush(ThemeColor(WINDOW_BACKGROUND_COLOR)));
  dc.Clear();
  dc.SetTextForeground(ThemeColor(IsEnabled() ? SPECIAL_COLOR : TEXT_DISABLED_COLOR));
  dc.DrawText(label, 0, 0);
}

void MyCounter::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

// The table stays as written.
// clang-format off
wxBEGIN_EVENT_TABLE(MyCounter, wxPanel)
  EVT_PAINT(MyCounter::OnPaint)
  EVT_ERASE_BACKGROUND(MyCounter::OnEraseBackground)
wxEND_EVENT_TABLE()
