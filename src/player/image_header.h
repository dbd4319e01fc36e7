// What an image file's header declares, read without decoding the picture, so that the loader
// refuses a picture too large to hold before any decoder allocates it.
#pragma once

#include <cstdint>
#include <string>

// The most pixels an image may need to be opened: 2^28, e.g. 16384 x 16384. It leaves room for
// the largest camera sensors (about 150 million pixels) and panoramas of that size, it is the
// same bound FFmpeg puts on one picture, and it keeps width x height x 3 below 2^31, where the
// toolkit's rescale overflows its int indices. At the bound the opening holds two packed RGB
// copies for a moment (the decoded picture and the toolkit's), 1.6 GB.
constexpr int64_t kMaxImagePixels = int64_t(1) << 28;

struct ImageHeader {
  // The header is one of a format the loaders read, and declares a picture of at least 1 x 1.
  bool known = false;
  int64_t width = 0, height = 0;  // of the picture that is loaded (a GIF's first frame)
  // What the decoder holds, in pixels: the picture, or for a GIF every frame (the toolkit
  // decodes them all) with a kilobyte's allowance for each frame's own records.
  int64_t pixels = 0;
};

// Reads the header of the regular file at `path` (file-name bytes); anything else (a folder, a
// pipe, a device) is not known. The format is told by the file's signature, as the decoders
// tell it: the formats OpenCV reads (BMP, JPEG, JPEG 2000, PNG, WebP, PBM/PGM/PPM, PAM, PFM,
// Sun raster, TIFF and BigTIFF, OpenEXR, Radiance HDR), and GIF when `withGif`.
ImageHeader ReadImageHeader(const std::string& path, bool withGif);

// A file as the system knows it at one moment: the same identity means the same content.
struct FileIdentity {
  uint64_t device = 0, inode = 0;
  int64_t size = -1;  // -1 when the file cannot be looked up
  int64_t modifiedNs = 0, changedNs = 0;
  bool operator==(const FileIdentity& other) const;
};
FileIdentity IdentifyFile(const std::string& path);
