// The field's scene exits (title, demo, library, mission result, online and local battles), the
// player's name input and the joins of a monster over the running field.
#include <cstring>

#include "App/ChangeScene.h"
#include "App/SceneDemo.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Field/PlayerNameInput.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PartySnapshot.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Graphics/ShadowMapManager.h"
#include "OldMenu/MenuTextInputMediator.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldNaviMap.h"

namespace {

constexpr int32_t kFlagNetworkLobby = 1851;
constexpr int32_t kNumFlagMasterNo = 31;
constexpr int32_t kFlagHomeReturn = 610;
constexpr const char* kLobbyMap = "QAA05";
constexpr int kBgmPauseFrames = 8;
constexpr int32_t kPlayerNameMode = 1;
constexpr int32_t kPlayerNameLength = 8;
constexpr uint32_t kClear = 0x00000000u;
// The menu manager's state while its top menu runs.
constexpr int32_t kMenuRunning = 7;

// Called on every way out of the name input and the joins, the early returns included; a path that
// left it out would keep the script in its menu wait.
void endScriptMenuWait() {
  if (sScript* script = StaticInstance::mScript.get()) script->EndMenuWait();
}

// Does nothing when the field has no map display or one of another class, so callers need no test.
void setNaviVisible(const FieldMain& field, bool visible) {
  if (auto* navi = dynamic_cast<FieldNaviMap*>(field.GetNaviMap())) navi->SetVisible(visible);
}

// The manager of the join's and the name input's screens: the top-menu manager, else the one
// over the demo overlay.
Corvane::Menu::Manager* joinManager(const FieldMain& field) {
  if (Corvane::Menu::Manager* top = field.getMenuManager()) return top;
  return field.getDemoUIMenuManager();
}

// Starts from the colour each screen has at the moment, so a fade still under way goes on from
// there without a jump.
void fadeBothClear(int frames) {
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(kClear, frames);
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeSub()) fade->startFromCurrent(kClear, frames);
}

}  // namespace

// The fade flag picks the sub-state that carries the exit out. The scene number 1 is written both
// into the exit record and into m_nextScene, and the two have to agree.
void FieldMain::ChangeTitle(bool fade) {
  m_exitNext = MakeExit(-1, 1);
  if (fade)
    SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
  else
    SetSubState([this] { return SubNoWaitEnd(); });
  m_nextScene = 1;
}

// Asks for the scene change at once and sets no sub-state, unlike the library and mission exits,
// which first wait for a fade.
void FieldMain::ChangeDemo() {
  Main::ChangeScene(SceneDemo::Create, true);
  mDemoFlag = 1;
  if (ShadowMapManager* shadows = StaticInstance::mShadowMapManager.get()) shadows->changeQualityToHigh();
  m_wantStealth = 0;
  m_exitNext = MakeExit(0, -1);
  // A field already in the return state keeps it; any other state becomes the exit state.
  if (mState != kStateReturn) mState = kStateExit;
  Store_FieldState();
  m_nextScene = 7;
}

void FieldMain::ChangeDemo_Title() {
  mDemoFlag = 1;
  m_exitNext = MakeExit(0, -1);
  m_nextScene = 7;
}

// With stay set mState is left as it is, yet the field state is stored and the fade runs in both
// cases.
void FieldMain::ChangeLibrary(bool stay) {
  m_exitNext = MakeExit(1, 18);
  if (!stay) mState = kStateExit;
  Store_FieldState();
  SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
  m_nextScene = 18;
}

void FieldMain::ChangeMissionResult(bool success) {
  setNaviVisible(*this, false);
  // Success leads to scene 5 and failure to scene 6; the same number then goes into the exit
  // record and m_nextScene.
  const int32_t scene = success ? 5 : 6;
  m_exitNext = MakeExit(4, scene);
  SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
  m_nextScene = scene;
}

namespace {

// The common part of the online and local battle exits: the field leaves at once, its BGM put
// aside and its place written into the save.
void leaveForOnline(FieldMain& field, int32_t scene) {
  // Sets no sub-state itself, so each caller does that before calling. The scene given, 13, 15 or
  // 16, is used for both the exit record and the next scene.
  field.SetNextExit(FieldMain::MakeExit(-1, scene));
  field.Store_FieldState();
  field.SetRestoreBgm(0);
  field.BgmPause(true, kBgmPauseFrames);
  field.Export(SynGame_GetFldInfo(), false);
  field.SetNextScene(scene);
}

}  // namespace

void FieldMain::changeAnybodyBattle() {
  SetSubState([this] { return SubNoWaitEnd(); });
  leaveForOnline(*this, 13);
}

void FieldMain::changeBluetoothBattle() {
  SetSubState([this] { return SubNoWaitEnd(); });
  leaveForOnline(*this, 15);
}

void FieldMain::changeBluetoothTrade() {
  SetSubState([this] { return SubNoWaitEnd(); });
  leaveForOnline(*this, 16);
}

void FieldMain::ChangeNetworkLobby(bool warp) {
  if (!warp) mState = kStateExit;
  // The field info is exported before the map change below, while it still describes the place the
  // player is leaving.
  Export(SynGame_GetFldInfo(), false);
  m_wantStealth = 0;
  // The backup must come before the two recover calls, or it would hold the recovered values in
  // place of those the party arrived with.
  SynGame_BackupPartyStandbyCoreParameter();
  SynGame_RecoverAllParty();
  SynGame_RecoverAllStandby();
  SynGame_ClearFldStatusAllParty();
  SynGame_ClearFldStatusAllStandby();
  SynGame_SetEvtBitFlg(kFlagNetworkLobby, 1);
  SynGame_SetEvtNumFlg(kNumFlagMasterNo, 0);
  SynGame_SetEvtBitFlg(kFlagHomeReturn, 0);
  ChangeMapPoint(kLobbyMap, -1, true);
}

// The mediator made here has to be destroyed on either way out: below when no input screen could
// be made, otherwise at the end of SubPlayerNameInputWait.
void FieldMain::ChangePlayerNameInput() {
  MenuTextInputMediator* mediator = CreateMenuTextInputMediator();
  mediator->mMode = kPlayerNameMode;
  mediator->mMaxLength = kPlayerNameLength;
  mediator->mFirstFlag = false;
  mediator->mSecondFlag = false;
  m_nameInput = Corvane::Field::PlayerNameInput::create(joinManager(*this));
  if (!m_nameInput) {
    // Without a screen to enter it nothing can be entered: the script must not wait for ever.
    DestroyMenuTextInputMediator();
    endScriptMenuWait();
    return;
  }
  SetSubState([this] { return SubPlayerNameInputWait(); });
}

// Returns false while the input goes on and true once it has ended. Step 0 stops the field, step 1
// waits for the menu manager and step 2 has the input started. The steps follow on within one
// call, so with a running manager the first call goes from 0 to 2.
bool FieldMain::SubPlayerNameInputWait() {
  if (m_subStep == 0) {
    Stop(eSTOP_ALL);
    m_subStep = 1;
  }
  // The keyboard opens once the screen has come in and runs.
  const Corvane::Menu::Manager* manager = joinManager(*this);
  // A missing manager counts as ready, since its state could never be reached and the input would
  // not start.
  if (m_subStep == 1 && m_nameInput && (manager == nullptr || manager->getState() == kMenuRunning)) {
    m_nameInput->start();
    m_subStep = 2;
  }
  // Here true from update means still busy, the reverse of the join sequence's update in
  // SubMonsterJoinWait.
  if (m_nameInput && m_nameInput->update()) return false;
  m_nameInput.reset();
  DestroyMenuTextInputMediator();
  ReleaseHold();
  endScriptMenuWait();
  return true;
}

// Opens the join with name entry. A missing monster or manager ends the script's wait at once,
// before anything has been created or hidden.
void FieldMain::ChangeMonsterJoin(uint32_t monsterIndex) {
  MONSTER_INFO* monster = SynGame_GetMonsterInfo(monsterIndex);
  Corvane::Menu::Manager* manager = joinManager(*this);
  if (monster == nullptr || manager == nullptr) {
    endScriptMenuWait();
    return;
  }
  SetSubState([this] { return SubMonsterJoinWait(); });
  setNaviVisible(*this, false);
  MenuTextInputMediator* mediator = CreateMenuTextInputMediator();
  mediator->mMonster = monster;
  // The stored name fills its field without an end code when it is long: read it within it.
  unsigned char name[sizeof monster->name + 2] = {};
  // The buffer is two zeroed bytes longer than the field, so even a name that fills the field is
  // followed by zeros.
  std::memcpy(name, monster->name, sizeof monster->name);
  mediator->SetName(name);
  Corvane::SequenceAfterMonsterJoin::Config config;
  config.uid = monsterIndex;
  config.manager = manager;
  config.nameEditMode = 0;
  config.showStatus = true;
  config.nameInput = true;
  m_joinSequence = Corvane::SequenceAfterMonsterJoin::create(config);
  // The record's name is blanked last: done before the copy above, the mediator would be given an
  // empty name.
  std::memset(monster->name, 0, sizeof monster->name);
}

// Makes no text mediator and leaves the stored name alone, as the player enters nothing here.
void FieldMain::ChangeMonsterNameFixJoin(uint32_t monsterIndex) {
  const MONSTER_INFO* monster = SynGame_GetMonsterInfo(monsterIndex);
  Corvane::Menu::Manager* manager = joinManager(*this);
  if (monster == nullptr || manager == nullptr) {
    endScriptMenuWait();
    return;
  }
  Corvane::SequenceAfterMonsterJoin::Config config;
  config.uid = monsterIndex;
  config.manager = manager;
  config.nameEditMode = 0;
  config.showStatus = true;
  config.nameInput = false;
  SetSubState([this] { return SubMonsterJoinWait(); });
  const int size = SynGame_GetMonsterSizeNum(monster->kind, &monster->optional_feat);
  const bool custom = EnmyKind_CheckCustomMonster(monster->kind);
  // The monster fits when its size brings the party, or else the standby, to 4 at most. Size 2
  // with a party total of 2 gives 4 and fits; with totals of 3 and 3 both sums are 5 and it does
  // not. A custom monster is measured against the standby alone.
  const bool fits = (size + SynGame_GetPartySizeTotal() <= 4 && !custom) || size + SynGame_GetStandbySizeTotal() <= 4;
  // The member list opens over the map: it is hidden until the join ends.
  if (!fits) setNaviVisible(*this, false);
  config.alwaysOrganize = !fits;
  m_joinSequence = Corvane::SequenceAfterMonsterJoin::create(config);
}

bool FieldMain::SubMonsterJoinWait() {
  if (m_subStep == 0) {
    Stop(eSTOP_ALL);
    m_subStep = 1;
    fadeBothClear(1);
  }
  if (m_subStep == 1) {
    // Without a sequence the join counts as finished, so a failed create still runs the clean-up
    // and frees the script.
    if (m_joinSequence && !m_joinSequence->update()) return false;
    m_joinSequence.reset();
    DestroyMenuTextInputMediator();
    // Moving to step 2 keeps the clean-up from running a second time; a later call just returns
    // true.
    m_subStep = 2;
    fadeBothClear(1);
    ReleaseHold();
    setNaviVisible(*this, true);
    endScriptMenuWait();
  }
  return true;
}
