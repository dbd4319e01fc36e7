// The dialogs as the main window runs them, each shown modally over its parent and destroyed
// when it ends, whatever its answer.
#include "app_dialogs.h"

#include "about_dialog.h"
#include "language_dialog.h"
#include "license_dialog.h"
#include "version_check.h"
#include "version_check_user.h"

#include <wx/dialog.h>
#include <wx/intl.h>

namespace {

// Raises `dialog` once pending events have run, unless it has been hidden by then (raising
// would show it again). The call is queued on the dialog and goes with it.
void RaiseLater(wxDialog& dialog) {
  wxDialog* shown = &dialog;
  shown->CallAfter([shown] {
    if (shown->IsShown()) shown->Raise();
  });
}

// Raises its dialog when the blocked parent becomes the active window.
class RaiseOverParent {
 public:
  explicit RaiseOverParent(wxDialog& dialog) : dialog_(dialog), parent_(dialog.GetParent()) {
    if (parent_ != nullptr) parent_->Bind(wxEVT_ACTIVATE, &RaiseOverParent::OnActivate, this);
  }
  ~RaiseOverParent() {
    if (parent_ != nullptr) parent_->Unbind(wxEVT_ACTIVATE, &RaiseOverParent::OnActivate, this);
  }

 private:
  void OnActivate(wxActivateEvent& event) {
    if (event.GetActive()) RaiseLater(dialog_);
    event.Skip();
  }

  wxDialog& dialog_;
  wxWindow* parent_;
};

}  // namespace

int ShowModalOnTop(wxDialog& dialog) {
  RaiseOverParent keeper(dialog);
  RaiseLater(dialog);  // runs in the modal loop, once the dialog is shown
  return dialog.ShowModal();
}

bool RunLanguageDialog(wxWindow* parent) {
  LanguageDialog dialog(parent, wxID_ANY, _("Language"), wxDefaultPosition, wxSize(450, 500));
  dialog.CentreOnParent();
  return ShowModalOnTop(dialog) == wxID_OK;
}

void RunAboutDialog(wxWindow* parent) {
  AboutDialog dialog(parent, 0, _("About"), wxDefaultPosition, wxSize(600, 250));
  dialog.CentreOnParent();
  ShowModalOnTop(dialog);
}

void RunLicenseDialog(wxWindow* parent, const wxString& fileName) {
  LicenseDialog dialog(parent, wxID_ANY, _("License"), wxDefaultPosition, wxSize(-1, 400),
                       fileName);
  dialog.CentreOnParent();
  ShowModalOnTop(dialog);
}

int RunVersionCheck(wxWindow*, wxString& lastVersionProposed) {
  MessageBoxVersionCheckUser user;
  return CheckForNewVersion(DefaultUpdateServer(), lastVersionProposed, user);
}
