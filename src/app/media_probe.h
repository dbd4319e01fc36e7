// What the opening of a medium asks of the ffprobe and ffmpeg programs: the kind of a file by its
// extension, the stream probes, the audio extraction, the re-mux without audio and the frame
// count. No GUI here; every program runs from an argument vector, so any file name reaches it
// as one argument.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>

// Media kinds of an opening.
constexpr int kMediaUndecided = 0;
constexpr int kMediaImage = 1;
constexpr int kMediaVideo = 3;

// kMediaImage for "bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff" and "pgm", kMediaVideo for
// "avi", "divx", "flv", "m4v", "mkv", "mov", "mp4", "mpg", "mpeg", "mts", "ogg", "ogv", "vob" and
// "webm" (the extension after the last dot, in any letter case), kMediaUndecided otherwise.
int MediaKindFromExtension(const wxString& path);

// The two programs, each found in the program folder first and then on PATH; empty when absent.
struct MediaTools {
  std::string ffmpeg;
  std::string ffprobe;

  // Looks both up for the program folder `programFolder`.
  static MediaTools Find(const std::string& programFolder);
  bool Complete() const { return !ffmpeg.empty() && !ffprobe.empty(); }
};

// The temporary files of one opening, all in the settings folder; every name holds
// "_tarnel_video_", so that closing the medium finds and deletes them.
std::string AudioTrackFile(const std::string& settingsDir);
// The re-muxed video keeps the source's container when ffmpeg can write it (a copied stream
// always fits its own container), else Matroska: ".divx" is AVI, ".m4v" MP4.
std::string RemuxedVideoFile(const std::string& settingsDir, const std::string& source);
// The MJPEG video converted to MP4; never the name of the re-muxed video it is made from, nor
// of a file an export writes ("_tarnel_video_3." + extension, the cut audio).
std::string ConvertedVideoFile(const std::string& settingsDir);

// The frame count of a video by the container's count, else by decoding it all; 0 when neither
// gives a number.
int CountFrames(const MediaTools& tools, const std::string& video);

// The outcome of the probing steps of a video opening.
struct PreparedVideo {
  // -1 when the video is ready for the decoder; otherwise the opening's error code: 2 stream
  // count probe, 3 audio codec probe, 4 audio extraction, 5 video codec probe, 6 re-mux,
  // 7 MJPEG conversion, 8 no video stream (nothing for the decoder to open).
  int errorCode = -1;
  std::string audioTrackPath;     // the extracted audio, empty without audio
  std::string preparedVideoPath;  // the source itself, or the re-muxed video
  std::string videoCodec;
  int frameCount = 0;
};

// Probes `source` (made absolute first), extracts its audio and re-muxes its video when it has
// audio, and counts its frames. Temporary files go to `settingsDir`; they stay there after a
// failure. `progress` (may be empty) gets the percentages 15 to 100 as the steps advance.
PreparedVideo PrepareVideo(const MediaTools& tools, const std::string& source,
                           const std::string& settingsDir,
                           const std::function<void(int)>& progress);
