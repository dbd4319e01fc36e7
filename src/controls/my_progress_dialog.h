// A small themed progress window: a message, a percentage and a horizontal bar, with an
// optional "Cancel" button.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

class MyProgressDialog;
class MyTextButton;

class MyProgressPanel : public wxPanel {
 public:
  // The content of `parent` (which must not be null), which it centres on the dialog's own
  // parent. With `withCancel`, a "Cancel" button (wxID_CANCEL) appears at the first paint and
  // posts wxEVT_BUTTON to this panel; nothing here handles it.
  MyProgressPanel(MyProgressDialog* parent, const wxString& message, wxPoint pos, wxSize size,
                  bool withCancel);
  ~MyProgressPanel() override;

  // Back to 0 %, repainted at once, with pending events run in between.
  void Reset();
  // Shows `percent`, clamped to 0..100, repainted at once.
  void SetPercent(int percent);
  int GetPercent() const { return percent; }
  MyTextButton* GetCancelButton() const { return cancelButton; }

  // The whole panel: background, message, the percentage right-aligned at x = 370 on the
  // message's line (over the message's end when they meet), and the bar over its track.
  void Draw(wxDC& dc);

 private:
  void SetUp(wxDC& dc);
  void OnPaint(wxPaintEvent& event);

  bool withCancel;
  wxString message;
  int percent = 0;
  bool needsSetup = true;
  MyTextButton* cancelButton = nullptr;
};

class MyProgressDialog : public wxDialog {
 public:
  // A captionless dialog of `size` with a simple border, floating on `parent`, whose whole
  // client area is a MyProgressPanel.
  MyProgressDialog(wxWindow* parent, const wxString& message, wxSize size, bool withCancel);
  ~MyProgressDialog() override;

  // As the panel's.
  void Reset();
  void SetPercent(int percent);
  MyProgressPanel* GetPanel() const { return panel; }

 private:
  MyProgressPanel* panel;
};
