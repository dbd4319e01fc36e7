/*
 * Implements the entries of a popup: ordinary ones, separators and radio entries. An entry
 * registers with its popup through the base constructor, then creates its window, and the popup
 * later asks for its column widths and sets its position. Drawing reads the common column widths
 * back from the popup, so entries line up with each other. Pointer calls are turned into requests
 * to the handler: entering an entry schedules a submenu to open or close, and a click opens the
 * submenu or posts the entry's id. The submenu arrows are shared by the entries and loaded when
 * the first one is created.
 */
#include "my_menu_popup_item.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/module.h>

#include <algorithm>
#include <memory>

#include "app_theme.h"
#include "grey_out_bitmap.h"
#include "my_menu_popup.h"
#include "my_menu_popup_handler.h"
#include "pointer_in_window.h"
#include "resource_bitmap.h"

namespace {

wxBitmap submenuArrow;
wxBitmap disabledSubmenuArrow;

// Releases the shared arrows while the toolkit still runs.
class MenuArrowModule : public wxModule {
 public:
  bool OnInit() override { return true; }
  void OnExit() override {
    submenuArrow = wxNullBitmap;
    disabledSubmenuArrow = wxNullBitmap;
  }

 private:
  wxDECLARE_DYNAMIC_CLASS(MenuArrowModule);
};

// The toolkit finds module classes through this class information and creates them at startup, so
// nothing here calls the module.
wxIMPLEMENT_DYNAMIC_CLASS(MenuArrowModule, wxModule);

void LoadSharedArrow() {
  // Loaded once; after a failed load the next entry created tries again.
  if (submenuArrow.IsOk()) return;
  submenuArrow = LoadResourceBitmap("bitmapSubmenuPopup");
  if (submenuArrow.IsOk() && !disabledSubmenuArrow.IsOk()) {
    disabledSubmenuArrow = MyMenuPopupItem::MakeDisabledBitmap(submenuArrow);
  }
}

int WidthOf(const wxBitmap& bitmap) {
  return bitmap.IsOk() ? bitmap.GetWidth() : 0;
}

}  // namespace

// A memory DC needs a bitmap selected to measure text, and one pixel is enough. This way text can
// be measured without a window DC.
wxSize MenuTextExtent(const wxFont& font, const wxString& text) {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  return dc.GetTextExtent(text);
}

MyMenuPopupItem::MyMenuPopupItem(MyMenuPopup* parent, int id, const wxBitmap& bitmap,
                                 const wxString& label, const wxString& shortcut,
                                 MyMenuPopup* submenu)
    : MyMenuPopupItemBase(parent, submenu),
      m_bitmap(bitmap),
      m_disabledBitmap(MakeDisabledBitmap(bitmap)),
      m_label(label),
      m_shortcut(shortcut) {
  CreateEntry(parent, id);
}

// Takes a ready disabled picture instead of deriving it from the normal one.
MyMenuPopupItem::MyMenuPopupItem(MyMenuPopup* parent, int id, const wxBitmap& bitmap,
                                 const wxBitmap& disabledBitmap, const wxString& label,
                                 const wxString& shortcut, MyMenuPopup* submenu)
    : MyMenuPopupItemBase(parent, submenu),
      m_bitmap(bitmap),
      m_disabledBitmap(disabledBitmap),
      m_label(label),
      m_shortcut(shortcut) {
  CreateEntry(parent, id);
}

bool MyMenuPopupItem::CreateEntry(MyMenuPopup* parent, int id) {
  // With a null parent the entry is in no popup's list and gets no window.
  wxCHECK_MSG(parent != 0, false, "Parent is NULL.");
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator,
              "control")) {
    return false;
  }
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  LoadSharedArrow();
  return true;
}

void MyMenuPopupItem::OnSubmenuShown() {
  Refresh();
}

void MyMenuPopupItem::OnSubmenuHidden() {
  Refresh();
}

// Either choice replaces what was pending on the timer. An entry with an enabled submenu schedules
// it; any other schedules its own popup as already open, which after the delay closes the submenus
// above it and does nothing if there are none.
void MyMenuPopupItem::OnMouseEnter(MyMenuPopupHandler* handler) {
  if (m_submenu != nullptr && IsItemEnabled()) {
    // Placed while still hidden, using the size set by the last layout, so that it appears in its
    // final position.
    PlaceSubmenu();
    handler->OpenPopup(m_submenu, MyMenuPopupHandler::kOpenAfterDelay);
  } else {
    handler->OpenPopup(m_parentPopup,
                       MyMenuPopupHandler::kOpenAfterDelay | MyMenuPopupHandler::kOpenInChain);
  }
  Refresh();
}

void MyMenuPopupItem::OnMouseLeave(MyMenuPopupHandler*) {
  // A disabled entry looks the same with and without the pointer, so it needs no repaint.
  if (IsItemEnabled()) Refresh();
}

void MyMenuPopupItem::OnClick(MyMenuPopupHandler* handler) {
  if (!IsItemEnabled()) return;
  if (m_submenu != nullptr) {
    PlaceSubmenu();
    handler->OpenPopup(m_submenu, 0);
  } else {
    // The menus are closed and the capture released before the command is queued.
    handler->CloseAll();
    handler->PostMenuEvent(GetId());
  }
}

// Prefers the right side of the entry with the tops level, and switches each direction on its own
// when the submenu would pass the edge of the display.
void MyMenuPopupItem::PlaceSubmenu() {
  auto* submenu = dynamic_cast<MyMenuPopup*>(m_submenu);
  if (submenu == nullptr) return;
  const wxPoint pos = GetScreenPosition();
  const wxSize size = GetSize();
  const wxSize subSize = submenu->GetSize();
  int right, bottom;
  int display = wxDisplay::GetFromWindow(this);
  if (display != wxNOT_FOUND) {
    wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    // The last column inside the work area: an area starting at 0 and 1920 wide gives 1919.
    right = area.x + area.width - 1;
    bottom = area.y + area.height - 1;
  } else {
    wxRect primary = wxDisplay().GetGeometry();
    right = primary.width;
    bottom = primary.height;
  }
  int x = pos.x + size.x;
  // With right at 1919, an entry at 1700 that is 194 wide and a submenu of 204 would reach 2098,
  // so the submenu goes to 1700 - 204 = 1496, left of the entry.
  if (right < pos.x + size.x + subSize.x) x = pos.x - subSize.x;
  int y = pos.y;
  // Lines up the bottom edges instead: an entry at 900, 23 high, with a submenu 200 high puts the
  // submenu at 723.
  if (bottom < pos.y + subSize.y) y = pos.y + size.y - subSize.y;
  submenu->Move(x, y);
}

int MyMenuPopupItem::GetBitmapWidth() const {
  // The larger of both pictures, so enabling or disabling the entry does not change the column.
  return std::max(WidthOf(m_bitmap), WidthOf(m_disabledBitmap));
}

int MyMenuPopupItem::GetLabelWidth() const {
  return MenuTextExtent(GetFont(), m_label).x;
}

int MyMenuPopupItem::GetShortcutWidth() const {
  return MenuTextExtent(GetFont(), m_shortcut).x;
}

int MyMenuPopupItem::GetArrowWidth() const {
  // A menu without submenus therefore gets an arrow column of width 0.
  return m_submenu != nullptr ? WidthOf(submenuArrow) : 0;
}

void MyMenuPopupItem::UpdateSubmenuLayout() {
  if (auto* submenu = dynamic_cast<MyMenuPopup*>(m_submenu)) submenu->UpdateLayout();
}

// Only repaints; the column keeps its width until the popup's next UpdateLayout.
void MyMenuPopupItem::SetLabel(const wxString& label) {
  m_label = label;
  Refresh();
}

// Paints from back to front: background, picture, texts, then arrow and frame. The fixed offsets
// are the 6-pixel gaps that UpdateLayout reserves.
void MyMenuPopupItem::Draw(wxDC& dc, bool pointerOver) {
  const wxSize client = GetClientSize();
  const int h = client.y;
  int b = 0, l = 0, s = 0, a = 0;
  if (auto* popup = dynamic_cast<MyMenuPopup*>(GetParent())) {
    b = popup->GetBitmapWidth();
    l = popup->GetLabelWidth();
    s = popup->GetShortcutWidth();
    a = popup->GetArrowWidth();
  }
  const bool enabled = IsItemEnabled();
  const wxColour background =
      pointerOver && enabled ? ThemeColor(WINDOW_BACKGROUND_COLOR) : GetBackgroundColour();
  dc.SetBackground(wxBrush(background));
  dc.Clear();

  const wxBitmap& picture = enabled ? m_bitmap : m_disabledBitmap;
  if (b > 0 && picture.IsOk()) {
    // Centred in the bitmap column: a picture 12 wide in a column of 16 starts at 2 + 6 = 8.
    dc.DrawBitmap(picture, (b - picture.GetWidth()) / 2 + 6, (h - picture.GetHeight()) / 2, false);
  }

  dc.SetFont(GetFont());
  dc.SetTextForeground(ThemeColor(enabled ? TEXT_ENABLED_COLOR : TEXT_DISABLED_COLOR));
  if (!m_label.empty()) {
    wxSize text = dc.GetTextExtent(m_label);
    dc.DrawText(m_label, b + 12, (h - text.y) / 2);
  }
  if (!m_shortcut.empty()) {
    wxSize text = dc.GetTextExtent(m_shortcut);
    // Right-aligned in its column. With columns of 16, 100 and 40, a shortcut 30 wide starts at
    // 144 and ends at 174, 6 pixels before the arrow column at 180.
    dc.DrawText(m_shortcut, b + l + s - text.x + 18, (h - text.y) / 2);
  }

  if (m_submenu == nullptr) return;
  const wxBitmap& arrow = enabled ? submenuArrow : disabledSubmenuArrow;
  if (a > 0 && arrow.IsOk()) {
    dc.DrawBitmap(arrow, b + l + s + (a - arrow.GetWidth()) / 2 + 24, (h - arrow.GetHeight()) / 2,
                  false);
  }
  // Drawn last so that the frame lies over the rest; it marks the entry whose submenu is open.
  if (IsSubmenuShown()) {
    dc.SetPen(wxPen(ThemeColor(SPECIAL_COLOR), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, client.x, h);
  }
}

void MyMenuPopupItem::OnPaint() {
  wxAutoBufferedPaintDC dc(this);
  // The pointer is looked up at each paint and not stored, which is why entering and leaving only
  // have to call Refresh.
  Draw(dc, IsPointerInWindow(this));
}

const wxBitmap& MyMenuPopupItem::GetSubmenuArrow() {
  return submenuArrow;
}

const wxBitmap& MyMenuPopupItem::GetDisabledSubmenuArrow() {
  return disabledSubmenuArrow;
}

wxBitmap MyMenuPopupItem::MakeDisabledBitmap(const wxBitmap& source) {
  wxBitmap copy = source;
  GreyOutBitmap(copy, ThemeColor(DISABLED_BACKGROUND_COLOR).Red());
  return copy;
}

bool MyMenuPopupItem::IsSubmenuShown() const {
  // The submenu is held as a MyMenuPopupBase, which is not a window; with no submenu the cast
  // gives null.
  auto* window = dynamic_cast<wxWindow*>(m_submenu);
  return window != nullptr && window->IsShown();
}

MyMenuPopupItemSeparator::MyMenuPopupItemSeparator(MyMenuPopup* parent)
    : MyMenuPopupItemBase(parent, nullptr) {
  wxCHECK_RET(parent != 0, "Parent is NULL.");
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator,
         "control");
  // The line is the window's own background; UpdateLayout makes the window one pixel high.
  SetBackgroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  // GTK keeps no window contents between paints, so the line is painted every time.
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
  });
}

// A separator has no disabled look, so both calls leave its flag as it was.
void MyMenuPopupItemSeparator::SetItemEnabled(bool) {}

void MyMenuPopupItemSeparator::DisableItem() {}

namespace {

// A fully transparent 13 x 1 picture: it only reserves the bitmap column for the circle.
wxBitmap RadioPlaceholder() {
  wxImage image(MyMenuPopupItemRadio::kCircleSize, 1);
  // Creates the alpha channel, which has to exist before GetAlpha returns a buffer to fill.
  image.InitAlpha();
  std::fill_n(image.GetAlpha(), MyMenuPopupItemRadio::kCircleSize, 0);
  return wxBitmap(image);
}

}  // namespace

MyMenuPopupItemRadio::MyMenuPopupItemRadio(MyMenuPopup* parent, int id, const wxString& label,
                                           const wxString& shortcut)
    : MyMenuPopupItem(parent, id, RadioPlaceholder(), label, shortcut, nullptr) {}

// The radio entries of one popup form a single group, even across separators. Checking one
// unchecks the others through this same method, and the recursion ends there because unchecking
// touches no siblings. No event is posted from here.
void MyMenuPopupItemRadio::SetChecked(bool checked) {
  if (checked == m_checked) return;
  m_checked = checked;
  if (checked) {
    if (auto* popup = dynamic_cast<MyMenuPopup*>(m_parentPopup)) popup->UncheckRadioItems(this);
  }
  Refresh();
}

void MyMenuPopupItemRadio::OnClick(MyMenuPopupHandler* handler) {
  if (!IsItemEnabled()) return;
  // Read before SetChecked changes it: clicking the entry already checked closes the menu but
  // posts no event.
  const bool wasChecked = m_checked;
  SetChecked(true);
  handler->CloseAll();
  if (!wasChecked) handler->PostMenuEvent(GetId());
}

void MyMenuPopupItemRadio::Draw(wxDC& dc, bool pointerOver) {
  MyMenuPopupItem::Draw(dc, pointerOver);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  // Without a graphics context for this DC the entry is painted without its circle.
  if (!gc) return;
  const bool enabled = IsItemEnabled();
  const bool hovered = pointerOver && enabled;
  ThemeColorRole penRole = m_checked || pointerOver ? SPECIAL_COLOR : ACTIVE_WIDGET_COLOR;
  // Disabled overrides both the checked and the hovered colour.
  if (!enabled) penRole = DISABLED_WIDGET_COLOR;
  gc->SetPen(wxPen(ThemeColor(penRole), 1));
  gc->SetBrush(wxBrush(ThemeColor(hovered ? WINDOW_BACKGROUND_COLOR : DARK_BACKGROUND_COLOR)));
  int b = 0;
  if (auto* popup = dynamic_cast<MyMenuPopup*>(GetParent())) b = popup->GetBitmapWidth();
  // Integer division, so the circle lands on whole pixels: a column of 16 gives 1 + 6 = 7, and a
  // height of 23 puts y at 5.
  const double x = (b - kCircleSize) / 2 + 6;
  const double y = (GetClientSize().y - kCircleSize) / 2;
  gc->DrawEllipse(x, y, kCircleSize, kCircleSize);
  if (!m_checked) return;
  const wxColour dot = ThemeColor(enabled ? SPECIAL_COLOR : DISABLED_WIDGET_COLOR);
  gc->SetPen(wxPen(dot, 1));
  gc->SetBrush(wxBrush(dot));
  // The offset centres the 3-pixel dot in the 13-pixel circle: (13 - 3) / 2 = 5.
  gc->DrawEllipse(x + 5, y + 5, 3, 3);
}
