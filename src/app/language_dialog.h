// The choice of the user interface's language. OK writes the chosen code into the settings
// folder's language file; the caller then restarts the program, which reads it.
#pragma once

#include <wx/dialog.h>

#include <vector>

class MyRadioButton;
class MyTextButton;

class LanguageDialog : public wxDialog {
 public:
  // `id` is not used. Offers Deutsch, English, Español and Français with the language of the
  // file selected (English when the file names none of them); OK is enabled only for another
  // language. ShowModal returns wxID_OK after OK, even when the file could not be written (the
  // user is told), and wxID_CANCEL after Cancel or the title bar's close box.
  LanguageDialog(wxWindow* parent, wxWindowID id, const wxString& title, wxPoint pos, wxSize size);
  ~LanguageDialog() override;

  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnSelect(wxCommandEvent& event);

 private:
  MyRadioButton* languageChoice = nullptr;
  wxString currentCode = "en";
  MyTextButton* okButton = nullptr;
  MyTextButton* cancelButton = nullptr;
  wxString languageFilePath;
  std::vector<wxString> languageNames;
  std::vector<wxString> languageCodes;

  wxDECLARE_EVENT_TABLE();
};

// The code the language file at `path` holds: its first word, at most two characters of it;
// "en" when the file cannot be read or holds no word.
wxString ReadLanguageCode(const wxString& path);
