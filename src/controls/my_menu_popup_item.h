// The entries of a popup menu: MyMenuPopupItem (bitmap, label, shortcut text, optional submenu
// arrow), MyMenuPopupItemSeparator (a one-pixel line) and MyMenuPopupItemRadio (an entry with a
// radio circle). An entry's command id is its window id; a chosen entry reaches the window that
// owns the menu bar as wxEVT_MENU with that id, posted by the popup handler.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/font.h>
#include <wx/string.h>

#include "my_menu_popup_base.h"

class MyMenuPopup;
class wxDC;

// The extent of `text` in `font`, measured in a memory drawing context on a 1 x 1 bitmap.
wxSize MenuTextExtent(const wxFont& font, const wxString& text);

class MyMenuPopupItem : public wxControl, public MyMenuPopupItemBase {
 public:
  // An entry on `parent` (which must not be null) with window id `id`. Its disabled picture is a
  // flat grey copy of `bitmap`; the shortcut is only displayed (no accelerator).
  MyMenuPopupItem(MyMenuPopup* parent, int id, const wxBitmap& bitmap, const wxString& label,
                  const wxString& shortcut, MyMenuPopup* submenu);
  // The same with the disabled picture given instead of computed.
  MyMenuPopupItem(MyMenuPopup* parent, int id, const wxBitmap& bitmap,
                  const wxBitmap& disabledBitmap, const wxString& label, const wxString& shortcut,
                  MyMenuPopup* submenu);

  void OnSubmenuShown() override;
  void OnSubmenuHidden() override;
  // With an enabled submenu: places it and asks the handler to open it after the delay;
  // otherwise asks, after the delay, to close whatever is open above this entry's popup.
  void OnMouseEnter(MyMenuPopupHandler* handler) override;
  void OnMouseLeave(MyMenuPopupHandler* handler) override;
  // Nothing when disabled. Opens the submenu at once, or closes every menu and posts the id.
  void OnClick(MyMenuPopupHandler* handler) override;

  // Puts the submenu beside the entry: to its right, or to its left when it would pass the
  // right edge of the display's work area; raised so its bottom meets the entry's bottom when it
  // would pass the bottom edge.
  void PlaceSubmenu();
  // Column widths this entry needs: the wider of its two pictures, the label and the shortcut
  // in the entry's font, and the arrow's width when it has a submenu (else 0).
  int GetBitmapWidth() const;
  int GetLabelWidth() const;
  int GetShortcutWidth() const;
  int GetArrowWidth() const;
  // Lays the submenu out when it is a popup menu.
  void UpdateSubmenuLayout();

  wxString GetLabel() const override { return m_label; }
  // Stores the label and repaints; the popup's columns change at its next UpdateLayout.
  void SetLabel(const wxString& label) override;
  const wxString& GetShortcut() const { return m_shortcut; }
  const wxBitmap& GetBitmap() const { return m_bitmap; }
  const wxBitmap& GetDisabledBitmap() const { return m_disabledBitmap; }

  // Paints the entry's current state in the owning popup's columns; `pointerOver` tells whether
  // the pointer is over the entry (the highlight of an enabled entry).
  virtual void Draw(wxDC& dc, bool pointerOver);
  // The paint handler: Draw with the pointer's real position.
  virtual void OnPaint();

  // The submenu arrow shared by all entries, and its grey form; invalid until the embedded
  // resources hold it when an entry is constructed.
  static const wxBitmap& GetSubmenuArrow();
  static const wxBitmap& GetDisabledSubmenuArrow();

  // The flat grey copy of `source` in the level of DISABLED_BACKGROUND_COLOR; an invalid source
  // gives an invalid copy.
  static wxBitmap MakeDisabledBitmap(const wxBitmap& source);

 protected:
  wxBitmap m_bitmap;
  wxBitmap m_disabledBitmap;
  wxString m_label;
  wxString m_shortcut;

 private:
  bool CreateEntry(MyMenuPopup* parent, int id);
  bool IsSubmenuShown() const;
};

// A separator line; the line is the control's background, in TEXT_ENABLED_COLOR. Every entry
// operation does nothing.
class MyMenuPopupItemSeparator : public wxControl, public MyMenuPopupItemBase {
 public:
  explicit MyMenuPopupItemSeparator(MyMenuPopup* parent);
  void SetItemEnabled(bool enable) override;
  void DisableItem() override;
};

// An entry with a radio circle in its bitmap column; at most one of a popup is checked.
class MyMenuPopupItemRadio : public MyMenuPopupItem {
 public:
  static constexpr int kCircleSize = 13;

  // An unchecked entry without submenu, reserving a 13-pixel bitmap column.
  MyMenuPopupItemRadio(MyMenuPopup* parent, int id, const wxString& label,
                       const wxString& shortcut);

  bool IsChecked() const { return m_checked; }
  // Checking unchecks every other radio entry of the same popup; nothing when unchanged.
  void SetChecked(bool checked);
  // Nothing when disabled. Checks the entry and closes every menu; posts the id only when the
  // entry was not checked before.
  void OnClick(MyMenuPopupHandler* handler) override;
  void Draw(wxDC& dc, bool pointerOver) override;

 private:
  bool m_checked = false;
};
