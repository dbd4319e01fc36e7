// The Player's painting: the drop hint while nothing is open, otherwise the rendered frame
// scaled into the fit layout on a dark ground, composed off screen and shown in one draw.
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>

#include <cstring>
#include <exception>

#include "app_theme.h"
#include "player.h"
#include "semaphore_guard.h"

namespace {

int Centred(int space) {
  return static_cast<int>(space * 0.5 + 0.5);
}

void FillBackground(wxDC& dc) {
  dc.SetBackground(wxBrush(ThemeColor(DARK_BACKGROUND_COLOR)));
  dc.Clear();
}

}  // namespace

void Player::OnPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  Draw(dc);
}

void Player::Draw(wxDC& dc) {
  const wxSize client = GetClientSize();
  const int w = client.x, h = client.y;
  if (buffersInvalid || w < 1 || h < 1) {
    FillBackground(dc);
    return;
  }
  if (!HasMedium()) {
    DrawDropHint(dc, w, h);
    return;
  }
  // GTK keeps nothing of a window between paints, so "paint nothing while exporting" and "keep
  // the picture" both mean: show the last composed picture again without rendering.
  if (exporting) {
    if (composedBitmap != nullptr) {
      DrawComposed(dc, w, h);
    } else {
      FillBackground(dc);
    }
    return;
  }
  if (keepPicture && composedBitmap != nullptr) {
    keepPicture = false;
    DrawComposed(dc, w, h);
    return;
  }
  ComposePicture(w, h);
  DrawComposed(dc, w, h);
}

void Player::DrawDropHint(wxDC& dc, int w, int h) {
  FillBackground(dc);
  if (hideDropHint) return;
  const wxString text = _("Drop an image or a video file here");
  const wxSize textSize = dc.GetTextExtent(text);
  const int bw = dropHintBitmap.IsOk() ? dropHintBitmap.GetWidth() : 0;
  const int bh = dropHintBitmap.IsOk() ? dropHintBitmap.GetHeight() : 0;
  const int y = Centred(h - bh - textSize.y - 10);
  if (dropHintBitmap.IsOk()) dc.DrawBitmap(dropHintBitmap, Centred(w - bw), y, true);
  dc.SetTextForeground(ThemeColor(SPECIAL_COLOR));
  dc.DrawText(text, Centred(w - textSize.x), y + bh + 10);
}

void Player::ComposePicture(int w, int h) {
  delete composedBitmap;
  composedBitmap = new wxBitmap(w, h);
  wxMemoryDC memory(*composedBitmap);
  FillBackground(memory);  // a stale layout must not leave undrawn pixels
  const size_t bytes = static_cast<size_t>(frameWidth) * frameHeight * 3;
  {
    SemaphoreGuard buffers(*bufferLock);
    if (displayBuffer != nullptr) std::memset(displayBuffer, 0, bytes);
    const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
    memory.SetPen(wxPen(dark, 1, wxPENSTYLE_SOLID));
    memory.SetBrush(wxBrush(dark, wxBRUSHSTYLE_SOLID));
    memory.DrawRectangle(0, 0, imageOffsetX, clientHeight);
    memory.DrawRectangle(0, 0, clientWidth, imageOffsetY);
    memory.DrawRectangle(imageOffsetX + shownWidth, 0, rightMarginWidth, clientHeight);
    memory.DrawRectangle(0, imageOffsetY + shownHeight, clientWidth, bottomMarginHeight);
  }
  if (displayBuffer == nullptr || workingBuffer == nullptr) return;
  try {
    SemaphoreGuard faces(mainFrame->GetFaceLock());
    RenderEffect();
  } catch (const std::exception&) {
    // A render that fails leaves the frame black rather than showing the faces untreated.
    std::memset(displayBuffer, 0, bytes);
  }
  if (buffersInvalid || displayImage == nullptr || shownWidth < 1 || shownHeight < 1) return;
  scaledBitmap = wxBitmap(displayImage->Scale(shownWidth, shownHeight, wxIMAGE_QUALITY_NEAREST));
  memory.DrawBitmap(scaledBitmap, imageOffsetX, imageOffsetY);
}

void Player::DrawComposed(wxDC& dc, int w, int h) {
  // The composed picture may be smaller than the window if it grew since; the rest is ground.
  if (composedBitmap->GetWidth() < w || composedBitmap->GetHeight() < h) FillBackground(dc);
  dc.DrawBitmap(*composedBitmap, 0, 0);
}
