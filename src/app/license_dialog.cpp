/*
 * Fills the base dialog's panel with a read-only text loaded from a licence file, above a centred
 * OK button. The program folder is searched first, and a failed load puts a message in the same
 * text control, so the dialog has something to show either way.
 */
#include "license_dialog.h"

#include "my_text_button.h"
#include "program_folder.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textctrl.h>

wxString FindLicenseFile(const wxString& fileName, const wxString& programFolder) {
  // The fallback to the bare name is not tested for existence, so a missing file shows only when
  // the loading fails.
  if (!programFolder.empty()) {
    const wxString inProgramFolder = wxFileName(programFolder, fileName).GetFullPath();
    if (wxFileName::FileExists(inProgramFolder)) return inProgramFolder;
  }
  return fileName;
}

LicenseDialog::LicenseDialog(wxWindow* parent, wxWindowID id, const wxString& title, wxPoint pos,
                             wxSize size, wxString fileName)
    : MyDialogBase(parent, id, title, pos, size) {
  wxTextCtrl* text = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
  const wxString path = FindLicenseFile(fileName, wxString::FromUTF8(platform::ProgramFolder()));
  // Declared outside the block because quiet must be destroyed, and logging resume, before the
  // result is used.
  bool loaded;
  {
    wxLogNull quiet;  // the missing file is reported in the dialog, not by the toolkit's log
    loaded = text->LoadFile(path);
  }
  if (!loaded) {
    text->SetValue(wxString::Format(
        "Cannot find the license file (%s).\nPlease reinstall the software.", fileName));
  }

  wxBoxSizer* content = new wxBoxSizer(wxVERTICAL);
  content->Add(text, 1, wxEXPAND | wxALL, 16);
  wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  // Equal stretch on both sides keeps the button in the middle.
  buttonRow->AddStretchSpacer(1);
  buttonRow->Add(okButton, 0, wxALL, 10);
  buttonRow->AddStretchSpacer(1);
  content->Add(buttonRow, 0, wxEXPAND);
  panel->SetSizer(content);

  SetClientSize(600, size.y);
  Layout();
  okButton->SetFocus();
}

LicenseDialog::~LicenseDialog() = default;
