#pragma once

#include "GameData/TimeSpan.h"

// The counters of the key quest under way: play time, battle turns, battles and fallen
// monsters, and the post-game stage count. The field's key process will own them; until it
// exists the quest result and the post-game calculator read the one record Current() answers.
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

  // Whether the field's key is in use (the key process sets it when the world is entered).
  void SetUse(bool use) { m_use = use; }
  bool IsUse() const { return m_use; }
  // Post-game stages: the maximum, the cleared count and the middle-boss step between them.
  void EndContentsParamUpdate(int stageMax) { m_stageMax = stageMax; }
  // A new floor: the total again and the battle counters from zero; the count and flags stay.
  void EndContentsReset(int stageMax) {
    m_stageMax = stageMax;
    m_turns = 0;
    m_battles = 0;
    m_fallen = 0;
  }
  // The field restores the count and the middle-boss step of a post-game world it re-enters.
  void SetStageCount(int count) { m_stageCount = count; }
  void SetMiddleBoss(bool middle) { m_middleBoss = middle; }
  // The count has reached the total: the dungeon is cleared.
  bool IsLastStage() const { return m_lastStage; }
  int GetStageMax() const { return m_stageMax; }
  int GetStageCount() const { return m_stageCount; }
  bool IsMiddleBoss() const { return m_middleBoss; }
  // At count 2, and 4 of seven, the middle boss comes first: that call only sets its flag.
  void AddStageCount() {
    const bool middle = m_stageCount == 2 || (m_stageCount == 4 && m_stageMax == 7);
    if (middle && !m_middleBoss) {
      m_middleBoss = true;
      return;
    }
    m_middleBoss = false;
    ++m_stageCount;
    if (m_stageCount == m_stageMax) m_lastStage = true;
  }

private:
  Corvane::ChangeCode::TimeSpan m_playTime;
  int m_turns = 0;
  int m_battles = 0;
  int m_fallen = 0;
  bool m_use = false;
  int m_stageMax = 0;
  int m_stageCount = 0;
  bool m_middleBoss = false;
  bool m_lastStage = false;
};
