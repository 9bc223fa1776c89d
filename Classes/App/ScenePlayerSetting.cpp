/*
 * Leads the player through character selection and the first custom monster, then resets the game
 * record and enters the field. The menus and this scene talk through the PlayerSetting instance: a
 * menu leaves its answer in mResult, and OnUpdate reads it when the menu manager reports a close
 * or back. An answer of 1 goes forward and 2 goes back. The instance lives from OnInitialize to
 * the destructor, so the name and monster stay valid while StartNewGame uses them.
 */
#include "App/ScenePlayerSetting.h"

#include "App/ChangeScene.h"
#include "App/HudMenuManager.h"
#include "App/SceneField.h"
#include "App/SceneTitle.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Title/Menu/CharacterSelect/Main.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTally.h"
#include "GameData/SynGameTimer.h"
#include "OldMenu/MenuUtil.h"
#include "OldMenu/PlayerSetting.h"
#include "Tarno/Field/FieldInit.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"

namespace {

constexpr int kNewGameWorld = 7;
constexpr const char* kNewGameMap = "MAA08";

// Zero and negative results both count as not set.
bool flagSet(int bit) { return SynGame_GetEvtBitFlg(bit) > 0; }

}  // namespace

std::unique_ptr<Vop::SceneBase> ScenePlayerSetting::Create() { return std::make_unique<ScenePlayerSetting>(); }

// The ids of -1 match neither mission result, so the base's OnUpdate does nothing here. The
// monster count starts at 0 because StartNewGame later chooses a flag by it.
ScenePlayerSetting::ScenePlayerSetting() : SceneMenuBase(-1, -1) { CustomUtil::SetMakeCustomMonsterNum(0); }

ScenePlayerSetting::~ScenePlayerSetting() {
  closeHudMenuManager(m_menuManager.get());
  PlayerSetting::DestroyInstance();
  m_menuManager = nullptr;
}

bool ScenePlayerSetting::OnInitialize() {
  SceneMenuBase::OnInitialize();
  PlayerSetting::CreateInstance()->mIsNewGame = true;
  m_menuManager = createHudMenuManager();
  return true;
}

void ScenePlayerSetting::OnUpdate() {
  SceneMenuBase::OnUpdate();
  if (Corvane::System::FadeManager* fades = StaticInstance::m_fade_manager.get()) fades->update(1);
  const int32_t proc = m_menuManager->update();
  PlayerSetting* setting = PlayerSetting::GetInstance();
  // Without an instance the result is 0, so the branches for 1 and 2, which use setting, are
  // reached only when it exists.
  const int32_t result = setting != nullptr ? setting->mResult : 0;
  switch (m_step) {
    case eStep_Start:
      pushCharacterSelect();
      m_step = eStep_Character;
      break;
    case eStep_Character:
      if (proc != Corvane::Menu::Base::Close) break;
      if (result == 2) {
        toTitle();
      } else if (result == 1) {
        // The old answer must go before the next menu opens; a 1 left here would look like a
        // finished monster and start the game on a mere back.
        setting->mResult = 0;
        m_step = eStep_CustomMonster;
        m_menuManager->popAll();
        m_menuManager->push(Corvane::Common::Menu::CharacterMake::Main::create(
                                Corvane::Common::Menu::CharacterMake::Main::eCreateType_NewGame)
                                .get());
      }
      break;
    case eStep_CustomMonster:
      if (proc != Corvane::Menu::Base::Back && proc != Corvane::Menu::Base::Close) break;
      if (result == 2) {
        pushCharacterSelect();
        setting->mResult = 0;
        m_step = eStep_Character;
      } else if (result == 1) {
        StartNewGame(static_cast<signed char>(setting->mPlayerType), setting->mName, setting->mCustomMonster.get());
      } else {
        // Leaving the monster step with no answer abandons the set-up, while an answer of 2
        // returns to character selection.
        toTitle();
      }
      break;
    default:
      break;
  }
}

void ScenePlayerSetting::pushCharacterSelect() {
  m_menuManager->push(Corvane::Title::Menu::CharacterSelect::Main::create().get());
}

void ScenePlayerSetting::toTitle() {
  Main::ChangeScene(SceneTitle::Create, true);
  MenuUtil::BgmStop();
  m_step = eStep_Finished;
}

void ScenePlayerSetting::setKeepSystemData() {
  const Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  m_bgmVolume = system->bgm_volume;
  m_seVolume = system->se_volume;
  m_flag1700 = flagSet(1700);
  m_flag1701 = flagSet(1701);
  m_flag1702 = flagSet(1702);
  m_flag1705 = flagSet(1705);
  // Flag 1707 wins: with both 1706 and 1707 set the value is 1, and updateSystemData then sets
  // 1707 and clears 1706.
  m_threeWay = flagSet(1707) ? 1 : flagSet(1706) ? 2 : 0;
}

void ScenePlayerSetting::updateSystemData() {
  Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  system->bgm_volume = static_cast<uint8_t>(m_bgmVolume);
  system->se_volume = static_cast<uint8_t>(m_seVolume);
  // Each flag is written whether set or not, so the kept choice replaces whatever the new record
  // holds.
  SynGame_SetEvtBitFlg(1700, m_flag1700 ? 1 : 0);
  SynGame_SetEvtBitFlg(1701, m_flag1701 ? 1 : 0);
  SynGame_SetEvtBitFlg(1702, m_flag1702 ? 1 : 0);
  SynGame_SetEvtBitFlg(1706, m_threeWay == 2 ? 1 : 0);
  SynGame_SetEvtBitFlg(1707, m_threeWay == 1 ? 1 : 0);
  SynGame_SetEvtBitFlg(1705, m_flag1705 ? 1 : 0);
}

void ScenePlayerSetting::StartNewGame(signed char playerType, const unsigned char* name,
                                      const CUSTOMMONSTER_PARAM* monster) {
  // Must come before SynGame_Init, which resets the record these settings are read from;
  // updateSystemData puts them back once the new record is filled.
  setKeepSystemData();
  SynGame_Init();
  SynGame_SetPlayerType(playerType);
  SynGame_SetPlayerName(name);
  SynGame_SetCustomMonsterData(monster, 0);
  // With a count of 0, as the constructor left it, flag 946 is set; any other count sets 947.
  SynGame_SetEvtBitFlg(CustomUtil::GetMakeCustomMonsterNum() != 0 ? 947 : 946, 1);
  SynGame_InitProfileData();
  updateSystemData();
  FieldInit::StageInit stage;
  FieldInit::MapInit map;
  stage.Reset();
  map.Reset();
  map.mapId = FieldMap::GetMapId(kNewGameMap);
  stage.world = kNewGameWorld;
  if (FieldMain* field = StaticInstance::mFieldMain.get()) {
    // The start map is handed over before the field scene is asked for, so that it is in place
    // when the field takes it up.
    field->mNextStageInit = stage;
    field->mNextMapInit = map;
  }
  SynGame_StopPlyTimer(false);
  Main::ChangeScene(SceneField::Create, true);
  MenuUtil::BgmStop();
  // Later updates fall into the default case, so the closing menus cannot ask for a second scene
  // change.
  m_step = eStep_Finished;
}
