/*
 * Gives the update check its windows: a modal question, the desktop's way of opening an address,
 * and a message box when that fails. The class keeps no state, so one object can serve any number
 * of checks. VersionCheckMessage stands apart from it and turns the finished check's result into
 * text for the caller to show.
 */
#include "version_check_user.h"

#include "external_program.h"
#include "my_message_box.h"
#include "my_message_dialog.h"

#include <wx/intl.h>

bool MessageBoxVersionCheckUser::AskToDownload(const wxString& version) {
  MyMessageDialog question(
      nullptr,
      wxString::Format(_("A more recent version (%s) is available.\nDo you want to download it?"),
                       version),
      wxYES_NO);
  // Closing the dialog without choosing Yes counts as No.
  return question.ShowModal() == wxID_YES;
}

bool MessageBoxVersionCheckUser::OpenPage(const std::string& url) {
  return platform::OpenWithDefaultApplication(url);
}

void MessageBoxVersionCheckUser::TellPageNotOpened(const std::string& url) {
  ShowMessageBox(wxString::Format(_("The download page cannot be opened in a web browser.\n"
                                    "Please visit %s"),
                                  wxString::FromUTF8(url)));
}

wxString VersionCheckMessage(int result) {
  switch (result) {
    case kVersionNothingToPropose:
      return _("You are using the last version of Quiverly");
    case kVersionNoConnection:
      return _("Cannot connect to download server. Please check your internet connection");
    case kVersionInvalid:
      return _("Problem with the version number");
    default:
      return wxString();
  }
}
