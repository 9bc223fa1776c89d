#pragma once

#include <cstdint>

#include "Tarno/Field/FieldTask.h"

class FieldKey;
class FieldKeyPlayStatus;
class FieldMain;

// The field task that runs a key quest: the play time, the mission's progress and its
// messages, and the end of the quest (cleared, failed or out of time) in event flags 1801 and
// 1802.
class FieldKeyProcess : public FieldTask {
public:
  static constexpr int kFlagCleared = 1801;
  static constexpr int kFlagFailed = 1802;
  static constexpr int kQuestItem = 408;
  static constexpr unsigned kTimeLimit = 27000;   // 15 minutes of frames
  static constexpr unsigned kFreeWarning = 21600;  // 12 minutes

  // The field that runs the task; without one, the game's field controller.
  explicit FieldKeyProcess(FieldMain* field = nullptr) : m_field(field) {}
  ~FieldKeyProcess() override;

  // 0 on the first frame, 1 watching, 2 a message waits for the player, 3 it closes.
  int32_t GetQuestPhase() const { return m_state; }
  void Update();
  void CheckBattleResult(unsigned char finishMode);
  bool CheckQuestFinished();
  bool IsEndConditionFulfilled();
  bool CheckTimeLimit(bool freeMode);
  bool IsQuestFinished() const;
  bool IsFreeMode() const;
  void SetQuestFinishFlag(bool cleared);
  static void ResetQuestFinishFlag();
  static void UpdatePlayTime(FieldKeyPlayStatus* status);
  void KeyQuestExit();
  static bool UpdateKeyPlayStatus(FieldKeyPlayStatus* status);
  bool UpdateKeyPlayStatus();
  void SetAdditonalMessageForQuestProcessMessage();
  // Message 3 while fewer collection items are held than the mission asks; null otherwise.
  const unsigned char* GetAdditionalQuestItemMessage(int itemId) const;
  // Message 9 while the gold mission is short of its sum; null otherwise.
  const unsigned char* GetAdditionalQuestGoldMessage() const;

  bool IsTimeUp() const { return m_timeUp != 0; }
  // A gold item shows its own finishing message meanwhile.
  void SetSuspend(bool suspend) { m_suspend = suspend ? 1 : 0; }
  bool IsSuspend() const { return m_suspend != 0; }

private:
  void showMessage(int number);
  FieldMain* field() const;
  FieldKey* fieldKey() const;

  FieldMain* m_field;
  int32_t m_state = 0;
  uint8_t m_timeUp = 0;
  uint8_t m_suspend = 0;
};
