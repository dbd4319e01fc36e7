/*
 * Draws a toggle button from bitmaps prepared once in the constructors and keeps groups exclusive.
 * The constructors create the window first, since the selected background is sized from it, then
 * centre the pictures and derive the grey copies. A press changes m_toggled, has the group switch
 * off the others and queues an event for the parent; SetToggled makes the same kind of change
 * without the event. The group works by calling SetToggled(false) on the other members, which
 * cannot loop because only switching on calls Select.
 */
#include "my_bitmap_toggle_button1.h"

#include "app_theme.h"
#include "grey_out_bitmap.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/tglbtn.h>

#include <memory>

// The toolkit reports the second press of a fast pair as a double click instead of a left down, so
// both go to OnPress; otherwise that press would be lost.
wxBEGIN_EVENT_TABLE(MyBitmapToggleButton1, wxPanel) EVT_LEFT_DOWN(MyBitmapToggleButton1::OnPress)
    EVT_LEFT_DCLICK(MyBitmapToggleButton1::OnPress) EVT_ENTER_WINDOW(MyBitmapToggleButton1::OnEnter)
        EVT_LEAVE_WINDOW(MyBitmapToggleButton1::OnLeave) EVT_PAINT(MyBitmapToggleButton1::OnPaint)
            wxEND_EVENT_TABLE()

                namespace {
  // Asking an invalid bitmap for its size is an error in wxWidgets, so a missing picture counts as
  // 0 x 0.
  wxSize BitmapSize(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
  }

}  // namespace

MyBitmapToggleButton1::MyBitmapToggleButton1(wxWindow* parent, wxWindowID id,
                                             const wxBitmap& bitmap, const wxPoint& pos,
                                             const wxSize& size, int plain,
                                             MyBitmapToggleButton1Group* group) {
  wxASSERT_MSG(parent != 0, "Parent is NULL.");
  // Without a parent no window is created and the button does not join the group, so the group
  // never calls Refresh on a button with no window.
  if (parent == nullptr) return;
  CreatePanel(parent, id, pos, size);
  m_plain = plain != 0;
  m_group = group;
  if (group != nullptr) group->Add(this);
  m_bitmaps[ON] = bitmap;
  m_bitmaps[OFF] = bitmap;
  PlaceBitmaps(size);
  MakeDisabledBitmaps();
  MakeSelectedBackground(ThemeColor(WINDOW_BACKGROUND_COLOR), 2);
}

MyBitmapToggleButton1::MyBitmapToggleButton1(wxWindow* parent, const wxBitmap& onBitmap,
                                             const wxBitmap& offBitmap, const wxPoint& pos,
                                             const wxSize& size) {
  wxASSERT_MSG(parent != 0, "Parent is NULL.");
  if (parent == nullptr) return;
  CreatePanel(parent, kPlayPauseId, pos, size);
  m_toggled = true;
  m_bitmaps[ON] = onBitmap;
  m_bitmaps[OFF] = offBitmap;
  PlaceBitmaps(size);
  MakeDisabledBitmaps();
  MakeSelectedBackground(parent->GetBackgroundColour(), 3);
  Refresh();
}

void MyBitmapToggleButton1::CreatePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                        const wxSize& size) {
  Create(parent, id, pos, size, wxBORDER_NONE, "panel");
}

// The offsets are computed only at construction, so a later resize does not move the pictures. A
// 16 pixel picture in a 30 pixel button starts at 7; a 40 pixel one starts at -5 and is cut at
// both sides.
void MyBitmapToggleButton1::PlaceBitmaps(const wxSize& size) {
  const wxSize on = BitmapSize(m_bitmaps[ON]);
  const wxSize off = BitmapSize(m_bitmaps[OFF]);
  m_onX = (size.x - on.x) / 2;
  m_onY = (size.y - on.y) / 2;
  m_offX = (size.x - off.x) / 2;
  m_offY = (size.y - off.y) / 2;
}

void MyBitmapToggleButton1::MakeDisabledBitmaps() {
  // Only the red channel is passed as the grey level, which equals the colour itself when its
  // three channels are the same.
  const unsigned char grey = ThemeColor(DISABLED_BACKGROUND_COLOR).Red();
  m_bitmaps[ON_DISABLED] = m_bitmaps[ON];
  GreyOutBitmap(m_bitmaps[ON_DISABLED], grey);
  m_bitmaps[OFF_DISABLED] = m_bitmaps[OFF];
  GreyOutBitmap(m_bitmaps[OFF_DISABLED], grey);
}

void MyBitmapToggleButton1::MakeSelectedBackground(const wxColour& clear, int inset) {
  const wxSize size = GetSize();
  // A bitmap cannot be created with an empty size. The entry then stays invalid and Draw leaves it
  // out.
  if (size.x <= 0 || size.y <= 0) return;
  wxBitmap background(size.x, size.y);
  {
    // The inner block ends the graphics context first and the memory DC next, so the drawing is
    // finished and the bitmap is free of the DC before it is stored.
    wxMemoryDC dc(background);
    dc.SetBackground(wxBrush(clear));
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) {
      const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
      gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
      gc->SetPen(wxPen(dark, 1));
      gc->SetBrush(wxBrush(dark));
      // The rectangle starts at 1, so in a 30 pixel wide button an inset of 2 gives a width of 28
      // and one clear pixel on each side; an inset of 3 gives 27 and one more clear pixel at the
      // right and bottom.
      gc->DrawRoundedRectangle(1, 1, size.x - inset, size.y - inset, 2.0);
    }
  }
  m_bitmaps[SELECTED_BACKGROUND] = background;
}

void MyBitmapToggleButton1::SetToggled(bool toggled) {
  m_toggled = toggled;
  // Only switching on reaches the group. Switching off leaves the others alone, so a group can end
  // up with no member on.
  if (toggled && m_group != nullptr) m_group->Select(this);
  Refresh();
  Update();
}

bool MyBitmapToggleButton1::Enable(bool enable) {
  const bool changed = wxPanel::Enable(enable);
  if (changed) {
    Refresh();
    Update();
  }
  return changed;
}

void MyBitmapToggleButton1::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  // This branch returns before the hover frame, so a button disabled under the pointer loses its
  // frame although m_hover is still set.
  if (!IsEnabled()) {
    const wxBitmap& grey = m_bitmaps[m_toggled ? ON_DISABLED : OFF_DISABLED];
    if (grey.IsOk()) {
      dc.DrawBitmap(grey, m_toggled ? m_onX : m_offX, m_toggled ? m_onY : m_offY, false);
    }
    return;
  }
  if (m_toggled) {
    if (!m_plain && m_bitmaps[SELECTED_BACKGROUND].IsOk()) {
      dc.DrawBitmap(m_bitmaps[SELECTED_BACKGROUND], 0, 0, false);
    }
    if (m_bitmaps[ON].IsOk()) dc.DrawBitmap(m_bitmaps[ON], m_onX, m_onY, false);
  } else if (m_bitmaps[OFF].IsOk()) {
    dc.DrawBitmap(m_bitmaps[OFF], m_offX, m_offY, false);
  }
  if (m_hover) {
    dc.SetPen(wxPen(ThemeColor(SPECIAL_COLOR), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxSize size = GetSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
  }
}

void MyBitmapToggleButton1::OnPress(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  if (m_group != nullptr) {
    if (m_toggled) return;  // a group is switched only by pressing an off member
    m_toggled = true;
    m_group->Select(this);
  } else {
    m_toggled = !m_toggled;
  }
  // The event holds the id but not the new state, which the receiver has to read from IsToggled.
  // In a group only the pressed button reports; the members switched off post nothing.
  wxCommandEvent toggled(wxEVT_TOGGLEBUTTON, event.GetId());
  wxPostEvent(GetParent(), toggled);
  Refresh();
  Update();
}

void MyBitmapToggleButton1::OnEnter(wxMouseEvent& event) {
  m_hover = true;
  Refresh();
  event.Skip();
}

void MyBitmapToggleButton1::OnLeave(wxMouseEvent& event) {
  m_hover = false;
  Refresh();
  event.Skip();
}

void MyBitmapToggleButton1::OnPaint(wxPaintEvent&) {
  if (m_firstPaint) {
    // Until the first paint, erasing stays with the toolkit's default; from here OnErase takes it
    // over. The flag keeps later paints from binding it again.
    Bind(wxEVT_ERASE_BACKGROUND, &MyBitmapToggleButton1::OnErase, this);
    m_firstPaint = false;
  }
  wxPaintDC dc(this);
  Draw(dc);
}

void MyBitmapToggleButton1::OnErase(wxEraseEvent&) {
  // Nothing is erased (the paint covers everything); the colour is what the toolkit shows
  // around the button while it is being repainted.
  const bool selected = m_toggled && !m_plain;
  SetBackgroundColour(ThemeColor(selected ? DARK_BACKGROUND_COLOR : WINDOW_BACKGROUND_COLOR));
}

void MyBitmapToggleButton1Group::Add(MyBitmapToggleButton1* button) {
  m_buttons.push_back(button);
}

// Members that are already off are repainted too. A null `button` matches no member, so it would
// switch the whole group off.
void MyBitmapToggleButton1Group::Select(MyBitmapToggleButton1* button) {
  for (MyBitmapToggleButton1* member : m_buttons) {
    if (member != button) member->SetToggled(false);
  }
}
