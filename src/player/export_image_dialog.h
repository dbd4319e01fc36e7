// The image export dialog: the shared export rows, no format and no quality.
#pragma once

#include "export_dialog_base.h"

class ExportImageDialog : public ExportDialogBase {
 public:
  // As ExportVideoDialog's constructor.
  ExportImageDialog(wxWindow* parent, wxImage* image, ExportSettings settings, wxWindowID id,
                    wxSize frameSize, const wxString& title, const wxPoint& pos, const wxSize& size,
                    long style = 0);
};
