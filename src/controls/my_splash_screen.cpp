#include "my_splash_screen.h"

#include "control_font.h"

#include <wx/dcmemory.h>

namespace {

const char* const kVersion = "2.0.3";
// The splash picture's own grey, not a theme colour: the picture looks the same in every theme.
const wxColour kSplashTextColour(128, 128, 128);

}  // namespace

MySplashScreen::MySplashScreen(const wxBitmap& bitmap)
    : wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN, 2000, nullptr, wxID_ANY, wxDefaultPosition,
                     wxDefaultSize, wxBORDER_NONE | wxSTAY_ON_TOP),
      m_baseBitmap(new wxBitmap(bitmap)) {}

MySplashScreen::~MySplashScreen() {
  delete m_baseBitmap;
  if (m_holder != nullptr && *m_holder == this) *m_holder = nullptr;
}

void MySplashScreen::SetStatus(wxString status) {
  wxBitmap picture(*m_baseBitmap);
  const int height = picture.GetHeight();
  {
    wxMemoryDC dc(picture);  // unshares the copy before drawing on it
    dc.SetTextForeground(kSplashTextColour);
    dc.SetFont(MakeControlFont(15));
    dc.DrawText(wxString("Version ") + kVersion + " 64-bit ", 37, height - 58);
    dc.SetFont(MakeControlFont(10));
    dc.DrawText(status, 37, height - 34);
  }
  GetSplashWindow()->SetBitmap(picture);
}

void MySplashScreen::ClearOnDestroy(MySplashScreen** holder) {
  m_holder = holder;
}
