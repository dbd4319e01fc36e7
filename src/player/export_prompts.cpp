/*
 * Binds the export questions to real dialogs and the desktop through replaceable function members.
 * TheExportPrompts hands out one shared set by reference, so a replaced member stays in force for
 * later callers, while DefaultExportPrompts builds a fresh set on each call.
 */
#include "export_prompts.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <string>

#include "external_program.h"
#include "file_name_bytes.h"
#include "my_message_box.h"
#include "save_file_dialog.h"

ExportPrompts DefaultExportPrompts() {
  ExportPrompts prompts;
  prompts.showMessage = [](const wxString& text) { ShowMessageBox(text); };
  prompts.confirmCancel = [] {
    return wxMessageBox(_("Do you really want to cancel?"), wxEmptyString,
                        wxYES_NO | wxICON_QUESTION | wxSTAY_ON_TOP) == wxYES;
  };
  prompts.chooseOutputFile = [](const wxString& title, const wxString& folder, const wxString& name,
                                const wxString& extension, const wxString& filter) {
    // The file dialog wants the filter's index, so the pattern in extension is looked up in the
    // filter first.
    return ChooseSaveFile(title, folder, name, filter, FilterIndexOf(filter, extension));
  };
  prompts.openFile = [](const wxString& path) {
    return platform::OpenWithDefaultApplication(FileNameBytes(path));
  };
  return prompts;
}

ExportPrompts& TheExportPrompts() {
  static ExportPrompts prompts = DefaultExportPrompts();
  return prompts;
}
