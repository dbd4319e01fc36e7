#include "settings_folder.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "program_folder.h"

namespace {

// The user's configuration folder as text. Names reach the system from text in several ways
// (file opening, arguments of external programs), and only UTF-8 survives them all: a folder
// named otherwise gives way to ~/.config. Empty only when no folder can be named at all.
wxString UserConfigFolder() {
  wxString folder = wxString::FromUTF8(platform::UserConfigFolder());
  if (folder.empty()) folder = wxString::FromUTF8(platform::HomeConfigFolder());
  // A home folder named in other bytes still is the user's own: taken as the system names it.
  if (folder.empty()) folder = wxString(platform::HomeConfigFolder().c_str(), *wxConvFileName);
  return folder;
}

}  // namespace

wxString GetSettingsDir() {
  const wxString base = UserConfigFolder();
  if (base.empty()) return wxString();
  const wxString folder = base + platform::kPathSeparator + "quiverly";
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
