#pragma once

#include <cstdint>

class EventMine;

// The touch input of the field; the field is not built, so the state only is kept. The search
// and gesture presses of a frame are set by whoever drives the stand-in.
class FieldInput {
public:
  FieldInput() = default;
  FieldInput(const FieldInput&) = delete;
  FieldInput& operator=(const FieldInput&) = delete;

  void SetInputState(int32_t state) { m_state = state; }
  int32_t GetInputState() const { return m_state; }
  // Set while the player can give field input.
  bool IsActive() const { return mActive; }

  bool IsSearchInput(bool, bool) const { return m_search; }
  // A press aimed at no particular mine reaches every mine.
  bool IsSearchInputFromEventMine(bool, const EventMine* mine) const {
    return m_search && (m_searchMine == nullptr || m_searchMine == mine);
  }
  bool IsGestureInput() const { return m_gesture; }
  void SetSearchPress(bool on, const EventMine* aimed = nullptr) {
    m_search = on;
    m_searchMine = aimed;
  }
  void SetGesturePress(bool on) { m_gesture = on; }

  bool mActive = true;

private:
  int32_t m_state = 0;
  bool m_search = false;
  const EventMine* m_searchMine = nullptr;
  bool m_gesture = false;
};
