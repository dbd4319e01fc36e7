/*
 * Shows progress while the caller is busy: each change of the percentage repaints inside the call
 * instead of waiting for the event loop. The dialog only forwards to its panel, which does the
 * drawing and creates the Cancel button at its first paint. SetPercent does not dispatch other
 * pending events, but Reset does.
 */
#include "my_progress_dialog.h"

#include "app_theme.h"
#include "control_font.h"
#include "my_text_button.h"

#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

const int kLeft = 30;
const int kTrackWidth = 340;
const int kBarHeight = 15;

}  // namespace

MyProgressPanel::MyProgressPanel(MyProgressDialog* parent, const wxString& message, wxPoint pos,
                                 wxSize size, bool withCancel)
    : withCancel(withCancel), message(message) {
  wxASSERT_MSG(parent != 0, "Parent is NULL.");
  if (parent == nullptr) return;
  // Painted whole every time through a buffer: nothing to erase, nothing to flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  Bind(wxEVT_PAINT, &MyProgressPanel::OnPaint, this);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  SetFont(MakeControlFont(8));
  parent->CentreOnParent();
}

MyProgressPanel::~MyProgressPanel() = default;

void MyProgressPanel::Reset() {
  percent = 0;
  Refresh(true);
  Update();
  wxMilliSleep(10);
  // Handlers can run inside this call, so the caller must be ready for re-entry.
  wxYield();
  wxMilliSleep(10);
}

void MyProgressPanel::SetPercent(int value) {
  percent = std::clamp(value, 0, 100);
  Refresh(false);
  Update();
}

void MyProgressPanel::SetUp(wxDC& dc) {
  needsSetup = false;
  if (!withCancel) return;
  dc.SetFont(GetFont());
  const int th = dc.GetTextExtent(wxString::Format("%i%%", percent)).y;
  // Placed here because its y depends on the text height, which needs a drawing context. At a
  // height of 13 it is at y = 74, 18 pixels below the track; its centre, x = 200, is the track's
  // centre.
  cancelButton =
      new MyTextButton(this, wxID_CANCEL, _("Cancel"), wxPoint(168, th + 61), wxSize(64, 29));
}

void MyProgressPanel::Draw(wxDC& dc) {
  dc.SetFont(GetFont());
  const wxString shown = wxString::Format("%i%%", percent);
  const wxSize text = dc.GetTextExtent(shown);
  const int th = text.y;
  dc.SetPen(*wxTRANSPARENT_PEN);

  dc.SetBrush(wxBrush(ThemeColor(WINDOW_BACKGROUND_COLOR)));
  dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
  dc.SetBrush(wxBrush(ThemeColor(DARK_BACKGROUND_COLOR)));
  dc.DrawRectangle(kLeft, th + 28, kTrackWidth, kBarHeight);
  dc.SetTextForeground(ThemeColor(TEXT_ENABLED_COLOR));
  dc.DrawText(message, kLeft, th + 10);

  const int right = kLeft + kTrackWidth;
  // Blanks the end of a long message first, so that the percentage does not overprint it.
  dc.SetBrush(wxBrush(ThemeColor(WINDOW_BACKGROUND_COLOR)));
  dc.DrawRectangle(right - text.x, th + 10, text.x, th);
  dc.DrawText(shown, right - text.x, th + 10);
  dc.SetBrush(wxBrush(ThemeColor(SPECIAL_COLOR)));
  // The fraction is cut off: 33 % gives 112.2, so 112 pixels, and 100 % fills the track's 340.
  dc.DrawRectangle(kLeft, th + 28, int(float(percent * kTrackWidth) / 100), kBarHeight);
}

void MyProgressPanel::OnPaint(wxPaintEvent&) {
  // This class requires the wxBG_STYLE_PAINT background style set in the constructor.
  wxAutoBufferedPaintDC dc(this);
  if (needsSetup) SetUp(dc);
  Draw(dc);
}

MyProgressDialog::MyProgressDialog(wxWindow* parent, const wxString& message, wxSize size,
                                   bool withCancel)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, size,
               wxBORDER_SIMPLE | wxFRAME_FLOAT_ON_PARENT, "dialog") {
  panel = new MyProgressPanel(this, message, wxDefaultPosition, size, withCancel);
  // Needs the panel to exist already, and dispatches pending events before the constructor
  // returns.
  Reset();
}

MyProgressDialog::~MyProgressDialog() = default;

void MyProgressDialog::Reset() {
  panel->Reset();
}

void MyProgressDialog::SetPercent(int percent) {
  panel->SetPercent(percent);
}
