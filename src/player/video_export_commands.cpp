/*
 * Turns export settings into file names and ffmpeg argument lists without running anything or
 * touching the disk. The export works in steps that share these names: numbered frame files are
 * encoded into a temporary video, the audio is cut, and the mux joins both into the output. The
 * file extension decides between the two quality scales. The order within each list matters, since
 * ffmpeg applies options to the next file named.
 */
#include "video_export_commands.h"

#include <wx/filename.h>

#include <algorithm>

namespace {

// Both tables are indexed by quality - 1 and fall as quality rises, because a lower number means
// less compression for either scale.
constexpr int kCrf[10] = {55, 50, 45, 40, 35, 30, 25, 20, 15, 10};
constexpr int kQscale[10] = {31, 28, 25, 22, 19, 16, 13, 10, 5, 1};

int TableIndex(int quality) {
  // Quality 0 becomes index 0 and quality 12 becomes index 9, so the lookups stay inside the ten
  // entries.
  return std::clamp(quality, 1, 10) - 1;
}

wxString FileNameOf(const wxString& path) {
  // Dropping the folders first keeps their dots out of the extension: "/a.b/clip" gives "clip",
  // which has none.
  return path.AfterLast(wxFileName::GetPathSeparator());
}

wxString Integer(int value) {
  return wxString::Format("%d", value);
}

}  // namespace

wxString VideoExportFiles::FrameFile(int n) const {
  // The six digits must match "%06d" in framePattern, or the encoder would not find the files:
  // frame 7 ends in "000007.jpg".
  return framePrefix + wxString::Format("%06d", n) + ".jpg";
}

VideoExportFiles MakeVideoExportFiles(const wxString& settingsFolder, const wxString& audioPath,
                                      const wxString& outputExtension) {
  const wxString folder = settingsFolder + wxFileName::GetPathSeparator();
  VideoExportFiles files;
  files.framePrefix = folder + "_tarnel_image_";
  // The encoder reads the pattern with "%" as its own sign: a folder may hold one too.
  wxString literalPrefix = files.framePrefix;
  // A folder named "50%" becomes "50%%" in the pattern only; framePrefix keeps the single sign
  // because FrameFile uses it as a real path.
  literalPrefix.Replace("%", "%%");
  files.framePattern = literalPrefix + "%06d.jpg";
  files.encodedVideo = folder + "_tarnel_video_3." + outputExtension;
  if (!audioPath.empty()) {
    // "sound.aac" becomes "soundb.aac", so the cut never overwrites the audio it reads.
    files.cutAudio = audioPath.BeforeLast('.') + "b." + audioPath.AfterLast('.');
  }
  return files;
}

bool HasOwnExtension(const wxString& outputPath) {
  return FileNameOf(outputPath).Find('.', true) != wxNOT_FOUND;
}

wxString OutputExtension(const wxString& outputPath, const wxString& formatName) {
  if (!HasOwnExtension(outputPath)) return formatName.Lower();
  return FileNameOf(outputPath).AfterLast('.').Lower();
}

wxString MuxerForExtension(const wxString& extension) {
  return extension == "mkv" ? wxString("matroska") : extension;
}

int CrfForQuality(int quality) {
  return kCrf[TableIndex(quality)];
}

int QscaleForQuality(int quality) {
  return kQscale[TableIndex(quality)];
}

wxString CommandNumber(double value) {
  wxString text = wxString::Format("%f", value);
  // "%f" follows the locale and may print "29,970000", which ffmpeg would not read as that number.
  text.Replace(",", ".");
  return text;
}

ArgumentList FrameRateArguments(float fps) {
  return {"-framerate", CommandNumber(fps)};
}

ArgumentList AudioCutArguments(const wxString& audio, const wxString& cutAudio, int rangeStart,
                               int rangeEnd, float fps) {
  // Frame 1 starts at 0 seconds; at 25 frames a second, frame 26 starts at 25 / 25 = 1 second.
  // `fps` must not be 0.
  const float t0 = static_cast<float>(rangeStart - 1) / fps;
  const float t1 = static_cast<float>(rangeEnd - 1) / fps;
  return {"-i",      audio,  "-ss", CommandNumber(t0), "-to", CommandNumber(t1),
          "-acodec", "copy", "-y",  cutAudio};
}

ArgumentList EncodeArguments(float fps, const wxString& framePattern, int quality,
                             const wxString& extension, const wxString& encodedVideo) {
  // The frame rate describes the input, so it has to come before "-i".
  ArgumentList args = FrameRateArguments(fps);
  args.insert(args.end(), {"-f", "image2", "-i", framePattern});
  if (extension == "avi") {
    args.insert(args.end(), {"-qscale", Integer(QscaleForQuality(quality)), "-an"});
  } else {
    args.insert(args.end(), {"-crf", Integer(CrfForQuality(quality)), "-vf", "format=yuv420p"});
  }
  args.insert(args.end(), {"-y", encodedVideo});
  return args;
}

ArgumentList MuxArguments(const wxString& encodedVideo, const wxString& audio, MuxAudio mode,
                          const wxString& output, const wxString& muxer) {
  // All inputs come first, then the codec options and the format, which apply to the output and so
  // must precede its name. "-y" overwrites an existing file without asking.
  ArgumentList args = {"-i", encodedVideo};
  if (mode != MuxAudio::kNone) args.insert(args.end(), {"-i", audio});
  args.insert(args.end(), {"-c:v", "copy"});
  if (mode == MuxAudio::kCopy) args.insert(args.end(), {"-c:a", "copy"});
  if (mode == MuxAudio::kAac) args.insert(args.end(), {"-c:a", "aac"});
  if (!muxer.empty()) args.insert(args.end(), {"-f", muxer});
  args.insert(args.end(), {"-y", output});
  return args;
}
