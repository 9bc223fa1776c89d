// The encounter and the hand-over to battle: the change to the battle scene, the encounter
// effect's waits, the NPCs' resources around a battle and the return from it.
#include "Tarno/Field/FieldMain.h"

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "Script/MessageWindow.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldFrameTrace.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tarno/Field/FieldTrophyWindow.h"

namespace {

// ReturnBattle raises this flag for a defeat that goes home, and KeyQuestExit raises the same
// number when a key quest ends in defeat.
constexpr int kFlagDefeatHome = 619;
// A jump cut short by a battle lands in the player's landing state.
constexpr int32_t kPlayerLandState = 2;
// The player's jump motion, whose frames raise the encounter camera.
constexpr int32_t kPlayerJumpMotion = 31;

sScript* script() { return StaticInstance::mScript.get(); }
FieldMap* mapTask(const FieldMain& field) { return dynamic_cast<FieldMap*>(field.GetTask(FieldMain::TASK_MAP)); }
bool scriptRuns() { return script() != nullptr && script()->IsRunning(); }

// The mini map is off the screen while the battle runs.
void setNaviVisible(const FieldMain& field, bool visible) {
  // The cast gives null when the task is absent or is another type, and the call then does
  // nothing.
  if (auto* navi = dynamic_cast<FieldNaviMap*>(field.GetNaviMap())) navi->SetVisible(visible);
}

}  // namespace

// Fills the battle hand-over and installs the encounter sub-state; the field leaves later, when
// that sub-state reaches EncountEffectEndProc. Passing false for allowAuto forces a manual battle,
// as the masters' startBattle does.
void FieldMain::ChangeBattle(bool stopBgm, bool allowAuto) {
  using FieldFrameTrace::Step;
  m_exitNext = MakeExit(3, 0);
  if (mpMessageWindow && mpMessageWindow->IsOpen()) mpMessageWindow->ForceClose();
  // A gold item's finishing message may have held the quest's end check.
  if (FieldKeyProcess* process = GetKeyProcess()) process->SetSuspend(false);
  if (FieldItemGenerator* items = GetItemGen()) items->ForceCloseItemOpen();
  m_wantStealth = 0;
  // The matching BgmStopPop is in ReturnBattle, which skips it when the quest has ended, when the
  // player is sent home and on the last floor of the post-game dungeon.
  BgmStopPush(stopBgm);
  if (SoundPlayer* sound = Main::SoundPlayer()) sound->seStop(8);
  if (mpPlayer) mpPlayer->StopNowGesutureSe();
  Step("map lod stop");
  if (FieldMap* map = mapTask(*this)) map->StopLodMapUpdating();
  const bool autoBattle =
      allowAuto && Corvane::Battle::Auto::Enabled() && !Corvane::Battle::Auto::IsBannedAutoBattle();
  m_battleDlvr.SetupBattleDlvr(autoBattle);
  BtlDlvr_SetFineCount(m_fineCount);
  // The transition kind is read from the hand-over, so this has to follow SetupBattleDlvr.
  SetEncountSubFunc(m_battleDlvr.mTransitionKind);
  m_nextScene = 0;
}

// Kind 0 leaves without an effect, 2 rotates and 3 draws bars. Other values, such as 1 or 7, fall
// to the zoom, so an unknown kind still reaches the battle.
void FieldMain::SetEncountSubFunc(int32_t kind) {
  switch (kind) {
    case 0:
      SetSub(kSubEncountNon, [this] { return SubEncountWaitNon(); });
      break;
    case 2:
      SetSub(kSubEncountRotate, [this] { return SubEncountWait(FieldEncountEffect::BlurRotate); });
      break;
    case 3:
      SetSub(kSubEncountBar, [this] { return SubEncountWait(FieldEncountEffect::FadeBar); });
      break;
    default:
      SetSub(kSubEncountZoom, [this] { return SubEncountWait(FieldEncountEffect::BlurZoom); });
      break;
  }
}

// Takes two calls: the first detaches the monsters and NPCs and returns false, the second deletes
// their resources and returns true. The split gives what MonsterDetach began a frame step before
// the deletion.
bool FieldMain::SubEncountWaitNon() {
  Stop(eSTOP_ALL);
  if (m_subStep == 0) {
    MonsterDetach();
    m_subStep = 1;
    return false;
  }
  EncountEffectEndProc();
  return true;
}

// Lends the effect what it needs as plain pointers and callbacks. The camera and player are
// captured as raw pointers, so both must outlive the effect. Without a camera or a player the
// matching callbacks stay empty.
FieldEncountEffect::Services FieldMain::EncountEffectServices() const {
  FieldEncountEffect::Services s;
  FieldCamera* camera = mpCamera.get();
  s.camera = camera != nullptr ? camera->GetCameraBase() : nullptr;
  if (camera != nullptr) {
    s.focus = [camera] { return camera->m_target; };
    s.cameraMode = [camera] { return static_cast<int>(camera->GetCameraMode()); };
  }
  FieldPlayer* player = mpPlayer.get();
  if (player != nullptr) {
    s.playerHeight = [player] { return player->getPos().y; };
    // Outside the jump motion the frame is reported as -1, which cannot be mistaken for the jump's
    // frame 0.
    s.jumpFrame = [player] { return player->mMotion == kPlayerJumpMotion ? player->getAnimFrame() : -1; };
  }
  s.blur = StaticInstance::mBlurManager.get();
  s.fadeMain = StaticInstance::GetGameFadeMain();
  s.fadeSub = StaticInstance::GetGameFadeSub();
  s.sePlay = [](uint32_t id) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(id);
  };
  // Without a sound player the sound counts as not playing, so a wait for its end cannot hang.
  s.sePlaying = [](uint32_t id) {
    const SoundPlayer* sound = Main::SoundPlayer();
    return sound != nullptr && sound->checkPlaySame(id);
  };
  s.bgmPause = [](bool pause, int frames) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmPause(pause, frames);
  };
  return s;
}

// Runs in at least three calls: step 0 builds the effect and stops the field, step 1 polls it and
// detaches the monsters once it is done, and the last step tears down and returns true. An effect
// lasting 30 updates thus takes 32 calls.
bool FieldMain::SubEncountWait(int32_t effectKind) {
  switch (m_subStep) {
    case 0:
      m_encountEffect = std::make_unique<FieldEncountEffect>(static_cast<FieldEncountEffect::EffectType>(effectKind),
                                                             EncountEffectServices());
      Stop(eSTOP_ALL);
      m_subStep = 1;
      return false;
    case 1:
      // A missing effect counts as finished, so the change to battle goes on without it.
      if (m_encountEffect && !m_encountEffect->Update()) return false;
      MonsterDetach();
      m_subStep = 2;
      return false;
    default:
      // The effect holds raw pointers into the field, so it is dropped before the field's
      // resources are taken down.
      m_encountEffect.reset();
      EncountEffectEndProc();
      return true;
  }
}

// First half of the teardown: groups are erased, monster resources backed up and NPCs told to
// prepare. EncountEffectEndProc does the deleting one call later, so the backup must be taken
// here.
void FieldMain::MonsterDetach() {
  FieldFrameTrace::Step("monster detach");
  FieldMonsterGenerator* gen = GetMonsterGen();
  if (gen != nullptr) gen->SetPlayerNearMonsterDelete(0);
  m_battleDlvr.EraseMonsterGroup();
  if (gen != nullptr) gen->BackUpMonsterResource();
  PreDeleteNpcResource();
  FieldFrameTrace::Step("map lod pre-release");
  if (FieldMap* map = mapTask(*this)) map->PreReleaseUnsetupedLodMap();
}

namespace {

// Runs one member function on the NPCs in the list; empty slots are skipped and a missing manager
// makes it a no-op.
void forEachNpc(const FieldObjectManager* objects, void (FieldNpc::*step)()) {
  if (objects == nullptr) return;
  for (const std::unique_ptr<FieldNpc>& npc : objects->GetNpcList()) {
    if (npc) ((*npc).*step)();
  }
}

}  // namespace

// Last of three steps around a battle: PreDeleteNpcResource runs in MonsterDetach,
// DeleteNpcResource in EncountEffectEndProc, and this one in ReturnBattle.
void FieldMain::RenewNpcResource() { forEachNpc(GetObjMan(), &FieldNpc::RenewProc); }

void FieldMain::PreDeleteNpcResource() { forEachNpc(GetObjMan(), &FieldNpc::PreDeleteProc); }

void FieldMain::DeleteNpcResource() { forEachNpc(GetObjMan(), &FieldNpc::DeleteProc); }

void FieldMain::SetAreaEnteredFlg(int mapId) {
  // A negative result means the map has no flag of its own, and nothing is recorded.
  const int flag = FieldMap::GetAreaEnteredFlg(mapId);
  if (flag >= 0) SynGame_SetEvtBitFlg(flag, 1);
}

void FieldMain::EncountEffectEndProc() {
  FieldFrameTrace::Step("encount effect end");
  setNaviVisible(*this, false);
  if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->DeleteMonsterResource();
  DeleteNpcResource();
  if (FieldMap* map = mapTask(*this)) map->ReleaseUnsetupedLodMap();
  if (m_backGround) m_backGround->DispActiveProcess();
  // Besides clearing the screen, this drops the menu manager. OpenTopMenu returns early while one
  // exists, so without this the call at the end of ReturnBattle would build nothing.
  CloseTopMenu();
  mState = kStateExit;
}

// Undoes the teardown in order: map and mini map first, then the battle's result, then monsters
// and NPCs, then music and scripts, and the menu last. Finish mode 1 is a win and 2 a defeat;
// other modes take neither branch.
void FieldMain::ReturnBattle() {
  using FieldFrameTrace::Step;
  Step("map restart lod");
  if (FieldMap* map = mapTask(*this)) map->RestartCheckLodMap();
  Step("navi map show");
  setNaviVisible(*this, true);
  const int finishMode = BtlDlvr_GetFinMode();
  const bool defeat = finishMode == 2;
  bool goHome = false;
  if (defeat) {
    // After a master's battle both mSpareGold and mStayAfterDefeat are 1, so a defeat leaves the
    // gold whole and goHome false.
    if (!m_battleDlvr.mSpareGold) SynGame_HalfGold();
    goHome = !m_battleDlvr.mStayAfterDefeat;
  } else if (finishMode == 1) {
    SynGame_AddBattleWinCount();
    PlaceItemsAfterBattle();
    if (EndContentsLastStage()) m_bgmAutoPlay = 0;
  }
  if (FieldTrophyWindow* trophies = GetTrophyWindow()) trophies->CheckAllTrophy();
  FieldKeyProcess* process = GetKeyProcess();
  if (process != nullptr) process->CheckBattleResult(finishMode);
  if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->RestorationMonsterResource();
  RenewNpcResource();
  if (!m_battleDlvr.mNoAutoSave) m_reserveAutoSave = 1;
  // Asked after CheckBattleResult, so that the battle just fought counts towards the quest's end.
  const bool ended = process != nullptr && process->IsEndConditionFulfilled();
  if (ended) {
    KeyQuestExit(defeat);
  } else {
    // When the player goes home the field's music is not resumed, as it is stopped further down.
    if (!goHome) {
      // The last floor of the post-game dungeon keeps the battle's music.
      if (EndContentsLastStage()) {
        m_bgmRestore = 0;
      } else {
        BgmStopPop();
      }
    }
    // A script that is already running is left alone; the end-of-battle block starts only when the
    // script is idle.
    if (script() != nullptr && !scriptRuns()) {
      script()->StartFieldScript_EndBattle();
      RunScriptToEnd("end of battle");
    }
  }
  if (mpPlayer && mpPlayer->CheckGestureMove()) {
    mpPlayer->ResetPlayerAction();
    mpPlayer->SetCameraDir();
  }
  // ChangeBattle passes this count to the battle, and one is used up per return: 2 becomes 1, then
  // 0, where it stays.
  if (m_fineCount > 0) --m_fineCount;
  if (goHome || ended) {
    if (mpPlayer && mpPlayer->CheckJumpMove()) {
      mpPlayer->mState = kPlayerLandState;
      mpPlayer->ChangeMotion(FieldPlayer::MOT_STAND);
    }
    m_bgmRestore = 0;
  }
  if (goHome) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmStop(0);
    SynGame_SetEvtBitFlg(kFlagDefeatHome, 1);
    Step("return to home");
    ChangeStage_ReturnToHome();
  }
  OpenTopMenu();
}
