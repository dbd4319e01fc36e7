#include "codec/progress_dialog.h"

#include <wx/intl.h>
#include <wx/progdlg.h>

namespace {

void* BeginParsing() {
  // No parent, no cancel button and not application-modal: nothing lets the user stop the
  // pass, and the dialog hides itself at 100.
  auto* dialog = new wxProgressDialog(" ", _("Parsing video..."), 100, nullptr, wxPD_AUTO_HIDE);
  dialog->SetWindowStyle(0);
  dialog->Show();
  return dialog;
}

void UpdateParsing(void* handle, int percent) {
  // An empty message keeps the message line as it is.
  static_cast<wxProgressDialog*>(handle)->Update(percent, wxEmptyString);
}

void EndParsing(void* handle) {
  delete static_cast<wxProgressDialog*>(handle);
}

const DecodeProgressHook parsingDialog = {BeginParsing, UpdateParsing, EndParsing};

}  // namespace

const DecodeProgressHook* decodeProgressDialog(void) {
  return &parsingDialog;
}
