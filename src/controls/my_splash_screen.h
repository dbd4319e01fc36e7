// The start-up window: the splash picture with the program version and the current start-up
// step below its artwork. A key press or a click anywhere in the program closes it early.
#pragma once

#include <wx/bitmap.h>
#include <wx/splash.h>

class MySplashScreen : public wxSplashScreen {
 public:
  // Shows `bitmap` centred on the screen, borderless and on top, without a time-out.
  explicit MySplashScreen(const wxBitmap& bitmap);
  ~MySplashScreen() override;

  // Redraws the picture from the original with the version and `status`; the caller repaints.
  void SetStatus(wxString status);

  // `*holder` (the owner's pointer to this splash) is set to null when the splash is destroyed,
  // however that happens; a key press or a click destroys it behind the owner's back.
  void ClearOnDestroy(MySplashScreen** holder);

 private:
  wxBitmap* m_baseBitmap;
  MySplashScreen** m_holder = nullptr;
};
