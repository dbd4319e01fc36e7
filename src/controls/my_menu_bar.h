// The strip of menu titles at the top of the main window, in place of the platform's menu bar.
// Each title (MyMenuBarItem) opens one popup menu below itself. The bar is the bottom member of
// every open menu chain: the popup handler attaches to it, so that while menus are open all
// mouse events arrive at the bar and are routed from there. Chosen entries arrive at the bar's
// parent as wxEVT_MENU.
#pragma once

#include <wx/control.h>
#include <wx/panel.h>
#include <wx/string.h>

#include <vector>

#include "my_menu_popup_base.h"

class MyMenuBarItem;
class MyMenuPopup;
class wxDC;

class MyMenuBar : public wxPanel, public MyMenuPopupBase {
 public:
  // A borderless themed panel on `parent` (which must not be null) with a 9-point font.
  MyMenuBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);
  ~MyMenuBar() override;

  // Appends a title for `label` opening `popup`. A popup that already belongs to an entry is
  // not attached: the title then opens nothing.
  void Append(const wxString& label, MyMenuPopup* popup);
  // Places the titles left to right from x = 0 and lays out each title's popup.
  void LayoutItems();
  void ClearCloseOnRelease() { m_closeOnRelease = false; }
  bool GetCloseOnRelease() const { return m_closeOnRelease; }
  // The titles, left to right; not owning (they are child windows).
  const std::vector<MyMenuBarItem*>& GetTitles() const { return m_titles; }

  // The bar is always visible: showing and hiding do nothing.
  void ShowPopup() override;
  void HidePopup() override;
  bool ContainsScreenPoint(const wxPoint& pt) override;
  // The first title under the pointer gets OnMouseEnter (it switches to its menu).
  void OnMouseEnter(MyMenuPopupHandler* handler) override;
  void OnMouseMove(MyMenuPopupHandler* handler) override;
  // A right click on the bar closes every menu.
  void OnRightDown(MyMenuPopupHandler* handler) override;
  void OnRightUp(MyMenuPopupHandler* handler) override;
  // The release that ends the opening press keeps the menu open; the next one closes it.
  void OnLeftUp(MyMenuPopupHandler* handler) override;

 private:
  void EnterTitleAtPointer(MyMenuPopupHandler* handler);

  std::vector<MyMenuBarItem*> m_titles;
  bool m_closeOnRelease = true;
};

class MyMenuBarItem : public wxControl, public MyMenuPopupItemBase {
 public:
  // A title on `bar`, sized to its label (measured in its own font) plus 20 x 10 pixels.
  MyMenuBarItem(MyMenuBar* bar, const wxString& label, MyMenuPopup* popup);

  // Moves the popup to the title's bottom-left corner (screen coordinates).
  void PlacePopup();
  wxString GetLabel() const override { return m_label; }
  void SetLabel(const wxString& label) override;

  void OnSubmenuShown() override;
  void OnSubmenuHidden() override;
  void OnMouseLeave(MyMenuPopupHandler* handler) override;
  // Switches the open chain to this title's menu at once, unless it is already showing.
  void OnMouseEnter(MyMenuPopupHandler* handler) override;

  // Paints the title; dark while its menu is open or `pointerOver` is true.
  void Draw(wxDC& dc, bool pointerOver);

 private:
  MyMenuPopup* GetPopup() const;
  bool IsPopupShown() const;
  void OpenMenu(MyMenuPopupHandler* handler);
  void OnLeftDownEvent(wxMouseEvent& event);

  wxString m_label;
};
