/*
 * Opens one file dialog, built with the button and kept for reuse, when the left mouse button is
 * released over the control. The constructor translates the picker flags and takes the first file
 * name from the dialog's own path. An accepted dialog replaces that name and then queues a change
 * event to the parent; a cancelled one changes nothing.
 */
#include "my_file_picker_ctrl.h"

#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/intl.h>

wxBEGIN_EVENT_TABLE(MyFilePickerCtrl, MyTextButton) EVT_LEFT_UP(MyFilePickerCtrl::OnLeftUp)
    wxEND_EVENT_TABLE()

        MyFilePickerCtrl::MyFilePickerCtrl(wxWindow* parent, wxWindowID id, const wxString& path,
                                           const wxString& message, const wxString& wildcard,
                                           const wxPoint& pos, const wxSize& size, long style,
                                           int pointSize)
    : MyTextButton(parent, id, _("Browse"), pos, size, pointSize) {
  if (parent == nullptr) return;
  m_fileName.Clear();
  // The toolkit takes the folder and the file name apart; a folder path names no file.
  const wxFileName initial = wxDirExists(path) ? wxFileName::DirName(path) : wxFileName(path);
  m_dialog = new wxFileDialog(this, message, initial.GetPath(), initial.GetFullName(), wildcard,
                              DialogStyle(style), wxDefaultPosition, wxDefaultSize, "filedlg");
  m_fileName.Assign(m_dialog->GetPath());
}

MyFilePickerCtrl::~MyFilePickerCtrl() {
  // Deleted before the base destructor destroys the remaining child windows; a deleted window
  // leaves its parent's child list, so the dialog is not destroyed twice.
  delete m_dialog;
}

long MyFilePickerCtrl::DialogStyle(long pickerStyle) {
  // wxFLP_CHANGE_DIR is dropped on purpose: the program's relative paths must keep working.
  long style = 0;
  // Picker and dialog flags are separate sets of bits, so they are translated one by one; flags
  // without a line here are dropped.
  if (pickerStyle & wxFLP_OPEN) style |= wxFD_OPEN;
  if (pickerStyle & wxFLP_SAVE) style |= wxFD_SAVE;
  if (pickerStyle & wxFLP_OVERWRITE_PROMPT) style |= wxFD_OVERWRITE_PROMPT;
  if (pickerStyle & wxFLP_FILE_MUST_EXIST) style |= wxFD_FILE_MUST_EXIST;
  return style;
}

void MyFilePickerCtrl::OnLeftUp(wxMouseEvent& event) {
  if (!IsEnabled() || !GetClientRect().Contains(event.GetPosition())) return;
  if (m_dialog->ShowModal() != wxID_OK) return;
  m_fileName.Assign(m_dialog->GetPath());
  wxFileDirPickerEvent changed(wxEVT_FILEPICKER_CHANGED, this, GetId(), m_fileName.GetFullPath());
  wxPostEvent(GetParent(), changed);
}
