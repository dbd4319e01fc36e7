/*
 * Implements a column of check rows that are child windows of the list and share one set of four
 * pictures. A click lands in a row's OnClick, which either toggles the row or asks the list to
 * move the selection; the list turns the row pointer into an index and posts the matching event to
 * its own parent. Calls from the owner go the other way, through Select, Check and Dim, and post
 * nothing. The list keeps the selected index while each row keeps its own flags, so Select has to
 * update both.
 */
#include "my_check_list_box.h"

#include <wx/dcbuffer.h>
#include <wx/module.h>

#include <algorithm>

#include "app_theme.h"
#include "check_box_bitmap.h"
#include "control_font.h"
#include "grey_out_bitmap.h"

namespace {

constexpr int kRowHeight = 18;
// The label starts this far right of the row's left edge; a click right of the box is on it.
constexpr int kLabelX = 20;
constexpr int kBoxWidth = 16;

// The four pictures all rows share, built by the first row and released when the toolkit shuts
// down (before the display they belong to is closed). A row made under another theme (only a
// gallery of all themes does that) builds them anew.
enum { CHECKED, UNCHECKED, CHECKED_DISABLED, UNCHECKED_DISABLED };
wxBitmap g_rowBitmaps[4];
// A copy of the theme the pictures were made from, compared with the current one whenever a row is
// constructed.
AppTheme g_rowBitmapsTheme;

// Compares just the five colours that BuildRowBitmaps draws with. A colour added there must be
// added here too, or a theme that differs only in it would keep the old pictures.
bool SameRoles(const AppTheme& a, const AppTheme& b) {
  for (size_t role : {SPECIAL_COLOR, DARK_BACKGROUND_COLOR, DISABLED_WIDGET_COLOR,
                      WINDOW_BACKGROUND_COLOR, DISABLED_BACKGROUND_COLOR}) {
    if (a.colors[role] != b.colors[role]) return false;
  }
  return true;
}

void BuildRowBitmaps() {
  // The ticked picture stands for the whole set, since the four are built together; it is not
  // valid before the first row or after OnExit.
  if (g_rowBitmaps[CHECKED].IsOk() && SameRoles(g_rowBitmapsTheme, *currentTheme)) return;
  g_rowBitmapsTheme = *currentTheme;
  g_rowBitmaps[CHECKED] =
      MakeCheckBoxBitmap(ThemeColor(SPECIAL_COLOR), ThemeColor(DARK_BACKGROUND_COLOR));
  g_rowBitmaps[UNCHECKED] = MakeCheckBoxBitmap(ThemeColor(DARK_BACKGROUND_COLOR));
  g_rowBitmaps[CHECKED_DISABLED] =
      MakeCheckBoxBitmap(ThemeColor(DISABLED_WIDGET_COLOR), ThemeColor(WINDOW_BACKGROUND_COLOR));
  g_rowBitmaps[UNCHECKED_DISABLED] = g_rowBitmaps[UNCHECKED];
  GreyOutBitmap(g_rowBitmaps[UNCHECKED_DISABLED], ThemeColor(DISABLED_BACKGROUND_COLOR).Red());
}

// wxWidgets finds module classes through their run-time class information, so the two
// dynamic-class macros are the whole registration. Its clean-up then calls OnExit while bitmaps
// can still be released, which the destructors of globals would come too late for.
class RowBitmapsModule : public wxModule {
 public:
  // Returning false would make the toolkit's start-up fail.
  bool OnInit() override { return true; }
  void OnExit() override {
    for (wxBitmap& bitmap : g_rowBitmaps) bitmap = wxNullBitmap;
  }

 private:
  wxDECLARE_DYNAMIC_CLASS(RowBitmapsModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(RowBitmapsModule, wxModule);

}  // namespace

MyCheckListBoxEntry::MyCheckListBoxEntry(MyCheckListBox* list, wxWindowID id, const wxString& label,
                                         const wxString& tooltip, const wxPoint& pos,
                                         const wxSize& size)
    : m_label(label), m_list(list) {
  wxASSERT(list != 0);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The height in `size` is ignored: the list places rows at multiples of kRowHeight, and another
  // height would leave gaps or overlaps.
  Create(list, id, pos, wxSize(size.x, kRowHeight), wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  if (!tooltip.empty()) SetToolTip(tooltip);
  BuildRowBitmaps();
}

void MyCheckListBoxEntry::SetChecked(bool checked) {
  m_checked = checked;
  Refresh();
  Update();
}

void MyCheckListBoxEntry::SetSelected(bool selected) {
  m_selected = selected;
  // The window's background colour doubles as the fill that Draw uses for a selected row.
  SetBackgroundColour(ThemeColor(selected ? DARK_BACKGROUND_COLOR : WINDOW_BACKGROUND_COLOR));
  Refresh();
  Update();
}

bool MyCheckListBoxEntry::Enable(bool enable) {
  if (enable != IsThisEnabled()) {
    wxPanel::Enable(enable);
    Refresh();
    Update();
  }
  return true;
}

// Paints from back to front: fill, separators, the solid block of a disabled selected row, then
// picture and label. The order matters because later steps cover earlier ones.
void MyCheckListBoxEntry::Draw(wxDC& dc) {
  const wxSize size = GetClientSize();
  const wxColour parentBackground = GetParent()->GetBackgroundColour();
  dc.SetBackground(wxBrush(m_selected ? GetBackgroundColour() : parentBackground));
  dc.Clear();
  dc.SetFont(MakeControlFont(8));
  // Row separators: a line across the top and a strip at the left.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(parentBackground));
  dc.DrawRectangle(0, 0, size.x, 1);
  dc.DrawRectangle(0, 0, 3, kRowHeight);
  wxColour text;
  const wxBitmap* bitmap;
  if (IsEnabled()) {
    text = ThemeColor(m_checked || m_hover ? SPECIAL_COLOR : TEXT_ENABLED_COLOR);
    bitmap = &g_rowBitmaps[m_checked ? CHECKED : UNCHECKED];
  } else {
    text = ThemeColor(TEXT_DISABLED_COLOR);
    if (m_selected) {
      dc.SetBrush(wxBrush(ThemeColor(TEXT_DISABLED_COLOR)));
      // Covers the separators as well, so the row becomes one solid block and its label switches
      // to the window's background colour to stay readable.
      dc.DrawRectangle(0, 0, size.x, size.y);
      text = ThemeColor(WINDOW_BACKGROUND_COLOR);
    }
    bitmap = &g_rowBitmaps[m_checked ? CHECKED_DISABLED : UNCHECKED_DISABLED];
  }
  if (bitmap->IsOk()) dc.DrawBitmap(*bitmap, 0, 1);
  // Comes after both branches so that dimming outranks the highlight of a ticked, enabled row.
  if (m_dimmed) text = ThemeColor(TEXT_DISABLED_COLOR);
  dc.SetTextForeground(text);
  dc.DrawText(m_label, kLabelX, 2);
}

void MyCheckListBoxEntry::OnClick(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  m_list->SetFocus();
  // On a ticked row, x = 16 still unticks it while x = 17 only moves the selection. An unticked
  // row is ticked wherever it is pressed.
  if (m_checked && event.GetX() > kBoxWidth) {
    m_list->SelectEntry(this, true);
    return;
  }
  m_checked = !m_checked;
  wxCommandEvent toggled(wxEVT_CHECKBOX, GetId());
  // The parent here is the list, which has no entry for this event; being a command event, it
  // travels on to the list's parent.
  wxPostEvent(GetParent(), toggled);
  // With false this only reports the row's index; the selection stays where it was.
  m_list->SelectEntry(this, false);
  Refresh();
  Update();
}

void MyCheckListBoxEntry::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

MyCheckListBox::MyCheckListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, int count, const wxString labels[],
                               const wxString tooltips[])
    : m_count(std::max(count, 0)) {
  wxASSERT(parent != 0);
  Create(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
  // Read back after Create because wxID_ANY is replaced by a generated id. The rows are created
  // with this same id, so their events look like the list's own.
  m_id = GetId();
  SetBackgroundColour(parent->GetBackgroundColour());
  for (int i = 0; i < m_count; ++i) {
    m_entries.push_back(new MyCheckListBoxEntry(
        this, m_id, labels ? labels[i] : wxString(), tooltips ? tooltips[i] : wxString(),
        wxPoint(0, kRowHeight * i), wxSize(size.x, kRowHeight)));
  }
}

void MyCheckListBox::Select(int index) {
  if (!Valid(index)) return;
  // The old row is unmarked before the new one is marked. When both are the same row it ends up
  // marked; the opposite order would leave it unmarked.
  if (Valid(m_selection)) m_entries[m_selection]->SetSelected(false);
  m_prevSelection = m_selection;
  m_selection = index;
  m_entries[index]->SetSelected(true);
}

void MyCheckListBox::Check(int index, bool checked) {
  if (Valid(index)) m_entries[index]->SetChecked(checked);
}

bool MyCheckListBox::IsChecked(int index) const {
  return Valid(index) && m_entries[index]->IsChecked();
}

bool MyCheckListBox::IsDimmed(int index) const {
  return Valid(index) && m_entries[index]->IsDimmed();
}

void MyCheckListBox::Dim(int index) {
  if (Valid(index)) m_entries[index]->SetDimmed();
}

// Returns null for an index outside the list. The row still belongs to the list, so the caller
// must not delete it.
MyCheckListBoxEntry* MyCheckListBox::GetEntry(int index) const {
  return Valid(index) ? m_entries[index] : nullptr;
}

void MyCheckListBox::SelectEntry(MyCheckListBoxEntry* entry, bool select) {
  const auto found = std::find(m_entries.begin(), m_entries.end(), entry);
  if (found == m_entries.end()) return;
  const int index = static_cast<int>(found - m_entries.begin());
  wxCommandEvent event(wxEVT_CHECKLISTBOX, m_id);
  event.SetInt(index);
  if (select) {
    // The row is already selected, so nothing is posted, not even the check event prepared above.
    if (index == m_selection) return;
    // Reuses the prepared event, which already carries the index and the list's id.
    event.SetEventType(wxEVT_LISTBOX);
    Select(index);
  }
  wxPostEvent(GetParent(), event);
}

void MyCheckListBox::OnPaint(wxPaintEvent& event) {
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  event.Skip();
}

void MyCheckListBox::OnEraseBackground(wxEraseEvent& event) {
  event.Skip();
}

// Swallows key presses: as the event is not skipped, no character event follows from it.
void MyCheckListBox::OnKeyDown(wxKeyEvent&) {}

// The tables stay as written (to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(MyCheckListBoxEntry, wxPanel)
  EVT_LEFT_DOWN(MyCheckListBoxEntry::OnClick)
  EVT_LEFT_DCLICK(MyCheckListBoxEntry::OnClick)
  EVT_PAINT(MyCheckListBoxEntry::OnPaint)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(MyCheckListBox, wxPanel)
  EVT_PAINT(MyCheckListBox::OnPaint)
  EVT_ERASE_BACKGROUND(MyCheckListBox::OnEraseBackground)
  EVT_KEY_DOWN(MyCheckListBox::OnKeyDown)
wxEND_EVENT_TABLE()
