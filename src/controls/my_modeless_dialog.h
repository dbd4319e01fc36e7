// A modeless text window under a title bar, built from rows of headings, sub-headings, bullets
// and paragraphs in a scrolled area with the library's thin scroll bar.
#pragma once

#include "my_scroll_bar.h"

#include <wx/dialog.h>

#include <vector>

class MyScrolledWindow;

class MyModelessDialog : public wxDialog {
 public:
  // Row kinds.
  enum { HEADING = 0, SUB_HEADING = 1, BULLET = 2, PARAGRAPH = 3 };

  // A borderless dialog with a title bar; `opener` (may be null) is enabled again when the
  // dialog closes, and the dialog then destroys itself.
  MyModelessDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, wxWindow* opener);

  // Appends a row; nothing shows until BuildRows. A kind outside 0..3 is skipped there.
  void AddRow(int kind, wxString text);
  // Creates the windows of every row added, one below the other, and sets the scrolling over
  // their height.
  void BuildRows();

  // The running height of the rows built, with the 20-pixel margin at the end.
  int GetRowsHeight() const { return m_rowsHeight; }

 private:
  struct Row {
    int kind;
    wxString text;
  };
  void BuildRow(const Row& row);
  void OnClose(wxCloseEvent& event);

  wxWindow* m_opener;
  std::vector<Row> m_rows;
  int m_rowsHeight = 0;
  int m_rowWidth = 0;
  MyScrolledWindow* m_scrolled = nullptr;
  MyScrollBar<wxPanel>* m_scrollBar = nullptr;
};
