// A most-recently-used list of file paths shown as the entries of a submenu. The list keeps no
// paths of its own: each path is the label of an entry, most recent first, and entry i has the
// window id firstId + i, which is the menu command id its owner handles.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class MyMenuPopup;
class MyMenuPopupItem;

class MyFileHistory {
 public:
  // An empty list of at most `maxCount` entries over `submenu` (not owned; may be null, and
  // then the list stays empty).
  MyFileHistory(int64_t maxCount, int firstId, MyMenuPopup* submenu);

  // Puts `path` first: an entry already showing it moves to the front, otherwise a new entry
  // is added, or the oldest one reused when the list is full. Relays the submenu out.
  void AddFile(const wxString& path);
  // Takes entry `index` out of the list (hidden, kept as a child of the submenu) and renumbers
  // the rest; out-of-range indexes are ignored.
  void RemoveFile(size_t index);
  // The path of entry `index`, or an empty string when there is none.
  wxString GetFile(size_t index) const;
  // Gives entry i of the submenu (separators included, by position) the id firstId + i.
  void RenumberIds();
  // Whether an entry shows exactly `path` (letter case counts).
  bool Contains(const wxString& path) const;
  // The index of the entry showing exactly `path`, or -1.
  int IndexOf(const wxString& path) const;

  int64_t GetCount() const { return m_count; }
  int64_t GetMaxCount() const { return m_maxCount; }
  int GetFirstId() const { return m_firstId; }

 private:
  MyMenuPopupItem* EntryAt(size_t index) const;

  int64_t m_maxCount;
  int64_t m_count = 0;
  int m_firstId;
  MyMenuPopup* m_submenu;
  std::vector<MyMenuPopupItem*> m_removed;
};
