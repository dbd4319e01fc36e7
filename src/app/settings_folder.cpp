#include "settings_folder.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "program_folder.h"

wxString GetSettingsDir() {
  const wxString folder =
      wxString::FromUTF8(platform::UserConfigFolder()) + platform::kPathSeparator + "quiverly";
  if (wxDirExists(folder)) return folder;
  // The folder holds copies of the user's media: nobody else may read it.
  if (wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL)) return folder;
  return wxString();
}

wxString SettingsFile(const wxString& name) {
  const wxString folder = GetSettingsDir();
  if (folder.empty()) return wxString();
  return folder + platform::kPathSeparator + name;
}
