// Still images into the Player, and the Player's frame buffers for any medium. GIF files are
// read by the toolkit, every other format by OpenCV; images are limited to 2560 pixels on the
// longer side once, at loading.
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "frame_buffers.h"
#include "my_message_box.h"
#include "player.h"

namespace {

constexpr int kMaxImageSide = 2560;

bool IsGifPath(const wxString& path) {
  return path.EndsWith(".gif");
}

// The toolkit reports a file it cannot decode itself; the opener shows its own message.
bool LoadGif(const wxString& path, wxImage& image) {
  wxLogNull quiet;
  return image.LoadFile(path, wxBITMAP_TYPE_ANY, 0) && image.IsOk();
}

cv::Mat ReadWithOpenCv(const wxString& path) {
  try {
    return cv::imread(std::string(path.fn_str()), cv::IMREAD_COLOR);
  } catch (const cv::Exception&) {
    return cv::Mat();
  }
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

// A toolkit image that owns a packed RGB copy of the blue-green-red matrix `bgr`.
wxImage* ImageFromBgr(const cv::Mat& bgr) {
  cv::Mat rgb;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  const size_t bytes = static_cast<size_t>(rgb.cols) * rgb.rows * 3;
  auto* data = static_cast<unsigned char*>(std::malloc(bytes));
  if (data == nullptr) return nullptr;
  MatToBuffer(rgb, data);
  return new wxImage(rgb.cols, rgb.rows, data, false);
}

}  // namespace

void Player::GetImageFileSize(const wxString& path, int& width, int& height) {
  if (IsGifPath(path)) {
    wxImage image;
    LoadGif(path, image);
    width = image.IsOk() ? image.GetWidth() : 0;
    height = image.IsOk() ? image.GetHeight() : 0;
  } else {
    const cv::Mat mat = ReadWithOpenCv(path);
    if (mat.empty()) {
      width = height = -1;
      return;
    }
    width = mat.cols;
    height = mat.rows;
  }
  CapImageSize(width, height);
}

bool Player::IsReadableImage(const wxString& path) {
  return IsGifPath(path) || !ReadWithOpenCv(path).empty();
}

wxImage* Player::LoadImageData(const wxString& path) {
  wxImage* image = nullptr;
  if (IsGifPath(path)) {
    image = new wxImage;
    if (!LoadGif(path, *image)) {
      delete image;
      return nullptr;
    }
  } else {
    const cv::Mat bgr = ReadWithOpenCv(path);
    if (bgr.empty()) return nullptr;
    image = ImageFromBgr(bgr);
    if (image == nullptr) return nullptr;
  }
  int width = image->GetWidth(), height = image->GetHeight();
  if (width > kMaxImageSide || height > kMaxImageSide) {
    CapImageSize(width, height);
    image->Rescale(width, height, wxIMAGE_QUALITY_HIGH);
  }
  return image;
}

bool Player::LoadImageFile(const wxString& path) {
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
