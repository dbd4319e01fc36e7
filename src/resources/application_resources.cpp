/*
 * Hands out the embedded pictures by two routes: the XRC documents are registered and then read by
 * name through wxXmlResource, while the splash and the cursors are decoded from byte arrays at
 * each call. LoadApplicationIcons therefore depends on InitApplicationResources, and the others
 * only on the image handlers. Pictures that cannot be decoded come back as invalid objects, which
 * callers must test with IsOk.
 */
#include "application_resources.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/xrc/xmlres.h>

#include "embedded_pictures.h"

// Written by wxrc: each registers the files of one XRC document in the memory file system and
// loads the document.
void RegisterApplicationDocument();
void RegisterLibraryDocument();

namespace {

struct CursorPicture {
  const char* name;
  const unsigned char* data;
  // A reference, because the size is defined in another source file: the table can bind to it
  // without reading a value that might not be initialised yet.
  const std::size_t& size;
  int hotSpotX;
  int hotSpotY;
};

const CursorPicture kCursors[] = {
    {"WXCURSOR_DETECT", embedded_pictures::kCursorDetect, embedded_pictures::kCursorDetectSize, 1,
     1},
};

wxImage DecodePicture(const unsigned char* data, std::size_t size, wxBitmapType type) {
  wxMemoryInputStream stream(data, size);
  return wxImage(stream, type);
}

}  // namespace

void InitApplicationResources() {
  RegisterApplicationDocument();
  RegisterLibraryDocument();
}

wxBitmap LoadSplashBitmap() {
  wxImage image =
      DecodePicture(embedded_pictures::kSplash, embedded_pictures::kSplashSize, wxBITMAP_TYPE_ANY);
  if (!image.IsOk()) return wxBitmap();
  return wxBitmap(image, wxBITMAP_SCREEN_DEPTH);
}

wxImage LoadCursorImage(const wxString& name) {
  for (const CursorPicture& cursor : kCursors) {
    if (name != cursor.name) continue;
    wxImage image = DecodePicture(cursor.data, cursor.size, wxBITMAP_TYPE_PNG);
    if (image.IsOk()) {
      image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, cursor.hotSpotX);
      image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, cursor.hotSpotY);
    }
    // A known name whose picture fails to decode also ends the search, with an invalid image.
    return image;
  }
  return wxImage();
}

wxCursor LoadCursorResource(const wxString& name) {
  wxImage image = LoadCursorImage(name);
  return image.IsOk() ? wxCursor(image) : wxCursor();
}

wxIconBundle LoadApplicationIcons() {
  static const char* const kNames[] = {
      "IDI_APPLICATION_64", "IDI_APPLICATION_512", "IDI_APPLICATION_256", "IDI_APPLICATION_128",
      "IDI_APPLICATION_48", "IDI_APPLICATION_32",  "IDI_APPLICATION_24",  "IDI_APPLICATION_16"};
  wxIconBundle bundle;
  for (const char* name : kNames) {
    wxIcon icon = wxXmlResource::Get()->LoadIcon(name);
    if (icon.IsOk()) bundle.AddIcon(icon);
  }
  return bundle;
}
