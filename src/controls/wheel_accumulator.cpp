#include "wheel_accumulator.h"

#include <wx/event.h>

namespace {

// One notch of a classic wheel, as the toolkit reports it.
constexpr int kDefaultWheelDelta = 120;

}  // namespace

int WheelAccumulator::Add(const wxMouseEvent& event) {
  const int rotation = event.GetWheelRotation();
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || rotation == 0) return 0;
  const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : kDefaultWheelDelta;
  if ((m_rest < 0 && rotation > 0) || (m_rest > 0 && rotation < 0)) m_rest = 0;
  m_rest += rotation;
  const int notches = m_rest / delta;
  m_rest -= notches * delta;
  return notches;
}
