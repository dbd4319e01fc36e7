// The About box: product name, version and build date, a short description, the credits and a
// link to the maker's web page.
#pragma once

#include "my_dialog_base.h"

class AboutDialog : public MyDialogBase {
 public:
  // As MyDialogBase; the dialog widens itself to its longest line of text.
  AboutDialog(wxWindow* parent, wxWindowID id, const wxString& title, wxPoint pos, wxSize size);
  ~AboutDialog() override;
};

// "Quiverly 2.0.3 - October 30, 2026 - 18:37:34": the product, its version and when this
// program was built.
wxString AboutHeadline();

// The address of the maker's web page that the About box links to.
wxString MakerWebPage();
