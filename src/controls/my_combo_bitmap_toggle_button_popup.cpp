/*
 * Builds the popup's rows, lines up their parts and places the popup beside its button. The button
 * first measures every row with GetChildSizes, then hands the largest widths back to LayoutRow. A
 * click anywhere in a row, its parts included, posts the row's id to the popup, which posts a new
 * event with that id to the button. The tick image is shared by the rows, while each row owns its
 * two pictures.
 */
#include "my_combo_bitmap_toggle_button_popup.h"

#include <wx/dcclient.h>
#include <wx/tglbtn.h>

#include "app_theme.h"
#include "grey_out_bitmap.h"
#include "pointer_in_window.h"
#include "resource_bitmap.h"

wxBitmap myComboBitmapToggleButtonPanel::s_check;
bool myComboBitmapToggleButtonPanel::s_checkLoaded = false;

namespace {

wxStaticText* RowText(wxWindow* row, wxWindowID id, const wxString& text, long style, int pointSize,
                      const wxString& tooltip) {
  auto* control =
      new wxStaticText(row, id, text, wxDefaultPosition, wxDefaultSize, style, "staticText");
  // A wxStaticText resizes itself to its text when its font changes, so GetChildSizes later
  // measures the final font.
  if (pointSize >= 0) {
    wxFont font = control->GetFont();
    font.SetPointSize(pointSize);
    control->SetFont(font);
  }
  control->SetToolTip(tooltip);
  control->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  return control;
}

// A part left out counts as 0 x 0 and so never widens a column.
wxSize SizeOf(const wxWindow* window) {
  return window != nullptr ? window->GetSize() : wxSize(0, 0);
}

}  // namespace

myComboBitmapToggleButtonPanel::myComboBitmapToggleButtonPanel(
    wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxString& label,
    const wxString& text, const wxString& tooltip, int pointSize) {
  wxASSERT(parent != 0);
  Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
  // The flag, not the image's validity, guards the load: if the image cannot be loaded, it is not
  // tried again and the rows go without a tick.
  if (!s_checkLoaded) {
    s_check = LoadResourceBitmap("ComboSelection");
    s_checkLoaded = true;
  }
  if (s_check.IsOk()) {
    m_check = new wxStaticBitmap(this, id, s_check, wxDefaultPosition, s_check.GetSize(),
                                 wxALIGN_CENTRE_HORIZONTAL, "staticBitmap");
    BindMouse(m_check);
    // Hidden until ShowCheck, but LayoutRow still reserves its width, so the parts do not shift
    // when the tick comes and goes.
    m_check->Hide();
  }
  if (bitmap.IsOk()) {
    // Both copies belong to the row and are deleted in its destructor, so pointers from GetBitmap
    // and GetBitmapDisabled are good only while the row lives.
    m_bitmap = new wxBitmap(bitmap);
    m_bitmapDisabled = new wxBitmap(bitmap);
    GreyOutBitmap(*m_bitmapDisabled, ThemeColor(DISABLED_BACKGROUND_COLOR).Red());
    m_bitmapCtrl = new wxStaticBitmap(this, id, *m_bitmap, wxDefaultPosition, bitmap.GetSize(),
                                      wxALIGN_CENTRE_HORIZONTAL, "staticBitmap");
    m_bitmapCtrl->SetToolTip(tooltip);
    BindMouse(m_bitmapCtrl);
  }
  if (!label.empty()) {
    m_labelCtrl = RowText(this, id, label, 0, pointSize, tooltip);
    BindMouse(m_labelCtrl);
  }
  if (!text.empty()) {
    m_textCtrl = RowText(this, id, text, wxALIGN_CENTRE_HORIZONTAL, pointSize, tooltip);
    BindMouse(m_textCtrl);
  }
  SetToolTip(tooltip);
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
}

myComboBitmapToggleButtonPanel::~myComboBitmapToggleButtonPanel() {
  delete m_bitmap;
  delete m_bitmapDisabled;
}

// Mouse events do not travel from a child window to its parent in wxWidgets, so without these
// bindings a click on the picture or a text would not choose the row.
void myComboBitmapToggleButtonPanel::BindMouse(wxWindow* window) {
  window->Bind(wxEVT_LEFT_UP, &myComboBitmapToggleButtonPanel::OnLeftUp, this);
  window->Bind(wxEVT_ENTER_WINDOW, &myComboBitmapToggleButtonPanel::OnEnterOrLeave, this);
  window->Bind(wxEVT_LEAVE_WINDOW, &myComboBitmapToggleButtonPanel::OnEnterOrLeave, this);
}

void myComboBitmapToggleButtonPanel::GetChildSizes(int& bitmapWidth, int& bitmapHeight,
                                                   int& labelWidth, int& labelHeight,
                                                   int& textWidth, int& textHeight) const {
  const wxSize bitmap = SizeOf(m_bitmapCtrl);
  const wxSize label = SizeOf(m_labelCtrl);
  const wxSize text = SizeOf(m_textCtrl);
  bitmapWidth = bitmap.x, bitmapHeight = bitmap.y;
  labelWidth = label.x, labelHeight = label.y;
  textWidth = text.x, textHeight = text.y;
}

// Leaves 5 pixels before, between and after the columns. With a 16-pixel tick and widths 24, 60
// and 40, the tick goes to x = 5, the picture to 26, the label to 55 and the text to 120, and the
// row is 165 wide.
int myComboBitmapToggleButtonPanel::LayoutRow(int bitmapWidth, int labelWidth, int textWidth,
                                              int rowHeight, int y) {
  const int g = m_check != nullptr ? m_check->GetSize().x : 0;
  // Centres a part vertically: one 20 high in a row of 30 starts at y = 5.
  auto middle = [rowHeight](const wxWindow* window) {
    return (rowHeight - window->GetSize().y) / 2;
  };
  if (m_check != nullptr) m_check->Move(5, middle(m_check));
  if (m_bitmapCtrl != nullptr) {
    m_bitmapCtrl->SetSize(g + 10, middle(m_bitmapCtrl), bitmapWidth, m_bitmapCtrl->GetSize().y);
  }
  // The positions come from the column widths, not from the neighbouring controls, so a row
  // without a picture or label still keeps its other parts in line.
  if (m_labelCtrl != nullptr) {
    m_labelCtrl->SetClientSize(labelWidth, m_labelCtrl->GetClientSize().y);
    m_labelCtrl->Move(bitmapWidth + g + 15, middle(m_labelCtrl));
  }
  if (m_textCtrl != nullptr) {
    m_textCtrl->SetSize(g + bitmapWidth + labelWidth + 20, middle(m_textCtrl), textWidth,
                        m_textCtrl->GetSize().y);
  }
  const int width = bitmapWidth + labelWidth + textWidth + g + 25;
  SetSize(0, y, width, rowHeight);
  return width;
}

void myComboBitmapToggleButtonPanel::ShowCheck() {
  if (m_check != nullptr) m_check->Show();
}

void myComboBitmapToggleButtonPanel::HideCheck() {
  if (m_check != nullptr) m_check->Hide();
}

bool myComboBitmapToggleButtonPanel::IsCheckShown() const {
  return m_check != nullptr && m_check->IsShown();
}

void myComboBitmapToggleButtonPanel::Draw(wxDC& dc, bool hover) {
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const bool lit = hover && IsEnabled();
  // The unlit frame is painted in the row's background colour rather than skipped, which wipes out
  // an earlier highlight.
  dc.SetPen(wxPen(ThemeColor(lit ? SPECIAL_COLOR : DARK_BACKGROUND_COLOR), 1));
  const wxSize size = GetSize();
  dc.DrawRectangle(0, 0, size.x, size.y);
}

void myComboBitmapToggleButtonPanel::OnPaint(wxPaintEvent& event) {
  {
    // The inner block destroys the paint DC before the event is passed on.
    wxPaintDC dc(this);
    Draw(dc, IsPointerInWindow(this));
  }
  event.Skip();
}

void myComboBitmapToggleButtonPanel::OnLeftUp(wxMouseEvent& event) {
  wxCommandEvent chosen(wxEVT_TOGGLEBUTTON, GetId());
  // Posting queues the event, so the popup and the button act on the choice only after this mouse
  // handler has returned.
  wxPostEvent(GetParent(), chosen);
  event.Skip();
}

// Stores no hover state: it forces a repaint, and OnPaint asks where the pointer is at that
// moment.
void myComboBitmapToggleButtonPanel::OnEnterOrLeave(wxMouseEvent& event) {
  Refresh();
  Update();
  event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(myComboBitmapToggleButtonPanel, wxPanel)
  EVT_PAINT(myComboBitmapToggleButtonPanel::OnPaint)
  EVT_LEFT_UP(myComboBitmapToggleButtonPanel::OnLeftUp)
  EVT_ENTER_WINDOW(myComboBitmapToggleButtonPanel::OnEnterOrLeave)
  EVT_LEAVE_WINDOW(myComboBitmapToggleButtonPanel::OnEnterOrLeave)
wxEND_EVENT_TABLE()
    // clang-format on

    myComboBitmapToggleButtonPopup::myComboBitmapToggleButtonPopup(wxWindow* parent)
    : wxPopupTransientWindow(parent, wxBORDER_NONE) {}

// The two axes are decided separately. For a 40 x 30 button at (100, 50), a 165 x 90 popup and a
// 1920 x 1080 display the result is (140, 50). With the button at x = 1800 the right side would
// end at 2005, so x becomes 1635; at y = 1020 the bottom would be 1110, so y becomes 960.
wxPoint myComboBitmapToggleButtonPopup::PlaceBeside(const wxRect& button, const wxSize& popup,
                                                    const wxSize& display) {
  int x = button.x + button.width;
  if (button.x + button.width + popup.x > display.x) x = button.x - popup.x;
  int y = button.y;
  if (button.y + popup.y > display.y) y = button.y + button.height - popup.y;
  return wxPoint(x, y);
}

void myComboBitmapToggleButtonPopup::PlaceNearButton() {
  wxWindow* button = GetParent();
  if (button == nullptr) return;
  // Uses the popup's present size, so LayoutChoices has to have sized it before.
  Move(PlaceBeside(wxRect(button->GetScreenPosition(), button->GetSize()), GetSize(),
                   wxGetDisplaySize()));
}

void myComboBitmapToggleButtonPopup::PopupNearButton() {
  PlaceNearButton();
  Popup();
}

void myComboBitmapToggleButtonPopup::OnToggle(wxCommandEvent& event) {
  // The received event is not skipped, so it goes no further and the button gets just this new
  // one.
  wxCommandEvent chosen(wxEVT_TOGGLEBUTTON, event.GetId());
  wxPostEvent(GetParent(), chosen);
}

// clang-format off
wxBEGIN_EVENT_TABLE(myComboBitmapToggleButtonPopup, wxPopupTransientWindow)
  EVT_TOGGLEBUTTON(wxID_ANY, myComboBitmapToggleButtonPopup::OnToggle)
wxEND_EVENT_TABLE()
