// What the container's controls and the video toolbar's buttons do: calls of the main window
// and commands for its dispatcher.
#include "command_params.h"
#include "container_host.h"
#include "face_mask.h"
#include "my_bitmap_button1.h"
#include "my_bitmap_toggle_button1.h"
#include "player.h"
#include "player_container.h"
#include "video_toolbar.h"

// Builds the command on the stack and passes it on by a direct call, so `params` may point to a
// local of the caller, as it does in GoToFrame. It may also be null, as TogglePlay sends it.
// Without a main window the command is dropped.
void PlayerContainer::SendCommand(int id, CommandParams* params) {
  if (mainFrame == nullptr) return;
  wxCommandEvent command(wxEVT_NULL, id);
  command.SetEventObject(this);
  command.SetClientData(params);
  mainFrame->DispatchCommand(command);
}

// Puts the number in the toolbar first, then asks the main window for the frame. The index counts
// from 0 and is not checked here; keeping it in range is up to the caller.
void PlayerContainer::GoToFrame(int index) {
  videoToolbar->SetFrame(index);
  CommandParams params;
  params.frameIndex = index;
  SendCommand(kShowFrameCommand, &params);
}

void PlayerContainer::TogglePlay() {
  SendCommand(kPlayPauseCommand, nullptr);
}

// `displayThreadRef` points to a thread pointer, not to the thread itself, so both levels are
// tested: the thread counts as running once the inner pointer is set.
bool PlayerContainer::DisplayThreadRunning() const {
  return player != nullptr && player->displayThreadRef != nullptr &&
         *player->displayThreadRef != nullptr;
}

void PlayerContainer::OnOpen(wxCommandEvent&) {
  if (mainFrame == nullptr) return;
  wxCommandEvent open(wxEVT_NULL, 0);
  mainFrame->OnOpenMedia(open);
}

void PlayerContainer::OnExport(wxCommandEvent&) {
  if (mainFrame != nullptr) mainFrame->ExportMedia();
}

void PlayerContainer::OnEffect(wxCommandEvent&) {
  EffectChanged();
}

void PlayerContainer::OnSlider(wxCommandEvent&) {
  EffectChanged();
}

// The command carries default parameters and not the new values: the repaint reads those from the
// container through GetEffectSettings when it renders.
void PlayerContainer::EffectChanged() {
  // While a display thread runs the next tick renders with the new values anyway.
  if (player == nullptr || player->displayThreadRef == nullptr || DisplayThreadRunning()) return;
  CommandParams params;
  SendCommand(kEffectChangedCommand, &params);
  player->Refresh(false);
}

void PlayerContainer::OnFrameEntered(wxCommandEvent&) {
  if (player == nullptr) return;
  // With 100 frames, 0 to 99 are accepted; 100 or -1 puts the player's current frame number back
  // into the field.
  const int index = videoToolbar->GetEnteredFrame();
  if (index >= 0 && index < frameCount)
    GoToFrame(index);
  else
    videoToolbar->SetFrame(player->GetCurrentFrame());
}

// Uses `player` without a test of its own, so the caller must have made sure of it, as OnButton
// does.
void PlayerContainer::SelectAllFaces(bool select) {
  FaceMask* faces = mainFrame != nullptr ? mainFrame->GetFaceMask() : nullptr;
  if (faces == nullptr) return;
  if (select)
    faces->SelectAll();
  else
    faces->SelectNone();
  player->Refresh(false);
  // Paints at once instead of waiting for the next paint event.
  player->Update();
}

void PlayerContainer::JumpToFirstFrame() {
  if (DisplayThreadRunning()) {
    // TogglePlay only flips the state, so the two calls must stay a pair around the jump: the
    // first halts playback, the second resumes it from frame 0.
    TogglePlay();
    GoToFrame(0);
    TogglePlay();
  } else {
    GoToFrame(0);
  }
}

void PlayerContainer::JumpToLastFrame() {
  // Unlike the jump to the start, this one does not toggle back, so playback stays halted on the
  // last frame.
  if (DisplayThreadRunning()) TogglePlay();
  GoToFrame(frameCount - 1);
}

void PlayerContainer::OnButton(wxCommandEvent& event) {
  if (player == nullptr) return;
  switch (event.GetId()) {
    case kSelectAllId:
      SelectAllFaces(true);
      break;
    case kSelectNoneId:
      SelectAllFaces(false);
      break;
    case VideoToolbar::kPlayPauseId:
      if (videoToolbar->playPauseButton->IsEnabled()) TogglePlay();
      break;
    case VideoToolbar::kFirstFrameId:
      if (videoToolbar->firstButton->IsEnabled()) JumpToFirstFrame();
      break;
    case VideoToolbar::kPreviousFrameId:
      if (videoToolbar->previousButton->IsEnabled()) {
        const int entered = videoToolbar->GetEnteredFrame();
        // The step starts from the number in the toolbar field. At 0 there is no earlier frame and
        // nothing is sent; the next-frame case stops likewise at frameCount - 1, which is 99 for
        // 100 frames.
        if (entered != 0) GoToFrame(entered - 1);
      }
      break;
    case VideoToolbar::kNextFrameId:
      if (videoToolbar->nextButton->IsEnabled()) {
        const int entered = videoToolbar->GetEnteredFrame();
        if (entered != frameCount - 1) GoToFrame(entered + 1);
      }
      break;
    case VideoToolbar::kLastFrameId:
      if (videoToolbar->lastButton->IsEnabled()) JumpToLastFrame();
      break;
    default:
      break;
  }
}
