// The video export dialog: the shared export rows plus the container format and the quality.
#pragma once

#include "export_dialog_base.h"

class wxComboBox;

class ExportVideoDialog : public ExportDialogBase {
 public:
  // `image` is the rendered current frame (read during construction only), `frameSize` its
  // size; `settings` a copy of the Player's export settings. The id and the style are not used:
  // the dialog always has id -1 and the export dialogs' style.
  ExportVideoDialog(wxWindow* parent, wxImage* image, ExportSettings settings, wxWindowID id,
                    wxSize frameSize, const wxString& title, const wxPoint& pos, const wxSize& size,
                    long style = 0);

  wxStaticText* formatLabel = nullptr;
  wxComboBox* formatChoice = nullptr;  // "MP4", "AVI", "MOV", "MKV"
  MySlider* qualitySlider = nullptr;   // 1..10
};
