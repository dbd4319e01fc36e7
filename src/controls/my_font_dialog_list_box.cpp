/*
 * Builds a list of child windows, one per row, inside a scrolled panel with a custom scroll bar
 * beside it. A row's window id is its index in the row vector, which is how a selected row is
 * turned back into a number. Mouse events of the rows and key events of the whole list end in
 * handlers of the list, which recolour rows through one shared pointer to the selected row. User
 * actions then queue an event to the parent, while the calls meant for code change the selection
 * silently.
 */
#include "my_font_dialog_list_box.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "app_theme.h"
#include "my_text_base.h"

namespace {

constexpr int kTextLeft = 7;
constexpr int kScrollBarWidth = 7;

// The row handlers are bound with the list as receiver, so the event object is what tells which
// row was hit; the result is null when that object is not a row.
myFontDialogStaticText* RowOf(const wxMouseEvent& event) {
  return dynamic_cast<myFontDialogStaticText*>(event.GetEventObject());
}

// Refresh only marks the window as needing a repaint; Update paints it before the call returns, so
// colours and the thumb follow the input without delay.
void Repaint(wxWindow* window) {
  window->Refresh();
  window->Update();
}

}  // namespace

myFontDialogStaticText::myFontDialogStaticText(wxWindow* parent, wxWindowID id,
                                               const wxString& label, const wxPoint& pos,
                                               const wxSize& size, const wxString& faceName,
                                               int pointSize)
    : label(label) {
  wxASSERT(parent != 0);
  // Set before Create so that the window starts without background erasing; wxAutoBufferedPaintDC
  // in OnPaint relies on this style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "control");
  MyTextBase::SetFontSize(this, pointSize);
  MyTextBase::SetFontFace(this, faceName);
}

void myFontDialogStaticText::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(GetForegroundColour());
  const wxSize size = GetClientSize();
  const wxSize text = dc.GetTextExtent(label);
  // With a client height of 26 and a text height of 16 the label starts at y = (26 - 16) / 2 = 5.
  dc.DrawText(label, kTextLeft, (size.y - text.y) / 2);
}

void myFontDialogStaticText::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

// clang-format off
wxBEGIN_EVENT_TABLE(myFontDialogStaticText, wxControl)
  EVT_PAINT(myFontDialogStaticText::OnPaint)
wxEND_EVENT_TABLE()
    // clang-format on

    myFontDialogListBox::myFontDialogListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, int pointSize)
    : pointSize(pointSize) {
  wxASSERT(parent != 0);
  Create(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
  const wxSize client = GetClientSize();
  scrolledPanel =
      new wxScrolled<wxPanel>(this, wxID_ANY, wxPoint(0, 0),
                              wxSize(client.x - kScrollBarWidth, client.y), wxVSCROLL, "panel");
  scrolledPanel->SetVirtualSize(scrolledPanel->GetVirtualSize().x, client.y);
  // One scroll unit is one row, which lets ScrollToRow pass a row index straight to Scroll.
  scrolledPanel->SetScrollRate(0, kRowHeight);
  scrollBar = new MyScrollBar<wxPanel>(this, scrolledPanel, wxPoint(client.x - kScrollBarWidth, 0),
                                       wxSize(kScrollBarWidth, client.y));
  scrollBar->SetThickness(5);
  scrollBar->m_thumbColour = ThemeColor(SCROLLBAR_COLOR);
  scrollBar->SetBackgroundColour(ThemeColor(SCROLLBAR_MARGIN_COLOR));
  rows = new std::vector<myFontDialogStaticText*>;
  // Key hooks travel up from the focused window, so the list sees keys while one of its rows has
  // the focus.
  Bind(wxEVT_CHAR_HOOK, &myFontDialogListBox::OnCharHook, this);
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  scrolledPanel->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
}

myFontDialogListBox::~myFontDialogListBox() {
  // Frees the vector only; the rows are child windows, which the toolkit destroys.
  delete rows;
}

void myFontDialogListBox::Append(const wxString& label, const wxString& faceName) {
  // The count before adding serves as index, window id and vertical position: the third row gets
  // id 2 and y = 52, and the virtual height becomes 78. Rows must stay in this order, since
  // GetSelection and MoveSelection use the id as an index.
  const int i = static_cast<int>(rows->size());
  const int w = scrolledPanel->GetClientSize().x;
  auto* row = new myFontDialogStaticText(scrolledPanel, i, label, wxPoint(0, kRowHeight * i),
                                         wxSize(w, kRowHeight), faceName, pointSize);
  MyTextBase::SetFontSize(row, pointSize);
  row->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  row->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  row->Bind(wxEVT_LEFT_DOWN, &myFontDialogListBox::OnRowLeftDown, this);
  row->Bind(wxEVT_ENTER_WINDOW, &myFontDialogListBox::OnRowEnter, this);
  row->Bind(wxEVT_LEAVE_WINDOW, &myFontDialogListBox::OnRowLeave, this);
  rows->push_back(row);
  scrolledPanel->SetVirtualSize(scrolledPanel->GetVirtualSize().x, kRowHeight * (i + 1));
  scrollBar->UpdateThumb();
  Repaint(scrollBar);
}

void myFontDialogListBox::Colour(myFontDialogStaticText* row, bool selectedLook) {
  row->SetBackgroundColour(ThemeColor(selectedLook ? SPECIAL_COLOR : DARK_BACKGROUND_COLOR));
  row->SetForegroundColour(ThemeColor(selectedLook ? DARK_BACKGROUND_COLOR : TEXT_ENABLED_COLOR));
  Repaint(row);
}

void myFontDialogListBox::ClearSelection() {
  if (selected == nullptr) return;
  Colour(selected, false);
  selected = nullptr;
}

void myFontDialogListBox::SelectRow(myFontDialogStaticText* row) {
  // Skips the repaints for a row that is already selected. `row` must not be null; ClearSelection
  // is the way to select nothing.
  if (row == selected) return;
  if (selected != nullptr) Colour(selected, false);
  Colour(row, true);
  selected = row;
}

int myFontDialogListBox::GetSelection() const {
  return selected == nullptr ? -1 : selected->GetId();
}

void myFontDialogListBox::ScrollToRow(int index) {
  // Brings the row to the top as far as the virtual height allows; the last rows stop lower in the
  // panel.
  scrolledPanel->Scroll(0, index);
  scrollBar->UpdateThumb();
  Repaint(scrollBar);
}

bool myFontDialogListBox::FindAndSelect(const wxString& text, bool select) {
  wxString wanted = text;
  // Both sides are lowered and the match may start anywhere, so "arial " finds "Arial Black" if
  // that row comes first. A text of blanks only is trimmed to nothing and matches the first row.
  wanted.Trim(true);
  wanted.MakeLower();
  for (size_t i = 0; i < rows->size(); ++i) {
    myFontDialogStaticText* row = (*rows)[i];
    if (row->label.Lower().Find(wanted) == wxNOT_FOUND) continue;
    if (select) SelectRow(row);
    ScrollToRow(static_cast<int>(i));
    return true;
  }
  return false;
}

bool myFontDialogListBox::MoveSelection(bool up) {
  if (rows->empty()) return false;
  int i = selected == nullptr ? 0 : selected->GetId();
  i += up ? -1 : 1;
  // Keeps the index inside the list: in a list of 5 rows, Down on row 4 gives 5, clamped back to
  // 4. The selection then stays put, but the event is still posted.
  i = std::max(0, std::min(i, static_cast<int>(rows->size()) - 1));
  SelectRow((*rows)[i]);
  ScrollToRow(i);
  PostSelectionEvent();
  return true;
}

void myFontDialogListBox::PostSelectionEvent() {
  wxCommandEvent event(wxEVT_LISTBOX, GetId());
  // Queued, not handled at once: the parent reads the selection when the event arrives, so after
  // two quick moves both events can report the final row.
  wxPostEvent(GetParent(), event);
}

void myFontDialogListBox::OnCharHook(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
      // Passed on, so that a window further up can still act on Return.
      event.Skip();
      break;
    case WXK_UP:
      MoveSelection(true);
      break;
    case WXK_DOWN:
      MoveSelection(false);
      break;
    default:
      break;  // every other key ends here while the list has the focus
  }
}

void myFontDialogListBox::OnRowLeftDown(wxMouseEvent& event) {
  myFontDialogStaticText* row = RowOf(event);
  if (row == nullptr) return;
  // Focus is taken even when the row is already selected, so that the arrow keys reach OnCharHook
  // afterwards.
  row->SetFocus();
  if (row == selected) return;
  SelectRow(row);
  PostSelectionEvent();
}

void myFontDialogListBox::OnRowEnter(wxMouseEvent& event) {
  myFontDialogStaticText* row = RowOf(event);
  // The selected row has SPECIAL_COLOR as its background, so giving its text the same colour would
  // make the label vanish.
  if (row == nullptr || row == selected) return;
  row->SetForegroundColour(ThemeColor(SPECIAL_COLOR));
  Repaint(row);
}

void myFontDialogListBox::OnRowLeave(wxMouseEvent& event) {
  myFontDialogStaticText* row = RowOf(event);
  // A row clicked since the pointer entered is now the selected one and keeps its selected
  // colours.
  if (row == nullptr || row == selected) return;
  row->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  Repaint(row);
}
