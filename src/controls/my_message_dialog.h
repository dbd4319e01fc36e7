// The program's question boxes: a text with OK, Yes / No or Yes / No / Cancel buttons, and a
// variant with a picture above or below the text.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <cstddef>

class MyTextButton;

class MyMessageDialog : public wxDialog {
 public:
  // `style` is wxOK (4), wxYES_NO (10) or wxYES_NO | wxCANCEL (26); any other value gets an OK
  // button only. The dialog has no parent whatever `parent` is; it lays itself out at its
  // first paint.
  MyMessageDialog(wxWindow* parent, const wxString& text, int style);

  // The id of the button that ended the dialog: wxID_OK, wxID_YES, wxID_NO or wxID_CANCEL (Enter
  // answers wxID_OK in an OK-only dialog). A dialog made with `new` destroys itself afterwards
  // (the object stays usable until the next idle time); one on the stack is left to its scope.
  int ShowModal() override;

  // Sizes the dialog to the text measured in `dc`, places the buttons below it and centres it.
  void LayOut(wxDC& dc);
  // The text and the one-pixel frame.
  void Draw(wxDC& dc);

  // Notes which dialogs live on the heap, so that only those destroy themselves.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory) noexcept;

 protected:
  // The dialog's width for a text `textWidth` wide.
  int DialogWidth(int textWidth) const;
  // Puts the buttons of the style at `y`, centred in a dialog `width` wide, 108 pixels apart.
  void PlaceButtons(int width, int y);
  int TextX(int width, int textWidth) const;
  bool IsOkOnly() const { return m_yesButton == nullptr; }

  wxString m_message;
  int m_style;
  bool m_firstPaint = true;
  int m_textX = 0;
  int m_textY = 0;
  int m_textWidth = 0;
  int m_textHeight = 0;
  MyTextButton* m_okButton = nullptr;
  MyTextButton* m_yesButton = nullptr;
  MyTextButton* m_noButton = nullptr;
  MyTextButton* m_cancelButton = nullptr;

 private:
  void OnButton(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnPaint(wxPaintEvent& event);

  bool m_onHeap = false;

  wxDECLARE_EVENT_TABLE();
};

class MyBitmapMessageDialog : public MyMessageDialog {
 public:
  // `placement` 0 puts the picture above the text, 1 below it. Enter does nothing here.
  MyBitmapMessageDialog(wxWindow* parent, const wxString& text, const wxBitmap& bitmap,
                        int placement, int style);

  // As MyMessageDialog's, with room for the picture.
  void LayOut(wxDC& dc);
  // The picture, the text and the frame.
  void Draw(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);

  wxBitmap m_bitmap;
  int m_bitmapPlacement;
  int m_bitmapY = 0;

  wxDECLARE_EVENT_TABLE();
};
