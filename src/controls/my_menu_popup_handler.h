// The one object that decides what the mouse does while a menu is open. It binds the menu bar's
// mouse events and holds the mouse capture, keeps the chain of open popups (the bar at the
// bottom, then the menu, then its open submenus), routes every press, release and motion to the
// chain member under the pointer, delays submenus by 300 ms and posts the chosen entry's
// wxEVT_MENU to the window that owns the bar. No key closes the menus. GUI thread only.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>

class MyMenuPopupBase;
class wxWindow;

// The submenu delay: a one-shot timer holding at most one pending popup.
class MyMenuPopupTimer : public wxTimer {
 public:
  static constexpr int kDelayMs = 300;

  MyMenuPopupTimer() = default;
  using wxTimer::Start;
  // Opens `popup` with `flags` (bit 1 dropped) once the delay has passed. A null popup cancels;
  // the popup already pending changes nothing, so its delay is not postponed.
  void Start(MyMenuPopupBase* popup, int flags);
  // Stops the timer and forgets the pending popup.
  void Cancel();
  // Opens the pending popup through the handler, then cancels.
  void Notify() override;
  MyMenuPopupBase* GetPending() const { return m_pending; }

 private:
  MyMenuPopupBase* m_pending = nullptr;
  int m_pendingFlags = 0;
};

class MyMenuPopupHandler : public wxEvtHandler {
 public:
  // Flags of OpenPopup. 0 opens at once, closing what lies above the popup's parent popup.
  enum OpenFlags : int {
    kOpenAfterDelay = 1,  // open after the submenu delay instead of at once
    kOpenInChain = 4,     // the popup is in the chain already: close only what lies above it
  };

  // The process-wide handler, created with its timer on the first call and never destroyed.
  static MyMenuPopupHandler* Get();
  // Called by a chain member as it is destroyed: when the member is open, pending on the timer
  // or holds the capture, the whole chain closes first; no pointer to it stays behind. Nothing
  // happens when the handler was never created.
  static void Forget(MyMenuPopupBase* member);
  // Called by a window as it is destroyed: it is no longer the target of menu events.
  static void ForgetTarget(wxEvtHandler* target);

  // Detaches, then binds the owner's mouse events and captures the mouse for it. A null owner
  // only detaches.
  void Attach(wxWindow* owner);
  // Releases the capture and unbinds the owner's mouse events; nothing when detached.
  void Detach();
  void SetTarget(wxEvtHandler* target) { m_target = target; }
  // Opens `popup` as OpenFlags say. Nothing while detached or for a null popup.
  void OpenPopup(MyMenuPopupBase* popup, int flags);
  // Cancels the timer, closes the whole chain and detaches.
  void CloseAll();
  // Hides every member of the chain from the top down; the chain is then empty.
  void CloseChain();
  void CancelTimer();
  // The topmost chain member under the last pointer position, or null.
  MyMenuPopupBase* PopupAtMousePos();
  // Queues a wxEVT_MENU command event with `id` to the target; nothing without a target.
  void PostMenuEvent(int id);
  // Takes the pointer position from the mouse event (the owner's client coordinates) into
  // screen coordinates; without an owner, the toolkit's current pointer position.
  void UpdateMousePos(const wxMouseEvent& event);

  // The pointer position of the last mouse event, in screen coordinates.
  const wxPoint& GetMousePos() const { return m_mousePos; }
  wxWindow* GetOwner() const { return m_owner; }
  MyMenuPopupBase* GetTop() const { return m_top; }
  MyMenuPopupTimer* GetTimer() const { return m_timer; }

 private:
  MyMenuPopupHandler();
  bool InChain(const MyMenuPopupBase* popup) const;
  void OnRightDownEvent(wxMouseEvent& event);
  void OnRightUpEvent(wxMouseEvent& event);
  void OnLeftDownEvent(wxMouseEvent& event);
  void OnLeftUpEvent(wxMouseEvent& event);
  void OnMotionEvent(wxMouseEvent& event);
  void OnCaptureLostEvent(wxMouseCaptureLostEvent& event);

  wxPoint m_mousePos;
  wxEvtHandler* m_target = nullptr;
  wxWindow* m_owner = nullptr;
  MyMenuPopupTimer* m_timer;
  MyMenuPopupBase* m_top = nullptr;
  MyMenuPopupBase* m_hoveredPopup = nullptr;
};
