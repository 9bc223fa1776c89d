#pragma once

#include "GameData/TimeSpan.h"

// The counters of the key quest under way: play time, battle turns, battles and fallen
// monsters. The field's key process will own them; until it exists the quest result reads the
// one record that Current() answers.
class FieldKeyPlayStatus {
public:
  static FieldKeyPlayStatus& Current() {
    static FieldKeyPlayStatus status;  // trivially destroyed: safe at any exit order
    return status;
  }

  void Reset() { *this = FieldKeyPlayStatus{}; }
  void SetPlayTime(Corvane::ChangeCode::TimeSpan time) { m_playTime = time; }
  void SetBtlTurnCount(int n) { m_turns = n; }
  void SetBtlPlayCount(int n) { m_battles = n; }
  void SetMnsDeathCount(int n) { m_fallen = n; }

  Corvane::ChangeCode::TimeSpan GetPlayTime() const { return m_playTime; }
  int GetBtlTurnCount() const { return m_turns; }
  int GetBtlPlayCount() const { return m_battles; }
  int GetMnsDeathCount() const { return m_fallen; }

private:
  Corvane::ChangeCode::TimeSpan m_playTime;
  int m_turns = 0;
  int m_battles = 0;
  int m_fallen = 0;
};
