/*
 * Samples the screen under a captured pointer and shows the sample enlarged in a popup. A press
 * captures the mouse and runs the first PickStep, each motion runs another, and the release goes
 * through EndPick and posts the event; a lost capture ends in EndPick alone. The capture itself
 * marks a pick as running. Without a parent the constructor stops early and creates no magnifier,
 * hence the null tests on it.
 */
#include "my_screen_button.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/popupwin.h>
#include <wx/utils.h>

#include "app_theme.h"
#include "resource_bitmap.h"
#include "screen_contents.h"

MyScreenButton::MyScreenButton(wxWindow* parent, const wxSize& size)
    : MyBitmapButton2(parent, kId, LoadResourceBitmap("bitmapButtonEyeDropper"), wxDefaultPosition,
                      size),
      m_colour(0, 0, 0, 255) {
  if (parent == nullptr) return;
  m_magnifierBitmap = std::make_unique<wxBitmap>(m_magnifierSize, m_magnifierSize);
  m_magnifier = new wxPopupWindow(this, wxBORDER_NONE);
  m_magnifier->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_magnifier->SetSize(m_magnifierSize, m_magnifierSize);
  m_magnifier->Hide();
  m_magnifier->Bind(wxEVT_PAINT, &MyScreenButton::OnMagnifierPaint, this);
  SetToolTip(_("Keep pressed then release on the desired color"));
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
}

MyScreenButton::~MyScreenButton() {
  // wxWidgets does not allow a window to be destroyed while it holds the capture.
  if (HasCapture()) ReleaseMouse();
}

// Defined here because the header only declares wxPopupWindow, and the conversion to wxWindow
// needs its full definition.
wxWindow* MyScreenButton::GetMagnifier() const {
  return m_magnifier;
}

int MyScreenButton::SampleShift(int pos, int screen, int half) {
  // On a screen 1920 long with half 5, position 2 shifts by 3 to cover 0 to 10, and 1918 shifts by
  // -4 to cover 1909 to 1919.
  if (pos - half < 0) return half - pos;
  if (pos + half < screen) return 0;
  return screen - pos - half - 1;
}

wxPoint MyScreenButton::MagnifierPosition(const wxPoint& pointer, const wxSize& display, int size,
                                          int gap) {
  const int reach = size + gap;
  // Each axis flips on its own: with size 209 and gap 50, x 1700 on a display 1920 wide would
  // reach 1959, so the magnifier goes to 1441.
  const int x = pointer.x + reach > display.x ? pointer.x - reach : pointer.x + gap;
  const int y = pointer.y + reach > display.y ? pointer.y - reach : pointer.y + gap;
  return wxPoint(x, y);
}

void MyScreenButton::PlaceMagnifier(int x, int y) {
  if (m_magnifier == nullptr) return;
  m_magnifier->Move(
      MagnifierPosition(wxPoint(x, y), wxGetDisplaySize(), m_magnifierSize, m_magnifierGap));
  m_magnifier->Refresh();
  m_magnifier->Update();
}

void MyScreenButton::DrawGrid(wxDC& dc, int cellX, int cellY) {
  const int size = m_magnifierSize;
  const int cell = m_magnifierSize / m_sampleSize;
  dc.SetPen(*wxGREY_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, size, size);
  for (int k = 0; k < size; k += cell) {
    dc.DrawLine(0, k, size, k);
    dc.DrawLine(k, 0, k, size);
  }
  // For cell 5 of 19 pixels the white frame covers the grid lines at 95 and 114, and the grey one
  // lies a pixel outside it.
  dc.DrawRectangle(cellX * cell - 1, cellY * cell - 1, cell + 3, cell + 3);
  dc.SetPen(*wxWHITE_PEN);
  dc.DrawRectangle(cellX * cell, cellY * cell, cell + 1, cell + 1);
}

void MyScreenButton::PickStep(const wxPoint& local) {
  const wxPoint at = ClientToScreen(local);
  wxScreenDC screen;
  ForgetScreenContents(screen);
  const wxSize screenSize = screen.GetSize();
  wxColour colour;
  // A failed read keeps the colour of the previous step.
  if (screen.GetPixel(at.x, at.y, &colour))
    m_colour = wxColour(colour.Red(), colour.Green(), colour.Blue(), 255);
  const int half = m_sampleSize / 2;
  const int e = SampleShift(at.x, screenSize.x, half);
  const int g = SampleShift(at.y, screenSize.y, half);
  wxBitmap sample(m_sampleSize, m_sampleSize);
  {
    // The inner scope ends the memory DC, because a bitmap has to be deselected before it is
    // converted.
    wxMemoryDC dc(sample);
    dc.Blit(0, 0, m_sampleSize, m_sampleSize, &screen, at.x + e - half, at.y + g - half);
  }
  const wxImage enlarged =
      sample.ConvertToImage().Scale(m_magnifierSize, m_magnifierSize, wxIMAGE_QUALITY_NEAREST);
  *m_magnifierBitmap = wxBitmap(enlarged, -1);
  {
    wxMemoryDC dc(*m_magnifierBitmap);
    // The highlight moves against the shift: at 1918, 5 + 4 gives cell 9, which is pixel 1909 + 9.
    DrawGrid(dc, half - e, half - g);
  }
  PlaceMagnifier(at.x, at.y);
}

void MyScreenButton::EndPick() {
  if (HasCapture()) ReleaseMouse();
  if (m_magnifier != nullptr) m_magnifier->Hide();
  SetCursor(*wxSTANDARD_CURSOR);
}

void MyScreenButton::OnLeftDown(wxMouseEvent& event) {
  if (HasCapture() || !IsEnabled()) return;
  // Set before the capture: the pointer grab takes the cursor the window has then.
  SetCursor(wxCursor(wxCURSOR_CROSS));
  CaptureMouse();
  // The step comes before Show, so the popup appears already placed and filled.
  PickStep(event.GetPosition());
  if (m_magnifier != nullptr) m_magnifier->Show();
}

void MyScreenButton::OnMotion(wxMouseEvent& event) {
  if (HasCapture() && IsEnabled()) PickStep(event.GetPosition());
}

void MyScreenButton::OnLeftUp(wxMouseEvent&) {
  if (!HasCapture() || !IsEnabled()) return;
  // The release takes no new sample; the reported colour is that of the last step.
  EndPick();
  m_pressed = false;
  Refresh();
  Update();
  // The pick ends wherever the pointer is released, so the report does not wait for a release
  // inside the button as a plain click does.
  wxCommandEvent picked(wxEVT_BUTTON, GetId());
  wxPostEvent(GetParent(), picked);
}

// Handled without Skip, so the second press of a double click starts no pick and goes no further.
void MyScreenButton::OnDoubleClick(wxMouseEvent&) {}

void MyScreenButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
  EndPick();
}

// Stops button events that this window itself processes; the report of a pick is posted straight
// to the parent and does not pass here.
void MyScreenButton::OnButton(wxCommandEvent&) {}

void MyScreenButton::OnMagnifierPaint(wxPaintEvent&) {
  // The DC belongs to the popup that sent the event, and it is created even with no bitmap, since
  // a paint handler needs one.
  wxPaintDC dc(m_magnifier);
  if (m_magnifierBitmap && m_magnifierBitmap->IsOk()) {
    dc.DrawBitmap(*m_magnifierBitmap, 0, 0, false);
  }
}

// clang-format off
wxBEGIN_EVENT_TABLE(MyScreenButton, MyBitmapButton2)
  EVT_LEFT_DOWN(MyScreenButton::OnLeftDown)
  EVT_MOTION(MyScreenButton::OnMotion)
  EVT_LEFT_UP(MyScreenButton::OnLeftUp)
  EVT_LEFT_DCLICK(MyScreenButton::OnDoubleClick)
  EVT_MOUSE_CAPTURE_LOST(MyScreenButton::OnCaptureLost)
  EVT_BUTTON(wxID_ANY, MyScreenButton::OnButton)
wxEND_EVENT_TABLE()
