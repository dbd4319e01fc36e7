#include "my_message_box.h"

#include "app_theme.h"
#include "control_font.h"
#include "message_text.h"
#include "my_text_button.h"

#include <wx/dcclient.h>
#include <wx/intl.h>

wxBEGIN_EVENT_TABLE(MyMessageBox, wxDialog) EVT_BUTTON(wxID_OK, MyMessageBox::OnOk)
    EVT_CHAR_HOOK(MyMessageBox::OnCharHook) EVT_PAINT(MyMessageBox::OnPaint) wxEND_EVENT_TABLE()

        namespace {
  constexpr int kTextMargin = 50;
  constexpr int kButtonWidth = 64;
  constexpr int kButtonHeight = 29;
  // Below the text, so that a text of any height leaves the button inside the box; one line of
  // 13 pixels puts the button at y = 99.
  constexpr int kButtonGap = 36;

}  // namespace

void ShowMessageBox(const wxString& text) {
  auto* box = new MyMessageBox(text);
  box->SetWindowStyleFlag(box->GetWindowStyleFlag() | wxSTAY_ON_TOP);
  box->Centre(wxBOTH);
  box->ShowModal();
  // A hidden top-level window would keep the program running after the main window closed.
  box->Destroy();
}

MyMessageBox::MyMessageBox(const wxString& text)
    : wxDialog(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
               "dialog"),
      m_message(text) {
  SetBackgroundColour(ThemeColor(MY_MESSAGE_BOX_BACKGROUND_COLOR));
  m_okButton =
      new MyTextButton(this, wxID_OK, _("OK"), wxPoint(0, 0), wxSize(kButtonWidth, kButtonHeight));
  SetWindowStyleFlag(0);
}

void MyMessageBox::LayOut(wxDC& dc) {
  dc.SetFont(MakeControlFont(8));
  const wxSize text = MessageTextExtent(dc, m_message);
  const wxSize box(text.x + 2 * kTextMargin, text.y + 149);
  SetClientSize(box);
  m_okButton->SetSize((box.x - kButtonWidth) / 2, kTextMargin + text.y + kButtonGap, kButtonWidth,
                      kButtonHeight);
  wxWindow* main = GetParentForModalDialog();
  if (main != nullptr) {
    const wxPoint at = main->GetPosition();
    const wxSize size = main->GetSize();
    Move(at.x + (size.x - box.x) / 2, at.y + (size.y - box.y) / 2);
  } else {
    Centre(wxBOTH);
  }
}

void MyMessageBox::Draw(wxDC& dc) {
  dc.SetFont(MakeControlFont(8));
  dc.SetTextForeground(ThemeColor(TEXT_ENABLED_COLOR));
  dc.DrawText(m_message, kTextMargin, kTextMargin);
  DrawMessageFrame(dc, this);
}

void MyMessageBox::OnOk(wxCommandEvent&) {
  if (IsModal()) EndModal(1);
}

void MyMessageBox::OnCharHook(wxKeyEvent& event) {
  // Consumed, never skipped: no key but Enter does anything in the box.
  if (event.GetKeyCode() == WXK_RETURN && IsModal()) EndModal(1);
}

void MyMessageBox::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (m_firstPaint) {
    LayOut(dc);
    m_firstPaint = false;
  }
  Draw(dc);
}
