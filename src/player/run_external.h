// The one way the exports start ffmpeg: from an argument vector, never through a shell.
#pragma once

#include <wx/string.h>

#include "video_export_commands.h"

// Runs ffmpeg (the one in `programFolder` when there is one, else the first on PATH) with
// "-hide_banner -loglevel quiet" followed by `arguments`, and waits for it to end; its output
// is ignored. Paint and size events keep being handled meanwhile, no user input. Returns the
// exit code, or -1 when ffmpeg is missing or cannot be started.
int RunExternal(const wxString& programFolder, const ArgumentList& arguments);
