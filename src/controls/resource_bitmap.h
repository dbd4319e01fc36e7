// Pictures of the embedded resources, looked up by name.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

// The resource bitmap called `name`, or an invalid bitmap when the resources do not hold it
// (or are not loaded yet). Never logs: a missing picture is drawn as nothing.
wxBitmap LoadResourceBitmap(const wxString& name);
