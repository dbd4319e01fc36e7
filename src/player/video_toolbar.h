// The strip below the Player that navigates a video: first, previous, play / pause, next and
// last frame buttons, the time of the current frame, an editable frame number, the frame count
// and a position slider over the whole video. The buttons and Enter in the frame field reach
// the parent (the player container) as ordinary command events; the slider sends command 0 to
// the main window itself.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "frame_time.h"

class MyBitmapButton1;
class MyBitmapToggleButton1;
class MyCounter;
class MyEditableCounter;
class MySlider;
class PlayerHost;

class VideoToolbar : public wxPanel {
 public:
  // The window ids of the buttons and of the slider; the parent dispatches on them.
  static constexpr int kPlayPauseId = 140;
  static constexpr int kFirstFrameId = 141;
  static constexpr int kPreviousFrameId = 142;
  static constexpr int kNextFrameId = 143;
  static constexpr int kLastFrameId = 144;
  static constexpr int kPositionSliderId = 187;

  // A borderless child of `parent` of `size` (its id is always -1 and its position the
  // default); `mainFrame` receives the slider's commands and must outlive the toolbar. The
  // counters start hidden, the slider at 1 of 1, the play / pause toggle on.
  VideoToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
               PlayerHost* mainFrame);

  // Shows frame `index` (0-based): its number, the frame count, its time and the slider
  // position. With no frame count everything is empty; with no frame rate only the number
  // shows.
  void SetFrame(int index);
  // The number typed in the frame field minus one; -1 for an empty field or one that does not
  // start with a number.
  int GetEnteredFrame() const;
  // frameCount and the slider's maximum; the slider repaints at once.
  void SetFrameCount(int count);
  void SetFps(float rate) { fps = rate; }
  // Shows or hides the four time counters, the frame field and the frame count.
  void ShowCounters();
  void HideCounters();
  // The slider fills the toolbar's width right of sliderLeft.
  void FitSlider();

  // The slider moved: command 0 with its value minus one, straight to the main window.
  void OnSlider(wxCommandEvent& event);

  PlayerHost* mainFrame;
  MyBitmapButton1* firstButton = nullptr;
  MyBitmapButton1* previousButton = nullptr;
  MyBitmapToggleButton1* playPauseButton = nullptr;
  MyBitmapButton1* nextButton = nullptr;
  MyBitmapButton1* lastButton = nullptr;
  MyCounter* hoursCounter = nullptr;
  MyCounter* minutesCounter = nullptr;
  MyCounter* secondsCounter = nullptr;
  MyCounter* hundredthsCounter = nullptr;
  MyEditableCounter* frameEntry = nullptr;
  MyCounter* frameCountCounter = nullptr;
  MySlider* positionSlider = nullptr;
  int sliderLeft = 316;  // more where the counters' font needs more room
  int frameCount = 0;    // written by the main window when a video opens
  float fps = 1.0f;      // written by the main window when a video opens

 private:
  void CreateButtons();
  void CreateCounters();
  void ShowCounters(bool show);
  void ClearTimeCounters();

  wxDECLARE_EVENT_TABLE();
};
