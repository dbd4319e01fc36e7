// The application's own dialogs as the main window runs them: the language choice, the About
// box, the licence texts, and the check for a newer version.
#pragma once

#include <wx/string.h>

class wxDialog;
class wxWindow;

// Runs `dialog` modally and keeps it above the window it blocks: once shown it is raised and
// given the focus, and again whenever the window manager activates its parent instead (a
// desktop may stack a dialog that shows while its parent is still being mapped below it).
// Returns the dialog's answer.
int ShowModalOnTop(wxDialog& dialog);

// Runs the language dialog modally over `parent`; true when the user confirmed a language
// other than the current one (the dialog has written its code to the language file).
bool RunLanguageDialog(wxWindow* parent);
// Runs the About box modally over `parent`.
void RunAboutDialog(wxWindow* parent);
// Shows the licence text file `fileName` modally over `parent`.
void RunLicenseDialog(wxWindow* parent, const wxString& fileName);
// Asks the maker's server for the latest version; `lastVersionProposed` is the version the
// user was last told about, updated when a newer one is proposed. 0 when the user accepted to
// download it (its page is then open and the program ends), otherwise the other results of
// CheckForNewVersion (version_check.h).
int RunVersionCheck(wxWindow* parent, wxString& lastVersionProposed);
