// The post-game world's stages: the progress on re-entry, the stage count, the arrival maps,
// the key quest's exit and the key the post-game world is entered with.
#include "Tarno/Field/FieldMain.h"

#include "App/StaticInstance.h"
#include "Corvane/EndContents/EndContents.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMap.h"

namespace {

constexpr int kFlagDefeatHome = 619;
constexpr int kFlagQuestDone = 610;
constexpr int kFlagKeyQuestEnd = 621;
constexpr int kFlagEndContentsClear = 1802;

constexpr int kEndContentsEntered = 860;
constexpr int kEndContentsRestMap = 233;
constexpr int kEndContentsMiddleBossMap = 178;
constexpr int kEndContentsBossMap = 172;

sScript* script() { return StaticInstance::mScript.get(); }
int endContentsStageTotal() { return SynGame_GetGameData()->end_contents_dungeon.stage_num; }

}  // namespace

// Re-entering a post-game world: its progress flag says which stage was reached.
void FieldMain::EnterEndContentsProgress() {
  // Only the low 8 bits of the flag count, so the value lies between 0 and 255. At 0 or 1 there is
  // no stage to restore.
  const int progress = static_cast<uint8_t>(SynGame_GetEvtNumFlg(Corvane::EndContents::kProgressFlag));
  if (progress <= 1) return;
  FieldKeyPlayStatus& status = mpFieldKey->GetPlayStatus();
  // The total goes in before GetStageMax is read for the seven-stage test below.
  status.EndContentsParamUpdate(endContentsStageTotal());
  // Progress 2 is stage count 0 and progress 5 is stage count 3.
  status.SetStageCount(progress - 2);
  // Progress 4 is count 2, which holds for either dungeon length; progress 6 is count 4 and
  // qualifies only when there are seven stages.
  status.SetMiddleBoss(progress == 4 || (progress == 6 && status.GetStageMax() == 7));
  SynGame_SetEvtBitFlg(kEndContentsEntered, 1);
}

// Turns the stage count into the state that ChooseEndContentsArrival later picks a map by. With
// seven stages and the middle boss mark off, counts 0, 1, 3 and 5 give state 0, counts 2 and 4
// give state 2, and count 6 gives state 3.
void FieldMain::UpdateEndContentsStage() {
  FieldKeyPlayStatus& status = mpFieldKey->GetPlayStatus();
  status.EndContentsReset(endContentsStageTotal());
  const int count = status.GetStageCount();
  const int total = status.GetStageMax();
  int state = count < total - 1 ? 0 : 3;
  // The mark wins over the count: at count 2 the state is 1 with it and 2 without it.
  if (status.IsMiddleBoss()) {
    state = 1;
  } else if (count == 2 || (count == 4 && total == 7)) {
    state = 2;
  }
  mpFieldKey->UpdateEndContentsKey(count, state);
}

// The rest floor and the boss floors have fixed maps, entered at their start.
void FieldMain::ChooseEndContentsArrival() {
  // May be null; the map already in m_mapInit is then kept unless the middle boss mark is set.
  const Corvane::Field::EndContentsKeyCalculator* calculator = mpFieldKey->GetEndContentsKeyCalculator();
  int map = -1;
  // This mark leads to the rest map, while state 2 leads to the middle boss map. It is tested
  // first, since both can belong to the same stage count.
  if (mpFieldKey->GetPlayStatus().IsMiddleBoss()) {
    map = kEndContentsRestMap;
  } else if (calculator != nullptr && calculator->GetState() == 2) {
    map = kEndContentsMiddleBossMap;
  } else if (calculator != nullptr && calculator->GetState() == 3) {
    map = kEndContentsBossMap;
  }
  if (map >= 0) {
    m_mapInit.mapId = map;
    m_mapInit.warpPoint = -1;
  }
  // Derived again even when the map was not replaced, so world and map agree.
  m_stageInit.world = FieldMap::GetMapIdToWorldId(m_mapInit.mapId);
}

// Ends a key quest in the order process, result flag, field stop, finishing script, music.
// ReturnBattle calls it in place of the usual end-of-battle script.
void FieldMain::KeyQuestExit(bool defeat) {
  if (FieldKeyProcess* process = GetKeyProcess()) process->KeyQuestExit();
  if (defeat) {
    SynGame_SetEvtBitFlg(kFlagDefeatHome, 1);
  } else {
    SynGame_SetEvtBitFlg(kFlagQuestDone, 1);
    // The finish block plays with the player standing (or afloat), not mid-action.
    if (mpPlayer) mpPlayer->ResetPlayerActionExt();
  }
  const bool endContents = mpFieldKey && mpFieldKey->IsEndContentsKey();
  if (!endContents) SynGame_SetEvtBitFlg(kFlagKeyQuestEnd, 1);
  Stop(eSTOP_ALL);
  if (endContents) {
    if (script() != nullptr) script()->StartFieldScript_FinishEndContents();
    // The key is kept and the next floor booked only while stages remain and the dungeon has not
    // been cleared, the same test as in FinishEndContentsOnExit.
    if (!mpFieldKey->GetPlayStatus().IsLastStage() && SynGame_GetEvtBitFlg(kFlagEndContentsClear) == 0) {
      m_keepKey = 1;
      setEndContentsKey();
      // Floors still ahead: the music plays on into the next one.
      const FieldKeyPlayStatus& status = mpFieldKey->GetPlayStatus();
      // At count 3 of 7, 3 is below 6 and the early return skips BgmStop. At count 6 the code
      // falls through and the music stops.
      if (status.GetStageCount() < status.GetStageMax() - 1) {
        m_bgmAutoPlay = 0;
        return;
      }
    }
  } else if (script() != nullptr) {
    script()->StartFieldScript_FinishKeyQuest();
  }
  BgmStop();
  m_bgmAutoPlay = 0;
}

// False without a post-game key. Counts start at 0, so with five stages count 4 is the last; a
// higher count also qualifies.
bool FieldMain::EndContentsLastStage() const {
  if (!mpFieldKey || !mpFieldKey->IsEndContentsKey()) return false;
  const FieldKeyPlayStatus& status = mpFieldKey->GetPlayStatus();
  return status.GetStageCount() >= status.GetStageMax() - 1;
}

// Books the next stage with the first key of type 5 that has a non-zero uid. When there is no such
// key, or no key table, the uid stays 0xFFFF.
void FieldMain::setEndContentsKey() {
  int32_t uid = 0xFFFF;
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  for (int i = 0; keys != nullptr && i < SynGame_GetKeyNum(); ++i) {
    if (keys[i].uid != 0 && keys[i].type == 5) {
      uid = static_cast<int32_t>(keys[i].uid);
      break;
    }
  }
  mNextStageInit.world = -1;
  mNextStageInit.keyUid = uid;
  mNextStageInit.customKeyFreeMode = 0;
  // Reset comes before the assignments, or it would wipe the values set here.
  mNextMapInit.Reset();
  mNextMapInit.mapId = -1;
  mNextMapInit.time[0] = 7560.0f;
  mNextMapInit.time[1] = 7560.0f;
  mNextMapInit.weather[0] = 3600.0f;
  mNextMapInit.warpPoint = -1;
  mNextMapInit.posKind = FieldInit::ePLAYER_POS_KEY_WORLD;
  m_keyStart = 1;
}
