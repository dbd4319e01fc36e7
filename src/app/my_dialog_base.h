// The frame of the program's simple modal dialogs: a borderless dialog with the custom title
// bar, a themed content panel and an OK button, where Enter acts as OK.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>

class MyTextButton;

class MyDialogBase : public wxDialog {
 public:
  // `id` is not used (the dialog takes a new one). The OK button (wxID_OK) stands centred
  // near the bottom of `size`; derived dialogs put their controls into `panel`. ShowModal
  // returns wxID_OK for OK or Enter and wxID_CANCEL for the title bar's close box.
  MyDialogBase(wxWindow* parent, wxWindowID id, const wxString& title, wxPoint pos, wxSize size);
  ~MyDialogBase() override;

  // Enter (the main key, code 13) clicks OK; every key then goes on to the focused control.
  void OnCharHook(wxKeyEvent& event);

 protected:
  wxPanel* panel = nullptr;
  MyTextButton* okButton = nullptr;
  wxBoxSizer* sizer = nullptr;
};
