// A picture toggle button that stands for one of several choices: a small triangle in its
// bottom-right corner opens a popup listing the choices. Choosing one makes it the button's
// own (its id, pictures and tooltip), switches the button on within its group and reports
// wxEVT_TOGGLEBUTTON with the choice's id to the parent. A click anywhere else toggles the
// button as MyBitmapToggleButton2 does. Build it, AddChoice for each choice, then
// LayoutChoices.
#pragma once

#include <vector>

#include "my_bitmap_toggle_button2.h"
#include "my_combo_bitmap_toggle_button_popup.h"

class myComboBitmapToggleButton : public MyBitmapToggleButton2 {
 public:
  // A button with no picture yet, off, in `group` when one is given. `rowPointSize` is the
  // font size of the rows' texts (negative keeps the toolkit's).
  myComboBitmapToggleButton(wxWindow* parent, const wxPoint& pos, const wxSize& size,
                            MyBitmapToggleButton2Group* group, int rowPointSize);

  // Adds a row to the popup; nothing is laid out or shown.
  void AddChoice(wxWindowID id, const wxBitmap& bitmap, const wxString& label, const wxString& text,
                 const wxString& tooltip);
  // Lays the rows out in columns, sizes the popup and makes the row with `selectId` (the first
  // row when none has it) the current choice, without repainting.
  void LayoutChoices(wxWindowID selectId);

  // Whether `p` lies in the 12-pixel drop-down corner.
  bool IsInCorner(const wxPoint& p) const;
  // The corner triangle, in the colour of the current state.
  void DrawCorner(wxDC& dc);
  // The whole look: background, the dark fill when on, picture, frame and corner.
  void Draw(wxDC& dc);

  bool IsOverCorner() const { return m_overCorner; }
  myComboBitmapToggleButtonPopup* GetPopup() const { return m_popup; }
  const std::vector<myComboBitmapToggleButtonPanel*>& GetRows() const { return m_rows; }

  static constexpr int kCornerZone = 12;

 private:
  void TakeChoice(myComboBitmapToggleButtonPanel* row);
  void OpenPopup();
  void OnPaint(wxPaintEvent& event);
  void OnToggle(wxCommandEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);

  int m_rowPointSize;
  bool m_overCorner = false;
  myComboBitmapToggleButtonPopup* m_popup = nullptr;
  std::vector<myComboBitmapToggleButtonPanel*> m_rows;

  wxDECLARE_EVENT_TABLE();
};
