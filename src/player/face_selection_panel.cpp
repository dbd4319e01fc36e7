// The container's right pane: select all faces, select no faces and a hint, in a scrolled
// area whose width suits the language's longest button text.
#include <wx/intl.h>
#include <wx/stattext.h>

#include "app_theme.h"
#include "my_scrolled_window.h"
#include "my_text_button.h"
#include "player_container.h"
#include "scrolled_pane.h"

int PlayerContainer::SelectionPanelWidth(int language) {
  // Regional variants (en_US, fr_CA, ...) take the width of their language.
  const wxString code = wxLocale::GetLanguageCanonicalName(language).Left(2);
  static const struct {
    const char* code;
    int width;
  } widths[] = {
      {"en", 140},
      {"fr", 181},
      {"de", 171},
      {"es", 184},
      // Not measured for these: their texts are about as long as the French and Spanish ones,
      // Chinese as short as English.
      {"it", 184},
      {"pt", 184},
      {"ru", 181},
      {"zh", 140},
  };
  for (const auto& entry : widths)
    if (code == entry.code) return entry.width;
  return 132;
}

void PlayerContainer::BuildSelectionPanel() {
  const ScrolledPane pane =
      MakeScrolledPane(this, wxSize(selectionPanelWidth, selectionPanelHeight), GetClientSize().y);
  selectionPanel = pane.panel;
  selectionScroll = pane.scroll;

  const int w = selectionPanel->GetSize().x;
  const wxSize buttonSize(w - 20, 29);
  selectAllButton = new MyTextButton(selectionScroll, kSelectAllId, _("Select all faces"),
                                     wxPoint(6, 20), buttonSize);
  selectNoneButton = new MyTextButton(selectionScroll, kSelectNoneId, _("Select no faces"),
                                      wxPoint(6, 69), buttonSize);

  auto* hint =
      new wxStaticText(selectionScroll, wxID_ANY, _("Click faces to select or unselect them."),
                       wxPoint(6, 118), wxDefaultSize, 0, "staticText");
  hint->SetFont(hint->GetFont().MakeItalic());
  hint->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  hint->Wrap(w - 20);
  hint->Move((selectionPanelWidth - hint->GetSize().x) / 2 - 2, 118);
}
