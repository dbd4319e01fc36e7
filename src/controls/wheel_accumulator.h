// Turns the toolkit's mouse-wheel events into whole notches. GTK delivers smooth-scroll events:
// fractions of a notch, events with no rotation at all, and horizontal axes.
#pragma once

class wxMouseEvent;

class WheelAccumulator {
 public:
  // Adds the rotation of a vertical wheel event and returns the whole notches it completes,
  // negative for a rotation below zero; 0 for a horizontal event, a zero rotation, or a part of
  // a notch. Turning the other way drops the part collected so far.
  int Add(const wxMouseEvent& event);
  // Forgets the part of a notch collected so far.
  void Reset() { m_rest = 0; }

 private:
  int m_rest = 0;
};
