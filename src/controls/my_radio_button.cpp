/*
 * Paints a column of ring-and-label rows and maps the pointer's y to a row for both clicks and
 * hover. The mouse handlers change m_selection, m_hover or m_hoverRow and ask for a repaint, and
 * Draw turns that state into pixels. The first paint also fits the control to its labels, so a
 * size passed at construction lasts only until then. m_labels holds exactly m_count entries, which
 * lets Draw index it without a check.
 */
#include "my_radio_button.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "app_theme.h"
#include "control_font.h"

namespace {

// Where a row's label starts: right of the 12-pixel ring.
constexpr int kLabelX = 17;

}  // namespace

MyRadioButton::MyRadioButton(wxWindow* parent, wxWindowID id, int count, const wxString labels[],
                             const wxPoint& pos, const wxSize& size)
    : m_count(std::max(count, 0)) {
  wxASSERT(parent != 0);
  if (labels != nullptr) m_labels.assign(labels, labels + m_count);
  // Without a label array this fills the list with empty strings, so it has m_count entries in
  // either case.
  m_labels.resize(m_count);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
  SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
}

bool MyRadioButton::Enable(bool enable) {
  // The base class is not called, so the window stays enabled for wxWidgets and Select has to test
  // m_enabled itself.
  if (enable != m_enabled) {
    m_enabled = enable;
    Refresh();
  }
  return true;
}

int MyRadioButton::RowAt(int y) const {
  // Division truncates towards zero, so -5 / 19 would give row 0 without this test; y = 40 gives
  // row 2.
  if (y < 0) return -1;
  const int row = y / kRowHeight;
  return row < m_count ? row : -1;
}

wxSize MyRadioButton::FittingSize() const {
  const wxFont font = MakeControlFont(8);
  int widest = 0;
  for (const wxString& label : m_labels) {
    int w = 0, h = 0;
    GetTextExtent(label, &w, &h, nullptr, nullptr, &font);
    widest = std::max(widest, w);
  }
  // Three rows with a widest label of 60 pixels give 77 x 57.
  return wxSize(widest + kLabelX, m_count * kRowHeight);
}

void MyRadioButton::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(ThemeColor(WINDOW_BACKGROUND_COLOR)));
  dc.Clear();
  dc.SetFont(MakeControlFont(8));
  for (int i = 0; i < m_count; ++i) {
    const int y = 1 + kRowHeight * i;
    const bool selected = i == m_selection;
    wxColour pen, text;
    if (m_enabled) {
      const bool lit = selected || (m_hover && i == m_hoverRow);
      pen = ThemeColor(selected ? SPECIAL_COLOR : ACTIVE_WIDGET_COLOR);
      text = ThemeColor(lit ? SPECIAL_COLOR : TEXT_ENABLED_COLOR);
    } else {
      pen = ThemeColor(DISABLED_WIDGET_COLOR);
      text = ThemeColor(TEXT_DISABLED_COLOR);
    }
    dc.SetPen(wxPen(pen, 1));
    if (selected) {
      dc.SetBrush(wxBrush(pen));
      dc.DrawEllipse(4, y + 4, 4, 4);
    }
    // The ring is drawn over the dot, and a filled brush would paint the dot out.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipse(0, y, 12, 12);
    dc.SetTextForeground(text);
    dc.DrawText(m_labels[i], kLabelX, y + 1);
  }
}

void MyRadioButton::Select(wxMouseEvent& event) {
  if (!m_enabled) return;
  // A control made taller than its rows has nothing to select below the last one.
  const int row = RowAt(event.GetY());
  if (row < 0) return;
  // Stored before the event is posted, because the parent reads GetSelection when it handles the
  // event.
  m_selection = row;
  wxCommandEvent changed(wxEVT_CHECKBOX, event.GetId());
  wxPostEvent(GetParent(), changed);
  Refresh();
  Update();
}

void MyRadioButton::OnEnter(wxMouseEvent& event) {
  m_hover = true;
  Refresh();
  event.Skip();
}

void MyRadioButton::OnLeave(wxMouseEvent& event) {
  m_hover = false;
  Refresh();
  event.Skip();
}

void MyRadioButton::OnMotion(wxMouseEvent& event) {
  const int row = RowAt(event.GetY());
  if (row == m_hoverRow) return;
  m_hoverRow = row;
  Refresh();
}

void MyRadioButton::OnPaint(wxPaintEvent&) {
  if (m_firstPaint) {
    // Cleared before SetSize, so a paint caused by the resize does not measure and resize again.
    m_firstPaint = false;
    m_maxTextWidth = FittingSize().x - kLabelX;
    SetSize(FittingSize());
  }
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

// The table stays as written (to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(MyRadioButton, wxPanel)
  EVT_LEFT_DOWN(MyRadioButton::Select)
  EVT_LEFT_DCLICK(MyRadioButton::Select)
  EVT_ENTER_WINDOW(MyRadioButton::OnEnter)
  EVT_LEAVE_WINDOW(MyRadioButton::OnLeave)
  EVT_MOTION(MyRadioButton::OnMotion)
  EVT_PAINT(MyRadioButton::OnPaint)
wxEND_EVENT_TABLE()
