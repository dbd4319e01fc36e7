// A popup menu: a borderless popup window holding a column of entries (MyMenuPopupItem),
// separators and radio entries. It is opened, hovered, clicked and closed by the popup handler;
// it lays its entries out in four columns (bitmap, label, shortcut, submenu arrow) that only ever
// widen during its life.
#pragma once

#include <wx/bitmap.h>
#include <wx/popupwin.h>
#include <wx/string.h>

#include "my_menu_popup_base.h"

class MyMenuPopupItem;
class MyMenuPopupItemRadio;
class MyMenuPopupItemSeparator;
class wxDC;

class MyMenuPopup : public wxPopupWindow, public MyMenuPopupBase {
 public:
  // Entries are 23 pixels high, separators take 5; rows start 5 pixels below the top and
  // entries 5 pixels from the left edge.
  static constexpr int kItemHeight = 23;
  static constexpr int kSeparatorHeight = 5;
  static constexpr int kMargin = 5;

  // Creates nothing.
  MyMenuPopup();
  // A hidden popup on `parent` (which must not be null), 9-point font, themed background.
  explicit MyMenuPopup(wxWindow* parent);
  ~MyMenuPopup() override;

  // Appends a separator line.
  MyMenuPopupItemSeparator* AppendSeparator();
  // Appends an entry; a submenu that already belongs to another entry is not attached.
  MyMenuPopupItem* AppendItem(int id, const wxBitmap& bitmap, const wxString& label,
                              const wxString& shortcut, MyMenuPopup* submenu);
  MyMenuPopupItemRadio* AppendRadioItem(int id, const wxString& label, const wxString& shortcut);
  // Measures the columns (widening them only), places the entries, lays out their submenus and
  // sizes the popup.
  void UpdateLayout();
  // Enables or disables the first entry with window id `id`; nothing when none has it.
  void EnableItem(int id, bool enable);
  // Unchecks every radio entry of this popup but `except`.
  void UncheckRadioItems(MyMenuPopupItemRadio* except);
  // The first entry (separators excluded) whose screen rectangle contains `pt`, or null.
  MyMenuPopupItem* ItemAtScreenPoint(const wxPoint& pt);
  // Paints the popup's own area: its background and one-pixel border.
  void Draw(wxDC& dc);

  int GetBitmapWidth() const { return m_bitmapWidth; }
  int GetLabelWidth() const { return m_labelWidth; }
  int GetShortcutWidth() const { return m_shortcutWidth; }
  int GetArrowWidth() const { return m_arrowWidth; }
  MyMenuPopupItem* GetHoveredItem() const { return m_hoveredItem; }

  void ShowPopup() override;
  void HidePopup() override;
  bool ContainsScreenPoint(const wxPoint& pt) override;
  void OnMouseEnter(MyMenuPopupHandler* handler) override;
  void OnMouseLeave(MyMenuPopupHandler* handler) override;
  void OnLeftUp(MyMenuPopupHandler* handler) override;
  void OnMouseMove(MyMenuPopupHandler* handler) override;

 protected:
  void ForgetItem(MyMenuPopupItemBase* item) override;

 private:
  void TrackHover(MyMenuPopupHandler* handler);

  MyMenuPopupItem* m_hoveredItem = nullptr;
  int m_bitmapWidth = 0;
  int m_labelWidth = 0;
  int m_shortcutWidth = 0;
  int m_arrowWidth = 0;
};
