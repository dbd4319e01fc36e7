// One check box with a label, drawn from four pictures made at construction. A click toggles it
// and is posted to the parent as wxEVT_CHECKBOX with the box's id; the parent reads GetValue.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class MyCheckBox : public wxPanel {
 public:
  // The box is drawn in `boxColour`, or in `disabledBoxColour` while disabled; a ticked box
  // that is enabled is SPECIAL_COLOR with a tick in `boxColour`. The control starts 16 x 18
  // and fits itself to its label at the first paint (`size` is not used).
  MyCheckBox(wxWindow* parent, const wxString& label, const wxSize& size, const wxColour& boxColour,
             const wxColour& disabledBoxColour);

  bool GetValue() const { return m_checked; }
  // Stores the state and repaints; posts nothing.
  void SetValue(bool checked);
  // False when the box already is in the requested state; otherwise changes it, repaints and
  // returns true.
  bool Enable(bool enable = true) override;

  // The size the control takes at its first paint: box, gap and label; without a label the
  // size it has.
  wxSize FittingSize() const;
  // Paints the current state over the whole client area.
  void Draw(wxDC& dc);

 private:
  enum { ENABLED_CHECKED, ENABLED_UNCHECKED, DISABLED_CHECKED, DISABLED_UNCHECKED };

  void OnClick(wxMouseEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);

  wxString m_label;
  bool m_checked = false;
  bool m_hover = false;
  bool m_firstPaint = true;
  wxBitmap m_bitmaps[4];
  int m_boxHeight = 16;
  int m_boxWidth = 16;

  wxDECLARE_EVENT_TABLE();
};
