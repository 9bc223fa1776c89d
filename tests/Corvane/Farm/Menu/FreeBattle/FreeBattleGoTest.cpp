/*
 * Fills the free battle's rows of monsters, hands them to the battle's delivery record and reads
 * that record back slot by slot. The hand-over works on copies: healing and edits must show in the
 * record, while the caller's rows and the kept monsters stay as they are. The fixture zeroes the
 * save and loads the enemy kind table and the messages before a test, because the hand-over draws
 * on that shared state. Two later tests cover the steps before the hand-over, filling the sides
 * from the game's party and standby and healing the kept monsters.
 */
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleGo.h"

#include "Corvane/Farm/Menu/FreeBattle/FreeBattleData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "SampleData.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Farm::Menu::FreeBattle::FreeBattleGo;

// The free battle's hand-over record over the sample tables and messages.
class FreeBattleGoTest : public ::testing::Test {
protected:
  // The sample folder is built once and shared by the suite. The assertion wrapper is needed
  // because a fatal failure inside the helper returns from the helper alone.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-free-battle-go-", {"param", "messages"}, &s_root));
  }
  static void TearDownTestSuite() { fs::remove_all(s_root); }
  // The root folder must point at the sample data, with the cached entries purged, before the
  // table and the messages are read; otherwise they could come from the previous root.
  void SetUp() override {
    m_oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    SynMsg_SetResident();
    ConnectMessageHooks();
    std::memset(m_sides, 0, sizeof(m_sides));
  }
  // Undoes what would outlast the test, including the battle type, which the hand-over leaves at
  // 6.
  void TearDown() override {
    SynMsg_ReleaseResident();
    EnmyKind_ReleaseEnmyKindTbl();
    Btl_SetBtlType(0);
    tovix2d::FileUtils::getInstance()->setRootFolder(m_oldRoot);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }

  void setup() { FreeBattleGo::setupBattleDlvr(m_sides[0], m_sides[1], m_sides[2], m_sides[3], m_rule); }

  // Going through c_str() cuts the zero padding off the full-size buffer, and at most 17 units of
  // the name are kept for comparison.
  static std::u16string defaultName(unsigned char hero) {
    std::u16string buffer(kAnalysisBufferUnits, u'\0');
    CreateAnalysisMessage(SynGame_GetDefaultPlayerName(hero), buffer.data(), true);
    return std::u16string(buffer.c_str()).substr(0, 17);
  }

  static fs::path s_root;
  std::string m_oldRoot;
  // Row order is own party, own standby, opponent's party, opponent's standby; setup() passes them
  // in this order, so m_sides[2][0] comes back as enemy party slot 0.
  MONSTER_INFO m_sides[4][4];
  FreeBattleGo::RuleTable m_rule{23, 0, 25, 1, 0, 28, 0, 1};
};
fs::path FreeBattleGoTest::s_root;

TEST(FreeBattleRuleTest, RuleTablesGiveTheirBattleRuleWord) {
  struct Case {
    FreeBattleGo::RuleTable rule;
    uint64_t word;
  };
  // The last table has nonzero entries, yet its word is just the 0x23 that the other words end in,
  // so an entry's mere presence does not change the word.
  const Case cases[] = {
      {{23, 0, 25, 1, 0, 28, 0, 1}, 0x12800023u},   // rule item 0
      {{23, 24, 25, 1, 0, 27, 1, 1}, 0xB800023u},   // rule item 1
      {{22, 0, 26, 0, 0, 0, 0, 0}, 0x4400023u},
      {{21, 23, 27, 0, 0, 29, 0, 0}, 0x23u},
  };
  for (const Case& c : cases) EXPECT_EQ(FreeBattleGo::getBattleRule(c.rule), c.word) << std::hex << c.word;
}

TEST_F(FreeBattleGoTest, SidesAreHandedOverHealedWithTheOtherHeroAsOpponent) {
  SynGame_SetPlayerType(0);
  SynGame_SetGold(321);
  MONSTER_INFO& dead = m_sides[0][1];
  dead.uid = 7;
  dead.kind = 1;
  dead.prm.level = 5;
  dead.prm.hpmax = 40;
  dead.prm.mpmax = 12;
  dead.prm.hp = 0;
  dead.prm.mp = 0;
  dead.prm.death = 1;
  // The copy is taken after the dead monster is filled in, so the opponent's monster is dead as
  // well and differs in uid and kind.
  m_sides[2][0] = dead;
  m_sides[2][0].uid = 9;
  m_sides[2][0].kind = 2;
  // Its kind stays 0 from the fixture's memset, and the hand-over must report the slot as empty,
  // with kind -1.
  m_sides[3][3].uid = 11;  // a uid without a kind
  setup();

  EXPECT_EQ(Btl_GetBtlType(), 6);
  EXPECT_EQ(BtlDlvr_GetMapId(), 99);
  EXPECT_EQ(BtlDlvr_GetBgm(), 0x1000018u);
  EXPECT_EQ(BtlDlvr_GetGold(), 321);
  EXPECT_EQ(BtlDlvr_GetExpGoldDisp(), 1);
  EXPECT_EQ(BtlDlvr_GetBtlDlvr()->enmy_human.model, 2) << "player type 0 meets the other hero";
  const std::u16string other = defaultName(1);
  // An empty name would match any team name in the prefix comparison below, so it is ruled out
  // first.
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(std::u16string(BtlDlvr_GetTeamName(1)).substr(0, other.size()), other);
  EXPECT_NE(other, defaultName(0));

  struct Slot {
    BTLDLVR_PARTY* slot;
    int kind;
  };
  // Slot 1 of the own party and slot 0 of the opponent's party are filled; the others stand for an
  // empty party slot, an empty standby slot and a uid without a kind.
  const Slot slots[] = {{BtlDlvr_GetPartyAllyInfo(0), -1}, {BtlDlvr_GetPartyAllyInfo(1), 1},
                        {BtlDlvr_GetStnbyAllyInfo(2), -1}, {BtlDlvr_GetPartyEnmyInfo(0), 2},
                        {BtlDlvr_GetStnbyEnmyInfo(3), -1}};
  for (const Slot& s : slots) {
    EXPECT_EQ(s.slot->info.kind, s.kind);
    EXPECT_EQ(s.slot->param_id, s.kind) << "the first word is the kind, or -1";
  }
  const MONSTER_PARAM& entered = BtlDlvr_GetPartyAllyInfo(1)->info.prm;
  EXPECT_EQ(entered.death, 0);
  EXPECT_GT(entered.hp, 0);
  // The stored maxima of 40 and 12 are lower bounds here; the healed values may be higher.
  EXPECT_GE(entered.hp, dead.prm.hpmax);
  EXPECT_GE(entered.mp, dead.prm.mpmax);
  EXPECT_EQ(dead.prm.hp, 0) << "the caller's copy stays";

  // The same rows are handed over a second time, so the opponent's model and name must be replaced
  // and not kept from the first call.
  SynGame_SetPlayerType(1);
  setup();
  EXPECT_EQ(BtlDlvr_GetBtlDlvr()->enmy_human.model, 3);
  const std::u16string first = defaultName(0);
  EXPECT_EQ(std::u16string(BtlDlvr_GetTeamName(1)).substr(0, first.size()), first);
}

TEST_F(FreeBattleGoTest, CustomMonstersGoToTheirSidesRecord) {
  CUSTOMMONSTER_PARAM* first = SynGame_GetCustomMonsterData(0);
  CUSTOMMONSTER_PARAM* second = SynGame_GetCustomMonsterData(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Different fill bytes make the two records distinguishable, so a swap of the sides would fail
  // the comparisons below.
  std::memset(first, 0x11, sizeof(*first));
  std::memset(second, 0x22, sizeof(*second));
  // Kinds 705 and 706 must lead to custom records 0 and 1, or the comparisons would look at the
  // wrong data.
  ASSERT_EQ(SynGame_GetCustomMonsterKindToNo(705), 0);
  ASSERT_EQ(SynGame_GetCustomMonsterKindToNo(706), 1);
  m_sides[1][0].uid = 3;
  m_sides[1][0].kind = 705;
  m_sides[3][2].uid = 4;
  m_sides[3][2].kind = 706;
  setup();
  EXPECT_EQ(std::memcmp(BtlDlvr_GetAllyCustomMonster(), first, sizeof(*first)), 0);
  EXPECT_EQ(std::memcmp(BtlDlvr_GetEnmyCustomMonster(), second, sizeof(*second)), 0);
}

// A free battle writes nothing back over the kept monsters, worn weapons included.
TEST_F(FreeBattleGoTest, TheWriteBackLeavesKeptMonstersAsTheyWere) {
  const unsigned uid = SynGame_AddMonster(1, 0);
  ASSERT_NE(uid, 0u);
  ASSERT_GE(SynGame_AddParty(uid), 0);
  MONSTER_INFO* kept = SynGame_GetMonsterInfo(uid);
  kept->prm.hp = 3;
  kept->prm.exp = 50;
  // The snapshot is taken after hp and exp are set, so it holds 3 and 50. The 999 goes to the
  // side's copy and the hp of 1 to the battle's slot, and neither may reach the kept record.
  const MONSTER_INFO before = *kept;
  m_sides[0][0] = *kept;
  m_sides[0][0].prm.exp = 999;  // an edit on the free battle copy
  setup();
  BtlDlvr_GetPartyAllyInfo(0)->info.prm.hp = 1;
  BtlDlvr_SetGold(SynGame_GetGold());
  BtlDlvr_ReturnToGameData();
  EXPECT_EQ(std::memcmp(SynGame_GetMonsterInfo(uid), &before, sizeof(before)), 0);
}

namespace FB = Corvane::Farm::Menu::FreeBattle;

TEST_F(FreeBattleGoTest, TheOpponentCopiesTheStandbyOrElseTheParty) {
  struct Case {
    int standby;  // standby monsters of the game
    std::vector<int> enemyKinds;  // kinds of the opponent's party slots, 0 for empty
  };
  // Without standby the opponent gets the party's 1, 2 and 11. One standby monster is enough to
  // switch the source: the opponent then has 21 alone, and the party does not fill the free slots.
  const Case cases[] = {{0, {1, 2, 11, 0}}, {1, {21, 0, 0, 0}}, {2, {21, 31, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standby);
    // Monsters added for one case would still be there in the next, so the save is emptied for
    // each.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    for (int kind : {1, 2, 11}) ASSERT_GE(SynGame_AddParty(SynGame_AddMonster(kind, 0)), 0);
    for (int i = 0; i < c.standby; ++i) ASSERT_GE(SynGame_AddStandby(SynGame_AddMonster(i == 0 ? 21 : 31, 0)), 0);
    FB::FreeBattleData& data = FB::getFreeBattleData();
    // A leftover uid is planted to show that filling the sides also empties the opponent's
    // standby.
    data.enemyStandby[2].uid = 77;
    FB::setupFreeBattleData();
    for (int i = 0; i < 4; ++i) {
      const int kind = c.enemyKinds[static_cast<std::size_t>(i)];
      EXPECT_EQ(data.enemyParty[i].uid != 0, kind != 0) << i;
      // The kind is compared for occupied slots alone, since emptiness is told by the uid.
      if (kind != 0) {
        EXPECT_EQ(data.enemyParty[i].kind, kind) << i;
      }
      EXPECT_EQ(data.enemyStandby[i].uid, 0u) << i;
    }
    EXPECT_EQ(data.allyParty[3].uid, 0u);
    EXPECT_EQ(FreeBattleGo::getBattleRule(data.rules.decideRuleTable), 0x12800023u) << "the standard rules";
  }
  // The rule item is kept from before; its table and shown choices are set again.
  FB::FreeBattleData& data = FB::getFreeBattleData();
  data.rules.ruleItem = 1;
  // The table on show is changed by hand; the set-up must replace it with that of rule item 1,
  // whose word is 0xB800023.
  data.rules.nowRuleTable[0] = 22;
  FB::setupFreeBattleData();
  EXPECT_EQ(FreeBattleGo::getBattleRule(data.rules.decideRuleTable), 0xB800023u);
  EXPECT_EQ(data.rules.nowCursor, Corvane::Battle::Menu::Rule::getHarviCursor());
  // The free battle data outlives the test and the fixture does not reset it, so the rule item is
  // put back here.
  data.rules.ruleItem = 0;
}

TEST_F(FreeBattleGoTest, EveryMonsterIsHealedAtTheOpening) {
  const unsigned inParty = SynGame_AddMonster(1, 0);
  const unsigned kept = SynGame_AddMonster(2, 0);
  ASSERT_GE(SynGame_AddParty(inParty), 0);
  // One monster is in the party and one is not, which shows that healing goes beyond the party.
  for (unsigned uid : {inParty, kept}) {
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    m->prm.hpmax = 30;
    m->prm.hp = 0;
    m->prm.death = 1;
  }
  FB::recoverAllMonsters();
  for (unsigned uid : {inParty, kept}) {
    EXPECT_GT(SynGame_GetMonsterInfo(uid)->prm.hp, 0) << uid;
    EXPECT_EQ(SynGame_GetMonsterInfo(uid)->prm.death, 0) << uid;
  }
}

}  // namespace
