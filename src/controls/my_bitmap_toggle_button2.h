// A picture button that stays pressed: a dark background shows the on state. It toggles on the
// left release and reports wxEVT_TOGGLEBUTTON (never wxEVT_BUTTON). Also its exclusive group.
#pragma once

#include "my_bitmap_button2.h"

#include <vector>

class MyBitmapToggleButton2Group;

class MyBitmapToggleButton2 : public MyBitmapButton2 {
 public:
  // A new id; the disabled picture is a grey copy. With `group`, the button joins it (the
  // group must outlive the button).
  MyBitmapToggleButton2(wxWindow* parent, const wxBitmap& bitmap, const wxPoint& pos,
                        const wxSize& size, MyBitmapToggleButton2Group* group);
  MyBitmapToggleButton2(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                        const wxBitmap& bitmapDisabled, const wxPoint& pos, const wxSize& size,
                        MyBitmapToggleButton2Group* group);

  // Sets the state without reporting it; switching a group member on switches the others off.
  void SetToggled(bool toggled);
  bool IsToggled() const { return m_toggled; }
  bool HasGroup() const { return m_group != nullptr; }

  // Fills the window with DARK_BACKGROUND_COLOR when toggled.
  void DrawToggledBackground(wxDC& dc);
  // The whole look: background, the dark fill when on, the picture and the frame.
  void Draw(wxDC& dc);

  bool m_toggled = false;
  MyBitmapToggleButton2Group* m_group = nullptr;

 private:
  void Join(MyBitmapToggleButton2Group* group);
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  wxDECLARE_EVENT_TABLE();
};

// An exclusive group of MyBitmapToggleButton2; it neither owns its members nor checks that they
// still exist.
class MyBitmapToggleButton2Group {
 public:
  void Add(MyBitmapToggleButton2* button);
  // Switches off every member other than `button` (which is left as it is).
  void Select(MyBitmapToggleButton2* button);

  std::vector<MyBitmapToggleButton2*> m_buttons;
};
