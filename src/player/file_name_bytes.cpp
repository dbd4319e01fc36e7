#include "file_name_bytes.h"

#include <wx/strconv.h>

std::string FileNameBytes(const wxString& path) {
  const wxCharBuffer bytes = path.fn_str();
  if (bytes.data() != nullptr) return std::string(bytes.data(), bytes.length());
  // A name the conversion cannot take (none the toolkit hands out): its UTF-8 form.
  return path.utf8_string();
}

wxString FileNameFromBytes(const std::string& bytes) {
  const wxString name(bytes.data(), *wxConvFileName, bytes.size());
  return name.empty() && !bytes.empty() ? wxString::FromUTF8(bytes) : name;
}
