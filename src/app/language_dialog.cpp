/*
 * Lets the user pick one of a fixed list of interface languages and stores the pick as a short
 * code in the settings folder's language file. The constructor reads the code now in use, builds
 * two lists with matching indexes, names for display and codes for storage, and selects a row.
 * From then on the selected row's index is the link: OnSelect uses it to decide whether OK may be
 * pressed, OnOK to find the code to write.
 */
#include "language_dialog.h"

#include "app_theme.h"
#include "language_file.h"
#include "my_dialog_title_bar.h"
#include "my_message_box.h"
#include "my_radio_button.h"
#include "my_text_button.h"
#include "resource_bitmap.h"
#include "settings_folder.h"

#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wxcrt.h>

#include <cstdio>

namespace {

const long kDialogStyle = wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;
const int kLanguageChoiceId = 5102;
const wxSize kButtonSize(64, 29);

struct OfferedLanguage {
  const char* utf8Name;  // shown as it is, never translated
  const char* code;
};

// The rows appear in this order. The names are UTF-8 bytes, and the last one is split into two
// literals because a hex escape takes every hex digit that follows: unsplit, the "a" of "ais"
// would join \xa7.
const OfferedLanguage kOffered[] = {
    {"Deutsch", "de"},
    {"English", "en"},
    {"Espa\xc3\xb1ol", "es"},
    {"Fran\xc3\xa7"
     "ais",
     "fr"},
};

wxStaticText* ThemedText(wxWindow* parent, const wxString& text) {
  wxStaticText* label = new wxStaticText(parent, wxID_ANY, text);
  label->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  label->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  return label;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(LanguageDialog, wxDialog)
  EVT_BUTTON(wxID_OK, LanguageDialog::OnOK)
  EVT_BUTTON(wxID_CANCEL, LanguageDialog::OnCancel)
  EVT_CHECKBOX(kLanguageChoiceId, LanguageDialog::OnSelect)
wxEND_EVENT_TABLE()
    // clang-format on

    wxString ReadLanguageCode(const wxString& path) {
  // An empty path, an unreadable file, an empty file and bytes that are not valid UTF-8 all end as
  // an empty text, which becomes "en" below.
  const std::optional<std::string> code = path.empty() ? std::nullopt : ReadLanguageFileCode(path);
  const wxString text = code ? wxString::FromUTF8(*code) : wxString();
  return text.empty() ? wxString("en") : text;
}

LanguageDialog::LanguageDialog(wxWindow* parent, wxWindowID, const wxString& title, wxPoint pos,
                               wxSize size)
    : wxDialog(parent, wxID_ANY, title, pos, size, kDialogStyle, "dialog") {
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  sizer->Add(
      new myDialogTitleBar(this, LoadResourceBitmap("bitmapTarnelTitleBar"), title, wxSize(-1, 15)),
      0, wxEXPAND);
  wxPanel* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  panel->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  sizer->Add(panel, 1, wxEXPAND | wxALL, 1);

  // The same file the start-up reads, found through the one settings-folder function.
  languageFilePath = SettingsFile("language.txt");
  currentCode = ReadLanguageCode(languageFilePath);
  // Both lists are filled in one pass, since a row index must mean the same language in each.
  for (const OfferedLanguage& language : kOffered) {
    languageNames.push_back(wxString::FromUTF8(language.utf8Name));
    languageCodes.push_back(language.code);
  }

  wxBoxSizer* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(ThemedText(panel, _("Select the language of the application")), 0, wxALL, 5);
  const int count = int(languageNames.size());
  languageChoice = new MyRadioButton(panel, kLanguageChoiceId, count, languageNames.data(),
                                     wxDefaultPosition, wxSize(100, 20 * count));
  rows->Add(languageChoice, 0, wxALL, 10);
  rows->Add(ThemedText(panel, _("If you click OK, Quiverly will restart to change the language")),
            0, wxALL, 10);

  okButton = new MyTextButton(panel, wxID_OK, _("OK"), wxDefaultPosition, kButtonSize);
  okButton->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  okButton->Enable(false);
  cancelButton = new MyTextButton(panel, wxID_CANCEL, _("Cancel"), wxDefaultPosition, kButtonSize);
  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(okButton);
  buttons->AddSpacer(44);
  buttons->Add(cancelButton);
  rows->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 20);
  rows->AddSpacer(20);
  panel->SetSizer(rows);

  // The first match wins, ignoring letter case: "DE" in the file selects row 0. A code that is not
  // offered, such as "it", leaves selection at -1 and falls back to the row of "en", here 1.
  int selection = -1, english = 0;
  for (int i = 0; i < count; ++i) {
    if (languageCodes[i] == "en") english = i;
    if (selection < 0 && languageCodes[i].IsSameAs(currentCode, false)) selection = i;
  }
  languageChoice->SetSelection(selection >= 0 ? selection : english);
  languageChoice->Enable(true);

  // Fit sizes the dialog to its content, so the size passed in does not last.
  sizer->Fit(this);
}

LanguageDialog::~LanguageDialog() = default;

void LanguageDialog::OnSelect(wxCommandEvent&) {
  const int selection = languageChoice->GetSelection();
  if (selection < 0 || selection >= int(languageCodes.size())) return;
  // Compared with the code from the file, not with the row selected at the start: with "it" in the
  // file, picking English enables OK.
  okButton->Enable(!languageCodes[selection].IsSameAs(currentCode, false));
}

void LanguageDialog::OnOK(wxCommandEvent&) {
  const int selection = languageChoice->GetSelection();
  // The range test comes first in the && chain, so languageCodes is never indexed with -1. An
  // empty path counts as a failed write.
  const bool written = selection >= 0 && selection < int(languageCodes.size()) &&
                       !languageFilePath.empty() &&
                       WriteLanguageFile(languageFilePath, languageCodes[selection].ToStdString());
  if (!written) ShowMessageBox(_("Cannot write the language file"));
  EndModal(wxID_OK);
}

void LanguageDialog::OnCancel(wxCommandEvent&) {
  EndModal(wxID_CANCEL);
}
