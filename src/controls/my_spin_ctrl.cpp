#include "my_spin_ctrl.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>

namespace {

constexpr int kTextId = 0;
constexpr int kSpinId = 1;
constexpr int kSpinWidth = 19;

}  // namespace

MySpinCtrl::MySpinCtrl(wxWindow* parent, wxWindowID id, int value, int min, int max,
                       const wxSize& size, int pointSize) {
  wxASSERT(parent != 0);
  Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator, "control");
  const int height = GetSize().y;
  m_spin = new MySpinButton(this, value, min, max, wxSize(kSpinWidth, height));
  m_text = new MyIntegerCtrl(this, m_spin->GetValue(), m_spin->GetMin(), m_spin->GetMax(),
                             wxSize(-1, height), pointSize);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_text, 1, wxEXPAND);
  sizer->Add(m_spin, 0);
  SetSizer(sizer);
  Layout();
}

void MySpinCtrl::SetValue(int value) {
  m_spin->SetValue(value);
  m_text->SetValue(value);
}

void MySpinCtrl::SendSpinEvent() {
  wxSpinEvent event(wxEVT_SPIN, GetId());
  event.SetPosition(0);
  wxPostEvent(GetParent(), event);
}

void MySpinCtrl::OnText(wxCommandEvent&) {
  // A keystroke that leaves the committed value as it was (an out-of-range number, "05" for 5)
  // changes nothing the owner reads, so it is not reported.
  const int value = m_text->GetValue();
  if (value == m_spin->GetValue()) return;
  m_spin->SetValue(value);
  SendSpinEvent();
}

void MySpinCtrl::OnSpin(wxSpinEvent&) {
  m_text->SetValue(m_spin->GetValue());
  SendSpinEvent();
}

void MySpinCtrl::OnSpinStep(wxSpinEvent&) {
  // The steps end here, allowed: the owner sees only the posted wxEVT_SPIN.
}

// The table stays as written (to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(MySpinCtrl, wxControl)
  EVT_TEXT(kTextId, MySpinCtrl::OnText)
  EVT_SPIN(kSpinId, MySpinCtrl::OnSpin)
  EVT_SPIN_UP(kSpinId, MySpinCtrl::OnSpinStep)
  EVT_SPIN_DOWN(kSpinId, MySpinCtrl::OnSpinStep)
wxEND_EVENT_TABLE()
