#include "my_dialog_base.h"

#include "app_theme.h"
#include "my_dialog_title_bar.h"
#include "my_text_button.h"
#include "resource_bitmap.h"

#include <wx/frame.h>
#include <wx/intl.h>

namespace {

// No task-bar entry, floating on the parent, and no caption: the title bar stands in for it.
const long kDialogStyle = wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;
const wxSize kButtonSize(64, 29);

}  // namespace

MyDialogBase::MyDialogBase(wxWindow* parent, wxWindowID, const wxString& title, wxPoint pos,
                           wxSize size)
    : wxDialog(parent, wxID_ANY, title, pos, size, kDialogStyle, "dialog") {
  sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  sizer->Add(
      new myDialogTitleBar(this, LoadResourceBitmap("bitmapTarnelTitleBar"), title, wxSize(-1, 15)),
      0, wxEXPAND);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));

  const wxSize client = GetClientSize();
  panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, client, wxTAB_TRAVERSAL | wxNO_BORDER,
                      "panel");
  sizer->Add(panel, 1, wxEXPAND | wxALL, 1);
  panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  panel->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));

  Bind(wxEVT_CHAR_HOOK, &MyDialogBase::OnCharHook, this);
  okButton = new MyTextButton(panel, wxID_OK, _("OK"),
                              wxPoint((client.x - kButtonSize.x) / 2, client.y - 73), kButtonSize);
}

MyDialogBase::~MyDialogBase() = default;

void MyDialogBase::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_RETURN && okButton != nullptr) {
    // As a click: the dialog's standard handling of the affirmative button ends it with OK.
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(this);
    okButton->GetEventHandler()->ProcessEvent(click);
  }
  event.Skip();
}
