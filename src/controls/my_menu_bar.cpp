/*
 * Lays out menu titles in a row and turns mouse input on them into open popup menus, working with
 * the shared popup handler. A press on a title attaches the bar to the handler, names the bar's
 * parent as target and opens the title's menu. From then on the handler calls the bar's mouse
 * methods, which look up the title under the pointer, so moving along the bar switches menus. A
 * flag on the bar separates the release of the opening press from a later one that closes
 * everything.
 */
#include "my_menu_bar.h"

#include <wx/dcbuffer.h>

#include "app_theme.h"
#include "my_menu_popup.h"
#include "my_menu_popup_handler.h"
#include "my_menu_popup_item.h"
#include "pointer_in_window.h"

MyMenuBar::MyMenuBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  wxCHECK_RET(parent != 0, "Parent is NULL.");
  Create(parent, id, pos, size, wxBORDER_NONE, "panel");
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  wxFont font = GetFont();
  font.SetPointSize(9);
  SetFont(font);
}

MyMenuBar::~MyMenuBar() {
  // The handler drops the bar and its target before anything is destroyed. The titles refer to the
  // bar as their parent popup, so they are destroyed here, while the bar's own members still
  // exist.
  MyMenuPopupHandler::Forget(this);
  MyMenuPopupHandler::ForgetTarget(GetParent());
  DestroyChildren();
}

void MyMenuBar::Append(const wxString& label, MyMenuPopup* popup) {
  // The new title is not placed yet; LayoutItems has to run after the last Append.
  m_titles.push_back(new MyMenuBarItem(this, label, popup));
}

void MyMenuBar::LayoutItems() {
  int x = 0;
  for (MyMenuBarItem* title : m_titles) {
    // Titles 50 and 60 pixels wide land at x = 0 and x = 50, and a third one at 110.
    title->Move(x, 0);
    x += title->GetSize().x;
    if (auto* popup = dynamic_cast<MyMenuPopup*>(title->GetSubmenu())) popup->UpdateLayout();
  }
}

void MyMenuBar::ShowPopup() {}

void MyMenuBar::HidePopup() {}

bool MyMenuBar::ContainsScreenPoint(const wxPoint& pt) {
  return GetScreenRect().Contains(pt);
}

void MyMenuBar::OnMouseEnter(MyMenuPopupHandler* handler) {
  EnterTitleAtPointer(handler);
}

void MyMenuBar::OnMouseMove(MyMenuPopupHandler* handler) {
  EnterTitleAtPointer(handler);
}

void MyMenuBar::OnRightDown(MyMenuPopupHandler* handler) {
  handler->CloseAll();
}

void MyMenuBar::OnRightUp(MyMenuPopupHandler* handler) {
  handler->CloseAll();
}

void MyMenuBar::OnLeftUp(MyMenuPopupHandler* handler) {
  // Opening a menu clears the flag, so the first release only sets it again and the menu stays;
  // the second release finds it set and closes the chain.
  if (m_closeOnRelease) {
    handler->CloseAll();
  } else {
    m_closeOnRelease = true;
  }
}

// Compares screen coordinates and runs on every routed move. That is harmless because a title
// whose menu is already showing ignores the call.
void MyMenuBar::EnterTitleAtPointer(MyMenuPopupHandler* handler) {
  for (MyMenuBarItem* title : m_titles) {
    if (title->GetScreenRect().Contains(handler->GetMousePos())) {
      title->OnMouseEnter(handler);
      return;
    }
  }
}

MyMenuBarItem::MyMenuBarItem(MyMenuBar* bar, const wxString& label, MyMenuPopup* popup)
    : MyMenuPopupItemBase(bar, popup), m_label(label) {
  wxCHECK_RET(bar != 0, "Parent is NULL.");
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(bar, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator,
         "control");
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  // Measured in the font the title is drawn with, so the label always fits.
  wxSize text = MenuTextExtent(GetFont(), m_label);
  // The extra 20 x 10 pixels match the (10, 5) offset in Draw: a 30 x 15 label gives a 50 x 25
  // title with even margins.
  SetClientSize(text.x + 20, text.y + 10);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Hovering is looked up at paint time and stored nowhere, so the enter and leave handlers
    // below need only ask for a repaint.
    Draw(dc, IsPointerInWindow(this));
  });
  Bind(wxEVT_LEFT_DOWN, &MyMenuBarItem::OnLeftDownEvent, this);
  auto repaint = [this](wxMouseEvent& event) {
    Refresh();
    event.Skip();
  };
  Bind(wxEVT_ENTER_WINDOW, repaint);
  Bind(wxEVT_LEAVE_WINDOW, repaint);
}

void MyMenuBarItem::PlacePopup() {
  MyMenuPopup* popup = GetPopup();
  if (popup == nullptr) return;
  wxPoint pos = GetScreenPosition();
  popup->Move(pos.x, pos.y + GetSize().y);
}

void MyMenuBarItem::SetLabel(const wxString& label) {
  m_label = label;
  Refresh();
}

void MyMenuBarItem::OnSubmenuShown() {
  // Draw picks the dark background by whether the popup is visible, so showing or hiding it calls
  // for a repaint.
  Refresh();
}

void MyMenuBarItem::OnSubmenuHidden() {
  Refresh();
}

void MyMenuBarItem::OnMouseLeave(MyMenuPopupHandler*) {
  Refresh();
}

void MyMenuBarItem::OnMouseEnter(MyMenuPopupHandler* handler) {
  // Without the second test each mouse move over the title would close and reopen its menu. A
  // title without a popup leaves the current chain open.
  if (GetPopup() == nullptr || IsPopupShown()) return;
  OpenMenu(handler);
}

void MyMenuBarItem::Draw(wxDC& dc, bool pointerOver) {
  const bool dark = IsPopupShown() || pointerOver;
  dc.SetBackground(wxBrush(dark ? ThemeColor(DARK_BACKGROUND_COLOR) : GetBackgroundColour()));
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(ThemeColor(TEXT_ENABLED_COLOR));
  dc.DrawText(m_label, 10, 5);
}

MyMenuPopup* MyMenuBarItem::GetPopup() const {
  // Null when the title has no submenu or it is of another type; callers test for that before
  // using it.
  return dynamic_cast<MyMenuPopup*>(m_submenu);
}

bool MyMenuBarItem::IsPopupShown() const {
  MyMenuPopup* popup = GetPopup();
  return popup != nullptr && popup->IsShown();
}

// Makes the bar the bottom of a fresh chain and opens this title's menu on it at once.
void MyMenuBarItem::OpenMenu(MyMenuPopupHandler* handler) {
  // Placed before it opens, so the menu appears below the title even if the window has moved since
  // the last time.
  PlacePopup();
  handler->CloseChain();
  handler->OpenPopup(m_parentPopup, MyMenuPopupHandler::kOpenInChain);
  handler->OpenPopup(m_submenu, 0);
}

void MyMenuBarItem::OnLeftDownEvent(wxMouseEvent&) {
  auto* bar = dynamic_cast<MyMenuBar*>(GetParent());
  if (bar == nullptr || GetPopup() == nullptr) return;
  // Must come before the menu opens: the release of this same press is routed to OnLeftUp, which
  // would otherwise close the menu straight away.
  bar->ClearCloseOnRelease();
  MyMenuPopupHandler* handler = MyMenuPopupHandler::Get();
  handler->Attach(bar);
  handler->SetTarget(bar->GetParent());
  OpenMenu(handler);
}
