// The one way the exports start ffmpeg and ffprobe: from an argument vector, never through a
// shell.
#pragma once

#include <wx/string.h>

#include "video_export_commands.h"

// Runs ffmpeg (the one in `programFolder` when there is one, else the first on PATH) with
// "-hide_banner -loglevel error" followed by `arguments`, and waits for it to end; its output
// is ignored. Paint and size events keep being handled meanwhile, no user input. Returns the
// exit code, or -1 when ffmpeg is missing or cannot be started. `errors` (when given) gets
// what ffmpeg reported at its error level, one line each: ffmpeg 5.1 exits with 0 when it
// could not finish writing its output (a full disk), and only says so there.
int RunExternal(const wxString& programFolder, const ArgumentList& arguments,
                wxString* errors = nullptr);

// The system's reason in the last line of `errors`, for the user: "No space left on device"
// from "Error writing trailer of x.mp4: No space left on device"; the whole line when it gives
// none.
wxString ErrorReason(const wxString& errors);

// The frames of the first video stream of `path` as ffprobe (found as ffmpeg is) reads them:
// their packets, one a frame in what the exports write, counted without decoding them (a
// truncated file holds fewer, one without its index none), so that the check costs little
// beside the export; 0 when it cannot read the file, -1 when ffprobe is missing or cannot be
// started.
int CountWrittenFrames(const wxString& programFolder, const wxString& path);
