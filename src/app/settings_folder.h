// The per-user settings folder, where the configuration, theme and language files and the
// temporary files of an opening live.
#pragma once

#include <wx/string.h>

// The user's configuration folder plus "quiverly", made (only the user may enter it) when it
// is missing. Empty when it neither exists nor can be made. Every user of the folder asks here.
wxString GetSettingsDir();

// `name` inside the settings folder, or empty when there is no settings folder.
wxString SettingsFile(const wxString& name);
