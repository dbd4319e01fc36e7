// The questions and messages of the export commands (and of the image loader), in one place so
// that tests can answer them. By default they are the program's message box, the toolkit's question
// box and file selector, and the desktop's default application.
#pragma once

#include <wx/string.h>

#include <functional>

struct ExportPrompts {
  // Shows a failure or a notice (already translated) and waits until the user closed it.
  std::function<void(const wxString& text)> showMessage;
  // Asks "Do you really want to cancel?"; true for Yes.
  std::function<bool()> confirmCancel;
  // Asks for the output file in the toolkit's file dialog (save mode, overwrite prompt),
  // starting in `folder` with `name` proposed and the filter whose patterns are `extension`
  // ("*.jpg") selected; empty when the user gave none.
  std::function<wxString(const wxString& title, const wxString& folder, const wxString& name,
                         const wxString& extension, const wxString& filter)>
      chooseOutputFile;
  // Opens the exported file with the desktop's default application; false when that fails.
  std::function<bool(const wxString& path)> openFile;
};

// The prompts in use; replace members to answer them otherwise.
ExportPrompts& TheExportPrompts();
// The defaults described above.
ExportPrompts DefaultExportPrompts();
