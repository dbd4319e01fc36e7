// File names cross between the toolkit and the system as the bytes the system gave: a name
// that is not valid UTF-8 (a Latin-1 byte, say) still names the same file when it comes back.
#pragma once

#include <wx/string.h>

#include <string>

// The bytes of the file name `path` as the system knows it (the toolkit's file-name
// conversion); empty only for an empty name.
std::string FileNameBytes(const wxString& path);
// The toolkit's string for the file-name bytes `bytes`, the inverse of FileNameBytes.
wxString FileNameFromBytes(const std::string& bytes);
