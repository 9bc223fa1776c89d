#include "App/ResidentTbl.h"

#include <string>

#include "App/BoundedWait.h"
#include "App/TableReport.h"
#include "Battle/BtlDat.h"
#include "GameData/PersonalityDef.h"

#include "Battle/Action.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlDataTbl.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/LibParam.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterPower.h"
#include "GameData/RegionalMonster.h"
#include "GameData/Skill.h"
#include "Graphics/EffectParam.h"
#include "Script/SynMsg.h"
#include "android/log.h"

namespace {

// A group of files read by one call, which does not say which of them failed.
void note(const char* table, bool loaded) {
  if (loaded) {
    __android_log_print(ANDROID_LOG_INFO, "corvane", "table %s: loaded", table);
  } else {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "table %s: a file of it is missing or fails its checks", table);
  }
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

// The tables carry no sums. Their readers refuse a file whose fields leave the ranges the
// rules give: LevelUpTbl (rising curves), EnmyKindTbl (percent, trait, curve and foot-step
// fields), TaiseiDef (analog or digital, chances in percent) and CustomColor (parts of 10000).
// SkillPointTbl, PersonalityDef, SkillPowerTbl and the cancel and occurrence bit sets take
// every value and can only be checked for their length. The others are checked for their
// length (ActTbl and the store tables for their magic too) and no more, as every value has a
// result where it is read:
// - FeatTbl: flag bits and trait numbers; an upper grade is only compared with traits held;
// - ActTbl: values of 10000 and up are codes, classes and kinds no rule tests do nothing of
//   their own, a status past the status rows adds none, and both tolerance rows are nibbles,
//   always within TaiseiDef's 16 rows;
// - ItemTbl: bytes 44 and 45 are effect numbers for equipment and values for other items, so
//   no range holds for every row; an effect past the 128 effect rows is none;
// - SkillTbl: thresholds in any order give a level (the walk stops at the first not reached);
// - BtlEnmyPrm: a level past the skill-point table earns no points there;
// - EndTbl and EndItemTbl (read with the post-game): a chance of 100 or more always gives the
//   monster, another prize kind keeps the pre-set prize, a stage count above 6 draws six;
// - the key tables: an area size past 3 leaves the area out of every list, masks are bit sets;
// - the store tables: bits 4-7 of an entry play no part;
// - the AI tables: a condition range past the rows stops at the last, a condition number past
//   the functions never holds, a target function past the table aims at slot 0.
void ReadResidentTbl() {
  ReportTable("EnmyKindTbl", "Param/EnmyKindTbl.bin", EnmyKind_ReadEnmyKindTbl() != 0);
  ReportTable("LevelUpTbl", "Param/LevelUpTbl.bin", MnsPrm_ReadLevelUpTbl() != 0,
              static_cast<uint32_t>(kLevelUpTypeNum * kLevelUpRowLength * 4));
  ReportTable("FeatTbl", "Param/FeatTbl.bin", Feat_ReadFeatTbl() != 0);
  ReportTable("ActTbl", "Param/ActTbl.bin", Action_ReadActTbl() != 0);
  ReportTable("ItemTbl", "Param/ItemTbl.bin", Item_ReadItemTbl(0));
  ReportTable("SkillTbl", "Param/SkillTbl.bin", Skill_ReadSkillTblData());
  note("resident messages", SynMsg_SetResident() == 1);
  // The game runs without these: effects play without parameters, the library without flags.
  ReportTable("EffectParam", "Param/EffectParam.xbb.gz_kiv", EffectParam::Read(), 0, TableNeed::kOptional);
  ReportTable("SkillPowerTbl", "Param/SkillPowerTbl.bin", MonsterPower_ReadSkillPowerTbl() != nullptr);
  ReportTable("MonsLibFlags", "Param/MonsLibFlags.bin", LibParam::ReadLibFlags(), 0, TableNeed::kOptional);
  WaitForTableRead(Btl_ReadDataTblSync, "battle data tables");
  ReportTable("SkillPointTbl", "Param/SkillPointTbl.bin", BtlDat_IsLoadedSkillPointTbl());
  ReportTable("PersonalityDef", "Param/PersonalityDef.bin", BtlDat_IsLoadedPersonalityDefTbl(), kPersonalityDefTblSize);
  ReportTable("BtlStsTbl", "Param/BtlStsTbl.bin", BtlDat_GetStatusInfo(0) != nullptr);
  ReportTable("BtlStsCancelTbl", "Param/BtlStsCancelTbl.bin", BtlDat_IsLoadedStsCancelTbl(), kBtlStsBitTblSize);
  ReportTable("BtlStsOccurTbl", "Param/BtlStsOccurTbl.bin", BtlDat_IsLoadedStsOccurTbl(), kBtlStsBitTblSize);
  ReportTable("TaiseiDef", "Param/TaiseiDef.bin", BtlDat_IsLoadedTolerDefTbl(), kTolerDefTblSize);
  // A missing AI table would leave the AI deciding on zeros: say so here, not mid-battle.
  for (int t = 0; t < kAITblNum; ++t) {
    const std::string file = std::string("Param/") + BtlAIDat_GetTableName(t) + ".bin";
    ReportTable(BtlAIDat_GetTableName(t), file.c_str(), BtlAIDat_IsLoaded(t), BtlAIDat_GetTableSize(t));
  }
  ReportTable("BtlEnmyPrm", "Param/BtlEnmyPrm.bin", WaitForTableRead(BtlEnmyPrm_ReadAync, "BtlEnmyPrm") == 1);
  ReportTable("regional monsters", "Menu/regional_monster.nut", SynGame_ReadRegionalMonsterID());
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
