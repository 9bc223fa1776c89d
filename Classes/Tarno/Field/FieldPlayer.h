#pragma once

#include <cstdint>

// The player of the field. The field is not built: the player only keeps what the scenes set.
class FieldPlayer {
public:
  // The radius of the player's move hit.
  static constexpr float MOVE_HIT_RADIUS = 3.0f;

  FieldPlayer() = default;
  FieldPlayer(const FieldPlayer&) = delete;
  FieldPlayer& operator=(const FieldPlayer&) = delete;

  // Puts the player into the wait state; the flag is the walk's own and changes nothing here.
  void Wait(bool /*flag*/) { m_waiting = true; }
  bool IsWaiting() const { return m_waiting; }
  void SetDisp(bool disp) { m_disp = disp; }
  bool IsDisp() const { return m_disp; }

  // Set while the player is taken by an action.
  bool IsBusy() const { return mBusy != 0; }
  int32_t GetState() const { return mState; }

  // Set while the player crosses an area change.
  uint8_t mAreaChangeMove = 0;
  float mPos[3] = {0.0f, 0.0f, 0.0f};
  // Radians.
  float mDir = 0.0f;
  uint8_t mBusy = 0;
  int32_t mState = 0;
  // The stealth state the player is in.
  uint8_t mStealth = 0;

private:
  bool m_waiting = false;
  bool m_disp = true;
};
