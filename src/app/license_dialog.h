// Shows a licence text file read-only.
#pragma once

#include "my_dialog_base.h"

class LicenseDialog : public MyDialogBase {
 public:
  // As MyDialogBase, 600 wide and `size.y` high, showing the file `fileName` (a bare name, looked
  // up by FindLicenseFile in the program folder). A file that cannot be read shows a message
  // that names it instead.
  LicenseDialog(wxWindow* parent, wxWindowID id, const wxString& title, wxPoint pos, wxSize size,
                wxString fileName);
  ~LicenseDialog() override;
};

// Where the licence file `fileName` is: in `programFolder` when it is there, else `fileName`
// itself, that is in the working folder. (A program started from a launcher runs in $HOME,
// where the files are not.)
wxString FindLicenseFile(const wxString& fileName, const wxString& programFolder);
