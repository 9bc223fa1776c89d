#pragma once

#include <cstdint>
#include <string>

#include "Base/CallRecorder.h"
#include "Tarno/Field/FieldTask.h"

// The key-quest process task, kept here until the key worlds' field part exists: it holds the
// quest phase and the two answers the controller asks of it and records what it is told.
class FieldKeyProcess : public FieldTask {
public:
  // 0 until the quest has started.
  int32_t GetQuestPhase() const { return mQuestPhase; }
  bool CheckQuestFinished() const { return mQuestFinished; }
  bool IsEndConditionFulfilled() const { return mEndCondition; }
  void CheckBattleResult(int finishMode) {
    Vop::CallRecorder::record("FieldKeyProcess::CheckBattleResult " + std::to_string(finishMode));
  }
  void KeyQuestExit() { Vop::CallRecorder::record("FieldKeyProcess::KeyQuestExit"); }

  int32_t mQuestPhase = 0;
  bool mQuestFinished = false;
  bool mEndCondition = false;
};
