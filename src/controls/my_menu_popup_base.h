// The two interfaces through which the popup handler drives an open menu chain: every window that
// can stand in the chain (popup menus, the menu bar) is a MyMenuPopupBase, every entry of such a
// window (popup entries, menu-bar titles) a MyMenuPopupItemBase. Neither owns the other: entries
// are child windows of their popup, and the two keep plain pointers to each other that their
// destructors clear, so a destroyed popup or entry leaves nothing dangling.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

class MyMenuPopupHandler;
class MyMenuPopupItemBase;

class MyMenuPopupBase {
 public:
  MyMenuPopupBase() = default;
  MyMenuPopupBase(const MyMenuPopupBase&) = delete;
  MyMenuPopupBase& operator=(const MyMenuPopupBase&) = delete;
  virtual ~MyMenuPopupBase();

  // Shows the window; the base only tells the parent entry that its submenu is now shown.
  virtual void ShowPopup();
  // Hides the window; the base only tells the parent entry that its submenu is now hidden.
  virtual void HidePopup();
  // Whether `pt` (screen coordinates) lies inside the window's screen rectangle.
  virtual bool ContainsScreenPoint(const wxPoint& pt) = 0;
  // Mouse operations called by the handler while this member is under the pointer; the handler
  // gives its current pointer position (screen coordinates). The base does nothing.
  virtual void OnMouseEnter(MyMenuPopupHandler* handler);
  virtual void OnMouseLeave(MyMenuPopupHandler* handler);
  virtual void OnRightDown(MyMenuPopupHandler* handler);
  virtual void OnRightUp(MyMenuPopupHandler* handler);
  virtual void OnLeftDown(MyMenuPopupHandler* handler);
  virtual void OnLeftUp(MyMenuPopupHandler* handler);
  virtual void OnMouseMove(MyMenuPopupHandler* handler);

  // The popup of the entry this popup is the submenu of; null for a top-level popup or the bar.
  MyMenuPopupBase* GetParentPopup() const;
  bool HasParentItem() const { return m_parentItem != nullptr; }
  MyMenuPopupItemBase* GetParentItem() const { return m_parentItem; }
  void SetParentItem(MyMenuPopupItemBase* item) { m_parentItem = item; }
  // Appends a non-null entry to the entry list (entries call this when they are constructed).
  void AddItem(MyMenuPopupItemBase* item);
  // The entries, top to bottom (for the bar: its titles, left to right); not owning. Callers
  // that reorder or erase entries (the recent-files list) edit this list directly.
  std::vector<MyMenuPopupItemBase*>& GetItems() { return m_items; }
  const std::vector<MyMenuPopupItemBase*>& GetItems() const { return m_items; }

 protected:
  // Called by an entry that is destroyed while this popup lives; the base erases it from the
  // entry list.
  virtual void ForgetItem(MyMenuPopupItemBase* item);

  MyMenuPopupItemBase* m_parentItem = nullptr;
  std::vector<MyMenuPopupItemBase*> m_items;

 private:
  friend class MyMenuPopupItemBase;
};

class MyMenuPopupItemBase {
 public:
  // Registers the entry in `parentPopup`'s entry list and becomes the parent entry of `submenu`
  // (either may be null). A submenu that already belongs to another entry is not attached: the
  // entry then has none.
  MyMenuPopupItemBase(MyMenuPopupBase* parentPopup, MyMenuPopupBase* submenu);
  MyMenuPopupItemBase(const MyMenuPopupItemBase&) = delete;
  MyMenuPopupItemBase& operator=(const MyMenuPopupItemBase&) = delete;
  virtual ~MyMenuPopupItemBase();

  // Called by the submenu when it is shown or hidden. The base does nothing.
  virtual void OnSubmenuShown();
  virtual void OnSubmenuHidden();
  // Called by the owning popup as the pointer enters or leaves the entry, and when the button is
  // released over it. The base does nothing.
  virtual void OnMouseEnter(MyMenuPopupHandler* handler);
  virtual void OnMouseLeave(MyMenuPopupHandler* handler);
  virtual void OnClick(MyMenuPopupHandler* handler);
  // Stores the enabled flag; the change shows at the next repaint.
  virtual void SetItemEnabled(bool enable);
  virtual void DisableItem();
  bool IsItemEnabled() const { return m_enabled != 0; }

  // The popup (or bar) this entry belongs to, null once that is destroyed.
  MyMenuPopupBase* GetParentPopup() const { return m_parentPopup; }
  // The submenu this entry opens, or null.
  MyMenuPopupBase* GetSubmenu() const { return m_submenu; }

 protected:
  MyMenuPopupBase* m_parentPopup;
  MyMenuPopupBase* m_submenu;
  int m_enabled;

 private:
  friend class MyMenuPopupBase;
};
