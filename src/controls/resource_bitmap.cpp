/*
 * Asks the global XRC resources while a local wxLogNull mutes logging.
 */
#include "resource_bitmap.h"

#include <wx/log.h>
#include <wx/xrc/xmlres.h>

wxBitmap LoadResourceBitmap(const wxString& name) {
  wxLogNull quiet;
  return wxXmlResource::Get()->LoadBitmap(name);
}
