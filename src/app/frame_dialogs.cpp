// The main window's dialog entries: About, the licences, the language change and the version
// check.
#include <wx/filefn.h>

#include "app_dialogs.h"
#include "frame_ids.h"
#include "my_frame.h"
#include "my_message_box.h"
#include "settings_folder.h"
#include "version_check_user.h"

void MyFrame::OnAbout(wxCommandEvent&) {
  RunAboutDialog(this);
}

void MyFrame::OnLicense(wxCommandEvent& event) {
  RunLicenseDialog(this, event.GetId() == kIdLicense ? "license.txt" : "license_3rd_party.txt");
}

void MyFrame::ChooseLanguage(wxCommandEvent&) {
  const wxString current = SettingsFile("language.txt");
  // No language file yet (never written, or unwritable folder): nothing to keep.
  if (!current.empty() && wxFileExists(current))
    wxCopyFile(current, SettingsFile("language2.txt"), true);
  if (!RunLanguageDialog(this)) return;
  // The restart closes the window as the close box does, saving the configuration.
  if (requestRestart) requestRestart();
}

int MyFrame::CheckLastVersion() {
  return RunVersionCheck(this, lastVersionProposed);
}

void MyFrame::OnCheckVersion(wxCommandEvent&) {
  const wxString message = VersionCheckMessage(CheckLastVersion());
  if (!message.empty()) ShowMessageBox(message);
}
