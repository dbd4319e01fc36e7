// Still images into the Player, and the Player's frame buffers for any medium. GIF files are
// read by the toolkit, every other format by OpenCV; images are limited to 2560 pixels on the
// longer side once, at loading. A file's header is read first: what cannot be held is refused
// before a decoder allocates it, and each file is decoded once per opening.
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "export_prompts.h"
#include "file_name_bytes.h"
#include "frame_buffers.h"
#include "image_header.h"
#include "my_message_box.h"
#include "player.h"

namespace {

constexpr int kMaxImageSide = 2560;

bool IsGifPath(const wxString& path) {
  return path.EndsWith(".gif");
}

// The toolkit reports a file it cannot decode itself; the opener shows its own message.
wxImage* LoadGif(const wxString& path) {
  auto image = std::make_unique<wxImage>();
  wxLogNull quiet;
  if (!image->LoadFile(path, wxBITMAP_TYPE_ANY, 0) || !image->IsOk()) return nullptr;
  return image.release();
}

// Decodes with OpenCV and hands the pixels to a toolkit image as packed RGB, with at most one
// other copy alive at a time.
wxImage* LoadWithOpenCv(const std::string& path) {
  cv::Mat pixels;
  try {
    pixels = cv::imread(path, cv::IMREAD_COLOR);
    if (pixels.empty()) return nullptr;
    cv::cvtColor(pixels, pixels, cv::COLOR_BGR2RGB);
  } catch (const std::exception&) {
    return nullptr;
  }
  auto* data = static_cast<unsigned char*>(std::malloc(pixels.total() * 3));
  if (data == nullptr) return nullptr;
  MatToBuffer(pixels, data);
  const int width = pixels.cols, height = pixels.rows;
  pixels.release();
  return new wxImage(width, height, data, false);
}

// The side scaled by 2560 / longer side, in single precision, rounded, and at least 1 so that
// an elongated image never reaches a resize with an empty side.
int CappedSide(int side, int longer) {
  const float q = static_cast<float>(static_cast<long long>(side) * kMaxImageSide) / longer;
  return std::max(1, static_cast<int>(static_cast<double>(q) + 0.5));
}

void CapImageSize(int& width, int& height) {
  if (width <= kMaxImageSide && height <= kMaxImageSide) return;
  if (height < width) {
    height = CappedSide(height, width);
    width = kMaxImageSide;
  } else {
    width = CappedSide(width, height);
    height = kMaxImageSide;
  }
}

// The image at `path` as the loader makes it, or null; `refusal` tells why a header was
// refused. Nothing is decoded unless the header is one of a known format and fits in memory.
wxImage* DecodeImage(const wxString& path, wxString& refusal) {
  const std::string bytes = FileNameBytes(path);
  const ImageHeader header = ReadImageHeader(bytes, IsGifPath(path));
  if (!header.known) return nullptr;
  if (header.pixels > kMaxImagePixels) {
    refusal = wxString::Format(
        _("The image is too large to be opened: it needs %lld pixels, and at most %lld can be "
          "held."),
        static_cast<long long>(header.pixels), static_cast<long long>(kMaxImagePixels));
    return nullptr;
  }
  wxImage* image = IsGifPath(path) ? LoadGif(path) : LoadWithOpenCv(bytes);
  if (image == nullptr) return nullptr;
  int width = image->GetWidth(), height = image->GetHeight();
  if (width > kMaxImageSide || height > kMaxImageSide) {
    CapImageSize(width, height);
    image->Rescale(width, height, wxIMAGE_QUALITY_HIGH);
  }
  return image;
}

}  // namespace

Player::DecodedImage& Player::Decoded(const wxString& path) {
  const FileIdentity identity = IdentifyFile(FileNameBytes(path));
  if (decodedImage == nullptr || decodedImage->path != path || identity.size < 0 ||
      !(decodedImage->identity == identity)) {
    decodedImage.reset();
    auto decoded = std::make_unique<DecodedImage>();
    decoded->path = path;
    decoded->identity = identity;
    decoded->image.reset(DecodeImage(path, decoded->refusal));
    decodedImage = std::move(decoded);
  }
  imageTooLarge = !decodedImage->refusal.empty();
  return *decodedImage;
}

void Player::TellRefusal(const DecodedImage& decoded) {
  if (decoded.refusal.empty()) return;
  if (wxWindow* top = wxGetTopLevelParent(this)) top->SetCursor(wxCursor(wxCURSOR_ARROW));
  TheExportPrompts().showMessage(decoded.refusal);
}

void Player::GetImageFileSize(const wxString& path, int& width, int& height) {
  const DecodedImage& decoded = Decoded(path);
  if (decoded.image != nullptr) {
    width = decoded.image->GetWidth();
    height = decoded.image->GetHeight();
  } else {
    width = height = IsGifPath(path) ? 0 : -1;
  }
}

bool Player::IsReadableImage(const wxString& path) {
  const DecodedImage& decoded = Decoded(path);
  TellRefusal(decoded);
  return decoded.refusal.empty() && (IsGifPath(path) || decoded.image != nullptr);
}

wxImage* Player::LoadImageData(const wxString& path) {
  wxImage* image = Decoded(path).image.release();
  decodedImage.reset();
  return image;
}

bool Player::LoadImageFile(const wxString& path) {
  TellRefusal(Decoded(path));
  wxImage* image = LoadImageData(path);
  if (image == nullptr) return false;
  delete loadedImage;
  loadedImage = image;
  frameWidth = exportSettings.outputWidth = image->GetWidth();
  frameHeight = exportSettings.outputHeight = image->GetHeight();
  if (!AllocateBuffers()) return false;
  std::memcpy(workingBuffer, loadedImage->GetData(),
              static_cast<size_t>(frameWidth) * frameHeight * 3);
  hasImage = true;
  if (PlayerContainerLink* container = Container()) container->ShowSelectionPanel(true);
  return true;
}

bool Player::AllocateBuffers() {
  FreeBuffers();
  buffersInvalid = false;
  const size_t pixels = static_cast<size_t>(std::max(frameWidth, 0)) * std::max(frameHeight, 0);
  bool ok = pixels > 0;
  if (ok) {
    workingBuffer = new (std::nothrow) unsigned char[pixels * 3];
    displayBuffer = new (std::nothrow) unsigned char[pixels * 3];
    ok = workingBuffer != nullptr && displayBuffer != nullptr;
  }
  if (ok) {
    displayImage = new wxImage(frameWidth, frameHeight, displayBuffer, true);
    try {
      frameView.create(frameHeight, frameWidth, CV_8UC3);
    } catch (const cv::Exception&) {
      ok = false;
    }
  }
  if (ok) {
    // Room for the renderer's working copies, or the first paint would run out instead.
    unsigned char* headroom = new (std::nothrow) unsigned char[pixels * 4];
    ok = headroom != nullptr;
    delete[] headroom;
  }
  if (ok) return true;
  FreeBuffers();
  delete loadedImage;
  loadedImage = nullptr;
  buffersInvalid = true;
  ShowAllocationFailure();
  return false;
}

void Player::FreeBuffers() {
  delete displayImage;
  displayImage = nullptr;
  delete[] workingBuffer;
  workingBuffer = nullptr;
  delete[] displayBuffer;
  displayBuffer = nullptr;
  frameView.release();
}

void Player::ShowAllocationFailure() {
  if (wxWindow* top = wxGetTopLevelParent(this)) top->SetCursor(wxCursor(wxCURSOR_ARROW));
  ShowMessageBox(_("A problem occured during buffer initialization"));
}

void Player::ReleaseBuffers() {
  FreeBuffers();
  decodedImage.reset();
  delete loadedImage;
  loadedImage = nullptr;
  selectionMask = nullptr;
  frameCount = 0;
  exportSettings.rangeStart = 1;
  exportSettings.rangeEnd = 0;
  exportSettings.rangeMax = 0;
  hasVideo = hasImage = false;
  buffersInvalid = false;
  Refresh(true);
}
