// The program's entry point.
#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/log.h>

#include "my_app.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv) {
  // Global pointer capture and popup placement need X11; on a Wayland desktop the program runs
  // under XWayland. This must happen before the toolkit opens the display.
  gdk_set_allowed_backends("x11");
  wxSetAssertHandler(nullptr);
  wxLog::SetLogLevel(wxLOG_Info);
  return wxEntry(argc, argv);
}
