// The dialogs as the main window runs them, each shown modally over its parent and destroyed
// when it ends, whatever its answer.
#include "app_dialogs.h"

#include "about_dialog.h"
#include "language_dialog.h"
#include "license_dialog.h"
#include "version_check.h"
#include "version_check_user.h"

#include <wx/intl.h>

bool RunLanguageDialog(wxWindow* parent) {
  LanguageDialog dialog(parent, wxID_ANY, _("Language"), wxDefaultPosition, wxSize(450, 500));
  dialog.CentreOnParent();
  return dialog.ShowModal() == wxID_OK;
}

void RunAboutDialog(wxWindow* parent) {
  AboutDialog dialog(parent, 0, _("About"), wxDefaultPosition, wxSize(600, 250));
  dialog.CentreOnParent();
  dialog.ShowModal();
}

void RunLicenseDialog(wxWindow* parent, const wxString& fileName) {
  LicenseDialog dialog(parent, wxID_ANY, _("License"), wxDefaultPosition, wxSize(-1, 400),
                       fileName);
  dialog.CentreOnParent();
  dialog.ShowModal();
}

int RunVersionCheck(wxWindow*, wxString& lastVersionProposed) {
  MessageBoxVersionCheckUser user;
  return CheckForNewVersion(DefaultUpdateServer(), lastVersionProposed, user);
}
