// Native text fields on GTK have a theme minimum height (padding, border, a minimum size) that
// is larger than the small fields the toolbar is drawn with.
#pragma once

#include <wx/gdicmn.h>

class wxTextCtrl;

// Takes the desktop theme's padding, border and minimum height off this one single-line field
// and gives it `size`.
void ShrinkTextField(wxTextCtrl* field, const wxSize& size);
