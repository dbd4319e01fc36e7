/*
 * Runs the open menus from the mouse events of one owner window that holds the capture. Each event
 * updates the screen position, and the chain is searched from m_top down through the parent popups
 * for the member to receive it. The chain has no list of its own: it is m_top plus the
 * GetParentPopup links, so closing a member means moving m_top to its parent and then hiding it.
 * Attach must come before OpenPopup, which ignores requests without an owner.
 */
#include "my_menu_popup_handler.h"

#include <wx/utils.h>
#include <wx/window.h>

#include "my_menu_popup_base.h"

namespace {

MyMenuPopupHandler* handlerInstance = nullptr;

}  // namespace

void MyMenuPopupTimer::Start(MyMenuPopupBase* popup, int flags) {
  if (popup == nullptr) {
    Cancel();
    return;
  }
  // Moving between entries that ask for the same popup lets the running delay go on.
  if (popup == m_pending) return;
  if (IsRunning()) Stop();
  m_pending = popup;
  // With the delay bit left in, Notify would only start the timer again. A request of 5 (delay and
  // in chain) is kept as 4.
  m_pendingFlags = flags & ~MyMenuPopupHandler::kOpenAfterDelay;
  wxTimer::Start(kDelayMs, wxTIMER_ONE_SHOT);
}

void MyMenuPopupTimer::Cancel() {
  if (IsRunning()) Stop();
  m_pending = nullptr;
  m_pendingFlags = 0;
}

void MyMenuPopupTimer::Notify() {
  MyMenuPopupBase* pending = m_pending;
  int flags = m_pendingFlags;
  // Cleared first, so that OpenPopup sees no pending request and opens at once.
  Cancel();
  if (pending != nullptr) MyMenuPopupHandler::Get()->OpenPopup(pending, flags);
}

MyMenuPopupHandler::MyMenuPopupHandler() : m_timer(new MyMenuPopupTimer) {}

MyMenuPopupHandler* MyMenuPopupHandler::Get() {
  if (handlerInstance == nullptr) handlerInstance = new MyMenuPopupHandler;
  return handlerInstance;
}

void MyMenuPopupHandler::Forget(MyMenuPopupBase* member) {
  MyMenuPopupHandler* h = handlerInstance;
  if (h == nullptr || member == nullptr) return;
  // The owner is known only as a window, so it is cast across to compare it with the member.
  bool owner = h->m_owner != nullptr && dynamic_cast<MyMenuPopupBase*>(h->m_owner) == member;
  if (owner || h->InChain(member) || h->m_timer->GetPending() == member) h->CloseAll();
  // The hovered popup can lie outside the chain, since closing the chain does not reset it; it is
  // cleared separately.
  if (h->m_hoveredPopup == member) h->m_hoveredPopup = nullptr;
}

void MyMenuPopupHandler::ForgetTarget(wxEvtHandler* target) {
  if (handlerInstance != nullptr && handlerInstance->m_target == target) {
    handlerInstance->m_target = nullptr;
  }
}

void MyMenuPopupHandler::Attach(wxWindow* owner) {
  Detach();
  if (owner == nullptr) return;
  m_owner = owner;
  owner->Bind(wxEVT_RIGHT_DOWN, &MyMenuPopupHandler::OnRightDownEvent, this);
  owner->Bind(wxEVT_RIGHT_UP, &MyMenuPopupHandler::OnRightUpEvent, this);
  owner->Bind(wxEVT_LEFT_DOWN, &MyMenuPopupHandler::OnLeftDownEvent, this);
  owner->Bind(wxEVT_LEFT_UP, &MyMenuPopupHandler::OnLeftUpEvent, this);
  owner->Bind(wxEVT_MOTION, &MyMenuPopupHandler::OnMotionEvent, this);
  owner->Bind(wxEVT_MOUSE_CAPTURE_LOST, &MyMenuPopupHandler::OnCaptureLostEvent, this);
  if (!owner->HasCapture()) owner->CaptureMouse();
}

void MyMenuPopupHandler::Detach() {
  if (m_owner == nullptr) return;
  wxWindow* owner = m_owner;
  // Cleared before the capture is released, so that a nested call to Detach finds nothing left to
  // do.
  m_owner = nullptr;
  if (owner->HasCapture()) owner->ReleaseMouse();
  owner->Unbind(wxEVT_RIGHT_DOWN, &MyMenuPopupHandler::OnRightDownEvent, this);
  owner->Unbind(wxEVT_RIGHT_UP, &MyMenuPopupHandler::OnRightUpEvent, this);
  owner->Unbind(wxEVT_LEFT_DOWN, &MyMenuPopupHandler::OnLeftDownEvent, this);
  owner->Unbind(wxEVT_LEFT_UP, &MyMenuPopupHandler::OnLeftUpEvent, this);
  owner->Unbind(wxEVT_MOTION, &MyMenuPopupHandler::OnMotionEvent, this);
  owner->Unbind(wxEVT_MOUSE_CAPTURE_LOST, &MyMenuPopupHandler::OnCaptureLostEvent, this);
}

// Brings the chain to the state where the popup can stand on top, then shows it. A delayed request
// only goes to the timer, which calls back here without the delay bit; an immediate one drops
// whatever was pending.
void MyMenuPopupHandler::OpenPopup(MyMenuPopupBase* popup, int flags) {
  if (m_owner == nullptr || popup == nullptr) return;
  if (flags & kOpenAfterDelay) {
    if (popup != m_timer->GetPending()) m_timer->Start(popup, flags);
    return;
  }
  CancelTimer();
  if (flags & kOpenInChain) {
    // Closes the submenus above the popup. If the popup is not in the chain, this empties the
    // chain and the popup is opened below.
    while (m_top != nullptr && m_top != popup) {
      MyMenuPopupBase* closing = m_top;
      m_top = closing->GetParentPopup();
      closing->HidePopup();
    }
    if (m_top == popup) return;
  } else if (m_top != nullptr) {
    // An open popup is left as it is, together with the submenus above it.
    if (InChain(popup)) return;
    MyMenuPopupBase* parent = popup->GetParentPopup();
    // Closes down to the parent of the new popup. With bar, menu and submenu open, a second
    // submenu of the same menu hides the first and stops at the menu; a popup without a parent
    // closes the whole chain.
    while (m_top != nullptr && m_top != parent) {
      MyMenuPopupBase* closing = m_top;
      m_top = closing->GetParentPopup();
      closing->HidePopup();
    }
  }
  m_top = popup;
  popup->ShowPopup();
}

void MyMenuPopupHandler::CloseAll() {
  CancelTimer();
  CloseChain();
  Detach();
}

void MyMenuPopupHandler::CloseChain() {
  while (m_top != nullptr) {
    MyMenuPopupBase* closing = m_top;
    // Moved before HidePopup, so that code called from there no longer finds the closing popup on
    // top.
    m_top = closing->GetParentPopup();
    closing->HidePopup();
  }
}

void MyMenuPopupHandler::CancelTimer() {
  m_timer->Cancel();
}

MyMenuPopupBase* MyMenuPopupHandler::PopupAtMousePos() {
  // Searched from the top, so a submenu wins where it overlaps the menu below it.
  for (MyMenuPopupBase* p = m_top; p != nullptr; p = p->GetParentPopup()) {
    if (p->ContainsScreenPoint(m_mousePos)) return p;
  }
  return nullptr;
}

void MyMenuPopupHandler::PostMenuEvent(int id) {
  if (m_target == nullptr) return;
  wxCommandEvent event(wxEVT_MENU, id);
  // Queued instead of handled at once, so the command runs after the current mouse event has been
  // dealt with.
  wxPostEvent(m_target, event);
}

void MyMenuPopupHandler::UpdateMousePos(const wxMouseEvent& event) {
  m_mousePos =
      m_owner != nullptr ? m_owner->ClientToScreen(event.GetPosition()) : wxGetMousePosition();
}

bool MyMenuPopupHandler::InChain(const MyMenuPopupBase* popup) const {
  for (MyMenuPopupBase* p = m_top; p != nullptr; p = p->GetParentPopup()) {
    if (p == popup) return true;
  }
  return false;
}

void MyMenuPopupHandler::OnRightDownEvent(wxMouseEvent& event) {
  UpdateMousePos(event);
  if (MyMenuPopupBase* p = PopupAtMousePos()) {
    p->OnRightDown(this);
  } else {
    CloseAll();
  }
}

void MyMenuPopupHandler::OnRightUpEvent(wxMouseEvent& event) {
  UpdateMousePos(event);
  if (MyMenuPopupBase* p = PopupAtMousePos()) {
    p->OnRightUp(this);
  } else {
    CloseAll();
  }
}

void MyMenuPopupHandler::OnLeftDownEvent(wxMouseEvent& event) {
  UpdateMousePos(event);
  if (MyMenuPopupBase* p = PopupAtMousePos()) {
    p->OnLeftDown(this);
  } else {
    CloseAll();
  }
}

void MyMenuPopupHandler::OnLeftUpEvent(wxMouseEvent& event) {
  UpdateMousePos(event);
  // Unlike a press, a left release outside the chain does not close the menus.
  if (MyMenuPopupBase* p = PopupAtMousePos()) p->OnLeftUp(this);
}

void MyMenuPopupHandler::OnMotionEvent(wxMouseEvent& event) {
  UpdateMousePos(event);
  MyMenuPopupBase* p = PopupAtMousePos();
  if (p != nullptr && p == m_hoveredPopup) {
    p->OnMouseMove(this);
  } else if (p != nullptr) {
    MyMenuPopupBase* previous = m_hoveredPopup;
    // Set before the callbacks; the old member is left before the new one is entered.
    m_hoveredPopup = p;
    if (previous != nullptr) previous->OnMouseLeave(this);
    p->OnMouseEnter(this);
  } else {
    // Off the chain, a submenu still waiting for its delay is dropped, but the open popups stay.
    CancelTimer();
    MyMenuPopupBase* previous = m_hoveredPopup;
    m_hoveredPopup = nullptr;
    if (previous != nullptr) previous->OnMouseLeave(this);
  }
}

void MyMenuPopupHandler::OnCaptureLostEvent(wxMouseCaptureLostEvent&) {
  // Without the capture, clicks elsewhere would no longer reach the owner and could not close the
  // menus.
  CloseAll();
}
