// A vertical group of labelled round buttons, 19 pixels per row, one of them selected. A click
// selects the row under the pointer and is posted to the parent as wxEVT_CHECKBOX with the
// control's id and no value; the parent reads GetSelection.
#pragma once

#include <wx/panel.h>

#include <vector>

class MyRadioButton : public wxPanel {
 public:
  // Copies `count` labels from `labels`. No row is selected until the owner sets one.
  MyRadioButton(wxWindow* parent, wxWindowID id, int count, const wxString labels[],
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  int GetSelection() const { return m_selection; }
  // Stores the selection (-1 for none) without repainting; posts nothing.
  void SetSelection(int selection) { m_selection = selection; }
  // The control's own enabled state: a disabled group still gets the mouse but ignores clicks
  // and paints itself greyed. Repaints on a change; always true.
  bool Enable(bool enable = true) override;
  bool IsGroupEnabled() const { return m_enabled; }

  // The row whose band (19 pixels from y = 0) holds `y`, or -1 above the first and below the
  // last row.
  int RowAt(int y) const;
  // The size the control takes at its first paint: the widest label plus the ring, by the
  // number of rows.
  wxSize FittingSize() const;
  // Paints the current state over the whole client area.
  void Draw(wxDC& dc);

 private:
  void Select(wxMouseEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);

  static constexpr int kRowHeight = 19;

  std::vector<wxString> m_labels;
  bool m_enabled = true;
  bool m_hover = false;
  int m_count;
  int m_selection = -1;
  int m_maxTextWidth = 0;
  bool m_firstPaint = true;
  int m_hoverRow = -1;

  wxDECLARE_EVENT_TABLE();
};
