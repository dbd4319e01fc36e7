/*
 * Finds the size an image file declares by reading a few of its bytes, without decoding any
 * pixels. ReadImageHeader opens the file, loads its first 32 bytes and lets ReadBySignature pick
 * the format's reader. That reader takes the size from those bytes or walks the file's blocks
 * through FileBytes, which checks each read against the file size. The result goes through Sized,
 * so a missing, zero or negative side ends as a header that is not known. IdentifyFile is
 * separate: it gives a caller a way to notice that a file has changed.
 */
#include "image_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Random reads of a file through a window of 64 KB, so that walking a GIF's blocks or a
// JPEG's segments costs few system calls.
class FileBytes {
 public:
  // Borrows the descriptor: it must stay open while this object is used, and the caller closes it.
  FileBytes(int fd, uint64_t size) : fd_(fd), size_(size) {}

  // `n` bytes at `at` into `out`; false when the file ends before.
  bool Read(uint64_t at, size_t n, unsigned char* out) {
    if (n == 0) return at <= size_;
    // Compares `n` with what is left instead of adding it to `at`, because offsets come from the
    // file and a sum near 2^64 would wrap round. After this test `at + n` cannot overflow.
    if (n > kWindow || at > size_ || n > size_ - at) return false;
    // A read not wholly inside the window reloads it starting at `at`, so walking forwards mostly
    // hits memory. The window is empty at first, which forces the first load.
    if (at < start_ || at + n > start_ + window_.size()) {
      window_.resize(static_cast<size_t>(std::min<uint64_t>(kWindow, size_ - at)));
      start_ = at;
      size_t got = 0;
      while (got < window_.size()) {
        const ssize_t r = ::pread(fd_, window_.data() + got, window_.size() - got, off_t(at + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += size_t(r);
      }
      // Shrinks the window to what really arrived, in case the file became shorter after its size
      // was taken; later reads then do not take unfilled bytes for content.
      window_.resize(got);
      if (got < n) return false;
    }
    std::memcpy(out, window_.data() + (at - start_), n);
    return true;
  }
  bool Byte(uint64_t at, unsigned char& out) { return Read(at, 1, &out); }
  uint64_t Size() const { return size_; }

 private:
  static constexpr size_t kWindow = 65536;
  int fd_;
  uint64_t size_;
  uint64_t start_ = 0;
  std::vector<unsigned char> window_;
};

// The unsigned casts in these helpers come before the shifts, so that a high byte of 0x80 or more
// does not shift into the sign bit of an int.
uint32_t Be16(const unsigned char* p) {
  return uint32_t(p[0]) << 8 | p[1];
}
uint32_t Be32(const unsigned char* p) {
  return Be16(p) << 16 | Be16(p + 2);
}
uint32_t Le16(const unsigned char* p) {
  return uint32_t(p[1]) << 8 | p[0];
}
uint32_t Le24(const unsigned char* p) {
  return uint32_t(p[2]) << 16 | Le16(p);
}
uint32_t Le32(const unsigned char* p) {
  return Le16(p + 2) << 16 | Le16(p);
}
uint64_t Le64(const unsigned char* p) {
  return uint64_t(Le32(p + 4)) << 32 | Le32(p);
}
uint64_t Be64(const unsigned char* p) {
  return uint64_t(Be32(p)) << 32 | Be32(p + 4);
}

// N counts the literal's closing zero, hence N - 1. Taking the length from the array and not from
// strlen lets signatures hold zero bytes, as the TIFF ones do.
template <size_t N>
bool Starts(const unsigned char* head, const char (&signature)[N]) {
  return std::memcmp(head, signature, N - 1) == 0;
}

// Sides up to 2^32 and more: the product saturates instead of overflowing.
ImageHeader Sized(int64_t width, int64_t height) {
  ImageHeader header;
  header.known = width > 0 && height > 0;
  header.width = width;
  header.height = height;
  if (header.known) {
    // The division tests for overflow before multiplying. Two sides of 4294967295 would exceed an
    // int64_t, so the count becomes INT64_MAX, which is above any limit a caller compares it with.
    header.pixels = width > INT64_MAX / height ? INT64_MAX : width * height;
  }
  return header;
}

// Covers the fixed offsets the readers use directly; the farthest is the WebP canvas height, in
// bytes 27 to 29.
constexpr size_t kHead = 32;

ImageHeader ReadPng(const unsigned char* head) {
  if (!Starts(head + 12, "IHDR")) return ImageHeader();
  return Sized(Be32(head + 16), Be32(head + 20));
}

// 0xC4, 0xC8 and 0xCC lie in the same range but do not start a frame: they mark Huffman tables, a
// reserved extension and arithmetic coding conditions.
bool IsJpegFrameHeader(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The segments up to the first frame header; a scan before it means no size is declared.
ImageHeader ReadJpeg(FileBytes& file) {
  uint64_t at = 2;
  // The bound also counts fill bytes, so a file made of them cannot keep the loop running for its
  // whole length.
  for (int segments = 0; segments < 100000; ++segments) {
    unsigned char b[7];
    if (!file.Read(at, 2, b) || b[0] != 0xFF) return ImageHeader();
    if (b[1] == 0xFF) {  // a fill byte
      ++at;
      continue;
    }
    const int marker = b[1];
    at += 2;
    // These markers stand alone, with no length after them.
    if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA || !file.Read(at, 2, b)) return ImageHeader();
    const uint32_t length = Be16(b);
    // The length includes its own two bytes. With a marker at 2 and a length of 16, `at` goes from
    // 4 to 20, where the next marker starts; a value below 2 cannot be valid.
    if (length < 2) return ImageHeader();
    if (IsJpegFrameHeader(marker)) {
      if (!file.Read(at + 2, 5, b)) return ImageHeader();
      // The five bytes are the sample precision, then the height, then the width, so the width is
      // read from the later pair.
      return Sized(Be16(b + 3), Be16(b + 1));
    }
    at += length;
  }
  return ImageHeader();
}

// Past a GIF's data sub-blocks, which end with an empty one.
bool SkipGifSubBlocks(FileBytes& file, uint64_t& at) {
  for (unsigned char length; file.Byte(at, length); at += 1 + uint64_t(length)) {
    if (length == 0) {
      ++at;
      return true;
    }
  }
  return false;
}

// The low three bits give the table's size as a power of two, at three bytes a colour: flags of
// 0xF7 give 3 << 8 = 768 bytes for 256 colours. Without the top bit there is no table.
uint64_t GifColourTableBytes(unsigned char flags) {
  return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0;
}

// Every frame counts, as far as the file goes: the toolkit decodes them all.
ImageHeader ReadGif(FileBytes& file, const unsigned char* head) {
  ImageHeader header;
  uint64_t at = 13 + GifColourTableBytes(head[10]);
  // Ends at the trailer byte or at the end of the file; a truncated GIF keeps the frames counted
  // so far.
  for (unsigned char type; file.Byte(at++, type) && type != 0x3B;) {
    if (type == 0x21) {
      ++at;  // the extension's label
      if (!SkipGifSubBlocks(file, at)) break;
    } else if (type == 0x2C) {
      unsigned char d[9];
      if (!file.Read(at, 9, d)) break;
      const ImageHeader frame = Sized(Le16(d + 4), Le16(d + 6));
      if (!frame.known) return ImageHeader();  // the toolkit refuses the whole file
      // The first frame gives the width and height, and its pixels are cleared so that the line
      // below adds each frame in the same way. Two frames of 100 x 100 give 2 * (10000 + 1024) =
      // 22048.
      if (!header.known) {
        header = frame;
        header.pixels = 0;
      }
      header.pixels += std::min(frame.pixels, kMaxImagePixels) + 1024;
      if (header.pixels > kMaxImagePixels) break;  // refused whatever follows
      at += 9 + GifColourTableBytes(d[8]) + 1;     // the descriptor, its colours, the code size
      if (!SkipGifSubBlocks(file, at)) break;
    } else {
      break;
    }
  }
  return header;
}

ImageHeader ReadBmp(FileBytes& file) {
  unsigned char b[12];
  if (!file.Read(14, 12, b)) return ImageHeader();
  // The old 12-byte header stores its sides as 16-bit numbers; the later ones use signed 32-bit
  // numbers.
  if (Le32(b) == 12) return Sized(Le16(b + 4), Le16(b + 6));
  const int64_t height = int32_t(Le32(b + 8));
  // A negative height marks rows stored from the top down. It was widened to 64 bits first, so
  // negating the lowest 32-bit value does not overflow.
  return Sized(int32_t(Le32(b + 4)), height < 0 ? -height : height);
}

// The first directory's width and height tags, classic or BigTIFF, either byte order.
ImageHeader ReadTiff(FileBytes& file, const unsigned char* head) {
  const bool little = head[0] == 'I';
  const bool big = (little ? Le16(head + 2) : Be16(head + 2)) == 43;
  auto u16 = [little](const unsigned char* p) { return little ? Le16(p) : Be16(p); };
  auto u32 = [little](const unsigned char* p) { return little ? Le32(p) : Be32(p); };
  auto u64 = [little](const unsigned char* p) { return little ? Le64(p) : Be64(p); };
  const uint64_t directory = big ? u64(head + 8) : u32(head + 4);
  unsigned char b[20];
  if (!file.Read(directory, big ? 8 : 2, b)) return ImageHeader();
  // The count comes from the file and may be huge in a BigTIFF, so at most 4096 entries are looked
  // at.
  const uint64_t entries = std::min<uint64_t>(big ? u64(b) : u16(b), 4096);
  const size_t entrySize = big ? 20 : 12;
  int64_t size[2] = {0, 0};  // width, height
  for (uint64_t i = 0; i < entries; ++i) {
    if (!file.Read(directory + (big ? 8 : 2) + i * entrySize, entrySize, b)) return ImageHeader();
    const uint32_t tag = u16(b), type = u16(b + 2);
    if (tag != 256 && tag != 257) continue;
    // The value follows the tag, the type and a count, which takes four bytes in a classic file
    // and eight in a BigTIFF.
    const unsigned char* value = b + (big ? 12 : 8);
    // Tag 256 is the width and 257 the height, so the difference is the index. Types 3, 4 and 16
    // are integers of 16, 32 and 64 bits; another type gives 0, which makes the header unknown.
    size[tag - 256] = type == 3 ? u16(value) : type == 4 ? u32(value) : type == 16 ? u64(value) : 0;
  }
  return Sized(size[0], size[1]);
}

// The text headers of the Netpbm family and Radiance: tokens separated by blanks, "#" starting
// a comment in the Netpbm ones. Only the first kilobytes are read.
class TextTokens {
 public:
  TextTokens(FileBytes& file, uint64_t at, bool comments)
      : file_(file), at_(at), comments_(comments) {}
  // Skips blanks and comments, then collects up to 64 characters. An empty token means that the
  // text or the reading limit has ended; a longer word is returned in pieces.
  std::string Next() {
    unsigned char c;
    while (at_ < kLimit && file_.Byte(at_, c) && (std::isspace(c) || (comments_ && c == '#'))) {
      if (c == '#') SkipLine();
      ++at_;
    }
    std::string token;
    while (at_ < kLimit && file_.Byte(at_, c) && !std::isspace(c) && token.size() < 64) {
      token += char(c);
      ++at_;
    }
    return token;
  }
  // The rest of the line, without its end.
  std::string Line() {
    std::string line;
    unsigned char c;
    while (at_ < kLimit && file_.Byte(at_++, c) && c != '\n') line += char(c);
    return line;
  }

 private:
  // Stops on the character before the line's end. The caller steps over that one, and the line end
  // itself is then skipped as a blank.
  void SkipLine() {
    unsigned char c;
    while (at_ < kLimit && file_.Byte(at_ + 1, c) && c != '\n') ++at_;
  }
  static constexpr uint64_t kLimit = 65536;
  FileBytes& file_;
  uint64_t at_;
  bool comments_;
};

// Anything but one to ten digits gives 0, which Sized treats as no size. The length limit also
// keeps stoll from throwing on a number that is too large.
int64_t Number(const std::string& token) {
  if (token.empty() || token.size() > 10 ||
      !std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return 0;
  }
  return std::stoll(token);
}

ImageHeader ReadNetpbm(FileBytes& file, const unsigned char* head) {
  TextTokens tokens(file, 2, true);
  if (head[1] != '7') {
    // Stored first because the order in which a call's arguments are evaluated is not fixed, and
    // two Next() calls in one call could swap the sides.
    const int64_t width = Number(tokens.Next());
    return Sized(width, Number(tokens.Next()));
  }
  int64_t width = 0, height = 0;
  for (int n = 0; n < 1000; ++n) {
    const std::string token = tokens.Next();
    if (token.empty() || token == "ENDHDR") break;
    if (token == "WIDTH") width = Number(tokens.Next());
    if (token == "HEIGHT") height = Number(tokens.Next());
  }
  return Sized(width, height);
}

// The header lines up to an empty one, then "-Y height +X width", the one orientation read.
ImageHeader ReadRadiance(FileBytes& file) {
  TextTokens text(file, 0, false);
  for (int n = 0; n < 1000; ++n) {
    if (!text.Line().empty()) continue;
    if (text.Next() != "-Y") return ImageHeader();
    const int64_t height = Number(text.Next());
    if (text.Next() != "+X") return ImageHeader();
    return Sized(Number(text.Next()), height);
  }
  return ImageHeader();
}

// The first header's attributes up to "dataWindow", the rectangle of stored pixels.
ImageHeader ReadExr(FileBytes& file) {
  // Skips the magic number and the version field. Each attribute is then a name and a type, both
  // ended by a zero byte, a 32-bit size and that many bytes of value.
  uint64_t at = 8;
  for (int n = 0; n < 10000; ++n) {
    std::string name, type;
    for (std::string* text : {&name, &type}) {
      unsigned char c;
      while (file.Byte(at++, c) && c != 0 && text->size() < 256) *text += char(c);
    }
    unsigned char b[16];
    if (name.empty() || !file.Read(at, 4, b)) return ImageHeader();
    const uint32_t size = Le32(b);
    at += 4;
    if (name == "dataWindow" && type == "box2i" && size == 16 && file.Read(at, 16, b)) {
      // The corners are inclusive, so 0 to 1919 is a width of 1920. Subtracting in 64 bits keeps
      // extreme corners from overflowing.
      const int64_t width = int64_t(int32_t(Le32(b + 8))) - int32_t(Le32(b)) + 1;
      return Sized(width, int64_t(int32_t(Le32(b + 12))) - int32_t(Le32(b + 4)) + 1);
    }
    at += size;
  }
  return ImageHeader();
}

// The image header box inside the JP2 header box, or a bare codestream's size marker.
ImageHeader ReadJpeg2000(FileBytes& file, const unsigned char* head) {
  // A bare codestream gives the far edge and the origin of its image area, and the size is their
  // difference.
  if (Be16(head) == 0xFF4F) {
    return Sized(int64_t(Be32(head + 8)) - Be32(head + 16),
                 int64_t(Be32(head + 12)) - Be32(head + 20));
  }
  uint64_t at = 0, end = file.Size();
  for (int n = 0; n < 10000 && at + 8 <= end; ++n) {
    unsigned char b[16];
    if (!file.Read(at, 8, b)) return ImageHeader();
    uint64_t length = Be32(b), headerLength = 8;
    // A length of 1 means that the real one follows in 64 bits, making the box header 16 bytes
    // long; 0 means that the box runs to the end.
    if (length == 1) {
      if (!file.Read(at + 8, 8, b + 8)) return ImageHeader();
      length = Be64(b + 8);
      headerLength = 16;
    } else if (length == 0) {
      length = end - at;
    }
    if (length < headerLength) return ImageHeader();
    if (Starts(b + 4, "jp2h")) {  // a box of boxes: look inside
      // Narrows the walk to the inside of this box, so an image header is not looked for beyond
      // it.
      end = at + length;
      at += headerLength;
      continue;
    }
    if (Starts(b + 4, "ihdr")) {
      if (!file.Read(at + headerLength, 8, b)) return ImageHeader();
      // The box stores the height before the width.
      return Sized(Be32(b + 4), Be32(b));
    }
    at += length;
  }
  return ImageHeader();
}

ImageHeader ReadWebp(FileBytes& file, const unsigned char* head) {
  if (!Starts(head + 8, "WEBP")) return ImageHeader();
  // The extended and lossless forms store each side less one, so a stored 639 means 640; the lossy
  // form below stores the side itself.
  if (Starts(head + 12, "VP8X")) return Sized(Le24(head + 24) + 1, Le24(head + 27) + 1);
  if (Starts(head + 12, "VP8L") && head[20] == 0x2F) {
    const uint32_t bits = Le32(head + 21);
    return Sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  unsigned char b[10];
  if (!Starts(head + 12, "VP8 ") || !file.Read(20, 10, b)) return ImageHeader();
  if (b[3] != 0x9D || b[4] != 0x01 || b[5] != 0x2A) return ImageHeader();
  // The top two bits of each field are a scaling hint, not part of the size.
  return Sized(Le16(b + 6) & 0x3FFF, Le16(b + 8) & 0x3FFF);
}

bool IsBlank(unsigned char c) {
  return std::isspace(c) != 0;
}

ImageHeader ReadBySignature(FileBytes& file, const unsigned char* head, bool withGif) {
  if (Starts(head, "\x89PNG\r\n\x1a\n")) return ReadPng(head);
  if (head[0] == 0xFF && head[1] == 0xD8) return ReadJpeg(file);
  // When GIF is not wanted, such a file matches nothing further down and ends as unknown.
  if (withGif && (Starts(head, "GIF87a") || Starts(head, "GIF89a"))) return ReadGif(file, head);
  if (Starts(head, "BM")) return ReadBmp(file);
  if (Starts(head, "II*\0") || Starts(head, "II+\0") || Starts(head, "MM\0*") ||
      Starts(head, "MM\0+")) {
    return ReadTiff(file, head);
  }
  if (head[0] == 'P' && head[1] >= '1' && head[1] <= '7' && IsBlank(head[2])) {
    return ReadNetpbm(file, head);
  }
  if (head[0] == 'P' && (head[1] == 'F' || head[1] == 'f') && IsBlank(head[2])) {
    TextTokens tokens(file, 2, false);
    const int64_t width = Number(tokens.Next());
    return Sized(width, Number(tokens.Next()));
  }
  if (Be32(head) == 0x59A66A95) return Sized(int32_t(Be32(head + 4)), int32_t(Be32(head + 8)));
  if (Starts(head, "RIFF")) return ReadWebp(file, head);
  if (Starts(head, "#?RADIANCE") || Starts(head, "#?RGBE")) return ReadRadiance(file);
  if (Le32(head) == 20000630) return ReadExr(file);
  if (Starts(head, "\0\0\0\x0cjP  \r\n\x87\n") || Be32(head) == 0xFF4FFF51) {
    return ReadJpeg2000(file, head);
  }
  return ImageHeader();
}

}  // namespace

ImageHeader ReadImageHeader(const std::string& path, bool withGif) {
  // Opened without waiting, so that a pipe given as an image cannot block the opening.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ImageHeader();
  ImageHeader header;
  struct stat st;
  unsigned char head[kHead] = {};
  // Asks about the open descriptor, not the path, so the file checked is the one that is read,
  // even if the name is given to another file meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    FileBytes file(fd, uint64_t(st.st_size));
    // A file shorter than 32 bytes fills only part of `head` and the rest stays zero, so the
    // signature tests do not read undefined bytes.
    if (file.Read(0, std::min<uint64_t>(kHead, file.Size()), head)) {
      header = ReadBySignature(file, head, withGif);
    }
  }
  ::close(fd);
  return header;
}

// The change time is compared as well because a program can set the modification time back after
// writing, while the system updates the change time itself.
bool FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

FileIdentity IdentifyFile(const std::string& path) {
  FileIdentity identity;
  struct stat st;
  // The identity keeps its size of -1 here. Two failed lookups compare equal, so a caller has to
  // test the size before relying on equality.
  if (::stat(path.c_str(), &st) != 0) return identity;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  identity.size = st.st_size;
  // Widened before multiplying, since seconds turned into nanoseconds do not fit in 32 bits.
  identity.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  identity.changedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return identity;
}
