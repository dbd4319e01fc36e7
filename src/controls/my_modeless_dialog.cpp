/*
 * Builds a scrolled column of text in two phases: AddRow only queues rows, and BuildRows turns
 * them into child windows. Each row is placed at the running height left by the rows before it,
 * and the final height becomes the virtual size that the scroll bar works over. The row width is
 * fixed in the constructor, so the text does not wrap anew when the dialog is resized.
 */
#include "my_modeless_dialog.h"

#include "app_theme.h"
#include "control_font.h"
#include "my_dialog_title_bar.h"
#include "my_scrolled_window.h"
#include "resource_bitmap.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kScrollBarWidth = 7;

// Placement of one row kind. In each kind the margin equals the y of textAt, so a row is the space
// above its text plus the text: a paragraph 26 pixels high takes 31, and the next row starts right
// below.
struct RowLook {
  wxPoint textAt;
  int textWidthLess;  // the text window is m_rowWidth minus this
  int wrapLess;       // the text wraps at m_rowWidth minus this
  int margin;
};

RowLook LookOf(int kind) {
  switch (kind) {
    case MyModelessDialog::HEADING:
      return {wxPoint(10, 20), 0, 30, 20};
    case MyModelessDialog::SUB_HEADING:
      return {wxPoint(13, 10), 0, 30, 10};
    case MyModelessDialog::BULLET:
      return {wxPoint(30, 10), 20, 50, 10};
    default:
      return {wxPoint(16, 5), 0, 30, 5};
  }
}

}  // namespace

MyModelessDialog::MyModelessDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, wxWindow* opener)
    : wxDialog(parent, id, title, pos, size, wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT,
               "dialog"),
      m_opener(opener) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  sizer->Add(
      new myDialogTitleBar(this, LoadResourceBitmap("bitmapTarnelTitleBar"), title, wxSize(-1, 15)),
      0, wxEXPAND);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  const wxSize client = GetClientSize();
  m_rowWidth = client.x - kScrollBarWidth;

  auto* panel =
      new wxPanel(this, wxID_ANY, wxDefaultPosition, client, wxTAB_TRAVERSAL | wxBORDER_NONE);
  sizer->Add(panel, 1, wxALL, 1);
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  // Only the first column and row grow, so the scrolled window takes up extra space and the scroll
  // bar keeps its width.
  grid->AddGrowableCol(0);
  grid->AddGrowableRow(0);
  m_scrolled = new MyScrolledWindow(panel, wxDefaultPosition, wxSize(m_rowWidth, client.y));
  grid->Add(m_scrolled, 1, wxEXPAND | wxALL, 0);
  m_scrollBar = new MyScrollBar<wxPanel>(panel, m_scrolled, wxPoint(m_rowWidth, 0),
                                         wxSize(kScrollBarWidth, client.y));
  grid->Add(m_scrollBar, 0, wxEXPAND);
  panel->SetSizer(grid);
  Bind(wxEVT_CLOSE_WINDOW, &MyModelessDialog::OnClose, this);
}

void MyModelessDialog::AddRow(int kind, wxString text) {
  m_rows.push_back({kind, text});
}

// Call once, after the last AddRow: the queue is kept and the height is not reset, so a second
// call would append all the rows again below the first set.
void MyModelessDialog::BuildRows() {
  for (const Row& row : m_rows) BuildRow(row);
  m_rowsHeight += 20;
  // No horizontal scrolling, and vertical steps of one pixel, so scroll positions are plain pixel
  // offsets.
  m_scrolled->SetScrollRate(0, 1);
  m_scrolled->SetVirtualSize(m_rowWidth, m_rowsHeight);
  m_scrollBar->UpdateThumb();
  m_scrollBar->Refresh();
  m_scrollBar->Update();
}

void MyModelessDialog::BuildRow(const Row& row) {
  if (row.kind < HEADING || row.kind > PARAGRAPH) return;
  const RowLook look = LookOf(row.kind);
  const wxColour background = ThemeColor(WINDOW_BACKGROUND_COLOR);
  auto* panel = new wxPanel(m_scrolled, wxID_ANY, wxPoint(0, m_rowsHeight), wxDefaultSize,
                            wxTAB_TRAVERSAL | wxBORDER_NONE);
  panel->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  panel->SetBackgroundColour(background);
  auto* text = new wxStaticText(panel, wxID_ANY, row.text, look.textAt,
                                wxSize(m_rowWidth - look.textWidthLess, -1));
  text->SetBackgroundColour(background);
  if (row.kind == HEADING) text->SetFont(MakeControlFont(12));
  if (row.kind == HEADING || row.kind == SUB_HEADING) {
    text->SetForegroundColour(ThemeColor(SPECIAL_COLOR));
  } else if (row.kind == PARAGRAPH) {
    text->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  }
  // The font must be set before this, because wrapping measures with it, and the height must be
  // read after it, because wrapping can add lines. For a row width of 393 a bullet wraps at 343,
  // ending 20 pixels before the right edge.
  text->Wrap(m_rowWidth - look.wrapLess);
  if (row.kind == BULLET) {
    auto* bullet = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8("\xe2\x97\x8f"),
                                    wxPoint(16, 10), wxSize(10, -1), wxALIGN_RIGHT);
    bullet->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
    bullet->SetBackgroundColour(background);
  }
  const int height = text->GetSize().y;
  panel->SetSize(m_rowWidth, height + look.margin);
  m_rowsHeight += height + look.margin;
}

void MyModelessDialog::OnClose(wxCloseEvent&) {
  // Deletion of a top-level window is normally put off until idle time, so m_opener can still be
  // read afterwards.
  Destroy();
  if (m_opener != nullptr) m_opener->Enable(true);
}
