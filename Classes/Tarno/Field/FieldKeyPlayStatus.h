#pragma once

#include <climits>

#include "GameData/SaveData.h"
#include "GameData/TimeSpan.h"

// The progress of the key quest under way: play time, battles, fallen monsters, the mission
// counter and the post-game stage. One field key runs at a time, so the field key and the
// screens that show the quest (result, key pages, post-game calculator) share one record.
class FieldKeyPlayStatus {
public:
  static FieldKeyPlayStatus& Current() {
    static FieldKeyPlayStatus status;  // trivially destroyed: safe at any exit order
    return status;
  }

  // Everything but the stage total.
  void Reset() {
    const int total = m_stageMax;
    *this = FieldKeyPlayStatus{};
    m_stageMax = total;
  }
  void SetPlayTime(Corvane::ChangeCode::TimeSpan time) { m_playTime = time; }
  void SetBtlTurnCount(int n) { m_turns = n; }
  void SetBtlPlayCount(int n) { m_battles = n; }
  void SetMnsDeathCount(int n) { m_fallen = n; }
  void AddMnsDeathCount(int n) { m_fallen = m_fallen > INT_MAX - n ? INT_MAX : m_fallen + n; }
  void SetQuestValue(int v) { m_questValue = v; }
  // Held at the int range: battle sums add up over a long quest.
  void AddQuestValue(int v) {
    const long long sum = static_cast<long long>(m_questValue) + v;
    m_questValue = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
    m_lastAdded = v;
  }
  void SetQuestMsgValue(int v) { m_questMsgValue = v; }

  Corvane::ChangeCode::TimeSpan GetPlayTime() const { return m_playTime; }
  int GetBtlTurnCount() const { return m_turns; }
  int GetBtlPlayCount() const { return m_battles; }
  int GetMnsDeathCount() const { return m_fallen; }
  int GetQuestValue() const { return m_questValue; }
  int GetQuestMsgValue() const { return m_questMsgValue; }
  int GetLastAddQuestValue() const { return m_lastAdded; }

  // Whether a field key is in use (the field key sets it while it holds a key).
  void SetUse(bool use) { m_use = use; }
  bool IsUse() const { return m_use; }
  // The post-game dungeon's stage total from the game record, or as given.
  void EndContentsParamUpdate() { EndContentsParamUpdate(recordStageTotal()); }
  void EndContentsParamUpdate(int stageMax) { m_stageMax = stageMax; }
  // A new floor: the total again and the quest counters from zero; the count and flags stay.
  void EndContentsReset() { EndContentsReset(recordStageTotal()); }
  void EndContentsReset(int stageMax) {
    m_stageMax = stageMax;
    m_turns = 0;
    m_battles = 0;
    m_fallen = 0;
    m_questValue = 0;
    m_questMsgValue = 0;
    m_lastAdded = 0;
  }
  // The field restores the count and the hold flag of a post-game world it re-enters.
  void SetStageCount(int count) { m_stageCount = count; }
  void SetMiddleBoss(bool hold) { m_middleBoss = hold; }
  // The count has reached the total: the dungeon is cleared.
  bool IsLastStage() const { return m_lastStage; }
  int GetStageMax() const { return m_stageMax; }
  int GetStageCount() const { return m_stageCount; }
  // The stage hold flag: the count stopped at a rest point.
  bool IsMiddleBoss() const { return m_middleBoss; }
  // At count 2, and 4 of seven, the rest point comes first: that call only holds the count.
  void AddStageCount() {
    if (m_middleBoss) {
      m_middleBoss = false;
      ++m_stageCount;
    } else if (m_stageCount == 2 || (m_stageCount == 4 && m_stageMax == 7)) {
      m_middleBoss = true;
    } else {
      ++m_stageCount;
    }
    if (m_stageCount == m_stageMax) m_lastStage = true;
  }

private:
  static int recordStageTotal() { return SynGame_GetGameData()->end_contents_dungeon.stage_num; }

  Corvane::ChangeCode::TimeSpan m_playTime;
  int m_turns = 0;
  int m_battles = 0;
  int m_fallen = 0;
  int m_questValue = 0;
  int m_questMsgValue = 0;
  int m_lastAdded = 0;
  bool m_use = false;
  int m_stageMax = 0;
  int m_stageCount = 0;
  bool m_middleBoss = false;
  bool m_lastStage = false;
};
