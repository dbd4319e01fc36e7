// The record that travels with a command to the main window's dispatcher: built on the sender's
// stack, passed as the client data of a wxCommandEvent whose id is the command number and whose
// event object is the sender, and valid only for the duration of that direct call.
#pragma once

#include <wx/string.h>

struct CommandParams {
  int reserved = 0;    // read by no command
  int frameIndex = 0;  // 0-based frame number; read by command 0 (show a frame and detect)
  wxString text1, text2, text3, text4;  // read by no command
  int viewMode = 0;                     // read by no command that is ever sent
};
