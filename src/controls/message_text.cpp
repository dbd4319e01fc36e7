/*
 * Measures text and draws the frame through the caller's drawing context.
 */
#include "message_text.h"

#include "app_theme.h"

wxSize MessageTextExtent(wxDC& dc, const wxString& text) {
  if (text.Find('\n') != wxNOT_FOUND) return dc.GetMultiLineTextExtent(text);
  return dc.GetTextExtent(text);
}

void DrawMessageFrame(wxDC& dc, const wxWindow* window) {
  dc.SetPen(wxPen(ThemeColor(SPECIAL_COLOR), 1, wxPENSTYLE_SOLID));
  // The transparent brush keeps DrawRectangle from painting over the window's contents.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxSize client = window->GetClientSize();
  dc.DrawRectangle(0, 0, client.x, client.y);
}
