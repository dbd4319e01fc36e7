/*
 * Builds the window of one menu, places its entries in rows and passes pointer events on to the
 * entry concerned. Entries are child windows that register themselves in m_items. UpdateLayout has
 * to run after they are appended, because it measures the columns that the entries read back when
 * they draw. The handler drives the mouse methods, which find an entry by its screen rectangle,
 * and m_hoveredItem keeps the last one found so that it can be told when the pointer leaves.
 */
#include "my_menu_popup.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "app_theme.h"
#include "my_menu_popup_handler.h"
#include "my_menu_popup_item.h"

MyMenuPopup::MyMenuPopup() = default;

MyMenuPopup::MyMenuPopup(wxWindow* parent) {
  wxCHECK_RET(parent != 0, "Parent is NULL.");
  // wxAutoBufferedPaintDC in the paint handler below expects this style, and it is set before the
  // window is created.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxPopupWindow::Create(parent, wxBORDER_NONE);
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  wxFont font = GetFont();
  font.SetPointSize(9);
  SetFont(font);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
  });
}

MyMenuPopup::~MyMenuPopup() {
  // Comes first because closing the chain may call HidePopup on this object, which still needs its
  // window and its parent entry.
  MyMenuPopupHandler::Forget(this);
  // While this popup is whole, so that every entry, also one taken out of the entry list,
  // can unregister itself.
  DestroyChildren();
}

// The new window is a child of this popup, which destroys it; callers do not delete the returned
// pointer.
MyMenuPopupItemSeparator* MyMenuPopup::AppendSeparator() {
  return new MyMenuPopupItemSeparator(this);
}

MyMenuPopupItem* MyMenuPopup::AppendItem(int id, const wxBitmap& bitmap, const wxString& label,
                                         const wxString& shortcut, MyMenuPopup* submenu) {
  return new MyMenuPopupItem(this, id, bitmap, label, shortcut, submenu);
}

MyMenuPopupItemRadio* MyMenuPopup::AppendRadioItem(int id, const wxString& label,
                                                   const wxString& shortcut) {
  return new MyMenuPopupItemRadio(this, id, label, shortcut);
}

void MyMenuPopup::UpdateLayout() {
  for (MyMenuPopupItemBase* base : m_items) {
    auto* item = dynamic_cast<MyMenuPopupItem*>(base);
    if (item == nullptr) continue;
    m_bitmapWidth = std::max(m_bitmapWidth, item->GetBitmapWidth());
    m_labelWidth = std::max(m_labelWidth, item->GetLabelWidth());
    m_shortcutWidth = std::max(m_shortcutWidth, item->GetShortcutWidth());
    m_arrowWidth = std::max(m_arrowWidth, item->GetArrowWidth());
  }
  const int w = m_bitmapWidth + m_labelWidth + m_shortcutWidth + m_arrowWidth;
  int y = kMargin;
  for (MyMenuPopupItemBase* base : m_items) {
    if (auto* item = dynamic_cast<MyMenuPopupItem*>(base)) {
      // The extra 30 pixels are five gaps of 6 around and between the four columns. With columns
      // of 16, 100, 40 and 8, w is 164, the entry is 194 wide and the popup 204, which leaves
      // kMargin on both sides.
      item->SetSize(kMargin, y, w + 30, kItemHeight);
      item->UpdateSubmenuLayout();
      y += kItemHeight;
    } else if (auto* separator = dynamic_cast<MyMenuPopupItemSeparator*>(base)) {
      // Starts 3 pixels left of the labels and ends level with the entries: with the widths above
      // it runs from 30 for 169 pixels, to 199, which is also 5 + 194.
      separator->SetSize(m_bitmapWidth + 14, y + 2, w - m_bitmapWidth + 21, 1);
      y += kSeparatorHeight;
    }
  }
  SetClientSize(w + 40, y + kMargin);
}

void MyMenuPopup::EnableItem(int id, bool enable) {
  for (MyMenuPopupItemBase* base : m_items) {
    // The entry base is not a window, so the id is reached by a cast across to the wxWindow side
    // of the same object.
    auto* window = dynamic_cast<wxWindow*>(base);
    if (window != nullptr && window->GetId() == id) {
      base->SetItemEnabled(enable);
      return;
    }
  }
}

void MyMenuPopup::UncheckRadioItems(MyMenuPopupItemRadio* except) {
  for (MyMenuPopupItemBase* base : m_items) {
    auto* radio = dynamic_cast<MyMenuPopupItemRadio*>(base);
    if (radio != nullptr && radio != except) radio->SetChecked(false);
  }
}

MyMenuPopupItem* MyMenuPopup::ItemAtScreenPoint(const wxPoint& pt) {
  for (MyMenuPopupItemBase* base : m_items) {
    auto* item = dynamic_cast<MyMenuPopupItem*>(base);
    if (item != nullptr && item->GetScreenRect().Contains(pt)) return item;
  }
  return nullptr;
}

void MyMenuPopup::Draw(wxDC& dc) {
  dc.SetPen(wxPen(ThemeColor(WINDOW_BACKGROUND_COLOR), 1));
  dc.SetBrush(wxBrush(ThemeColor(DARK_BACKGROUND_COLOR)));
  dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

void MyMenuPopup::ShowPopup() {
  // The window changes state before the parent entry is told, because that entry repaints and
  // draws its frame by whether this window is shown.
  Show();
  MyMenuPopupBase::ShowPopup();
}

void MyMenuPopup::HidePopup() {
  Hide();
  MyMenuPopupBase::HidePopup();
}

bool MyMenuPopup::ContainsScreenPoint(const wxPoint& pt) {
  return GetScreenRect().Contains(pt);
}

void MyMenuPopup::OnMouseEnter(MyMenuPopupHandler* handler) {
  TrackHover(handler);
}

void MyMenuPopup::OnMouseMove(MyMenuPopupHandler* handler) {
  TrackHover(handler);
}

void MyMenuPopup::OnMouseLeave(MyMenuPopupHandler* handler) {
  if (m_hoveredItem == nullptr) return;
  MyMenuPopupItem* left = m_hoveredItem;
  m_hoveredItem = nullptr;
  left->OnMouseLeave(handler);
}

void MyMenuPopup::OnLeftUp(MyMenuPopupHandler* handler) {
  // Looks the entry up afresh instead of using m_hoveredItem; a release over a margin or a
  // separator finds none and leaves the menu open.
  if (MyMenuPopupItem* item = ItemAtScreenPoint(handler->GetMousePos())) item->OnClick(handler);
}

void MyMenuPopup::ForgetItem(MyMenuPopupItemBase* item) {
  MyMenuPopupBase::ForgetItem(item);
  // Compared as base pointers: the entry is already in its base destructor, so a dynamic_cast to
  // MyMenuPopupItem would fail.
  if (static_cast<MyMenuPopupItemBase*>(m_hoveredItem) == item) m_hoveredItem = nullptr;
}

void MyMenuPopup::TrackHover(MyMenuPopupHandler* handler) {
  MyMenuPopupItem* found = ItemAtScreenPoint(handler->GetMousePos());
  if (found == m_hoveredItem) return;
  MyMenuPopupItem* previous = m_hoveredItem;
  // Stored before the callbacks, so that they already see the new hovered entry; the old entry is
  // left before the new one is entered.
  m_hoveredItem = found;
  if (previous != nullptr) previous->OnMouseLeave(handler);
  if (found != nullptr) found->OnMouseEnter(handler);
}
