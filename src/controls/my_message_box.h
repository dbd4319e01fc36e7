// The program's one-button information box, and the one-line way to show a text and wait
// for OK.
#pragma once

#include <wx/dialog.h>

class MyTextButton;

// Shows `text` (already translated) in a MyMessageBox on top of everything, centred on the main
// window, and returns once the user closed it with OK or Enter. The box is destroyed after.
void ShowMessageBox(const wxString& text);

class MyMessageBox : public wxDialog {
 public:
  // A borderless, parentless box for `text`; it sizes and places itself at its first paint.
  // ShowModal returns 1 for OK or the Enter key; no other key does anything in it.
  explicit MyMessageBox(const wxString& text);

  // Sizes the box to the text measured with `dc`'s font, puts the OK button below the text and
  // centres the box on the main window (on the screen when there is none).
  void LayOut(wxDC& dc);
  // The text at (50, 50) and the one-pixel frame.
  void Draw(wxDC& dc);

 private:
  void OnOk(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnPaint(wxPaintEvent& event);

  wxString m_message;
  bool m_firstPaint = true;
  MyTextButton* m_okButton = nullptr;

  wxDECLARE_EVENT_TABLE();
};
