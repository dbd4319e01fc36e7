/*
 * Builds the navigation strip and converts between frame indexes, which count from 0, and the
 * entry field and slider, which count from 1. The constructor makes the buttons, then the
 * counters, then the slider, in that order because CreateCounters works out sliderLeft, where the
 * slider begins. SetFrame reads frameCount and fps, so both should be set before it is called for
 * a new video. Moving the slider changes no counter here: OnSlider only passes the wanted index to
 * the host.
 */
#include "video_toolbar.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "app_theme.h"
#include "command_params.h"
#include "my_bitmap_button1.h"
#include "my_bitmap_toggle_button1.h"
#include "my_counter.h"
#include "my_editable_counter.h"
#include "my_slider.h"
#include "player_host.h"
#include "resource_bitmap.h"

namespace {

constexpr int kButtonSize = 25;
constexpr int kSliderHeight = 25;

}  // namespace

VideoToolbar::VideoToolbar(wxWindow* parent, wxWindowID, const wxPoint&, const wxSize& size,
                           PlayerHost* host)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      mainFrame(host) {
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  CreateButtons();
  CreateCounters();
  const wxSize own = GetSize();
  // The width is kept at 1 or more: a toolbar 300 wide with sliderLeft at 316 would otherwise ask
  // for -16.
  positionSlider = new MySlider(this, kPositionSliderId, "", 1, 1, 1, wxPoint(sliderLeft, 0),
                                wxSize(std::max(own.x - sliderLeft, 1), kSliderHeight),
                                MySlider::VALUE_ON_THUMB);
  frameEntry->SetCursor(wxCursor(wxCURSOR_ARROW));
  frameEntry->SetEditable(true);
  hoursCounter->SetToolTip(_("Hours"));
  minutesCounter->SetToolTip(_("Minutes"));
  secondsCounter->SetToolTip(_("Seconds"));
  hundredthsCounter->SetToolTip(_("Hundredths of second"));
  frameEntry->SetToolTip(_("Current frame (enter a frame number here)"));
  frameCountCounter->SetToolTip(_("Frame count"));
  HideCounters();
  frameCount = 0;
  fps = 1.0f;
}

void VideoToolbar::CreateButtons() {
  const wxBitmap first = LoadResourceBitmap("bitmapButtonFirstFrame");
  const wxBitmap previous = LoadResourceBitmap("bitmapButtonPreviousFrame");
  const wxBitmap pause = LoadResourceBitmap("bitmapButtonPause");
  const wxBitmap play = LoadResourceBitmap("bitmapButtonPlay");
  const wxBitmap next = LoadResourceBitmap("bitmapButtonNextFrame");
  const wxBitmap last = LoadResourceBitmap("bitmapButtonLastFrame");
  const wxSize size(kButtonSize, kButtonSize);
  const wxColour hover = ThemeColor(SPECIAL_COLOR);
  // Each button starts 27 after the one before it, its width of 25 and a gap of 2. The sizer below
  // keeps the same gap with a border of 1 on both sides.
  firstButton = new MyBitmapButton1(this, kFirstFrameId, first, wxPoint(5, 0), size, hover);
  previousButton =
      new MyBitmapButton1(this, kPreviousFrameId, previous, wxPoint(32, 0), size, hover);
  playPauseButton = new MyBitmapToggleButton1(this, pause, play, wxPoint(59, 0), size);
  nextButton = new MyBitmapButton1(this, kNextFrameId, next, wxPoint(86, 0), size, hover);
  lastButton = new MyBitmapButton1(this, kLastFrameId, last, wxPoint(113, 0), size, hover);
  firstButton->SetToolTip(_("First frame"));
  previousButton->SetToolTip(_("Previous frame"));
  playPauseButton->SetToolTip(_("Play / Pause"));
  nextButton->SetToolTip(_("Next frame"));
  lastButton->SetToolTip(_("Last frame"));

  // Only the buttons are in the sizer. The counters and the slider keep the places given to them,
  // so a new toolbar width reaches the slider through FitSlider.
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->AddSpacer(5);
  sizer->Add(firstButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
  for (wxWindow* button :
       {static_cast<wxWindow*>(previousButton), static_cast<wxWindow*>(playPauseButton),
        static_cast<wxWindow*>(nextButton), static_cast<wxWindow*>(lastButton)})
    sizer->Add(button, 0, wxEXPAND | wxALL, 1);
  SetSizer(sizer);
}

void VideoToolbar::CreateCounters() {
  // The boxes were laid out for a font that fits them. Where this desktop's font draws a
  // counter's widest text wider, its box widens and everything to its right moves along, so
  // no digit or colon is cut off; with a font that fits, the layout is exactly the table's.
  int shift = 0;
  // The position is taken before shift grows, so a box that widens moves only those placed after
  // it, and the calls below must go from left to right. If the hours text needs 15 in its box of
  // 11, shift becomes 4 and the minutes start at 167 instead of 163. The margin is added to the
  // text before the comparison: an entry text 44 wide needs 48 and outgrows its 45.
  auto place = [&](int x, int width, const wxString& widest, int margin) {
    const int fitted = std::max(width, CounterTextWidth(*this, widest) + margin);
    const wxPoint pos(x + shift, 6);
    shift += fitted - width;
    return std::make_pair(pos, wxSize(fitted, 16));
  };
  auto [hoursPos, hoursSize] = place(152, 11, "0:", 0);
  auto [minutesPos, minutesSize] = place(163, 18, "00:", 0);
  auto [secondsPos, secondsSize] = place(181, 18, "00:", 0);
  auto [hundredthsPos, hundredthsSize] = place(198, 16, "00", 0);
  auto [entryPos, entrySize] = place(222, 45, "00000", 4);
  auto [countPos, countSize] = place(269, 45, "/00000", 0);
  hoursCounter = new MyCounter(this, "", hoursPos, hoursSize);
  minutesCounter = new MyCounter(this, "", minutesPos, minutesSize);
  secondsCounter = new MyCounter(this, "", secondsPos, secondsSize);
  hundredthsCounter = new MyCounter(this, "", hundredthsPos, hundredthsSize);
  frameEntry =
      new MyEditableCounter(this, "", entryPos, entrySize, wxTextValidator(wxFILTER_DIGITS));
  frameCountCounter = new MyCounter(this, "", countPos, countSize);
  sliderLeft = 316 + shift;
}

void VideoToolbar::SetFrame(int index) {
  wxString entry, count;
  if (frameCount != 0) {
    entry.Printf("%d", index + 1);
    count.Printf("/%d", frameCount);
  }
  // ChangeValue, unlike SetValue, sends no text event, so showing a frame is not mistaken for
  // typing.
  frameEntry->ChangeValue(entry);
  frameCountCounter->SetLabel(count);
  // No time can be worked out without a frame count and a rate. The return also leaves the slider
  // where it was.
  if (frameCount == 0 || fps == 0.0f) {
    ClearTimeCounters();
    return;
  }
  const FrameTime time = FrameTimeOf(index, fps);
  hoursCounter->SetLabel(wxString::Format("%01lld:", time.hours));
  minutesCounter->SetLabel(wxString::Format("%02d:", time.minutes));
  secondsCounter->SetLabel(wxString::Format("%02d:", time.seconds));
  hundredthsCounter->SetLabel(wxString::Format("%02d", time.hundredths));
  positionSlider->SetValue(index + 1);
  Refresh();
  // Paints now rather than when the event loop is next idle, so the new time shows even while the
  // caller keeps the loop busy.
  Update();
}

// Empties the frame count as well as the time, which is why SetFrame with a rate of 0 leaves text
// only in the entry field.
void VideoToolbar::ClearTimeCounters() {
  for (MyCounter* counter :
       {hoursCounter, minutesCounter, secondsCounter, hundredthsCounter, frameCountCounter})
    counter->SetLabel("");
}

int VideoToolbar::GetEnteredFrame() const {
  // strtol rather than atoi: a number too long for an int is clamped, not undefined, and the
  // result leaves room for the callers' one step either way.
  const long typed = std::strtol(frameEntry->GetValue().mb_str(), nullptr, 10);
  // Typing 12 gives 11, and an empty field is read as 0 and gives -1. The results range from
  // INT_MIN + 1 to INT_MAX - 1, so adding or subtracting one cannot overflow.
  return static_cast<int>(std::clamp<long>(typed, INT_MIN + 2L, INT_MAX)) - 1;
}

// The count label keeps its old text until the next SetFrame. The maximum equals the count because
// the slider holds frame numbers from 1.
void VideoToolbar::SetFrameCount(int count) {
  frameCount = count;
  positionSlider->SetMax(count);
  positionSlider->Refresh();
  positionSlider->Update();
}

void VideoToolbar::ShowCounters() {
  ShowCounters(true);
}

void VideoToolbar::HideCounters() {
  ShowCounters(false);
}

void VideoToolbar::ShowCounters(bool show) {
  // The casts give the list a single element type, since the frame field is of another class than
  // the counters.
  for (wxWindow* counter :
       {static_cast<wxWindow*>(hoursCounter), static_cast<wxWindow*>(minutesCounter),
        static_cast<wxWindow*>(secondsCounter), static_cast<wxWindow*>(hundredthsCounter),
        static_cast<wxWindow*>(frameEntry), static_cast<wxWindow*>(frameCountCounter)})
    counter->Show(show);
}

void VideoToolbar::FitSlider() {
  positionSlider->SetSize(std::max(GetSize().x - sliderLeft, 1), kSliderHeight);
}

void VideoToolbar::OnSlider(wxCommandEvent&) {
  if (mainFrame == nullptr) return;
  CommandParams params;
  // The slider counts from 1, so its value 5 asks for index 4.
  params.frameIndex = positionSlider->GetValue() - 1;
  wxCommandEvent command(wxEVT_NULL, 0);
  command.SetEventObject(this);
  // The event carries only the address of a local variable, so the receiver must be done with it
  // before DispatchCommand returns and must not keep it.
  command.SetClientData(&params);
  mainFrame->DispatchCommand(command);
}

// The table stays as written.
// clang-format off
wxBEGIN_EVENT_TABLE(VideoToolbar, wxPanel)
  EVT_SLIDER(VideoToolbar::kPositionSliderId, VideoToolbar::OnSlider)
wxEND_EVENT_TABLE()
