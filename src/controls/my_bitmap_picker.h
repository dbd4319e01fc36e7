// A control that shows one picture of a list and lets the user choose another from a grid in
// a drop-down popup. A choice is posted to the parent as wxEVT_BUTTON with the picker's id;
// the parent reads GetValue. Build it, add the pictures, then call RelayoutPopup.
#pragma once

#include <wx/control.h>

class MyBitmapPickerPopup;

class MyBitmapPicker : public wxControl {
 public:
  // Cells of `bitmapWidth` x `bitmapHeight` with the given gaps and the popup grid's margins.
  // `expectedCount` sizes the popup: up to four columns and four rows, three and a half rows
  // when more are expected (the half row shows that the grid scrolls). `alignment` places the
  // picture: 0 left, 2 right, anything else centred.
  MyBitmapPicker(wxWindow* parent, int expectedCount, wxWindowID id, int bitmapWidth,
                 int bitmapHeight, int spacingX, int spacingY, int marginX, int marginY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 char alignment = 1);
  ~MyBitmapPicker() override;

  int AddBitmap(const wxBitmap& bitmap);
  // The chosen index.
  int GetValue() const;
  // Chooses `index` when it is in the list; repaints; posts nothing.
  void SetValue(int index);
  // Lets the popup's grid take the pictures added since it was laid out.
  void RelayoutPopup();
  void SetCanOpen(bool canOpen) { m_canOpen = canOpen; }
  bool CanOpen() const { return m_canOpen; }

  // The client size of the popup for the construction arguments.
  static wxSize PopupClientSize(int expectedCount, int bitmapWidth, int bitmapHeight, int spacingX,
                                int spacingY);
  // Where the shown picture's top-left corner is.
  wxPoint BitmapPosition() const;
  // Whether `point` lies on the shown picture (edges included).
  bool IsOverBitmap(const wxPoint& point) const;
  MyBitmapPickerPopup* GetPopup() const { return m_popup; }
  // Paints the current state over the whole client area.
  void Draw(wxDC& dc);

 private:
  void Repaint();
  void OnButton(wxCommandEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);

  MyBitmapPickerPopup* m_popup = nullptr;
  int m_bitmapWidth;
  int m_bitmapHeight;
  int m_bitmapSpacingX;
  int m_bitmapSpacingY;
  int m_expectedCount;
  bool m_overBitmap = false;
  bool m_pressed = false;
  char m_alignment;
  bool m_canOpen = true;
};
