#include "App/ResidentTbl.h"

#include "App/BoundedWait.h"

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

void note(const char* table, bool loaded) {
  __android_log_print(ANDROID_LOG_INFO, "corvane", "table %s: %s", table, loaded ? "loaded" : "not loaded");
}

}  // namespace

int WaitForTableRead(int (*reader)(), const char* table, std::chrono::milliseconds limit) {
  const int answer = PollWhileBusy(reader, -1, limit);
  if (answer == -1) {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "table %s: gave up waiting after %lld ms", table,
                        static_cast<long long>(limit.count()));
  }
  return answer;
}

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
  note("battle data tables", WaitForTableRead(Btl_ReadDataTblSync, "battle data tables") == 1);
  note("BtlEnmyPrm", WaitForTableRead(BtlEnmyPrm_ReadAync, "BtlEnmyPrm") == 1);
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
