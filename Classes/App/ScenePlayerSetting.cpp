#include "App/ScenePlayerSetting.h"

#include "App/ChangeScene.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTally.h"
#include "GameData/SynGameTimer.h"
#include "Tarno/Field/FieldInit.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"

namespace {

constexpr int kMakeCustomMonsterNum = 120;
constexpr int kNewGameWorld = 7;
constexpr const char* kNewGameMap = "MAA08";
constexpr int kFinished = 3;

bool flagSet(int bit) { return SynGame_GetEvtBitFlg(bit) > 0; }

}  // namespace

std::unique_ptr<Vop::SceneBase> ScenePlayerSetting::Create() { return std::make_unique<ScenePlayerSetting>(); }

ScenePlayerSetting::ScenePlayerSetting() : SceneMenuBase(-1, -1) { SynGame_SetEvtNumFlg(kMakeCustomMonsterNum, 0); }

// The hero choice and the maker are not built: the scene waits for its choices.
void ScenePlayerSetting::OnUpdate() { SceneMenuBase::OnUpdate(); }

void ScenePlayerSetting::setKeepSystemData() {
  const Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  m_bgmVolume = system->bgm_volume;
  m_seVolume = system->se_volume;
  m_flag1700 = flagSet(1700);
  m_flag1701 = flagSet(1701);
  m_flag1702 = flagSet(1702);
  m_flag1705 = flagSet(1705);
  m_threeWay = flagSet(1707) ? 1 : flagSet(1706) ? 2 : 0;
}

void ScenePlayerSetting::updateSystemData() {
  Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  system->bgm_volume = static_cast<uint8_t>(m_bgmVolume);
  system->se_volume = static_cast<uint8_t>(m_seVolume);
  SynGame_SetEvtBitFlg(1700, m_flag1700 ? 1 : 0);
  SynGame_SetEvtBitFlg(1701, m_flag1701 ? 1 : 0);
  SynGame_SetEvtBitFlg(1702, m_flag1702 ? 1 : 0);
  SynGame_SetEvtBitFlg(1706, m_threeWay == 2 ? 1 : 0);
  SynGame_SetEvtBitFlg(1707, m_threeWay == 1 ? 1 : 0);
  SynGame_SetEvtBitFlg(1705, m_flag1705 ? 1 : 0);
}

void ScenePlayerSetting::StartNewGame(signed char playerType, const unsigned char* name,
                                      const CUSTOMMONSTER_PARAM* monster) {
  setKeepSystemData();
  SynGame_Init();
  SynGame_SetPlayerType(playerType);
  SynGame_SetPlayerName(name);
  SynGame_SetCustomMonsterData(monster, 0);
  SynGame_SetEvtBitFlg(SynGame_GetEvtNumFlg(kMakeCustomMonsterNum) != 0 ? 947 : 946, 1);
  SynGame_InitProfileData();
  updateSystemData();
  FieldInit::StageInit stage;
  FieldInit::MapInit map;
  stage.Reset();
  map.Reset();
  map.mapId = FieldMap::GetMapId(kNewGameMap);
  stage.world = kNewGameWorld;
  if (FieldMain* field = StaticInstance::mFieldMain.get()) {
    field->mNextStageInit = stage;
    field->mNextMapInit = map;
  }
  SynGame_StopPlyTimer(false);
  Main::ChangeScene(SceneField::Create, true);
  m_step = kFinished;
}
