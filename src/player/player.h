// The view in the centre of the main window: the current frame of the open video or still image
// with the chosen effect drawn over the selected faces, scaled to fit the window with a 30-pixel
// margin. A click on a face toggles its selection; a special pointer shows over faces; a drop
// hint shows while nothing is open. The Player owns the frame buffers of the open medium.
//
// Everything runs on the GUI thread. Three semaphores of count 1 serve as mutexes: the Player's
// own bufferLock, and the main window's decode and face locks (see PlayerHost). bufferLock may
// be held while the decode lock is taken, never the reverse; the face lock is never taken while
// bufferLock is held.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/thread.h>

#include <opencv2/core.hpp>

#include <memory>

#include "export_settings.h"
#include "image_header.h"
#include "player_host.h"

class DisplayThread;
struct VideoProps;

class Player : public wxPanel {
 public:
  // For the toolkit's dynamic creation only; the application uses the full constructor.
  Player();
  // Creates the view as a child of `parent`, which must implement PlayerContainerLink. The
  // window gets id -1 and the default size whatever `id` and `size` say; `pos` is used.
  Player(wxWindow* parent, PlayerHost* mainFrame, wxWindowID id, const wxPoint& pos,
         const wxSize& size);
  ~Player() override;

  // The fit layout for the current client size; does nothing while no medium is loaded. Also
  // called directly, with a made-up event, by the constructor and the main window.
  void OnSize(wxSizeEvent& event);
  // Back to the fit-to-window mode when another mode is set (only fit mode exists here).
  void ZoomToFit();
  // Copies frame `index` (0-based) into workingBuffer (from rgbPlane for a video; a still
  // image is already there), detects faces and repaints. The current index again does nothing,
  // except for 0, which is always taken again. While exporting it only copies.
  void SetFrame(int index);
  // frameCount, the export range (1..count) and its maximum.
  void SetFrameCount(int count);
  void SetFilePath(const wxString& path) { openedPath = path; }
  void SetSaveFolder(const wxString& folder) { exportSettings.defaultSaveFolder = folder; }
  int GetCurrentFrame() const { return currentFrame; }

  // Renders workingBuffer into displayBuffer with the effect of the container's settings over
  // the faces the main window's FaceMask has selected; a plain copy when there are no faces.
  // The paint calls it under the face lock, the exports without.
  void RenderEffect();
  // Face detection on the current frame under the face lock, then a repaint; during an export
  // the faces found are added to exportFaceTotal.
  void DetectFaces();
  // Asks the main window's dispatcher, directly, to show frame `index` and detect its faces.
  void ShowFrameAndDetect(int index);

  // --- Exports (video_export.cpp, image_export.cpp); the main window must implement
  // ExportHost (export_host.h). Every failure is shown to the user by the call itself.
  // The video export command: dialog, output file, run, then the result opened.
  void ExportVideo();
  // Exports the export range into `path`: 0 success; 1 the path was refused or cannot be
  // created, or the user cancelled; -1 or the encoder's exit code on failure.
  int RunVideoExport(const wxString& path);
  // The image export command: dialog, output file, run.
  void ExportImage();
  // Writes the rendered frame, scaled and cropped as chosen, to `path`; false on failure.
  bool RunImageExport(const wxString& path);
  // Puts the rendered frame (displayBuffer) on the clipboard as a bitmap.
  void CopyToClipboard();
  // --- End of the exports.

  // An image is decoded once for the three questions an opening asks (readable, size, pixels):
  // the first decodes it and keeps the result until the load takes it, the file changes or
  // the buffers are released. A header that declares more than kMaxImagePixels is refused
  // before anything is decoded.
  //
  // The size of the image at `path` as it would be loaded (at most 2560 on the longer side), or
  // -1 x -1 when a file not named .gif cannot be read (0 x 0 for one named .gif).
  void GetImageFileSize(const wxString& path, int& width, int& height);
  // Whether `path` is an image the loader can read; a path ending in ".gif" counts unless it
  // is refused as too large. A refused image is told to the user, and `imageTooLarge` is set.
  bool IsReadableImage(const wxString& path);
  // A new image (owned by the caller) with the file's pixels as packed RGB, scaled down to at
  // most 2560 on the longer side; null when the file cannot be read or is refused.
  wxImage* LoadImageData(const wxString& path);
  // Loads the still image at `path` into the Player and shows the selection panel; false, and
  // the Player left empty, when it cannot be read, is refused (told to the user) or its buffers
  // cannot be allocated. The caller then sets the medium kind and runs DetectFaces.
  bool LoadImageFile(const wxString& path);
  // (Re)creates the two buffers, displayImage and frameView for frameWidth x frameHeight. On
  // failure sets buffersInvalid, tells the user, and returns false.
  bool AllocateBuffers();
  // Frees what AllocateBuffers and the loaders made and returns to the empty state (the drop
  // hint shows again).
  void ReleaseBuffers();

  // Paints the current state into `dc`, which covers the client area (the paint handler's
  // buffered context, or a memory context in tests). Every call draws the whole area.
  void Draw(wxDC& dc);
  // The frame pixel under the client point `p` (the mouse event's position) after the fit
  // scaling; it may lie outside the frame.
  wxPoint ImagePointUnderMouse(const wxPoint& p) const;
  bool HasMedium() const { return hasImage || hasVideo; }

  // Links
  PlayerHost* mainFrame = nullptr;
  DisplayThread** displayThreadRef = nullptr;  // the main window's displayThread field
  wxSemaphore* bufferLock = nullptr;           // owned; count 1, a mutex
  VideoProps* videoProps = nullptr;            // of the open video; the main window's
  unsigned char* rgbPlane = nullptr;           // the decoder's RGB24 plane of the current frame

  // Frame buffers, packed RGB24 of frameWidth x frameHeight, owned
  unsigned char* workingBuffer = nullptr;  // the frame as decoded or loaded
  unsigned char* displayBuffer = nullptr;  // the rendered frame
  wxImage* displayImage = nullptr;         // wraps displayBuffer without owning it
  wxImage* loadedImage = nullptr;          // owned; the still image, or a view of workingBuffer
  cv::Mat frameView;                       // the detection input
  const cv::Mat* selectionMask = nullptr;  // the FaceMask's, as of the last render
  wxBitmap* composedBitmap = nullptr;      // owned; the whole window as the last paint drew it
  wxBitmap scaledBitmap;                   // the scaled frame of the last paint

  // Medium and frame state
  int frameWidth = 0, frameHeight = 0;
  float fps = 0.0f;
  int frameCount = 0;
  int currentFrame = 0;
  int mediumKind = 0;  // 3 a video (frames come from rgbPlane), 1 a still image
  bool hasVideo = false, hasImage = false;
  bool buffersInvalid = false;
  bool hideDropHint = false;  // the empty view shows only its background
  bool keepPicture = false;   // the next paint shows the last picture again without rendering
  bool exporting = false;     // no rendering paints and no detection on SetFrame meanwhile
  int exportFaceTotal = 0;
  // The last image asked about was refused for its size (IsReadableImage).
  bool imageTooLarge = false;
  wxString openedPath;

  // Layout of the last size event
  int minLayoutSize = 100;
  int clientWidth = 0, clientHeight = 0;
  double zoom = 2.0;
  int zoomMode = 0;  // 0 fit to the window; the only mode
  int scaledWidth = 0, scaledHeight = 0;
  int shownWidth = 0, shownHeight = 0;
  int imageOffsetX = 0, imageOffsetY = 0;
  int rightMarginWidth = 0, bottomMarginHeight = 0;
  int panX = 0, panY = 0;

  // Drawing resources
  wxCursor* detectCursor = nullptr;  // owned; shown over a face
  wxBitmap dropHintBitmap;

  ExportSettings exportSettings;

 private:
  // The outcome of decoding one file, kept for the questions that follow.
  struct DecodedImage {
    wxString path;
    FileIdentity identity;
    std::unique_ptr<wxImage> image;  // null when the file could not be read or was refused
    wxString refusal;                // why it was refused; empty otherwise
  };
  DecodedImage& Decoded(const wxString& path);
  void TellRefusal(const DecodedImage& decoded);
  std::unique_ptr<DecodedImage> decodedImage;

  PlayerContainerLink* Container() const;
  void FitLayoutNow();
  void DrawDropHint(wxDC& dc, int w, int h);
  void ComposePicture(int w, int h);
  void DrawComposed(wxDC& dc, int w, int h);
  void FreeBuffers();
  void ShowAllocationFailure();

  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnIgnoredKey(wxKeyEvent&) {}
  void OnEraseBackground(wxEraseEvent&) {}
  void OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}
  void OnIgnoredCommand(wxCommandEvent&) {}

  wxDECLARE_DYNAMIC_CLASS(Player);
  wxDECLARE_EVENT_TABLE();
};
