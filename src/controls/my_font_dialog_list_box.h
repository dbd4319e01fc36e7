// A scrollable list of text rows for choosing a font: each row may be drawn in its own face
// and size, so a list of font names shows each name in its font. One row is selected; the
// pointer lights the row under it, Up and Down move the selection, a text finds a row. A
// selection the user makes is posted to the parent as wxEVT_LISTBOX with the list's id and no
// value (the parent reads GetSelection).
#pragma once

#include <wx/control.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <vector>

#include "my_scroll_bar.h"

// One row of the list: its label drawn 7 pixels from the left, centred vertically, in the
// row's own font and foreground colour over its background colour.
class myFontDialogStaticText : public wxControl {
 public:
  // A `pointSize` of 0 or more, and a `faceName` that is not empty, change the row's font; a
  // negative size and an empty face keep the toolkit's.
  myFontDialogStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                         const wxSize& size, const wxString& faceName, int pointSize);

  wxString GetLabel() const override { return label; }
  // Paints the row over its whole client area.
  void Draw(wxDC& dc);

  wxString label;

 private:
  void OnPaint(wxPaintEvent& event);

  wxDECLARE_EVENT_TABLE();
};

class myFontDialogListBox : public wxPanel {
 public:
  // Rows get `pointSize` (a negative size keeps the toolkit's). The list is `size` big: rows
  // on the left, a 7-pixel scroll bar on the right.
  myFontDialogListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      int pointSize);
  ~myFontDialogListBox() override;

  // Adds a row at the end, drawn in `faceName` when that is not empty.
  void Append(const wxString& label, const wxString& faceName);
  // Removes the selection; posts nothing.
  void ClearSelection();
  // Makes `row` the selected one; posts nothing.
  void SelectRow(myFontDialogStaticText* row);
  // Finds the first row whose label contains `text` (trailing blanks removed, any letter
  // case), scrolls it to the top and, with `select`, selects it; false when none does. Posts
  // nothing.
  bool FindAndSelect(const wxString& text, bool select);
  // Moves the selection one row up or down (staying inside the list), scrolls to it and posts
  // wxEVT_LISTBOX; false for an empty list.
  bool MoveSelection(bool up);
  // Queues wxEVT_LISTBOX with the list's id to the parent.
  void PostSelectionEvent();

  // The index of the selected row, or -1 when none is.
  int GetSelection() const;
  size_t GetCount() const { return rows->size(); }
  myFontDialogStaticText* GetRow(size_t index) const { return (*rows)[index]; }
  wxScrolled<wxPanel>* GetScrolledPanel() const { return scrolledPanel; }
  MyScrollBar<wxPanel>* GetScrollBar() const { return scrollBar; }

  static constexpr int kRowHeight = 26;

  int pointSize;
  wxScrolled<wxPanel>* scrolledPanel;
  MyScrollBar<wxPanel>* scrollBar;
  std::vector<myFontDialogStaticText*>* rows;
  myFontDialogStaticText* selected = nullptr;

 private:
  void ScrollToRow(int index);
  void Colour(myFontDialogStaticText* row, bool selectedLook);
  void OnCharHook(wxKeyEvent& event);
  void OnRowLeftDown(wxMouseEvent& event);
  void OnRowEnter(wxMouseEvent& event);
  void OnRowLeave(wxMouseEvent& event);
};
