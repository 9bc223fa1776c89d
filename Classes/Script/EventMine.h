#pragma once

#include <cstdint>

// An invisible trigger sphere that starts an event block. The mines' placement and touch
// tests come with the field objects; until then a mine only knows whether it is in use.
class EventMine {
public:
  void Free() {
    m_active = false;
    m_id = -1;
  }
  bool IsFree() const { return !m_active; }

  bool m_active = false;
  int32_t m_id = -1;
};
