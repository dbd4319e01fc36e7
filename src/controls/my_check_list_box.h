// A list of 18-pixel rows, each a check box with a label, one row selected. A toggle is posted
// to the list's parent as wxEVT_CHECKBOX (the list's id), then wxEVT_CHECKLISTBOX with the row's
// index; a click on the label of a checked row moves the selection, posted as wxEVT_LISTBOX
// with the index.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <vector>

class MyCheckListBox;

// One row of a MyCheckListBox; the list creates and owns its rows.
class MyCheckListBoxEntry : public wxPanel {
 public:
  // The row is `size`'s width wide and 18 pixels tall, unchecked, with `tooltip` as its tip.
  MyCheckListBoxEntry(MyCheckListBox* list, wxWindowID id, const wxString& label,
                      const wxString& tooltip, const wxPoint& pos, const wxSize& size);

  // These store the state and repaint; they post nothing.
  void SetChecked(bool checked);
  void SetSelected(bool selected);
  // Shows the label greyed from now on.
  void SetDimmed() { m_dimmed = true; }
  bool IsChecked() const { return m_checked; }
  bool IsSelected() const { return m_selected; }
  bool IsDimmed() const { return m_dimmed; }
  // Changes the state when it differs and repaints; always true.
  bool Enable(bool enable = true) override;

  // Paints the current state over the whole client area.
  void Draw(wxDC& dc);

 private:
  void OnClick(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);

  wxString m_label;
  MyCheckListBox* m_list;
  bool m_checked = false;
  bool m_selected = false;
  bool m_dimmed = false;
  bool m_hover = false;

  wxDECLARE_EVENT_TABLE();
};

class MyCheckListBox : public wxPanel {
 public:
  // Row i shows labels[i] with the tip tooltips[i] (either array may be null for empty texts)
  // at (0, 18 * i), as wide as `size`. Row 0 is the selection until the owner selects another.
  MyCheckListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int count,
                 const wxString labels[], const wxString tooltips[]);

  // Moves the selection to row `index`; posts nothing. An index outside the list is ignored.
  void Select(int index);
  // Sets row `index`'s check and repaints it; posts nothing.
  void Check(int index, bool checked = true);
  bool IsChecked(int index) const;
  bool IsDimmed(int index) const;
  void Dim(int index);
  int GetSelection() const { return m_selection; }
  int GetCount() const { return m_count; }
  MyCheckListBoxEntry* GetEntry(int index) const;

  // Called by a row the user clicked: with `select` false posts wxEVT_CHECKLISTBOX with the
  // row's index; with `select` true moves the selection to the row and posts wxEVT_LISTBOX,
  // unless it is selected already. A row not in the list is ignored.
  void SelectEntry(MyCheckListBoxEntry* entry, bool select);

 private:
  bool Valid(int index) const { return index >= 0 && index < m_count; }
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  int m_id;
  int m_count;
  std::vector<MyCheckListBoxEntry*> m_entries;  // child windows, destroyed with the list
  int m_selection = 0;
  int m_prevSelection = 0;

  wxDECLARE_EVENT_TABLE();
};
