// The caption strip of the program's borderless dialogs: an icon, the title, a close box, and
// dragging the dialog by the strip.
#pragma once

#include "my_text_base.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

class myDialogTitleBar : public wxPanel, public MyTextBase {
 public:
  // A strip of `size` at the top of the dialog `parent` (which must not be null). `icon` may be
  // invalid; the close box shows the embedded "bitmapIconClose" when the resources hold it.
  myDialogTitleBar(wxWindow* parent, const wxBitmap& icon, const wxString& title,
                   const wxSize& size);

  // While locked the close box is hidden and the mouse does nothing; both repaint at once.
  void Lock();
  void Unlock();

  // Whether the event's position lies in the close box's hit area, which reaches one pixel
  // beyond the drawn box on the right and at the bottom. False without a close image.
  bool IsOverCloseBox(const wxMouseEvent& event) const;
  bool IsOverCloseBox(const wxPoint& position) const;

  // The bar in DARK_BACKGROUND_COLOR: icon, title in TEXT_ENABLED_COLOR, and the close box, its
  // background SPECIAL_COLOR while the pointer is over it.
  void Draw(wxDC& dc);

 private:
  // Recomputes the hover; true (after repainting) when it changed.
  bool UpdateHover(const wxMouseEvent& event);
  wxPoint PointerOnScreen(const wxMouseEvent& event) const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  int m_fontSize = 9;
  wxBitmap m_icon;
  wxString m_title;
  wxPoint m_dragOffset;
  bool m_locked = false;
  bool m_closeHover = false;

  wxDECLARE_EVENT_TABLE();
};
