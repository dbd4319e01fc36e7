/*
 * Keeps the two-way links between popups and their entries, and between an entry and its submenu.
 * Constructing an entry makes both links; destroying either side clears the pointer held by the
 * other, so popup and entry may go in any order. Showing or hiding a popup is reported to its
 * parent entry, and the mouse operations are empty defaults.
 */
#include "my_menu_popup_base.h"

#include <algorithm>

MyMenuPopupBase::~MyMenuPopupBase() {
  if (m_parentItem != nullptr) m_parentItem->m_submenu = nullptr;
  // The entries are child windows destroyed after this part of the popup is gone.
  for (MyMenuPopupItemBase* item : m_items) item->m_parentPopup = nullptr;
}

void MyMenuPopupBase::ShowPopup() {
  if (m_parentItem != nullptr) m_parentItem->OnSubmenuShown();
}

void MyMenuPopupBase::HidePopup() {
  if (m_parentItem != nullptr) m_parentItem->OnSubmenuHidden();
}

void MyMenuPopupBase::OnMouseEnter(MyMenuPopupHandler*) {}
void MyMenuPopupBase::OnMouseLeave(MyMenuPopupHandler*) {}
void MyMenuPopupBase::OnRightDown(MyMenuPopupHandler*) {}
void MyMenuPopupBase::OnRightUp(MyMenuPopupHandler*) {}
void MyMenuPopupBase::OnLeftDown(MyMenuPopupHandler*) {}
void MyMenuPopupBase::OnLeftUp(MyMenuPopupHandler*) {}
void MyMenuPopupBase::OnMouseMove(MyMenuPopupHandler*) {}

// Goes up one level, from this popup to its parent entry and on to the popup holding that entry.
// The handler walks the open chain with it.
MyMenuPopupBase* MyMenuPopupBase::GetParentPopup() const {
  return m_parentItem != nullptr ? m_parentItem->GetParentPopup() : nullptr;
}

// Runs while the entry is still in its base constructor, so the entry must not be cast to its
// derived type here.
void MyMenuPopupBase::AddItem(MyMenuPopupItemBase* item) {
  if (item != nullptr) m_items.push_back(item);
}

// Keeps the order of the remaining entries, and does nothing for an entry already taken out
// through GetItems.
void MyMenuPopupBase::ForgetItem(MyMenuPopupItemBase* item) {
  m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

MyMenuPopupItemBase::MyMenuPopupItemBase(MyMenuPopupBase* parentPopup, MyMenuPopupBase* submenu)
    : m_parentPopup(parentPopup), m_submenu(nullptr), m_enabled(1) {
  if (m_parentPopup != nullptr) m_parentPopup->AddItem(this);
  if (submenu != nullptr && !submenu->HasParentItem()) {
    m_submenu = submenu;
    submenu->SetParentItem(this);
  }
}

// The submenu is released, not destroyed, and can then be attached to another entry.
MyMenuPopupItemBase::~MyMenuPopupItemBase() {
  if (m_submenu != nullptr) m_submenu->SetParentItem(nullptr);
  if (m_parentPopup != nullptr) m_parentPopup->ForgetItem(this);
}

void MyMenuPopupItemBase::OnSubmenuShown() {}
void MyMenuPopupItemBase::OnSubmenuHidden() {}
void MyMenuPopupItemBase::OnMouseEnter(MyMenuPopupHandler*) {}
void MyMenuPopupItemBase::OnMouseLeave(MyMenuPopupHandler*) {}
void MyMenuPopupItemBase::OnClick(MyMenuPopupHandler*) {}

void MyMenuPopupItemBase::SetItemEnabled(bool enable) {
  m_enabled = enable ? 1 : 0;
}

void MyMenuPopupItemBase::DisableItem() {
  m_enabled = 0;
}
