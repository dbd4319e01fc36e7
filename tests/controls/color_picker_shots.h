// Photographs of what the X server shows, for the galleries of the last controls.
#pragma once

#include <wx/gdicmn.h>

#include <string>

namespace shots {

// Saves the screen area `area` as gallery/<name>.png in the working folder and returns the
// file's path.
std::string Shoot(const std::string& name, const wxRect& area);

}  // namespace shots
