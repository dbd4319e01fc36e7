// "Theme Model": a dialog showing one sample of each of the library's main controls in the
// current theme, in their normal, selected and disabled states, so that a theme's colours can
// be judged at a glance. The samples react as they always do; nothing is read back. The dialog
// is as large as its samples need.
#pragma once

#include <wx/dialog.h>

#include "my_bitmap_toggle_button2.h"
#include "my_scroll_bar.h"

class MyCheckBox;
class MyRadioButton;
class MySlider;

class MyAppThemeModel : public wxDialog {
 public:
  // Builds the whole dialog in the theme current now; the caller shows and destroys it.
  MyAppThemeModel(wxWindow* parent, wxWindowID id);

  // The samples, for whoever wants to look at them.
  MyRadioButton* GetRadioButton(int index) const { return m_radios[index]; }
  MyCheckBox* GetCheckBox(int index) const { return m_checks[index]; }
  MyBitmapToggleButton2* GetToggleButton(int index) const { return m_toggles[index]; }
  MySlider* GetSlider(int index) const { return m_sliders[index]; }
  MyScrollBar<wxPanel>* GetScrollBar() const { return m_scrollBar; }
  wxWindow* GetPanel() const { return m_panel; }

 private:
  void BuildGrid(wxSizer* row);
  void BuildSliders(wxSizer* row);
  void BuildButtons(wxSizer* row);
  void BuildScrolled(wxSizer* column);

  wxWindow* m_panel = nullptr;
  MyRadioButton* m_radios[3] = {};
  MyCheckBox* m_checks[3] = {};
  MyBitmapToggleButton2* m_toggles[3] = {};
  MySlider* m_sliders[2] = {};
  MyScrollBar<wxPanel>* m_scrollBar = nullptr;
  // The toggle buttons' exclusive set lives as long as the dialog.
  MyBitmapToggleButton2Group m_group;
};
