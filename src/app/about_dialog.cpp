/*
 * Builds the About box from rows of text at fixed heights and a link, then fits the window to the
 * widest label. The constructor fills the panel and places the OK button that come from
 * MyDialogBase; AddText gives each label its final font and size first, because the width is
 * computed from those sizes. A click on the link ends in OpenLink, which falls back to a message.
 */
#include "about_dialog.h"

#include "app_theme.h"
#include "control_font.h"
#include "external_program.h"
#include "my_message_box.h"
#include "my_text_button.h"
#include "version_check.h"

#include <wx/dcclient.h>
#include <wx/hyperlink.h>  // declares wxGenericHyperlinkCtrl on GTK
#include <wx/intl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifndef QUIVERLY_WEB_PAGE
// Lets the file compile when the build does not define the address.
#define QUIVERLY_WEB_PAGE ""
#endif

namespace {

const int kMargin = 30;

// __DATE__ ("Oct 30 2026") and __TIME__ written as "October 30, 2026 - 18:37:34".
wxString BuildStamp() {
  // The first three letters tell all twelve months apart, so comparing those is enough.
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  const char* date = __DATE__;
  int month = 0;
  while (month < 12 && std::strncmp(date, kMonths[month], 3) != 0) ++month;
  int day = 0, year = 0;
  // For "Oct 30 2026" the text after the month is " 30 2026", read as 30 and 2026; %d also skips
  // the extra blank before a one-digit day. Anything unexpected falls back to the raw date.
  if (month == 12 || std::sscanf(date + 3, "%d %d", &day, &year) != 2) return __DATE__;
  return wxString::Format("%s %d, %d - %s", kMonths[month], day, year, __TIME__);
}

// A label at (30, y) in the panel's colours, or in `font` and `colour` when they are given.
wxStaticText* AddText(wxWindow* panel, const wxString& text, int y, const wxFont& font = wxFont(),
                      const wxColour& colour = wxColour()) {
  wxStaticText* label = new wxStaticText(panel, wxID_ANY, wxString(), wxPoint(kMargin, y),
                                         wxDefaultSize, 0, "staticText");
  label->SetForegroundColour(colour.IsOk() ? colour : panel->GetForegroundColour());
  label->SetBackgroundColour(panel->GetBackgroundColour());
  if (font.IsOk()) label->SetFont(font);
  label->SetLabel(text);
  // GTK measures a label whose font just changed in its old font: measure with the new one.
  wxClientDC dc(label);
  dc.SetFont(label->GetFont());
  const wxSize extent = dc.GetMultiLineTextExtent(text);
  const wxSize best = label->GetBestSize();
  // The larger value wins in each direction, so a best size still based on the old font cannot cut
  // the text off.
  label->SetSize(std::max(best.x, extent.x), std::max(best.y, extent.y));
  return label;
}

// The event is not skipped, which keeps the control from opening the page a second time by itself.
void OpenLink(wxHyperlinkEvent& event) {
  if (!platform::OpenWithDefaultApplication(event.GetURL().ToStdString(wxConvUTF8))) {
    ShowMessageBox(wxString::Format(
        _("The web page cannot be opened in a web browser.\nPlease visit %s"), event.GetURL()));
  }
}

}  // namespace

wxString AboutHeadline() {
  return wxString("Quiverly ") + kRunningVersion + " - " + BuildStamp();
}

wxString MakerWebPage() {
  return QUIVERLY_WEB_PAGE;
}

AboutDialog::AboutDialog(wxWindow* parent, wxWindowID id, const wxString& title, wxPoint pos,
                         wxSize size)
    : MyDialogBase(parent, id, title, pos, size) {
  wxStaticText* texts[4];
  texts[0] = AddText(panel, AboutHeadline(), 10, MakeControlFont(12), ThemeColor(SPECIAL_COLOR));
  texts[1] = AddText(panel, _("Hides the faces in your videos and pictures"), 30);
  texts[2] = AddText(panel,
                     _("Face detection by a YOLOv8 face network, run through ONNX Runtime.\n"
                       "Made with wxWidgets, OpenCV and FFmpeg."),
                     70);
  texts[3] = AddText(panel, _("Visit us at:"), 110);

  const wxString page = MakerWebPage();
  // The toolkit's own drawing of the link: GTK's native one ignores the theme's colours.
  wxGenericHyperlinkCtrl* link =
      new wxGenericHyperlinkCtrl(panel, wxID_ANY, page, page, wxPoint(kMargin, 130), wxDefaultSize,
                                 wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxNO_BORDER, "hyperlink");
  link->SetNormalColour(ThemeColor(SPECIAL_COLOR));
  // Same colour as before the visit, so the link does not change after a click.
  link->SetVisitedColour(ThemeColor(SPECIAL_COLOR));
  link->SetBackgroundColour(panel->GetBackgroundColour());
  // Through the platform's opener, so that a desktop without one gets a message.
  link->Bind(wxEVT_HYPERLINK, OpenLink);

  int widest = 0;
  for (wxStaticText* text : texts) widest = std::max(widest, text->GetSize().x);
  // The labels start one margin from the left, so two margins leave the same space on the right: a
  // widest label of 400 gives 460. The height stays.
  SetClientSize(widest + 2 * kMargin, GetClientSize().y);
  // Must follow the resize, as the centre depends on the new width: a button 80 wide in 460 goes
  // to x = 190.
  okButton->Move((GetClientSize().x - okButton->GetSize().x) / 2, okButton->GetPosition().y);
  okButton->SetFocus();
}

AboutDialog::~AboutDialog() = default;
