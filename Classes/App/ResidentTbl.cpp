#include "App/ResidentTbl.h"

#include "Battle/Action.h"
#include "Battle/BtlDataTbl.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Library/LibParam.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterPower.h"
#include "GameData/RegionalMonster.h"
#include "GameData/Skill.h"
#include "Graphics/EffectParam.h"
#include "Script/SynMsg.h"
#include "android/log.h"

namespace {

// The readers finish within a few calls; one that never does must not hold the launch.
constexpr int kMaxPolls = 1000;

void note(const char* table, bool loaded) {
  __android_log_print(ANDROID_LOG_INFO, "corvane", "table %s: %s", table, loaded ? "loaded" : "not loaded");
}

int pollUntilDone(int (*reader)(), const char* table) {
  int answer = -1;
  for (int i = 0; i < kMaxPolls && answer == -1; ++i) answer = reader();
  if (answer == -1) __android_log_print(ANDROID_LOG_WARN, "corvane", "table %s: gave up waiting", table);
  return answer;
}

}  // namespace

void ReadResidentTbl() {
  note("EnmyKindTbl", EnmyKind_ReadEnmyKindTbl() != 0);
  note("LevelUpTbl", MnsPrm_ReadLevelUpTbl() != 0);
  note("FeatTbl", Feat_ReadFeatTbl() != 0);
  note("ActTbl", Action_ReadActTbl() != 0);
  note("ItemTbl", Item_ReadItemTbl(0));
  note("SkillTbl", Skill_ReadSkillTblData());
  note("resident messages", SynMsg_SetResident() == 1);
  note("EffectParam", EffectParam::Read());
  note("SkillPowerTbl", MonsterPower_ReadSkillPowerTbl() != nullptr);
  note("MonsLibFlags", LibParam::ReadLibFlags());
  note("battle data tables", pollUntilDone(Btl_ReadDataTblSync, "battle data tables") == 1);
  note("BtlEnmyPrm", pollUntilDone(BtlEnmyPrm_ReadAync, "BtlEnmyPrm") == 1);
  SynGame_ReadRegionalMonsterID();
}

void ReleaseResidentTbl() {
  BtlEnmyPrm_Release();
  Btl_ReleaseDataTbl();
  LibParam::ReleaseLibFlags();
  MonsterPower_ReleaseSkillPowerTbl();
  EffectParam::Release();
  SynMsg_ReleaseResident();
  Skill_ReleaseSkillTblData();
  Item_ReleaseTbl();
  Action_ReleaseActTbl();
  Feat_ReleaseFeatTbl();
  MnsPrm_ReleaseLevelUpTbl();
  EnmyKind_ReleaseEnmyKindTbl();
}
