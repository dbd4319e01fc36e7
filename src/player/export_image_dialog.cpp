/*
 * Builds the image export dialog from the base class's rows alone, passing null for both the
 * format row and the quality slider.
 */
#include "export_image_dialog.h"

ExportImageDialog::ExportImageDialog(wxWindow* parent, wxImage* image, ExportSettings settings,
                                     wxWindowID, wxSize frameSize, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long)
    : ExportDialogBase(parent, image, settings, frameSize, title, pos, size) {
  LayOutRows(nullptr, nullptr);
}
