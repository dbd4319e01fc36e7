// The one font family of the control library.
#pragma once

#include <wx/font.h>

// The toolkit's swiss family at `pointSize`, normal style and weight, no underline, default face.
wxFont MakeControlFont(int pointSize);
