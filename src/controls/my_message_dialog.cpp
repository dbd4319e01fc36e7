/*
 * Runs modal boxes sized by their text, so the constructors only create the buttons, and the
 * geometry waits for the first paint, when a drawing context can measure the message. LayOut then
 * stores the text position that Draw uses. A button's event ends the modal loop with the button's
 * id, which ShowModal hands back. LayOut and Draw are not virtual, so the picture variant has its
 * own paint handler, which calls its own pair.
 */
#include "my_message_dialog.h"

#include "app_theme.h"
#include "control_font.h"
#include "message_text.h"
#include "my_text_button.h"

#include <wx/dcclient.h>
#include <wx/intl.h>

#include <algorithm>
#include <new>

wxBEGIN_EVENT_TABLE(MyMessageDialog, wxDialog) EVT_BUTTON(wxID_OK, MyMessageDialog::OnButton)
    EVT_BUTTON(wxID_YES, MyMessageDialog::OnButton) EVT_BUTTON(wxID_NO, MyMessageDialog::OnButton)
        EVT_BUTTON(wxID_CANCEL, MyMessageDialog::OnButton) EVT_PAINT(MyMessageDialog::OnPaint)
            wxEND_EVENT_TABLE()

                wxBEGIN_EVENT_TABLE(MyBitmapMessageDialog, MyMessageDialog)
                    EVT_PAINT(MyBitmapMessageDialog::OnPaint) wxEND_EVENT_TABLE()

                        namespace {
  constexpr int kButtonWidth = 64;
  constexpr int kButtonHeight = 29;
  constexpr int kButtonSpacing = 108;

  // Set by operator new just before the constructor of the same object runs.
  void* lastHeapDialog = nullptr;

  MyTextButton* MakeButton(wxWindow * parent, wxWindowID id, const wxString& label) {
    return new MyTextButton(parent, id, label, wxPoint(0, 0), wxSize(kButtonWidth, kButtonHeight));
  }

}  // namespace

void* MyMessageDialog::operator new(std::size_t size) {
  void* memory = ::operator new(size);
  lastHeapDialog = memory;
  return memory;
}

void MyMessageDialog::operator delete(void* memory) noexcept {
  ::operator delete(memory);
}

MyMessageDialog::MyMessageDialog(wxWindow*, const wxString& text, int style)
    : wxDialog(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
               "dialog"),
      m_message(text),
      m_style(style) {
  // Matches only when operator new has just supplied this very address, so a stack object compares
  // unequal. The mark is then cleared, so that an old address cannot match a later object.
  m_onHeap = lastHeapDialog == static_cast<void*>(this);
  lastHeapDialog = nullptr;
  SetBackgroundColour(ThemeColor(MY_MESSAGE_BOX_BACKGROUND_COLOR));
  // Both bits are needed: wxYES alone gives 2 & 10 = 2 and gets the OK button. wxCANCEL counts
  // only together with Yes / No.
  if ((style & wxYES_NO) == wxYES_NO) {
    m_yesButton = MakeButton(this, wxID_YES, _("Yes"));
    m_noButton = MakeButton(this, wxID_NO, _("No"));
    if (style & wxCANCEL) m_cancelButton = MakeButton(this, wxID_CANCEL, _("Cancel"));
  } else {
    m_okButton = MakeButton(this, wxID_OK, _("OK"));
  }
  SetWindowStyleFlag(0);
}

int MyMessageDialog::ShowModal() {
  const int answer = wxDialog::ShowModal();
  // A hidden top-level window would keep the program running after the main window closed.
  if (m_onHeap) Destroy();
  return answer;
}

// Leaves 50 pixels on each side of the text, but no less than the button row needs: three buttons
// span 2 * 108 + 64 = 280, which leaves 31 at each end of 342; two span 172, which leaves 48 at
// each end of 268.
int MyMessageDialog::DialogWidth(int textWidth) const {
  const int width = textWidth + 100;
  if (IsOkOnly()) return width;
  return std::max(width, m_cancelButton != nullptr ? 342 : 268);
}

void MyMessageDialog::PlaceButtons(int width, int y) {
  const int x = (width - kButtonWidth) / 2;
  if (IsOkOnly()) {
    m_okButton->SetSize(x, y, kButtonWidth, kButtonHeight);
  } else if (m_cancelButton == nullptr) {
    m_yesButton->SetSize(x - kButtonSpacing / 2, y, kButtonWidth, kButtonHeight);
    m_noButton->SetSize(x + kButtonSpacing / 2, y, kButtonWidth, kButtonHeight);
  } else {
    m_yesButton->SetSize(x - kButtonSpacing, y, kButtonWidth, kButtonHeight);
    m_noButton->SetSize(x, y, kButtonWidth, kButtonHeight);
    m_cancelButton->SetSize(x + kButtonSpacing, y, kButtonWidth, kButtonHeight);
  }
}

int MyMessageDialog::TextX(int width, int textWidth) const {
  // Rounds to the nearest pixel, halves up: 268 - 101 = 167 gives 83.5 + 0.5 = 84.
  return static_cast<int>(static_cast<float>(width - textWidth) * 0.5f + 0.5f);
}

void MyMessageDialog::LayOut(wxDC& dc) {
  dc.SetFont(MakeControlFont(8));
  const wxSize text = MessageTextExtent(dc, m_message);
  m_textWidth = text.x;
  m_textHeight = text.y;
  const int width = DialogWidth(text.x);
  // Margin 30, text, gap 30, button 29 and margin 30 make the text height plus 119. The size must
  // be set before Centre, which works from it.
  SetClientSize(width, text.y + 119);
  PlaceButtons(width, text.y + 60);
  Centre(wxBOTH);
  m_textY = 30;
  m_textX = TextX(width, text.x);
}

void MyMessageDialog::Draw(wxDC& dc) {
  dc.SetFont(MakeControlFont(8));
  dc.SetTextForeground(ThemeColor(TEXT_ENABLED_COLOR));
  dc.DrawText(m_message, m_textX, m_textY);
  DrawMessageFrame(dc, this);
}

void MyMessageDialog::OnButton(wxCommandEvent& event) {
  if (IsModal()) EndModal(event.GetId());
}

void MyMessageDialog::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_RETURN && IsOkOnly()) {
    // Enter becomes a click event that starts at the OK button and, if not consumed there,
    // propagates up to OnButton.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(this);
    m_okButton->GetEventHandler()->ProcessEvent(ok);
  }
  event.Skip();
}

void MyMessageDialog::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const bool first = m_firstPaint;
  if (first) {
    LayOut(dc);
    m_firstPaint = false;
  }
  Draw(dc);
  // Bound at the first paint only; a binding at each paint would send one OK event per binding for
  // a single Enter.
  if (first) Bind(wxEVT_CHAR_HOOK, &MyMessageDialog::OnCharHook, this);
}

MyBitmapMessageDialog::MyBitmapMessageDialog(wxWindow* parent, const wxString& text,
                                             const wxBitmap& bitmap, int placement, int style)
    : MyMessageDialog(parent, text, style), m_bitmap(bitmap), m_bitmapPlacement(placement & 0xff) {}

void MyBitmapMessageDialog::LayOut(wxDC& dc) {
  dc.SetFont(MakeControlFont(8));
  const wxSize text = MessageTextExtent(dc, m_message);
  const wxSize picture = m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(0, 0);
  m_textWidth = text.x;
  m_textHeight = text.y;
  const int width = DialogWidth(text.x);
  // The picture and a second 30-pixel gap are added. With 13-pixel text and a 48-pixel picture the
  // height is 210 and the buttons are at y = 151; the text is at 108 when the picture is above it.
  // An invalid bitmap counts as 0 high, but its gap stays.
  SetClientSize(width, text.y + picture.y + 149);
  PlaceButtons(width, text.y + picture.y + 90);
  Centre(wxBOTH);
  if (m_bitmapPlacement == 0) {
    m_bitmapY = 30;
    m_textY = picture.y + 60;
  } else {
    m_textY = 30;
    m_bitmapY = text.y + 60;
  }
  m_textX = TextX(width, text.x);
}

void MyBitmapMessageDialog::Draw(wxDC& dc) {
  if (m_bitmap.IsOk()) {
    const int x =
        static_cast<int>(static_cast<float>(GetSize().x - m_bitmap.GetWidth()) * 0.5f + 1);
    dc.DrawBitmap(m_bitmap, x, m_bitmapY, false);
  }
  MyMessageDialog::Draw(dc);
}

void MyBitmapMessageDialog::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (m_firstPaint) {
    LayOut(dc);
    m_firstPaint = false;
  }
  Draw(dc);
}
