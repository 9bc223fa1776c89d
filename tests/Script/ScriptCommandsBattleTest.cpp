#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlEndless.h"
#include "EventFiles.h"
#include "GameData/EnemyParty.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldBattleDlvr.h"
#include "romgen/EnemyPartyTblWriter.h"
#include "romgen/EventScriptCompiler.h"

namespace {

// A field with a real hand-over filler that records the battles and enemy rows asked of it.
class BattleField : public ScriptFieldControl {
public:
  // Gives out the fixture's own object, so a test sees exactly what a command wrote and can preset
  // or reset it between runs.
  FieldBattleDlvr* GetBattleDlvr() override { return &dlvr; }
  void ChangeBattle(bool stopBgm, bool allowAuto) override { battles.push_back({stopBgm, allowAuto}); }
  void SetCurrentRandomBattle(bool random) override { randomBattle.push_back(random); }
  // Replaces the earlier list, unlike the two records above, which grow with each call; a test
  // sees the last request only.
  void ReadEnemyParamData(const std::vector<int32_t>& ids) override { enemyRows = ids; }

  FieldBattleDlvr dlvr;
  std::vector<std::pair<bool, bool>> battles;
  std::vector<bool> randomBattle;
  std::vector<int32_t> enemyRows;
};

class ScriptCommandsBattleTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Zero bytes stand for an empty save: no gold, equipment or records. The cast to void* tells
    // the compiler that clearing the structure byte by byte is intended.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    script.InitProcesParameter();
    sScript::FieldLinks links;
    links.control = &field;
    script.SetFieldLinks(std::move(links));
  }
  void TearDown() override {
    // The party table loaded by a test is global and would otherwise still be there for the next
    // one.
    EnemyParty::ReleaseAllData();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  // Runs the records to their end in one frame; r0 afterwards.
  float run(const std::string& records) {
    // Block 143 is the block that the new-area start runs. The closing End is added here, so
    // callers pass only the records before it.
    files.write("Field/m06.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m06"));
    EXPECT_TRUE(script.ReadData("m06"));
    script.StartFieldScript_StartNewArea();
    // A command that waits would make the update return true and fail here, so commands that hold
    // the script cannot be tested through this helper.
    EXPECT_FALSE(script.UpdateScript()) << records;
    // The registers outlive the script. When the last command gives no answer, this is simply the
    // operand left in r0, so only answering commands have a meaningful result.
    return ScriptProcessor::Process::m_reg[0];
  }

  EventFiles files;
  sScript script;
  BattleField field;
};

TEST_F(ScriptCommandsBattleTest, AnEndlessBattleStartsFromRoundedWinsWithItsRulesAndBgm) {
  struct Case {
    int wins;
    uint16_t start;
  };
  // The start is the number of wins rounded down to a ten: 57 gives 50, while 120 is already a
  // multiple and stays.
  for (const Case& c : {Case{57, 50}, Case{120, 120}}) {
    // The hand-over and the list are emptied for each case, so a single recorded battle belongs to
    // this case.
    field.dlvr.Reset();
    field.battles.clear();
    run(" Mov r0, " + std::to_string(c.wins) + "\n StartEndlessBtl\n");
    EXPECT_EQ(field.dlvr.mBtlType, 7);
    EXPECT_EQ(field.dlvr.mEndlessNum, c.start) << c.wins;
    // A rule number is a bit position; rules 0, 1 and 5 together give 1 + 2 + 32 = 35.
    EXPECT_EQ(field.dlvr.mRule, (uint64_t{1} << 0) | (uint64_t{1} << 1) | (uint64_t{1} << 5));
    // Sound numbers sit on a base of 0x1000000, so this is number 0x18, or 24.
    EXPECT_EQ(field.dlvr.mBgm, 0x1000018u);
    EXPECT_EQ(field.dlvr.mDispPrm, 0);
    EXPECT_NE(field.dlvr.mStayAfterDefeat, 0) << "a defeat goes on where it was";
    EXPECT_NE(field.dlvr.mSpareGold, 0) << "and keeps the gold";
    ASSERT_EQ(field.battles.size(), 1u);
    EXPECT_EQ(field.battles[0], std::make_pair(false, false));
  }
}

TEST_F(ScriptCommandsBattleTest, ResultAndRecordCommandsReadAndWriteTheirValues) {
  BtlDlvr_SetTurnCnt(3);
  // The stored count is one lower than the answer: 3 is read back as 4.
  EXPECT_EQ(run(" GetBattleTurnCount\n"), 4.0f);
  BtlDlvr_SetFinMode(2);
  EXPECT_EQ(run(" GetBattleFinMode\n"), 2.0f);
  run(" Mov r0, 65\n SetBattleRule\n");
  // The number wraps at the mask's 64 bits: 65 - 64 = 1, and bit 1 has the value 2.
  EXPECT_EQ(field.dlvr.mRule, uint64_t{2}) << "rule 65 is rule 1";
  // The record holds 16 bits, so 70000 is kept as 70000 - 65536 = 4464.
  run(" Mov r0, 70000\n SetKatinukiWinCount\n");
  EXPECT_EQ(SynGame_GetMaxWinsNum(), 4464);
  EXPECT_EQ(run(" GetKatinukiWinCountMax\n"), 4464.0f);
  field.dlvr.mTouchGroup = 8;
  EXPECT_EQ(run(" GetTouchMonster\n"), 8.0f);
  EXPECT_EQ(run(" ClearTouchMonster\n GetTouchMonster\n"), -1.0f);
  BtlDlvr_SetFinMode(255);
  EXPECT_EQ(run(" GetBattleFinMode\n"), -1.0f) << "a signed byte";

  // The running series' wins are not the record, and its new-record flag is cleared on start.
  SetEndlBtlWinsNum(37);
  EXPECT_EQ(run(" GetKatinukiWinCount\n"), 37.0f);
  SetEndlBtlMaxWinsNumFg(true);
  EXPECT_EQ(run(" KatinukiWinCountNewRecord\n"), 1.0f);
  // Both commands run in one script; the second overwrites r0, so the answer is the flag after
  // clearing.
  EXPECT_EQ(run(" InitKatinukiData\n KatinukiWinCountNewRecord\n"), 0.0f);
  EXPECT_FALSE(GetEndlBtlMaxWinsNumFg());
  // Puts the running count back to zero for later tests.
  SetEndlBtlWinsNum(0);
}

TEST_F(ScriptCommandsBattleTest, SetLoseMoneySparesTheGoldUntilChangedOrReset) {
  // The operand and the field are opposites: 0 for losing no money sets the sparing flag, and 1
  // clears it.
  run(" Mov r0, 0\n SetLoseMoney\n");
  EXPECT_EQ(field.dlvr.mSpareGold, 1);
  field.dlvr.SetupBattleDlvr(false);
  EXPECT_EQ(field.dlvr.mSpareGold, 1) << "a set-up leaves it";
  run(" Mov r0, 1\n SetLoseMoney\n");
  EXPECT_EQ(field.dlvr.mSpareGold, 0);
  run(" Mov r0, 0\n SetLoseMoney\n");
  field.dlvr.Reset();
  EXPECT_EQ(field.dlvr.mSpareGold, 0);
}

TEST_F(ScriptCommandsBattleTest, StartBattleFillsTheHandOverFromThePartyAndRuleRows) {
  romgen::EnemyPartyTblWriter parties;
  romgen::EnemyPartyRow row;
  // A slot of -1 is empty. The hand-over keeps the gap, with 14 still in slot 2, while the list of
  // enemy rows to read leaves it out and becomes 12, 14.
  row.enemy = {12, -1, 14, -1};
  row.mapId = 30;
  row.mapSub = 2;
  row.enemyMaster = 5;
  row.bgm = 9;
  row.encount = 3;
  row.loseStay = true;
  // Flags 0, 3 and 7 are set, yet the mask is expected to have bits 0, 5 and 30: a flag's place in
  // the row is not its rule number.
  row.rule = {true, false, false, true, false, false, false, true};
  row.boss = true;
  parties.set(7, row);
  const std::vector<unsigned char> bytes = parties.bytes();
  files.writeData("Param/EnemyPartyTbl.bin", std::string(bytes.begin(), bytes.end()));
  // The table must be written and read before the command runs, because r0 only names a row in it.
  ASSERT_TRUE(EnemyParty::ReadAllData());

  run(" Mov r0, 7\n Mov r1, 1\n StartBattle\n");
  const FieldBattleDlvr& d = field.dlvr;
  EXPECT_EQ(field.enemyRows, (std::vector<int32_t>{12, 14}));
  EXPECT_EQ(d.mEnmyParty[0], 12);
  EXPECT_EQ(d.mEnmyParty[1], -1);
  EXPECT_EQ(d.mEnmyParty[2], 14);
  EXPECT_EQ(d.mMapId, 30);
  EXPECT_EQ(d.mMapSub, 2);
  EXPECT_EQ(d.GetEnmyMaster(0), 5);
  EXPECT_EQ(d.mBgm, 0x1000000u + EnemyParty::GetBattleRuleData(7)->bgm);
  EXPECT_EQ(d.mTransitionKind, 3);
  EXPECT_EQ(d.mStayAfterDefeat, 1);
  EXPECT_EQ(d.mPreAtckUp, 4);
  EXPECT_EQ(d.mBossFlg, 1);
  EXPECT_EQ(d.mDispPrm, 0);
  EXPECT_EQ(d.mRule, (uint64_t{1} << 0) | (uint64_t{1} << 5) | (uint64_t{1} << 30));
  ASSERT_EQ(field.battles.size(), 1u);
  EXPECT_EQ(field.battles[0], std::make_pair(true, false)) << "stop BGM, no auto battle";
  EXPECT_EQ(field.randomBattle, std::vector<bool>{false});

  // A number naming no party in use starts no battle and keeps the hand-over as it was.
  for (int party : {8, 900, 0}) {
    run(" Mov r0, " + std::to_string(party) + "\n Mov r1, 1\n StartBattle\n");
    // The list is not cleared here, so 1 still counts the battle started above, and the map number
    // 30 also comes from that one.
    EXPECT_EQ(field.battles.size(), 1u) << party;
    EXPECT_EQ(field.dlvr.mMapId, 30) << party;
  }
}

TEST_F(ScriptCommandsBattleTest, ChangeKatinukiHoldsTheScriptUntilTheMenuWaitEnds) {
  files.write("Field/m06.e", romgen::compileEventScript("block 143\n ChangeKatinuki\n End\n", "m06"));
  ASSERT_TRUE(script.ReadData("m06"));
  script.StartFieldScript_StartNewArea();
  // Calls the update itself instead of using run(), which expects the script to end in its first
  // frame. Here it must stay alive until the menu wait is ended, and then finish on the next
  // update.
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_TRUE(script.IsMenuWait());
  EXPECT_TRUE(script.UpdateScript());
  script.EndMenuWait();
  EXPECT_FALSE(script.UpdateScript());
}

TEST_F(ScriptCommandsBattleTest, MedalCountsRiseOnlyForPositiveCounts) {
  struct Case {
    int count;
    int total;
  };
  // The save is not cleared between cases, so the totals add up and the order matters: with 3
  // first, the other two would expect 3 as well.
  for (const Case& c : {Case{0, 0}, Case{-2, 0}, Case{3, 3}}) {
    run(" Mov r0, " + std::to_string(c.count) + "\n AddSendMedalCount\n");
    EXPECT_EQ(SynGame_GetSendMedalCount(), c.total) << c.count;
  }
}

TEST_F(ScriptCommandsBattleTest, GoldAndEquipmentCommandsReadAndWriteTheSave) {
  // The register holds a float, and the fraction is cut off rather than rounded.
  run(" Mov r0, 1234.9\n SetGold\n");
  EXPECT_EQ(SynGame_GetGold(), 1234);
  EXPECT_EQ(run(" CheckEquip\n"), 0.0f) << "no equipment yet";
  EXPECT_EQ(run(" CheckHaveGradeEquip\n"), 0.0f);
  run(" Mov r0, 700\n Mov r1, 0\n AddEquip\n");
  EXPECT_EQ(run(" CheckEquip\n"), 1.0f);
  EXPECT_EQ(run(" CheckHaveGradeEquip\n"), 0.0f) << "grade 0 is no grade";
  run(" Mov r0, 701\n Mov r1, 3\n AddEquip\n");
  EXPECT_EQ(run(" CheckHaveGradeEquip\n"), 1.0f);
  struct Case {
    int item;
    int grade;
    float held;
  };
  // The grade is its low eight bits.
  for (const Case& c : {Case{701, 3, 1.0f}, Case{701, 259, 1.0f}, Case{701, 2, 0.0f}, Case{700, 3, 0.0f},
                        Case{700, 0, 1.0f}, Case{702, 0, 0.0f}}) {
    // Item and grade must both match. Grade 259 is 256 + 3, so its low eight bits find the item
    // held with grade 3.
    EXPECT_EQ(run(" Mov r0, " + std::to_string(c.item) + "\n Mov r1, " + std::to_string(c.grade) +
                  "\n GetGradeEquipExist\n"),
              c.held)
        << c.item << " " << c.grade;
  }
  // Two pieces are held at this point; the loop below fills the list to one short of its limit of
  // 100.
  EXPECT_EQ(run(" CheckEquipMax\n"), 0.0f);
  while (SynGame_GetEquipNum() < 99) SynGame_AddEquip(703, 1, false);
  EXPECT_EQ(run(" CheckEquipMax\n"), 0.0f) << "99 held";
  run(" Mov r0, 704\n Mov r1, 2\n AddEquip\n");
  EXPECT_EQ(run(" CheckEquipMax\n"), 1.0f) << "100 held";
  run(" Mov r0, 705\n Mov r1, 2\n AddEquip\n");
  EXPECT_EQ(SynGame_GetEquipNum(), 100);
  EXPECT_EQ(run(" Mov r0, 705\n Mov r1, 2\n GetGradeEquipExist\n"), 0.0f) << "a full list adds nothing";
}

}  // namespace

TEST_F(ScriptCommandsBattleTest, AStoredMasterIsFoughtFromTheRegistersAndANumberNamingNoneStartsNoBattle) {
  struct Case {
    int event;
    int master;  // -1: no battle
  };
  // Events 10-19 name the slots 0-9, 30 the official and 40 the invited master.
  for (const Case& c : {Case{13, 3}, Case{10, 0}, Case{19, 9}, Case{30, 30}, Case{40, 40}, Case{20, -1}, Case{25, -1},
                        Case{3, -1}, Case{-1, -1}}) {
    field.dlvr.Reset();
    // Set by hand so that a refused event can be told by the type still being 0, where a started
    // battle writes 3.
    field.dlvr.mBtlType = 0;
    field.battles.clear();
    // The operands differ enough to show where they go: r1 to r4 come back as map 40, sub-map 1,
    // enemy master 6 and BGM number 21.
    run(" Mov r0, " + std::to_string(c.event) +
        "\n Mov r1, 40\n Mov r2, 1\n Mov r3, 6\n Mov r4, 21\n Mov r5, 2\n Mov r6, 1\n Mov r7, 2\n Mov r8, 1\n"
        " Mov r9, 3\n StartOnlineForeignMasterBattle\n");
    const FieldBattleDlvr& d = field.dlvr;
    if (c.master < 0) {
      EXPECT_TRUE(field.battles.empty()) << c.event;
      EXPECT_EQ(d.mBtlType, 0) << c.event;
      continue;
    }
    ASSERT_EQ(field.battles.size(), 1u) << c.event;
    EXPECT_EQ(field.battles[0], std::make_pair(false, false));
    EXPECT_EQ(d.mBtlType, 3);
    // The first party slot carries the master's number instead of an enemy: event 13 gives 13 - 10
    // = 3, while 30 and 40 are passed on unchanged.
    EXPECT_EQ(d.mEnmyParty[0], c.master);
    EXPECT_EQ(d.mEnmyParty[1], -1);
    EXPECT_EQ(d.mTouchGroup, -1);
    EXPECT_EQ(d.mMapId, 40);
    EXPECT_EQ(d.mMapSub, 1);
    EXPECT_EQ(d.GetEnmyMaster(0), 6);
    EXPECT_EQ(d.mBgm, 0x1000000u + 21);
    EXPECT_EQ(d.mTransitionKind, 2);
    EXPECT_EQ(d.mBossFlg, 1);
    EXPECT_EQ(d.mStayAfterDefeat, 2);
    EXPECT_EQ(d.mSpareGold, 1);
    EXPECT_EQ(d.mDispPrm, 1);
    EXPECT_EQ(d.mPreAtckUp, 4);
  }
}
