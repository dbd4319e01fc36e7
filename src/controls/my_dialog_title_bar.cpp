/*
 * Draws a dialog's caption strip and turns mouse events into dragging or closing. The mouse
 * capture tells the two apart: a press outside the close box takes it, motion moves the parent
 * while it is held, and a release either ends the drag or, with no capture, closes the dialog if
 * it is over the box. The lock flag is checked at the start of each mouse handler, and the close
 * image is shared by all bars.
 */
#include "my_dialog_title_bar.h"

#include "app_theme.h"
#include "control_font.h"
#include "resource_bitmap.h"

#include <wx/dcclient.h>
#include <wx/dialog.h>

wxBEGIN_EVENT_TABLE(myDialogTitleBar, wxPanel) EVT_PAINT(myDialogTitleBar::OnPaint)
    EVT_LEFT_DOWN(myDialogTitleBar::OnLeftDown) EVT_LEFT_UP(myDialogTitleBar::OnLeftUp)
        EVT_MOTION(myDialogTitleBar::OnMotion) EVT_ENTER_WINDOW(myDialogTitleBar::OnEnter)
            EVT_LEAVE_WINDOW(myDialogTitleBar::OnLeave)
                EVT_MOUSE_CAPTURE_LOST(myDialogTitleBar::OnCaptureLost) wxEND_EVENT_TABLE()

                    namespace {
  wxBitmap& CloseImage() {
    // A function-local static is built on the first call, so no bitmap is created during the
    // program's static initialisation.
    static wxBitmap image;
    return image;
  }

}  // namespace

myDialogTitleBar::myDialogTitleBar(wxWindow* parent, const wxBitmap& icon, const wxString& title,
                                   const wxSize& size)
    : m_icon(icon), m_title(title) {
  wxASSERT_MSG(parent != 0, "Parent is NULL.");
  if (parent == nullptr) return;
  Create(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  // The test is on the image itself, so after a failed load the next bar tries again.
  if (!CloseImage().IsOk()) CloseImage() = LoadResourceBitmap("bitmapIconClose");
  // With this style wxWidgets leaves the background to the paint handler, which is why Draw must
  // clear the whole strip first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  // The title is drawn in the window's font at m_fontSize; that font is the library's swiss
  // control font, not whatever the desktop or the dialog would hand down.
  SetFont(MakeControlFont(m_fontSize));
}

void myDialogTitleBar::Lock() {
  m_locked = true;
  Refresh();
  Update();
}

void myDialogTitleBar::Unlock() {
  m_locked = false;
  Refresh();
  Update();
}

bool myDialogTitleBar::IsOverCloseBox(const wxMouseEvent& event) const {
  return IsOverCloseBox(event.GetPosition());
}

bool myDialogTitleBar::IsOverCloseBox(const wxPoint& position) const {
  const wxBitmap& image = CloseImage();
  if (!image.IsOk()) return false;
  const wxSize size = GetSize();
  // For a 300 x 30 bar and a 16 x 16 image, top is 5 and the hit area runs from x = 278 to 298 and
  // y = 5 to 25, both ends included.
  const int top = (size.y - image.GetHeight() - 4) / 2;
  return position.x >= size.x - image.GetWidth() - 6 && position.x <= size.x - 2 &&
         position.y >= top && position.y <= top + image.GetHeight() + 4;
}

void myDialogTitleBar::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const wxSize client = GetClientSize();
  int textX = 2;
  if (m_icon.IsOk()) {
    dc.DrawBitmap(m_icon, 2, (client.y - m_icon.GetHeight()) / 2, false);
    // Leaves 2 pixels after the icon, which itself starts at 2: a 16-pixel icon puts the title at
    // x = 20.
    textX = m_icon.GetWidth() + 4;
  }
  if (!m_title.empty()) {
    wxFont font = GetFont();
    font.SetPointSize(m_fontSize);
    dc.SetFont(font);
    const wxSize text = dc.GetTextExtent(m_title);
    dc.SetTextForeground(ThemeColor(TEXT_ENABLED_COLOR));
    dc.DrawText(m_title, textX, (client.y - text.y) / 2);
  }
  const wxBitmap& image = CloseImage();
  if (!image.IsOk() || m_locked) return;
  const int top = (client.y - image.GetHeight() - 4) / 2;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(m_closeHover ? ThemeColor(SPECIAL_COLOR) : GetBackgroundColour()));
  dc.DrawRoundedRectangle(client.x - image.GetWidth() - 6, top, image.GetWidth() + 4,
                          image.GetHeight() + 4, 1.0);
  // The image sits 2 pixels inside its box on every side.
  dc.DrawBitmap(image, client.x - image.GetWidth() - 4, top + 2, false);
}

bool myDialogTitleBar::UpdateHover(const wxMouseEvent& event) {
  const bool over = IsOverCloseBox(event);
  if (over == m_closeHover) return false;
  m_closeHover = over;
  Refresh();
  Update();
  return true;
}

// Screen coordinates are needed for dragging because the strip moves with the dialog, so a client
// position would change its meaning after each Move.
wxPoint myDialogTitleBar::PointerOnScreen(const wxMouseEvent& event) const {
  return ClientToScreen(event.GetPosition());
}

void myDialogTitleBar::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}

void myDialogTitleBar::OnLeftDown(wxMouseEvent& event) {
  if (m_locked) return;
  // A press that changes the hover state only repaints and starts no drag.
  if (UpdateHover(event)) return;
  if (IsOverCloseBox(event)) return;  // closing happens on the release
  if (!HasCapture()) CaptureMouse();
  // The offset keeps the grabbed point under the pointer. Pressing at (500, 210) with the dialog
  // at (400, 200) stores (100, 10); a move to (520, 230) then puts the dialog at (420, 220).
  m_dragOffset = PointerOnScreen(event) - GetParent()->GetPosition();
}

void myDialogTitleBar::OnMotion(wxMouseEvent& event) {
  if (m_locked) return;
  UpdateHover(event);
  if (HasCapture() && event.LeftIsDown()) {
    GetParent()->Move(PointerOnScreen(event) - m_dragOffset);
  }
}

void myDialogTitleBar::OnLeftUp(wxMouseEvent& event) {
  if (m_locked) return;
  if (HasCapture()) {
    ReleaseMouse();  // the end of a drag never closes
    return;
  }
  wxWindow* parent = GetParent();
  if (!IsOverCloseBox(event) || parent == nullptr) return;
  auto* dialog = dynamic_cast<wxDialog*>(parent);
  // A modal dialog has to leave through EndModal, which makes ShowModal return wxID_CANCEL. Other
  // parents get a close event, which their handler may veto.
  if (dialog != nullptr && dialog->IsModal()) {
    dialog->EndModal(wxID_CANCEL);
  } else {
    parent->Close(false);
  }
}

void myDialogTitleBar::OnEnter(wxMouseEvent& event) {
  if (m_locked) return;
  UpdateHover(event);
}

void myDialogTitleBar::OnLeave(wxMouseEvent&) {
  if (m_locked || !m_closeHover) return;
  m_closeHover = false;
  Refresh();
  Update();
}

// wxWidgets expects a window that captures the mouse to handle the loss of it. Without the capture
// OnMotion stops moving the dialog.
void myDialogTitleBar::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (m_locked) return;
  if (HasCapture()) ReleaseMouse();
}
