// What the embedded resources must hold, and the themes' backgrounds they are shown over.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

#include "app_theme.h"

namespace resource_table {

struct Picture {
  const char* name;  // resource name in the XRC document
  const char* file;  // in-memory file name after "XRC_resource/application_resources$"
  int width;
  int height;
};

// The 25 bitmaps, in the document's order.
const std::vector<Picture>& Bitmaps();
// The 8 application icons, in the document's order (512 down to 16).
const std::vector<Picture>& Icons();
// The control library's own pictures, in the order of their document ("library_pictures$"
// files), each with the roles of the backgrounds its control paints it on.
struct LibraryPicture {
  Picture picture;
  std::vector<ThemeColorRole> grounds;
};
const std::vector<LibraryPicture>& LibraryBitmaps();
// Names that controls ask for and neither document holds: those controls do without them.
const std::vector<const char*>& MissingBitmaps();

struct ThemeColours {
  wxString name;
  wxColour windowBackground;   // WINDOW_BACKGROUND_COLOR
  wxColour text;               // TEXT_ENABLED_COLOR
  unsigned char disabledGrey;  // red of DISABLED_BACKGROUND_COLOR, the grey of disabled pictures
};

// The colours of the four built-in themes that the pictures are shown with.
std::vector<ThemeColours> Themes();

// Installs the XRC handlers and registers the embedded resources, as the start-up does; once
// per test program.
void InitResourcesOnce();

}  // namespace resource_table
