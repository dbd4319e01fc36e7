// The pictures compiled into the program: the XRC documents with the interface's bitmaps and the
// application icons, the splash picture, the pointer shown over faces.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/string.h>

// Registers the embedded pictures and their two XRC documents in the toolkit's in-memory file
// system and loads both into wxXmlResource::Get(): first the application's document
// ("memory:XRC_resource/application_resources$<file>"), then the control library's own
// pictures ("memory:XRC_resource/library_pictures$<file>": the eye-dropper, the resize grip,
// the combo button's tick, the three alignment pictures). Call once, after
// wxXmlResource::Get()->InitAllHandlers() and with the PNG and ICO image handlers installed;
// windows then look bitmaps up by name with wxXmlResource::Get()->LoadBitmap, and a name
// neither document holds gives an invalid bitmap.
void InitApplicationResources();

// The splash picture (513 x 274) at the screen's depth. Invalid when it cannot be decoded (no
// PNG handler installed), and then the caller shows no splash.
wxBitmap LoadSplashBitmap();

// The picture of the embedded pointer of that name, its hot spot in the image options
// wxIMAGE_OPTION_CUR_HOTSPOT_X and _Y: "WXCURSOR_DETECT" (shown over a face, hot spot at the
// arrow's tip, 1, 1). Any other name gives an invalid image.
wxImage LoadCursorImage(const wxString& name);

// The embedded pointer of that name as a cursor (see LoadCursorImage); invalid for any other
// name.
wxCursor LoadCursorResource(const wxString& name);

// The main window's icons, one per size from 16 to 512 pixels, read from the icons that
// InitApplicationResources registered (call it first). Sizes that cannot be read are left out.
wxIconBundle LoadApplicationIcons();
