// The Player's construction, event wiring, layout and frame hand-over.
#include "player.h"

#include <wx/tglbtn.h>
#include <wx/xrc/xmlres.h>

#include <cstring>

#include "app_theme.h"
#include "application_resources.h"
#include "fit_layout.h"
#include "semaphore_guard.h"

// clang-format off
wxBEGIN_EVENT_TABLE(Player, wxPanel)
  EVT_PAINT(Player::OnPaint)
  EVT_SIZE(Player::OnSize)
  EVT_LEFT_DOWN(Player::OnLeftDown)
  EVT_MOTION(Player::OnMouseMove)
  EVT_KEY_DOWN(Player::OnIgnoredKey)
  EVT_KEY_UP(Player::OnIgnoredKey)
  EVT_CHAR(Player::OnIgnoredKey)
  EVT_ERASE_BACKGROUND(Player::OnEraseBackground)
  EVT_MOUSE_CAPTURE_LOST(Player::OnMouseCaptureLost)
  EVT_MENU(0, Player::OnIgnoredCommand)
  EVT_MENU(1, Player::OnIgnoredCommand)
  EVT_MENU(2, Player::OnIgnoredCommand)
  EVT_MENU(4, Player::OnIgnoredCommand)
  EVT_MENU(5, Player::OnIgnoredCommand)
  EVT_MENU(7, Player::OnIgnoredCommand)
  EVT_MENU(8, Player::OnIgnoredCommand)
  EVT_MENU(100, Player::OnIgnoredCommand)
  EVT_MENU(101, Player::OnIgnoredCommand)
  EVT_MENU(102, Player::OnIgnoredCommand)
  EVT_BUTTON(103, Player::OnIgnoredCommand)
  EVT_BUTTON(135, Player::OnIgnoredCommand)
  EVT_BUTTON(136, Player::OnIgnoredCommand)
  EVT_TOGGLEBUTTON(129, Player::OnIgnoredCommand)
  EVT_TOGGLEBUTTON(130, Player::OnIgnoredCommand)
  EVT_TOGGLEBUTTON(131, Player::OnIgnoredCommand)
  EVT_TOGGLEBUTTON(134, Player::OnIgnoredCommand)
  EVT_TOGGLEBUTTON(137, Player::OnIgnoredCommand)
  EVT_TOGGLEBUTTON(138, Player::OnIgnoredCommand)
  EVT_TOGGLEBUTTON(139, Player::OnIgnoredCommand)
wxEND_EVENT_TABLE()
    // clang-format on

    wxIMPLEMENT_DYNAMIC_CLASS(Player, wxPanel);

namespace {

// The drop hint as a silhouette in `colour`: every pixel's red, green and blue replaced, its
// alpha kept.
wxBitmap Silhouette(const wxBitmap& bitmap, const wxColour& colour) {
  // An invalid bitmap cannot be converted to an image, so it is answered with another invalid one.
  if (!bitmap.IsOk()) return wxBitmap();
  wxImage image = bitmap.ConvertToImage();
  image.SetRGB(wxRect(0, 0, image.GetWidth(), image.GetHeight()), colour.Red(), colour.Green(),
               colour.Blue());
  return wxBitmap(image);
}

}  // namespace

Player::Player() {
  // No window is created here and mainFrame stays null; FitLayoutNow needs it as soon as a frame
  // size is set.
  bufferLock = new wxSemaphore(1, 1);
}

Player::Player(wxWindow* parent, PlayerHost* host, wxWindowID, const wxPoint& pos, const wxSize&)
    : mainFrame(host) {
  wxASSERT_MSG(dynamic_cast<PlayerContainerLink*>(parent) != nullptr,
               "the Player's parent must be a player container");
  // Without this flag GTK repaints only the uncovered strip after a resize, but the picture
  // is centred, so every pixel moves.
  Create(parent, wxID_ANY, pos, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, "panel");
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  detectCursor = new wxCursor(LoadCursorResource("WXCURSOR_DETECT"));
  dropHintBitmap = Silhouette(wxXmlResource::Get()->LoadBitmap("bitmapDragAFileHere"),
                              ThemeColor(SPECIAL_COLOR));
  // Initial and maximum count are both 1: the lock starts free and can have one holder at a time.
  bufferLock = new wxSemaphore(1, 1);
  wxSizeEvent initial(GetSize());
  OnSize(initial);
  Refresh(false);
}

Player::~Player() {
  FreeBuffers();
  delete loadedImage;
  delete composedBitmap;
  delete detectCursor;
  // Deleted last, so that the lock still exists while the buffers are freed.
  delete bufferLock;
}

// The cast is checked at run time: the result is null when the current parent does not implement
// the interface.
PlayerContainerLink* Player::Container() const {
  return dynamic_cast<PlayerContainerLink*>(GetParent());
}

// The event is ignored and FitLayoutNow asks the window for its size, which is why a made-up event
// works as well as a real one.
void Player::OnSize(wxSizeEvent&) {
  if (!HasMedium()) return;
  FitLayoutNow();
}

void Player::FitLayoutNow() {
  // Without a frame size there is nothing to scale, and the previous layout stays.
  if (frameWidth < 1 || frameHeight < 1) return;
  const wxSize client = GetClientSize();
  const FitLayout l = ComputeFitLayout(client.x, client.y, frameWidth, frameHeight);
  // The layout is computed before locking, so the locks are held only while the fields are
  // replaced as one set. Neither semaphore is recursive: a caller already holding one of them
  // would wait here forever.
  SemaphoreGuard buffers(*bufferLock);
  SemaphoreGuard decoder(mainFrame->GetDecodeLock());
  clientWidth = l.clientWidth;
  clientHeight = l.clientHeight;
  zoom = l.zoom;
  scaledWidth = l.scaledWidth;
  scaledHeight = l.scaledHeight;
  shownWidth = l.shownWidth;
  shownHeight = l.shownHeight;
  imageOffsetX = l.imageOffsetX;
  imageOffsetY = l.imageOffsetY;
  rightMarginWidth = l.rightMarginWidth;
  bottomMarginHeight = l.bottomMarginHeight;
  // ImagePointUnderMouse adds the pan to the mouse position, so a leftover value would shift the
  // pixel found under the new layout.
  panX = panY = 0;
}

void Player::ZoomToFit() {
  if (zoomMode == 0) return;
  zoomMode = 0;
  wxSizeEvent event(GetSize());
  OnSize(event);
  Refresh(false);
}

wxPoint Player::ImagePointUnderMouse(const wxPoint& p) const {
  // With both pans at 0, as FitLayoutNow leaves them, the point is passed on unchanged.
  return ::FramePointAt(wxPoint(p.x + panX, p.y + panY), imageOffsetX, imageOffsetY, zoom);
}

void Player::SetFrame(int index) {
  // currentFrame starts at 0, so without the exception for 0 the first frame of a new medium would
  // pass for one already taken.
  if (index == currentFrame && index != 0) return;
  {
    // The inner scope gives bufferLock back before DetectFaces takes the face lock, which must not
    // be taken while bufferLock is held.
    SemaphoreGuard buffers(*bufferLock);
    if (mediumKind == 3 && rgbPlane != nullptr && workingBuffer != nullptr) {
      // Three bytes per pixel without row padding: 640 x 360 gives 691200 bytes. The cast comes
      // first so that the whole product is computed in size_t, not int.
      std::memcpy(workingBuffer, rgbPlane, static_cast<size_t>(frameWidth) * frameHeight * 3);
    }
    currentFrame = index;
  }
  // Stands after the copy so that an export still gets its frame and index.
  if (exporting) return;
  DetectFaces();
  Refresh(false);
  // Refresh only marks the window; Update paints it before SetFrame returns.
  Update();
}

void Player::SetFrameCount(int count) {
  // The export range counts from 1 while currentFrame counts from 0: 250 frames give the range 1
  // to 250 for the indices 0 to 249. Each call replaces a range set earlier.
  frameCount = count;
  exportSettings.rangeStart = 1;
  exportSettings.rangeEnd = count;
  exportSettings.rangeMax = count;
}
