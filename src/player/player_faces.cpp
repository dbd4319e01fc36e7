// The Player's glue to face detection: rendering the effect over the selected faces, detecting
// the faces of the current frame, and the face under the mouse (toggle on click, pointer).
#include <wx/event.h>

#include <cstring>

#include "command_params.h"
#include "effect_renderer.h"
#include "face_mask.h"
#include "frame_buffers.h"
#include "player.h"
#include "semaphore_guard.h"

namespace {

// The upper bounds are exclusive: in a 640 by 480 frame (639, 479) is inside and (640, 479) is
// not. The point must already be in image pixels, not window pixels.
bool Inside(const wxPoint& p, int width, int height) {
  return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
}

}  // namespace

// Takes no lock itself: ComposePicture calls it while holding the face lock, which has a count of
// 1, so waiting for it again here would block forever.
void Player::RenderEffect() {
  if (workingBuffer == nullptr || displayBuffer == nullptr) return;
  FaceMask* faces = mainFrame->GetFaceMask();
  PlayerContainerLink* container = Container();
  if (faces == nullptr || faces->GetFaceCount() == 0 || container == nullptr) {
    // With no faces there is nothing to treat, and the frame is copied as it is at 3 bytes a
    // pixel. The cast comes first so that the product is computed in size_t and not in int.
    std::memcpy(displayBuffer, workingBuffer, static_cast<size_t>(frameWidth) * frameHeight * 3);
    return;
  }
  const EffectSettings settings = container->GetEffectSettings();
  selectionMask = &faces->GetSelectionMask();
  RenderFaceEffect(workingBuffer, displayBuffer, frameWidth, frameHeight, faces->GetMaxAxis(),
                   *selectionMask, settings);
}

void Player::DetectFaces() {
  {
    SemaphoreGuard lock(mainFrame->GetFaceLock());
    FaceMask* faces = mainFrame->GetFaceMask();
    if (faces != nullptr && workingBuffer != nullptr && !frameView.empty()) {
      BufferToMat(workingBuffer, frameView);
      faces->DetectFaces(frameView);
      // Adds up the detections frame by frame: one face seen in 30 exported frames adds 30.
      if (exporting) exportFaceTotal += faces->GetFaceCount();
    }
  }
  // Stands outside the lock's scope, so the face lock is already free when the repaint is
  // requested.
  Refresh(false);
}

void Player::ShowFrameAndDetect(int index) {
  CommandParams params;
  params.frameIndex = index;
  wxCommandEvent event(wxEVT_NULL, 0);
  event.SetEventObject(this);
  // Pointing at a local works only because DispatchCommand handles the event before it returns; a
  // queued event would outlive `params`.
  event.SetClientData(&params);
  mainFrame->DispatchCommand(event);
}

void Player::OnLeftDown(wxMouseEvent& event) {
  if (!HasMedium()) return;
  const wxPoint p = ImagePointUnderMouse(event.GetPosition());
  FaceMask* faces = mainFrame->GetFaceMask();
  if (faces != nullptr && Inside(p, frameWidth, frameHeight)) {
    faces->ToggleFaceAt(cv::Point(p.x, p.y));
  }
  Refresh(false);
}

void Player::OnMouseMove(wxMouseEvent& event) {
  if (!HasMedium()) return;
  const wxPoint p = ImagePointUnderMouse(event.GetPosition());
  FaceMask* faces = mainFrame->GetFaceMask();
  if (faces == nullptr || !Inside(p, frameWidth, frameHeight)) return;
  SetCursor(faces->FaceAt(p.x, p.y) ? *detectCursor : wxCursor(wxCURSOR_ARROW));
}
