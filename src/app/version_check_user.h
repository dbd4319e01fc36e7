// The windows of the update check: the question, the browser and the messages.
#pragma once

#include "version_check.h"

// Asks with a Yes / No MyMessageDialog, opens pages with the desktop's default application and
// reports a page that cannot be opened in a message box.
class MessageBoxVersionCheckUser : public VersionCheckUser {
 public:
  bool AskToDownload(const wxString& version) override;
  bool OpenPage(const std::string& url) override;
  void TellPageNotOpened(const std::string& url) override;
};

// The translated message that reports a check's result when the user asked for the check:
// texts for "up to date", "no connection" and "invalid number"; empty for an accepted or
// declined download, which need no message.
wxString VersionCheckMessage(int result);
