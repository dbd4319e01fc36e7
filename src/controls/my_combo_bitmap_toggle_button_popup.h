// The popup of the combo bitmap toggle button and its rows: each row shows a tick (on the
// current choice), the choice's picture, a label and a second text; a click on a row reports
// the choice's id to the button as wxEVT_TOGGLEBUTTON.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/popupwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "my_text_base.h"

class myComboBitmapToggleButtonPanel : public wxPanel, public MyTextBase {
 public:
  // A row whose id, and the id of each of its parts, is `id`. Parts with nothing to show
  // (an invalid bitmap, an empty label or text) are left out. `pointSize` 0 or more sets the
  // label's and the text's font size.
  myComboBitmapToggleButtonPanel(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                 const wxString& label, const wxString& text,
                                 const wxString& tooltip, int pointSize);
  ~myComboBitmapToggleButtonPanel() override;

  // Places the parts in columns of the given widths and the row at height `y`; returns the
  // row's width.
  int LayoutRow(int bitmapWidth, int labelWidth, int textWidth, int rowHeight, int y);
  // Sizes of the picture, the label and the text, 0 x 0 for a part left out.
  void GetChildSizes(int& bitmapWidth, int& bitmapHeight, int& labelWidth, int& labelHeight,
                     int& textWidth, int& textHeight) const;
  void ShowCheck();
  void HideCheck();
  bool IsCheckShown() const;
  // The choice's picture and its grey copy, or null without a valid picture.
  wxBitmap* GetBitmap() const { return m_bitmap; }
  wxBitmap* GetBitmapDisabled() const { return m_bitmapDisabled; }
  // The frame of the row: SPECIAL_COLOR under the pointer, invisible otherwise.
  void Draw(wxDC& dc, bool hover);

 private:
  void BindMouse(wxWindow* window);
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnEnterOrLeave(wxMouseEvent& event);

  wxStaticBitmap* m_check = nullptr;
  wxStaticBitmap* m_bitmapCtrl = nullptr;
  wxStaticText* m_labelCtrl = nullptr;
  wxStaticText* m_textCtrl = nullptr;
  wxBitmap* m_bitmap = nullptr;
  wxBitmap* m_bitmapDisabled = nullptr;

  // The tick, loaded by the first row and kept for the program's life.
  static wxBitmap s_check;
  static bool s_checkLoaded;

  wxDECLARE_EVENT_TABLE();
};

class myComboBitmapToggleButtonPopup : public wxPopupTransientWindow {
 public:
  explicit myComboBitmapToggleButtonPopup(wxWindow* parent);

  // Moves the popup beside its parent: to its right (left where the display ends), top
  // edges level (bottom edges level near the display's bottom).
  void PlaceNearButton();
  // The same, then shows it.
  void PopupNearButton();
  // Where a popup of `popup` size goes beside a button at `button` on a display of `display`.
  static wxPoint PlaceBeside(const wxRect& button, const wxSize& popup, const wxSize& display);

 private:
  void OnToggle(wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};
