#pragma once

#include <cstdint>

// The touch input of the field; the field is not built, so the state only is kept.
class FieldInput {
public:
  FieldInput() = default;
  FieldInput(const FieldInput&) = delete;
  FieldInput& operator=(const FieldInput&) = delete;

  void SetInputState(int32_t state) { m_state = state; }
  int32_t GetInputState() const { return m_state; }
  // Set while the player can give field input.
  bool IsActive() const { return mActive; }

  bool mActive = true;

private:
  int32_t m_state = 0;
};
