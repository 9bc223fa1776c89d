/*
 * Runs the quest of a key world: battles write progress into the shared play status, and a
 * per-frame update turns that progress into messages and an outcome. CheckBattleResult only
 * changes counters. Update later sees that the quest value differs from the value last shown, asks
 * CheckQuestFinished for a decision and, if the quest goes on, may open a progress message. The
 * outcome lives in two event flags outside the task, and Update makes no new decision while a
 * message is open. Scenario and special keys have no mission to decide here.
 */
#include "Tarno/Field/FieldKeyProcess.h"

#include "App/StaticInstance.h"
#include "Battle/BtlFin.h"
#include "Corvane/Common/GameFade.h"
#include "GameData/EnmyKindName.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameTimer.h"
#include "Script/MessageWindow.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlayer.h"

namespace {

constexpr unsigned char kMessageGroup = 21;
constexpr unsigned char kMessageSection = 16;
constexpr int kCollectMessage = 3;
constexpr int kGoldMessage = 9;
constexpr int kFreeModeMessage = 10;

bool inUse(const FieldKey* key) { return key != nullptr && key->IsUse(); }
// The keys that carry a quest.
bool questKey(const FieldKey* key) {
  return inUse(key) && (key->IsCustomOrEndContentsKey() || key->IsNetworkKey());
}
// Null for a missing key as well as for a key without a custom or post-game calculator, so callers
// dereference it only after checking the key's type.
const FieldCustomKeyCalculator* calculator(const FieldKey* key) {
  return key != nullptr ? key->GetCustomKeyCalculator_WithEndContents() : nullptr;
}
int missionOf(const FieldKey* key) {
  const FieldCustomKeyCalculator* c = calculator(key);
  return c != nullptr ? c->GetMissionType() : -1;
}
// The mission types whose progress message has the same number as the type, which lets Update pass
// the type straight to showMessage. Type 3 is left out; its text comes from
// GetAdditionalQuestItemMessage.
bool progressType(int m) { return m == 1 || m == 4 || m == 5 || m == 6 || m == 8; }
bool flagsSet() { return SynGame_GetEvtBitFlg(FieldKeyProcess::kFlagCleared) != 0 || SynGame_GetEvtBitFlg(FieldKeyProcess::kFlagFailed) != 0; }

// Writes both flags on each call, so a new outcome replaces the old one and the two are never left
// set together. The quest items are taken back here, so from this point the flags hold the result
// of a collection mission, not its item count.
void setOutcome(bool cleared) {
  SynGame_SetEvtBitFlg(FieldKeyProcess::kFlagCleared, cleared ? 1 : 0);
  SynGame_SetEvtBitFlg(FieldKeyProcess::kFlagFailed, cleared ? 0 : 1);
  SynGame_AddItem(FieldKeyProcess::kQuestItem, -99);
}

// A missing fade covers nothing and has ended.
bool mainFadeEnded() {
  const Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  return fade == nullptr || fade->isEnd();
}
bool mainFadeClear() {
  const Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  return fade == nullptr || fade->isClear();
}

// A zero in either mode, or a pending stop wait, counts as a halted field, in which no quest is
// judged.
bool fieldRunning(const FieldMain& f) { return f.GetStopMode() != 0 && f.GetFadeInStopMode() != 0 && !f.IsStopWait(); }

}  // namespace

// The flags outlive the object, so they are cleared with it; the outcome has to be read before the
// task is destroyed.
FieldKeyProcess::~FieldKeyProcess() { ResetQuestFinishFlag(); }

FieldMain* FieldKeyProcess::field() const { return m_field != nullptr ? m_field : StaticInstance::mFieldMain.get(); }

FieldKey* FieldKeyProcess::fieldKey() const {
  FieldMain* f = field();
  return f != nullptr ? f->mpFieldKey.get() : nullptr;
}

void FieldKeyProcess::ResetQuestFinishFlag() {
  SynGame_SetEvtBitFlg(kFlagCleared, 0);
  SynGame_SetEvtBitFlg(kFlagFailed, 0);
}

void FieldKeyProcess::SetQuestFinishFlag(bool cleared) { setOutcome(cleared); }

// Needs phase 1 besides a set flag: on the first frame and while a message is open the answer is
// false, even if an outcome is already written.
bool FieldKeyProcess::IsQuestFinished() const { return questKey(fieldKey()) && m_state == 1 && flagsSet(); }

// A post-game key shares the calculator class but is never in free mode. IsCustomKey proves that a
// calculator exists, so the dereference needs no check of its own.
bool FieldKeyProcess::IsFreeMode() const {
  const FieldKey* key = fieldKey();
  return inUse(key) && key->IsCustomKey() && calculator(key)->GetQuestMode() != 0;
}

// The timer counts 30 frames a second. For t = 111690 the total is 3723 seconds, leaving 3; 111690
// / 1800 gives 62 minutes, leaving 2; 111690 / 108000 gives 1 hour, so the span is 1:02:03.
void FieldKeyProcess::UpdatePlayTime(FieldKeyPlayStatus* status) {
  if (status == nullptr) return;
  const int64_t t = SynGame_GetCommonTimer(0);
  Corvane::ChangeCode::TimeSpan span;
  span.seconds = t / 30;
  if (span.seconds >= 60) {
    span.seconds %= 60;
    span.minutes = t / 1800;
    if (span.minutes >= 60) {
      span.minutes %= 60;
      span.hours = t / 108000;
    }
  }
  status->SetPlayTime(span);
}

void FieldKeyProcess::KeyQuestExit() {
  if (FieldKey* key = fieldKey()) UpdatePlayTime(&key->GetPlayStatus());
}

// Reports a change once and marks it as shown: with value 3 and shown value 2 it stores 3 and
// returns true, and the next call returns false.
bool FieldKeyProcess::UpdateKeyPlayStatus(FieldKeyPlayStatus* status) {
  if (status == nullptr || status->GetQuestValue() == status->GetQuestMsgValue()) return false;
  status->SetQuestMsgValue(status->GetQuestValue());
  return true;
}

// For the collection and gold missions only. It uses up the same change that Update looks for, so
// a gain reported through this call gets no second message from Update.
bool FieldKeyProcess::UpdateKeyPlayStatus() {
  FieldKey* key = fieldKey();
  if (!inUse(key) || !key->IsCustomOrEndContentsKey() || IsFreeMode()) return false;
  const int m = missionOf(key);
  return (m == 3 || m == 5) && UpdateKeyPlayStatus(&key->GetPlayStatus());
}

// Fills the macro buffer for the message about to open, so it has to run before showMessage. The
// offsets lie 32 apart and their meaning depends on the mission: the amount last added is at 96
// for type 1 but at 64 for types 4, 5 and 8.
void FieldKeyProcess::SetAdditonalMessageForQuestProcessMessage() {
  const FieldKey* key = fieldKey();
  if (!inUse(key) || !key->IsCustomOrEndContentsKey()) return;
  const FieldCustomKeyCalculator& c = *calculator(key);
  const FieldKeyPlayStatus& status = key->GetPlayStatus();
  unsigned char name[64];
  switch (c.GetMissionType()) {
    case 1:
      SetMcrMesBuf_Num(c.GetMopUpNum(), 0);
      SetMcrMesBuf_Num(status.GetQuestValue(), 32);
      SetMcrMesBuf_ExitMsg(EnmyKind_GetFullName(name, c.GetMopUpTargetMonsterKind(), 0), 64);
      SetMcrMesBuf_Num(status.GetLastAddQuestValue(), 96);
      break;
    case 3:
      SetMcrMesBuf_Num(c.GetItemCollectNum(), 0);
      // Collection progress is the number of items held, not the quest value.
      SetMcrMesBuf_Num(SynGame_GetItemNum(kQuestItem), 32);
      break;
    case 4:
    case 5:
    case 8:
      SetMcrMesBuf_Num(c.GetMissionType() == 4 ? c.GetExpNum() : c.GetMissionType() == 5 ? c.GetGoldNum() : c.GetDanceNum(), 0);
      SetMcrMesBuf_Num(status.GetQuestValue(), 32);
      SetMcrMesBuf_Num(status.GetLastAddQuestValue(), 64);
      break;
    case 6:
      SetMcrMesBuf_Num(c.GetScoutTargetMonsterNum(), 0);
      SetMcrMesBuf_Num(status.GetQuestValue(), 32);
      SetMcrMesBuf_ExitMsg(EnmyKind_GetFullName(name, c.GetScoutTargetMonsterKind(), 0), 64);
      break;
    default:
      break;
  }
}

const unsigned char* FieldKeyProcess::GetAdditionalQuestItemMessage(int itemId) const {
  const FieldKey* key = fieldKey();
  if (!inUse(key) || !key->IsCustomOrEndContentsKey() || missionOf(key) != 3) return nullptr;
  if (itemId != kQuestItem || SynGame_GetItemNum(kQuestItem) >= calculator(key)->GetItemCollectNum()) return nullptr;
  return GetMessageStartPoint(kMessageGroup, kMessageSection, kCollectMessage);
}

const unsigned char* FieldKeyProcess::GetAdditionalQuestGoldMessage() const {
  const FieldKey* key = fieldKey();
  if (!inUse(key) || !key->IsCustomOrEndContentsKey() || IsFreeMode() || missionOf(key) != 5) return nullptr;
  if (key->GetPlayStatus().GetQuestValue() >= calculator(key)->GetGoldNum()) return nullptr;
  return GetMessageStartPoint(kMessageGroup, kMessageSection, kGoldMessage);
}

// Halts the field and the player before the window opens, then enters phase 2, in which Update
// only waits for the window. The field is used unchecked, so callers must have made sure there is
// one.
void FieldKeyProcess::showMessage(int number) {
  FieldMain* f = field();
  f->Stop(1);
  if (FieldPlayer* player = f->GetPlayer()) player->EndOfMove();
  f->ForceOpenMsgWindow(GetMessageStartPoint(kMessageGroup, kMessageSection, static_cast<unsigned short>(number)));
  if (FieldItemGenerator* items = f->GetItemGen()) items->ForceCloseItemOpen();
  m_state = 2;
}

void FieldKeyProcess::Update() {
  FieldMain* f = field();
  FieldKey* key = fieldKey();
  if (f == nullptr || key == nullptr) return;
  FieldKeyPlayStatus& status = key->GetPlayStatus();
  // The first call does nothing but enter phase 1, so no quest is judged on that frame.
  if (m_state == 0) {
    m_state = 1;
    return;
  }
  // The play time stops once an outcome stands in phase 1, which keeps the time at which the quest
  // ended.
  if (!(questKey(key) && m_state == 1 && flagsSet())) UpdatePlayTime(&status);
  switch (m_state) {
    case 1: {
      if (!inUse(key) || !fieldRunning(*f)) break;
      const int m = missionOf(key);
      if (key->IsCustomKey()) {
        if (IsFreeMode()) {
          const unsigned t = SynGame_GetCommonTimer(0);
          // The quest value serves as the mark that the warning was given: it goes from 0 to 1
          // with the message, so later frames between 21600 and 26999 don't open it again.
          if (status.GetQuestValue() == 0 && t >= kFreeWarning && t < kTimeLimit) {
            status.SetQuestValue(1);
            showMessage(kFreeModeMessage);
          }
          break;
        }
        const bool typed = m == 1 || m == 4 || m == 5 || m == 6;
        // Types 1, 4, 5 and 6 announce progress only while the main fade is still running; type 8
        // does so at any time. Otherwise the change stays unmarked and only the end of the quest
        // is tested.
        if ((typed && !mainFadeEnded()) || m == 8) {
          if (status.GetQuestValue() == status.GetQuestMsgValue()) {
            CheckQuestFinished();
          } else {
            // Marked as shown before the quest is judged, so a gain that finishes the mission
            // isn't announced as mere progress later.
            status.SetQuestMsgValue(status.GetQuestValue());
            if (!CheckQuestFinished() && progressType(m)) {
              SetAdditonalMessageForQuestProcessMessage();
              showMessage(m);
            }
          }
        } else {
          CheckQuestFinished();
        }
      } else if (key->IsEndContentsKey()) {
        bool changed = false;
        // Types 10 and 11 have their change marked as shown here, but progressType leaves them
        // out, so no message opens for them.
        const bool typed = m == 1 || m == 4 || m == 5 || m == 6 || m == 10 || m == 11;
        if ((typed && !mainFadeEnded()) || m == 8) changed = UpdateKeyPlayStatus(&status);
        if (!CheckQuestFinished() && changed && progressType(m)) {
          SetAdditonalMessageForQuestProcessMessage();
          showMessage(m);
        }
      }
      break;
    }
    case 2: {
      // Without a window there is nothing to wait for.
      MessageWindow* window = f->GetMessageWindow();
      if (window == nullptr || window->KeyInputWait() != 0) m_state = 3;
      break;
    }
    case 3: {
      MessageWindow* window = f->GetMessageWindow();
      if (window == nullptr || window->CloseWindowWait() != 0) {
        // Undoes the halt made by showMessage. Back in phase 1, IsQuestFinished can answer true
        // again.
        f->Stop(-1);
        if (FieldInput* input = f->GetInput()) input->SetInputState(0);
        m_state = 1;
      }
      break;
    }
    default:
      break;
  }
}

bool FieldKeyProcess::CheckQuestFinished() {
  const FieldMain* f = field();
  if (m_suspend != 0 || f == nullptr || !fieldRunning(*f)) return false;
  // Decided already: the outcome stands and nothing is taken again.
  if (IsQuestFinished()) return true;
  // The mission is judged before the clock: a goal reached on the very frame the time runs out
  // still counts as cleared.
  if (IsEndConditionFulfilled()) return true;
  const FieldKey* key = fieldKey();
  return CheckTimeLimit(inUse(key) && key->IsCustomKey() && IsFreeMode());
}

bool FieldKeyProcess::IsEndConditionFulfilled() {
  FieldKey* key = fieldKey();
  if (!inUse(key)) return false;
  FieldKeyPlayStatus& status = key->GetPlayStatus();
  const int qv = status.GetQuestValue();
  if (key->IsCustomOrEndContentsKey()) {
    // Has to come before the test for a negative value: a lost battle stores -1 in free mode too,
    // and there it must not fail the quest.
    if (IsFreeMode()) return false;
    if (qv < 0) {
      setOutcome(false);
      return true;
    }
    // A post-game mission isn't judged until the main fade is clear; until then only an outcome
    // already written is reported.
    if (key->IsEndContentsKey() && !mainFadeClear()) return IsQuestFinished();
    const FieldCustomKeyCalculator& c = *calculator(key);
    bool done = false;
    // Targets are inclusive: with 3 monsters to scout, a value of 2 leaves the quest open and 3
    // clears it. Types 3 and 7 ignore the value and look at the items held and at the player's
    // goal state.
    switch (c.GetMissionType()) {
      case 0:
      case 2:
      case 10:
      case 11: done = qv >= 1; break;
      case 1: done = qv >= c.GetMopUpNum(); break;
      case 3: done = SynGame_GetItemNum(kQuestItem) >= c.GetItemCollectNum(); break;
      case 4: done = qv >= c.GetExpNum(); break;
      case 5: done = qv >= c.GetGoldNum(); break;
      case 6: done = qv >= c.GetScoutTargetMonsterNum(); break;
      case 7: {
        const FieldPlayer* player = field()->GetPlayer();
        done = player != nullptr && player->IsKeyQuestGoal();
        break;
      }
      case 8: done = qv >= c.GetDanceNum(); break;
      default: break;
    }
    if (done) SetQuestFinishFlag(true);
  } else if (key->IsNetworkKey()) {
    // For a network key 0 means undecided, a positive value cleared and a negative one failed.
    if (qv != 0) setOutcome(qv > 0);
  } else {
    return false;
  }
  return IsQuestFinished();
}

bool FieldKeyProcess::CheckTimeLimit(bool freeMode) {
  FieldKey* key = fieldKey();
  // Scenario and special keys have no quest to fail.
  if (!questKey(key)) return false;
  FieldKeyPlayStatus& status = key->GetPlayStatus();
  // The limit doesn't apply while the stage count is held at a rest point.
  if (key->IsEndContentsKey() && status.IsMiddleBoss()) return false;
  if (SynGame_GetCommonTimer(0) < kTimeLimit) return false;
  if (freeMode) status.SetQuestValue(1);
  // Running out of time clears a free mode quest and fails any other. At 26999 frames the quest
  // goes on; at 27000 it ends.
  setOutcome(freeMode);
  m_timeUp = 1;
  return IsQuestFinished();
}

void FieldKeyProcess::CheckBattleResult(unsigned char finishMode) {
  FieldMain* f = field();
  FieldKey* key = fieldKey();
  if (f == nullptr || !inUse(key)) return;
  FieldKeyPlayStatus& status = key->GetPlayStatus();
  const bool quest = questKey(key);
  // Mode 2 fails the quest by way of the value -1, which IsEndConditionFulfilled turns into the
  // failed flag; the battle isn't added to the counters.
  if (finishMode == 2) {
    if (quest) status.SetQuestValue(-1);
    return;
  }
  if (finishMode != 1 && finishMode != 3 && finishMode != 4) return;
  const BTLENDINFO& end = *BtlFin_GetBtlEndInfo();
  status.SetBtlTurnCount(end.turn);
  status.SetBtlPlayCount(status.GetBtlPlayCount() + 1);
  for (uint16_t dead : end.dead_ally) status.AddMnsDeathCount(dead);
  if (key->IsNetworkKey()) {
    // Modes 1, 3 and 4 all get this far, so each of them clears a network quest.
    status.SetQuestValue(1);
    return;
  }
  if (!key->IsCustomOrEndContentsKey() || IsFreeMode()) return;
  const FieldCustomKeyCalculator& c = *calculator(key);
  const bool win = finishMode == 1;
  switch (c.GetMissionType()) {
    case 0:
      // Stops at the first match, so a battle adds at most 1. With two matching entries this type
      // adds 1, while type 1 below adds 2.
      for (int16_t kind : end.dead_enemy_kind) {
        if (kind == c.GetSubdueTargetMonsterKind()) {
          status.AddQuestValue(1);
          break;
        }
      }
      break;
    case 1: {
      int n = 0;
      for (int16_t kind : end.dead_enemy_kind) n += kind == c.GetMopUpTargetMonsterKind() ? 1 : 0;
      // A battle without the target adds 0: the value stays as it was, so no message follows, but
      // the amount last added becomes 0.
      status.AddQuestValue(n);
      break;
    }
    case 2:
      if (f->GetBattleDlvr().GetEnmyMaster(0) != 0) {
        status.SetQuestValue(1);
        if (key->IsEndContentsKey()) {
          f->SetFadeInStopMode(-1);
          if (FieldObjectManager* objects = f->GetObjMan()) objects->DeleteForeignMaster(0);
        }
      }
      break;
    case 4:
      if (win) status.AddQuestValue(end.exp);
      break;
    case 5:
      if (win) status.AddQuestValue(end.gold);
      break;
    case 6:
      // Counts only in mode 4 and only for the wanted kind, by one per battle.
      if (finishMode == 4 && end.scout_kind == c.GetScoutTargetMonsterKind()) status.AddQuestValue(1);
      break;
    case 10:
    case 11:
      if (win) status.AddQuestValue(1);
      break;
    default:
      break;
  }
}
