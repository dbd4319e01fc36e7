// The pieces of the video export that need no window: the temporary file names, the quality
// tables and the arguments of each ffmpeg step (after the program and its common options, see
// run_external.h). Numbers in arguments always use "." as decimal separator.
#pragma once

#include <wx/string.h>

#include <vector>

using ArgumentList = std::vector<wxString>;

// The files of one video export, all in the settings folder except the cut audio, which lies
// beside the extracted audio.
struct VideoExportFiles {
  wxString framePrefix;   // the frame files' common start, "_tarnel_image_" in the folder
  wxString framePattern;  // the encoder's input pattern: prefix (every "%" doubled) + "%06d.jpg"
  wxString encodedVideo;  // "_tarnel_video_3." + output extension
  wxString cutAudio;      // the audio path before its last "." + "b." + its extension
  // Frame file `n` (from 1): prefix + six digits + ".jpg".
  wxString FrameFile(int n) const;
};

// `settingsFolder` without a trailing separator; `audioPath` may be empty (no audio).
VideoExportFiles MakeVideoExportFiles(const wxString& settingsFolder, const wxString& audioPath,
                                      const wxString& outputExtension);

// The output's extension in lower case, taken from the file name only (never from a folder
// name); a name without one gives `formatName` in lower case.
wxString OutputExtension(const wxString& outputPath, const wxString& formatName);
// Whether the file name of `outputPath` has an extension of its own.
bool HasOwnExtension(const wxString& outputPath);
// The ffmpeg muxer that writes files of `extension` ("mkv" is "matroska").
wxString MuxerForExtension(const wxString& extension);

// The encoder settings by quality 1..10 (a value outside is taken as the nearest end): the
// constant rate factor 55 down to 10, and for AVI the quantiser scale 31 down to 1.
int CrfForQuality(int quality);
int QscaleForQuality(int quality);

// `value` printed with "%f" (six decimals), with "." as the decimal separator whatever the
// locale.
wxString CommandNumber(double value);

// "-framerate" and the rate in single precision, e.g. 29.969999 for 29.97.
ArgumentList FrameRateArguments(float fps);

// Cuts frames rangeStart..rangeEnd (1-based) worth of `audio` into `cutAudio` without
// re-encoding; the times are (frame - 1) / fps in single precision.
ArgumentList AudioCutArguments(const wxString& audio, const wxString& cutAudio, int rangeStart,
                               int rangeEnd, float fps);

// Encodes the numbered frames into `encodedVideo`: for "avi" with a quantiser scale and no
// audio, for any other extension with a constant rate factor in 4:2:0.
ArgumentList EncodeArguments(float fps, const wxString& framePattern, int quality,
                             const wxString& extension, const wxString& encodedVideo);

// How the mux treats the audio: copied as it is, encoded to AAC for a container that cannot
// take it as it is, or left out.
enum class MuxAudio { kCopy, kAac, kNone };

// Puts `encodedVideo` (copied) and `audio` (unless kNone) into `output`; a non-empty `muxer`
// names the output format, for an output without an extension of its own.
ArgumentList MuxArguments(const wxString& encodedVideo, const wxString& audio, MuxAudio mode,
                          const wxString& output, const wxString& muxer);
