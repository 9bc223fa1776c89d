// The sample bestiary that the data builder makes: every table loads and the tables agree
// with each other, so that battles and breedings can run on it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "../SampleData.h"
#include "tovix2d/platform/FileUtils.h"
#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlPrm.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/EquipEffect.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PersonalityDef.h"
#include "GameData/Skill.h"
#include "GameData/SynRnd.h"

namespace {

// Builds the parameter tables once for the whole suite and makes their folder the root for file
// reads. The tests share that folder but load the tables they need themselves.
class SampleTablesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // A failed build returns here, before the root folder is changed.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-", {"param"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(s_out);
    // The root is global to the process, so it must not keep pointing at the folder just removed.
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  static std::filesystem::path s_out;
};
std::filesystem::path SampleTablesTest::s_out;

// Loads the tables first, since the later loops look up rows of one table through another: kinds
// against level-up, skill, trait and item rows, then skills, items and enemy rows.
TEST_F(SampleTablesTest, EveryTableLoadsAndTheRowsAgree) {
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  ASSERT_EQ(Action_ReadActTbl(), 1);
  ASSERT_TRUE(Item_ReadItemTbl(0));
  ASSERT_TRUE(Skill_ReadSkillTblData());
  ASSERT_TRUE(Skill_ReadSkillEvoTblData());
  ASSERT_TRUE(Skill_ReadSkillSpEvoTblData());
  ASSERT_TRUE(EquipEffect_ReadData());
  // These three only start their reads here; the checks below finish them and tell whether they
  // worked.
  for (bool (*read)() : {BtlPrm_ReadAbilityTbl, BtlDat_ReadSkillPointTbl, BtlDat_ReadPersonalityDefTbl}) read();
  // The end check stands on the left because && runs it first, and only then is the loaded flag
  // asked.
  ASSERT_TRUE(BtlPrm_CheckReadEndAbilityTbl() && BtlPrm_IsLoadedAbilityTbl());
  ASSERT_TRUE(BtlDat_CheckReadEndSkillPointTbl() && BtlDat_IsLoadedSkillPointTbl());
  ASSERT_TRUE(BtlDat_CheckReadEndPersonalityDefTbl() && BtlDat_IsLoadedPersonalityDefTbl());
  int result = -1;
  // -1 means the read is still going on, so it is called again until it gives a final answer; 1 is
  // success.
  while ((result = BtlEnmyPrm_ReadAync()) == -1) {
  }
  ASSERT_EQ(result, 1);

  int kinds = 0;
  // Indexed by the number itself, families 1 to 8 and ranks 1 to 9, hence one element more than is
  // checked below.
  bool families[9] = {};
  bool ranks[10] = {};
  for (int kind = 0; kind < kEnmyKindNum; ++kind) {
    if (!EnmyKind_CheckValid(kind)) continue;
    const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
    ++kinds;
    // One byte holds both: the family in the high four bits, the rank in the low four. 0x35 is
    // family 3, rank 5.
    families[row->rank_family >> 4] = true;
    ranks[row->rank_family & 15] = true;
    EXPECT_NE(MnsPrm_GetLevelUpTbl(row->exp_type, nullptr), nullptr) << kind;
    // For skills, traits and drop items 0 means none and is accepted without a lookup.
    EXPECT_TRUE(row->skill == 0 || Skill_IsValid(row->skill)) << kind;
    for (uint16_t t : row->feat) EXPECT_TRUE(t == 0 || Feat_GetFeatSort(t) != 0) << kind << " trait " << t;
    EXPECT_TRUE(row->drop_item1 == 0 || Item_GetBuyPrice(row->drop_item1) > 0 || Item_GetItemInfo(row->drop_item1)->sell_price > 0)
        << kind;
    // The smallest monster that can be asked for its values: all zero but for its kind and its own
    // first skill.
    MONSTER_INFO m = {};
    m.kind = static_cast<int16_t>(kind);
    m.skill[0] = {row->skill, 100};
    FEAT feat;
    EXPECT_GT(Feat_SetMasterFeature(kind, 0, 0, nullptr, nullptr, &m, &feat), 1) << kind;
    EXPECT_GT(EnmyKind_GetHpMaxByMonsterInfo(&m), 0u) << kind;
  }
  EXPECT_GE(kinds, 36);
  for (int f = 1; f <= 8; ++f) EXPECT_TRUE(families[f]) << "family " << f;
  for (int r = 1; r <= 9; ++r) EXPECT_TRUE(ranks[r]) << "rank " << r;

  // Skill numbers start at 1 and the walk ends at the first number without a row.
  for (int s = 1; Skill_GetSkillTblData(s) != nullptr; ++s) {
    const SKILLTBL_STRC* row = Skill_GetSkillTblData(s);
    for (const SKILLTBL_LV& lv : row->lv) {
      // Actions up to 2 pass even when their row has kind 0. Every other action a skill level
      // names needs a row with a kind.
      EXPECT_TRUE(lv.act == 0 || Action_GetActInfo(lv.act)->kind != 0 || lv.act <= 2) << "skill " << s;
    }
    // A trait a skill grants is a row of the trait table, so that its page names it.
    for (uint16_t t : row->feat) EXPECT_TRUE(t == 0 || Feat_GetFeatSort(t) != 0) << "skill " << s << " trait " << t;
  }
  for (int i = 0; i < 1024; ++i) {
    const ITEMTBL_STRC* item = Item_GetItemInfo(i);
    // Every listed item can be carried: a zero limit would make adding it keep none.
    if (item->buy_price > 0 || item->sell_price > 0) {
      EXPECT_GT(item->stack_limit, 0) << i;
    }
    // Only category 7 goes on from here. For it value_min and value_max are looked up as equipment
    // effect numbers, with 0 for none, and the attack bonus may be negative but not 0.
    if (item->category != 7) continue;
    EXPECT_NE(item->equip_attack, 0) << i;
    for (int e : {item->value_min, item->value_max}) EXPECT_TRUE(e == 0 || EquipEffect_GetOpenFlag(e) != 0) << i;
  }
  // Enemy rows have no count to ask for: the first invalid index ends the table, here and in the
  // tests below.
  for (int i = 0; BtlEnmyPrm_IsValid(i); ++i) EXPECT_TRUE(EnmyKind_CheckValid(BtlEnmyPrm_Info(i)->kind)) << i;
}

// Battle sends an item to its effect by category: HP and MP restorers usable in battle must be
// category 1 to heal there (category 2 goes to the status effects).
TEST_F(SampleTablesTest, BattleItemsReachTheirEffects) {
  // Loaded again here, so that this test also passes when it is run alone.
  ASSERT_TRUE(Item_ReadItemTbl(0));
  bool category[14] = {};
  bool healer = false;
  for (int i = 0; i < 1024; ++i) {
    const ITEMTBL_STRC* item = Item_GetItemInfo(i);
    // The bound keeps the write inside the array; a higher category is simply not noted.
    if (item->category < 14) category[item->category] = true;
    // Leaves only items that have flag bit 0x2 and effect kind 1 or 2. Such an item in any
    // category but 1 fails the test.
    if ((item->item_flag & 0x2) == 0 || (item->effect_kind != 1 && item->effect_kind != 2)) continue;
    EXPECT_EQ(item->category, 1) << i;
    healer = healer || item->effect_kind == 1;
  }
  EXPECT_TRUE(healer) << "no sample item heals HP in battle";
  // Only the listed categories must occur in the sample; 0 and 3 to 7 may be missing.
  for (int c : {1, 2, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(category[c]) << "no sample item of battle category " << c;
  int read = -1;
  while ((read = BtlEnmyPrm_ReadAync()) == -1) {
  }
  ASSERT_EQ(read, 1);
  bool rates[3] = {};
  for (int i = 0; BtlEnmyPrm_IsValid(i); ++i) {
    const int rate = BtlEnmyPrm_Info(i)->sct_rate;
    // Sorts the rate into three slots: 0 goes to the first, 255 to the last and anything between,
    // such as 40, to the middle one. The sample must fill all three.
    rates[rate == 0 ? 0 : rate == 255 ? 2 : 1] = true;
  }
  EXPECT_TRUE(rates[0] && rates[1] && rates[2]) << "sample enemies scout at rates 0, between and 255";
  Item_ReleaseTbl();
}

}  // namespace

namespace {

// The six AI tables of the sample load, and every action they score exists in the action
// table, with condition rows inside their list and target functions below 256.
void readAiTables() {
  // Drops what an earlier test left loaded, so that the flags checked below speak of this read.
  BtlAIDat_ResetTables();
  // Both lists must follow the table numbers, because the same index starts a read, polls it and
  // asks BtlAIDat_IsLoaded about it.
  int (*const starts[])() = {BtlAIDat_ReadAIBaseTbl, BtlAIDat_ReadAIActionTbl, BtlAIDat_ReadAIActConditionTbl,
                             BtlAIDat_ReadAITargetTbl, BtlAIDat_ReadAITgtConditionTbl, BtlAIDat_ReadAIChangeTbl};
  int (*const ends[])() = {BtlAIDat_CheckReadEndAIBaseTbl, BtlAIDat_CheckReadEndAIActionTbl,
                           BtlAIDat_CheckReadEndAIActConditionTbl, BtlAIDat_CheckReadEndAITargetTbl,
                           BtlAIDat_CheckReadEndAITgtConditionTbl, BtlAIDat_CheckReadEndAIChangeTbl};
  for (int t = 0; t < kAITblNum; ++t) {
    starts[t]();
    int polls = 0;
    // The limit turns a read that never ends into a failed check below instead of a test that
    // hangs.
    while (ends[t]() == 0 && ++polls < 100000) {
    }
    // An EXPECT, so one table that fails does not keep the others from being read and reported.
    EXPECT_TRUE(BtlAIDat_IsLoaded(t)) << BtlAIDat_GetTableName(t);
  }
}

TEST_F(SampleTablesTest, AiTablesLoadAndPointAtRealRows) {
  ASSERT_EQ(Action_ReadActTbl(), 1);
  readAiTables();
  int scored = 0;
  for (int act = 0; act < kAIActNum; ++act) {
    const AI_BASE_INFO* base = BtlAIDat_GetAIBaseInfo(act);
    // The OR is 0 only when all four scores are 0; such an action is not scored and needs no row.
    if ((base->score[0] | base->score[1] | base->score[2] | base->score[3]) == 0) continue;
    ++scored;
    // A missing action shows as a row of zero bytes, so a real one must differ from a zeroed
    // ACTTBL somewhere.
    const ACTTBL blank{};
    EXPECT_NE(std::memcmp(Action_GetActInfo(act), &blank, sizeof(blank)), 0) << "action " << act << " has no row";
    int first = 0;
    int last = 0;
    ASSERT_TRUE(BtlAIDat_GetAIActionIndex(act, &first, &last));
    // `last` belongs to the range, hence <=.
    for (int r = first; r <= last; ++r) EXPECT_LT(BtlAIDat_GetAIActionFix(r)->cond_no, 512) << act;
    for (int level = 0; level < 5; ++level) EXPECT_LT(BtlAIDat_GetAITargetFunc(0, level, act), 256) << act;
  }
  // Without this, a table with no scores at all would pass, as the loop would check nothing.
  EXPECT_GT(scored, 0);
  BtlAIDat_ResetTables();
}

// One turn of decisions on the sample bestiary: the first enemy rows on both sides, the allies
// choosing by their tactics, the enemies from their encounter slots by the rows' patterns.
// Every choice is an action the monster may take, aimed at a side and slot of the battle,
// and the same seed gives the same turn.
TEST_F(SampleTablesTest, AiDecidesATurnOfASampleBattle) {
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  ASSERT_EQ(Action_ReadActTbl(), 1);
  int read = -1;
  while ((read = BtlEnmyPrm_ReadAync()) == -1) {
  }
  ASSERT_EQ(read, 1);
  readAiTables();
  int rows = 0;
  while (BtlEnmyPrm_IsValid(rows)) ++rows;
  ASSERT_GE(rows, 4);

  // Rebuilds the whole battle on every call, from the delivery data to the random seed, so that
  // two calls can be compared. The draws go out through the pointer and the choices are returned.
  auto turn = [rows](std::vector<SynRndDraw>* draws) {
    BtlDlvr_Init();
    for (int i = 0; i < 8; ++i) {
      // Wraps round when the table has fewer than eight rows: with five, i = 6 takes row 1. The
      // values 0 to 3 fill the allies, 4 to 7 the enemy slots 0 to 3.
      const BTLENMYPRM* row = BtlEnmyPrm_Info(i % rows);
      BTLDLVR_PARTY* slot = i < 4 ? BtlDlvr_GetPartyAllyInfo(i) : BtlDlvr_GetPartyEnmyInfo(i - 4);
      EXPECT_TRUE(BtlPrm_CopyEnmyPtmToEnmyDlvr(slot, row));
      BtlPrm_CopyAiActEncTbl(slot, row);
      slot->info.kind = static_cast<int16_t>(row->kind);
      slot->info.ai_type = static_cast<uint8_t>(row->ai_type % 8);
      // Intelligence levels and tactics are spread over the slots, so one turn goes through
      // several ways of deciding.
      slot->info.intel_level = static_cast<uint8_t>(i % 3);
      slot->info.prm.tactics = static_cast<uint8_t>(i % 4);
    }
    BtlMns_Init();
    // Needs the filled delivery slots from above and the monsters freshly initialised.
    BtlMns_CopyDlvrToMns();
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* ally = BtlMns_GetBtlMns(0, slot);
      // An ally may take actions 0 to 2 and the six encounter actions of the enemy in the same
      // slot, nine in all. The check of the choices below relies on exactly this list.
      ally->act_num = 0;
      for (int a : {0, 1, 2}) ally->act_list[ally->act_num++] = static_cast<uint16_t>(a);
      for (int k = 0; k < 6; ++k) ally->act_list[ally->act_num++] = BtlAI_GetEncntAct(BtlMns_GetBtlMns(1, slot), k);
      BtlMns_GetBtlMns(1, slot)->ai_kind = 1;
    }
    BtlAi_InitStaticVariable();
    // Seeded and logged directly before the decisions, so the log holds their draws and none from
    // the setup.
    SynRnd_SetRandSeed(777);
    SynRnd_StartLog();
    const int entries = BtlAI_SetDefaultAI();
    *draws = SynRnd_GetLog();
    SynRnd_StopLog();
    // One entry for each of the four slots on both sides.
    EXPECT_EQ(entries, 8);
    std::vector<int> chosen;
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 4; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        const BTLAI_ACT* a = BtlAI_GetActorAction(side, slot);
        bool known = a->act_no <= 2;
        // Side 1 is right for allies too, since their lists were filled from the enemy opposite.
        for (int k = 0; k < 6; ++k) known = known || a->act_no == BtlAI_GetEncntAct(BtlMns_GetBtlMns(1, slot), k);
        EXPECT_TRUE(known) << side << "/" << slot << " chose " << a->act_no;
        EXPECT_LE(a->tgt_side, 1);
        EXPECT_GE(a->tgt_pno, 0);
        EXPECT_LE(a->tgt_pno, 3);
        EXPECT_TRUE(a->tgt_side != m->side || a->act_no != 0) << "the plain attack aims at the foe";
        // Packs a choice into one number for the comparison: action 5 at side 1, slot 2 is 5 * 256
        // + 16 + 2 = 1298.
        chosen.push_back(a->act_no << 8 | a->tgt_side << 4 | a->tgt_pno);
      }
    }
    return chosen;
  };
  std::vector<SynRndDraw> first;
  std::vector<SynRndDraw> second;
  const std::vector<int> a = turn(&first);
  const std::vector<int> b = turn(&second);
  EXPECT_EQ(a, b);
  // Stricter than equal choices: the same numbers must also have been drawn in the same order.
  EXPECT_EQ(first, second);
  // More than two draws a monster on average, which shows that chance really took part.
  EXPECT_GT(first.size(), 16u);
  BtlAIDat_ResetTables();
}

}  // namespace
