// An integer value kept inside a range, as a second base of controls that hold one (the
// alignment strip, the bitmap picker's grid).
#pragma once

template <class T>
class MyCtrlBase {
 public:
  // No bound given: value, minimum and maximum all start at zero.
  MyCtrlBase() = default;
  // The range is [0, bound] for a bound of 0 or more and [bound, 0] for a negative one; the
  // value is clamped into it.
  MyCtrlBase(T value, T bound) {
    if (bound >= 0) {
      m_max = bound;
    } else {
      m_min = bound;
    }
    m_value = value < m_min ? m_min : (value > m_max ? m_max : value);
  }
  virtual ~MyCtrlBase() = default;

  virtual T GetValue() const { return m_value; }
  virtual T GetMin() const { return m_min; }
  virtual T GetMax() const { return m_max; }
  // Takes `value` only when it lies in the range; otherwise nothing changes. None of the
  // setters reports a refusal: read the value back to know.
  virtual void SetValue(T value) {
    if (m_min <= value && value <= m_max) m_value = value;
  }
  // Takes a minimum that does not exceed the maximum, raising the value to it when needed.
  virtual void SetMin(T value) {
    if (value > m_max) return;
    m_min = value;
    if (m_value < value) m_value = value;
  }
  // Takes a maximum not below the minimum, lowering the value to it when needed.
  virtual void SetMax(T value) {
    if (value < m_min) return;
    m_max = value;
    if (m_value > value) m_value = value;
  }

 protected:
  T m_value = 0;
  T m_min = 0;
  T m_max = 0;
};
