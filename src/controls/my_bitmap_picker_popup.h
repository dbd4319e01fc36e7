// The drop-down of the bitmap picker: the scrollable grid, its thin scroll bar and a resize
// grip in the corner. It opens beside the picker's shown picture and closes on a double
// click, on Escape, or on a click outside it.
#pragma once

#include <wx/control.h>
#include <wx/popupwin.h>

#include "my_scroll_bar.h"

class MyBitmapPicker;
class MyBitmapPickerGrip;
class MyBitmapPickerPanel;

class MyBitmapPickerPopup : public wxPopupTransientWindow {
 public:
  // A hidden popup on `picker` with a client area of `clientSize`; it can be shrunk by its
  // grip down to room for one column and three rows.
  MyBitmapPickerPopup(MyBitmapPicker* picker, wxWindowID id, int bitmapWidth, int bitmapHeight,
                      int spacingX, int spacingY, int marginX, int marginY,
                      const wxSize& clientSize);

  // Places the popup beside the picker, then shows it.
  void Popup(wxWindow* focus = nullptr) override;
  // Closes the popup; the next click on the picker opens it again.
  void Dismiss() override;
  // Moves the popup beside the picker's shown picture: to its right, or to its left where the
  // display ends; its first row level with the picture, or its bottom level with the
  // picture's bottom near the display's bottom.
  void PlaceNearPicker();

  MyBitmapPickerPanel* GetPanel() const { return m_panel; }
  MyBitmapPickerGrip* GetGrip() const { return m_grip; }
  MyScrollBar<wxPanel>* GetScrollBar() const { return m_scrollBar; }

 protected:
  // The toolkit closed the popup for a click elsewhere: that click must not reopen it.
  void OnDismiss() override;

 private:
  MyBitmapPicker* Picker() const;
  void OnButton(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  MyBitmapPickerPanel* m_panel;
  MyBitmapPickerGrip* m_grip;
  MyScrollBar<wxPanel>* m_scrollBar;
};

// The popup's resize handle: dragging it changes the popup's size, never below its minimum.
class MyBitmapPickerGrip : public wxControl {
 public:
  MyBitmapPickerGrip(wxWindow* parent, MyBitmapPickerPopup* popup, const wxSize& size);

  // The client size a drag to screen point `p` gives, with the drag start moved along only in
  // the dimensions that did not stop at the minimum.
  static wxSize DragTo(const wxSize& client, const wxSize& minimum, const wxPoint& p,
                       wxPoint& dragStart);
  wxPoint GetDragStart() const { return m_dragStart; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  MyBitmapPickerPopup* m_popup;
  wxPoint m_dragStart;

  static wxBitmap s_bitmap;
};
