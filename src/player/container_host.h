// What the player container and the video toolbar need of the main window, beyond what the
// Player itself needs: the open and export actions and the language the panels are sized for.
// The main window implements it; tests use a small double. Everything runs on the GUI thread.
#pragma once

#include "player_host.h"

class wxCommandEvent;

class ContainerHost : public PlayerHost {
 public:
  // Opens a medium as the File menu does (the tool panel's open button).
  virtual void OnOpenMedia(wxCommandEvent& event) = 0;
  // Exports the open medium as the File menu does (the tool panel's export button).
  virtual void ExportMedia() = 0;
  // The toolkit's identifier (wxLanguage) of the language the program runs in.
  virtual int GetLanguage() const = 0;
};
