// Stand-ins until the dialogs exist: nothing is shown, no language is chosen and no newer
// version is proposed.
#include "app_dialogs.h"

bool RunLanguageDialog(wxWindow*) {
  return false;
}

void RunAboutDialog(wxWindow*) {}

void RunLicenseDialog(wxWindow*, const wxString&) {}

int RunVersionCheck(wxWindow*, wxString&) {
  return 1;
}
