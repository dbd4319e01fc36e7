// An independent picture toggle button with pre-drawn state pictures (on, off, their grey
// copies, and a selected background behind the on picture), and the exclusive group that binds
// several of them. It toggles on the left press and reports wxEVT_TOGGLEBUTTON.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/panel.h>

#include <vector>

class MyBitmapToggleButton1Group;

class MyBitmapToggleButton1 : public wxPanel {
 public:
  // The fixed id of the play / pause button, which the second constructor always takes.
  static constexpr wxWindowID kPlayPauseId = 140;

  // One picture for both states; starts off. With `group`, the button adds itself to it (the
  // group must outlive the button). `plain` leaves out the selected background.
  MyBitmapToggleButton1(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                        const wxSize& size, int plain, MyBitmapToggleButton1Group* group);
  // The play / pause button: id 140, an on and an off picture, starts on, no group.
  MyBitmapToggleButton1(wxWindow* parent, const wxBitmap& onBitmap, const wxBitmap& offBitmap,
                        const wxPoint& pos, const wxSize& size);

  // Sets the state without reporting it; switching a group member on switches the others off.
  void SetToggled(bool toggled);
  bool IsToggled() const { return m_toggled; }
  bool HasGroup() const { return m_group != nullptr; }
  // The toolkit's Enable; repaints at once when the state changed.
  bool Enable(bool enable = true) override;

  // The whole look for the current state: parent background, selected background and picture,
  // the SPECIAL_COLOR hover frame; the grey picture without a frame when disabled.
  void Draw(wxDC& dc);

  // Written from outside by the main window and the player container, which then repaint.
  bool m_toggled = false;
  MyBitmapToggleButton1Group* m_group = nullptr;

 private:
  enum { ON, OFF, ON_DISABLED, OFF_DISABLED, SELECTED_BACKGROUND, BITMAP_COUNT };

  void CreatePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  void PlaceBitmaps(const wxSize& size);
  void MakeDisabledBitmaps();
  void MakeSelectedBackground(const wxColour& clear, int inset);
  void OnPress(wxMouseEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnErase(wxEraseEvent& event);

  bool m_hover = false;
  bool m_plain = false;
  bool m_firstPaint = true;
  int m_onX = 0;
  int m_onY = 0;
  int m_offX = 0;
  int m_offY = 0;
  wxBitmap m_bitmaps[BITMAP_COUNT];

  wxDECLARE_EVENT_TABLE();
};

// An exclusive group of MyBitmapToggleButton1: switching one member on switches the others
// off. It neither owns its members nor checks that they still exist.
class MyBitmapToggleButton1Group {
 public:
  void Add(MyBitmapToggleButton1* button);
  // Switches off every member other than `button` (which is left as it is).
  void Select(MyBitmapToggleButton1* button);

  std::vector<MyBitmapToggleButton1*> m_buttons;
};
