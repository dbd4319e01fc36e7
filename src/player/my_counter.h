// An owner-drawn one-line text label of the video toolbar (the time parts and the frame count),
// in the toolbar's bold counter font and the theme's highlight colour.
#pragma once

#include <wx/dc.h>
#include <wx/panel.h>

class MyCounter : public wxPanel {
 public:
  // A borderless child of `parent` (which must not be null) showing `label`.
  MyCounter(wxWindow* parent, const wxString& label, const wxPoint& pos, const wxSize& size);

  // Stores the text and repaints the whole counter.
  void SetLabel(const wxString& label) override;
  wxString GetLabel() const override { return label; }

  // The whole look: WINDOW_BACKGROUND_COLOR, the text at (0, 0) in SPECIAL_COLOR, or in
  // TEXT_DISABLED_COLOR while the counter is disabled.
  void Draw(wxDC& dc);

  wxString label;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}

  wxDECLARE_EVENT_TABLE();
};

// The font of the toolbar's counters and of its frame field: swiss, 10 points, bold.
wxFont MakeCounterFont();
// The width of `text` in that font as `window` draws it.
int CounterTextWidth(const wxWindow& window, const wxString& text);
