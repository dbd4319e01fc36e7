/*
 * Keeps a list of recent paths, newest first, directly in a submenu's item vector. Adding or
 * removing a path changes the vector, renumbers the window ids to match the new positions and then
 * updates the submenu's layout. m_count follows the number of entries.
 */
#include "my_file_history.h"

#include <algorithm>

#include "my_menu_popup.h"
#include "my_menu_popup_item.h"

MyFileHistory::MyFileHistory(int64_t maxCount, int firstId, MyMenuPopup* submenu)
    : m_maxCount(maxCount), m_firstId(firstId), m_submenu(submenu) {}

void MyFileHistory::AddFile(const wxString& path) {
  if (m_submenu == nullptr) return;
  auto& items = m_submenu->GetItems();
  int existing = IndexOf(path);
  if (existing == 0) return;
  if (existing > 0) {
    // Moves one entry to the front and keeps the others in order: with existing = 2, A B C D
    // becomes C A B D.
    std::rotate(items.begin(), items.begin() + existing, items.begin() + existing + 1);
    RenumberIds();
  } else if (m_count < m_maxCount) {
    // Relies on the new item being added at the end of the submenu's list, from where the rotation
    // brings it to the front.
    new MyMenuPopupItem(m_submenu, m_firstId + static_cast<int>(m_count), wxNullBitmap, path,
                        wxEmptyString, nullptr);
    if (items.size() >= 2) {
      std::rotate(items.begin(), items.end() - 1, items.end());
      RenumberIds();
    }
    ++m_count;
  } else {
    // When the list is full, the oldest item is relabelled and moved to the front instead of a new
    // one being made.
    auto* last = items.empty() ? nullptr : dynamic_cast<MyMenuPopupItem*>(items.back());
    if (last == nullptr) return;
    last->SetLabel(path);
    std::rotate(items.begin(), items.end() - 1, items.end());
    RenumberIds();
  }
  m_submenu->UpdateLayout();
}

void MyFileHistory::RemoveFile(size_t index) {
  MyMenuPopupItem* entry = EntryAt(index);
  if (entry == nullptr) return;
  auto& items = m_submenu->GetItems();
  // Erasing only drops the pointer from the list, so the hidden window is remembered here.
  m_removed.push_back(entry);
  entry->Hide();
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  --m_count;
  RenumberIds();
  m_submenu->UpdateLayout();
}

wxString MyFileHistory::GetFile(size_t index) const {
  MyMenuPopupItem* entry = EntryAt(index);
  return entry != nullptr ? entry->GetLabel() : wxString();
}

void MyFileHistory::RenumberIds() {
  if (m_submenu == nullptr) return;
  int id = m_firstId;
  for (MyMenuPopupItemBase* item : m_submenu->GetItems()) {
    if (auto* window = dynamic_cast<wxWindow*>(item)) window->SetId(id);
    // The id advances for items that are not windows too, so an id minus m_firstId is always the
    // position.
    ++id;
  }
}

bool MyFileHistory::Contains(const wxString& path) const {
  return IndexOf(path) >= 0;
}

int MyFileHistory::IndexOf(const wxString& path) const {
  if (m_submenu == nullptr) return -1;
  const auto& items = m_submenu->GetItems();
  for (size_t i = 0; i < items.size(); ++i) {
    auto* entry = dynamic_cast<MyMenuPopupItem*>(items[i]);
    if (entry != nullptr && entry->GetLabel() == path) return static_cast<int>(i);
  }
  return -1;
}

// Entry `index` of the list when it is a shown path entry, else null.
MyMenuPopupItem* MyFileHistory::EntryAt(size_t index) const {
  if (m_submenu == nullptr || index >= static_cast<uint64_t>(m_count)) return nullptr;
  const auto& items = m_submenu->GetItems();
  if (index >= items.size()) return nullptr;
  return dynamic_cast<MyMenuPopupItem*>(items[index]);
}
