// A "Browse" text button that owns a file dialog and reports the chosen file to its parent as
// wxEVT_FILEPICKER_CHANGED.
#pragma once

#include "my_text_button.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

class MyFilePickerCtrl : public MyTextButton {
 public:
  // `style` takes the file-picker flags (wxFLP_OPEN, wxFLP_SAVE, wxFLP_OVERWRITE_PROMPT,
  // wxFLP_FILE_MUST_EXIST); the dialog never changes the process's working folder.
  MyFilePickerCtrl(wxWindow* parent, wxWindowID id, const wxString& path, const wxString& message,
                   const wxString& wildcard, const wxPoint& pos, const wxSize& size, long style,
                   int pointSize);
  ~MyFilePickerCtrl() override;

  // The file chosen last (or the dialog's initial path).
  const wxFileName& GetFileName() const { return m_fileName; }

  // The file-dialog style for the file-picker flags in `pickerStyle`.
  static long DialogStyle(long pickerStyle);

 private:
  void OnLeftUp(wxMouseEvent& event);

  wxFileName m_fileName;
  wxFileDialog* m_dialog = nullptr;

  wxDECLARE_EVENT_TABLE();
};
