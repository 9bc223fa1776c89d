/*
 * Drives a FieldKeyProcess frame by frame against a real FieldMain and FieldKey and checks how a
 * quest counts, announces, ends and times out. The fixture installs the item table, enter() builds
 * a field, key and process for a key type and runs one update, and battle() fills the battle-end
 * record that CheckBattleResult then reads. Outcomes come back through event flags, and time comes
 * from common timer 0. Flags, timer, items and battle record are global, so a test that enters
 * several fields clears or sets what it depends on itself. The last test needs no field: it feeds
 * a written monster kind table to the prize monster skill setup and predicts its random draws.
 */
#include "Tarno/Field/FieldKeyProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BtlFin.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynRnd.h"
#include "GameData/TableFiles.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameTimer.h"
#include "Math/Random.h"
#include "Script/MsgMacro.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"
#include "romgen/EnmyKindTblWriter.h"

namespace {

// A calculator whose mission, target and number the test sets.
class QuestCalculator : public FieldCustomKeyCalculator {
public:
  // One target and one number answer every target and number getter, so a case reads the same
  // whichever getter its mission consults.
  QuestCalculator(int type, int mission, int target, int number)
      : FieldCustomKeyCalculator(type), m_mission(mission), m_target(target), m_number(number) {}
  int GetMissionType() const override { return m_mission; }
  int GetSubdueTargetMonsterKind() const override { return m_target; }
  int GetMopUpTargetMonsterKind() const override { return m_target; }
  int GetScoutTargetMonsterKind() const override { return m_target; }
  int GetMopUpNum() const override { return m_number; }
  int GetExpNum() const override { return m_number; }
  int GetGoldNum() const override { return m_number; }
  int GetScoutTargetMonsterNum() const override { return m_number; }
  int GetItemCollectNum() const override { return m_number; }
  int GetDanceNum() const override { return m_number; }

private:
  int m_mission, m_target, m_number;
};

class FieldKeyProcessTest : public ::testing::Test {
protected:
  // SynGame_Init comes first so that the test starts from fresh game state; the item table is in
  // place before any test adds quest items.
  void SetUp() override {
    SynGame_Init();
    m_items.resize(kItemIdNum);
    // The collection item may be carried 999 at a time.
    unsigned char* row = reinterpret_cast<unsigned char*>(&m_items[FieldKeyProcess::kQuestItem]);
    // The limit is stored low byte first: 999 is 0x3E7, so byte 40 gets 0xE7 and byte 41 gets 3.
    // The rest of the row stays zero. Without this limit the tests could not rely on holding 120
    // of the item.
    row[40] = 999 & 0xFF;
    row[41] = 999 >> 8;
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
    BtlFin_Init();
  }
  void TearDown() override {
    // The process was given a raw pointer to the field, so it goes before the field does. The
    // timer is put back to 0 because enter() leaves it alone and the next test would otherwise
    // begin with this one's elapsed time.
    m_process.reset();
    m_field.reset();
    Item_ReleaseItemTbl();
    SynGame_SetCommonTimer(0, 0);
  }

  // A field with a key of the type; custom and post-game keys get a quest of the mission.
  void enter(int type, int mission = 0, int target = 0, int number = 1, bool freeMode = false) {
    // Builds everything anew, so quest value and battle counts start over with each call. Event
    // flags, items held and the common timer are not reset here and carry over from an earlier
    // call in the same test.
    m_field = std::make_unique<FieldMain>();
    KEY_INFO key;
    std::memset(&key, 0, sizeof(key));
    key.uid = 3;
    key.type = static_cast<uint8_t>(type);
    m_field->mpFieldKey = std::make_unique<FieldKey>(key, freeMode);
    // Only types 4 and 5 receive a calculator; for other types the mission, target and number
    // arguments have no effect. The calculator's own type is one less than the key's, so key type
    // 4 gets calculator type 3.
    if (type == 4 || type == 5) {
      m_field->mpFieldKey->SetCustomKeyCalculator(
          std::make_unique<FreeAware>(type - 1, mission, target, number, freeMode));
    }
    m_process = std::make_unique<FieldKeyProcess>(m_field.get());
    m_process->Update();  // the first frame
  }
  // The reference belongs to the current key and dangles after the next enter(), so fetch it again
  // instead of keeping it.
  FieldKeyPlayStatus& status() { return m_field->mpFieldKey->GetPlayStatus(); }
  static bool cleared() { return SynGame_GetEvtBitFlg(FieldKeyProcess::kFlagCleared) != 0; }
  static bool failed() { return SynGame_GetEvtBitFlg(FieldKeyProcess::kFlagFailed) != 0; }
  // Only fills the record; nothing is counted until CheckBattleResult runs. The kinds are zeroed
  // first so that an earlier battle's dead do not linger behind a shorter list. The list is copied
  // without a bounds check and must fit the record's array. Turn count 4 and one dead ally are
  // fixed, and BattlesCountTowardTheMission expects exactly those numbers.
  static void battle(std::vector<int16_t> killed, int exp = 0, int gold = 0, int scouted = 0) {
    BTLENDINFO& end = *BtlFin_GetBtlEndInfo();
    std::fill(std::begin(end.dead_enemy_kind), std::end(end.dead_enemy_kind), int16_t{0});
    std::copy(killed.begin(), killed.end(), end.dead_enemy_kind);
    end.exp = exp;
    end.gold = gold;
    end.scout_kind = static_cast<int16_t>(scouted);
    end.turn = 4;
    end.dead_ally[0] = 1;
  }

  // The free mode is the calculator's quest mode, which only Init sets.
  class FreeAware : public QuestCalculator {
  public:
    FreeAware(int type, int mission, int target, int number, bool freeMode)
        : QuestCalculator(type, mission, target, number) {
      // Init takes a pointer, so the key is static rather than a local that would be gone when the
      // constructor returns.
      static const KEY_INFO none{};  // outlives the calculator
      Init(&none, freeMode);
    }
  };

  // A member rather than a local of SetUp, so the rows handed over as a raw pointer last until
  // TearDown releases the table.
  std::vector<ITEMTBL_STRC> m_items;
  std::unique_ptr<FieldMain> m_field;
  std::unique_ptr<FieldKeyProcess> m_process;
};

TEST_F(FieldKeyProcessTest, ADefeatFailsTheQuestAtTheNextCheckUnlessInFreeMode) {
  struct Case {
    int type;
    bool freeMode;
    bool fails;
  };
  for (const Case& c : {Case{4, false, true}, Case{5, false, true}, Case{3, false, true}, Case{4, true, false}}) {
    // An outcome stands once its flag is set, so the flags of the previous case have to go before
    // the next one is judged.
    SynGame_ClearEvtFlg();
    enter(c.type, 1, 7, 3, c.freeMode);
    // Removing 999 empties whatever the previous case left, for example 21, so that the count is
    // exactly 120 afterwards. 120 is more than the 99 taken at the end, which leaves a visible
    // remainder of 21 and shows that a second check takes nothing.
    SynGame_AddItem(FieldKeyProcess::kQuestItem, -999);
    SynGame_AddItem(FieldKeyProcess::kQuestItem, 120);
    // Finish code 2 is the defeat. It sets the quest value to -1 in free mode too; the difference
    // appears only in CheckQuestFinished, which leaves a free mode quest running.
    m_process->CheckBattleResult(2);
    EXPECT_EQ(status().GetQuestValue(), -1) << c.type;
    EXPECT_EQ(m_process->CheckQuestFinished(), c.fails) << c.type << "/" << c.freeMode;
    EXPECT_EQ(failed(), c.fails);
    EXPECT_FALSE(cleared());
    EXPECT_EQ(SynGame_GetItemNum(FieldKeyProcess::kQuestItem), c.fails ? 21 : 120) << "an end takes 99";
    if (c.fails) {
      EXPECT_TRUE(m_process->CheckQuestFinished()) << "the outcome stands";
      EXPECT_EQ(SynGame_GetItemNum(FieldKeyProcess::kQuestItem), 21) << "and nothing more is taken";
    }
  }
}

TEST_F(FieldKeyProcessTest, FreeModeWarnsOnceThenClearsAtFifteenMinutes) {
  enter(4, 1, 7, 3, true);
  ASSERT_TRUE(m_process->IsFreeMode());
  // The timer counts 30 frames a second: 12 minutes are 12 * 60 * 30 = 21600 frames, and 15
  // minutes are 27000. 21599 is the last frame before the warning.
  SynGame_SetCommonTimer(0, 21599);
  m_process->Update();
  EXPECT_EQ(m_process->GetQuestPhase(), 1) << "no warning before twelve minutes";
  SynGame_SetCommonTimer(0, 21600);
  m_process->Update();
  EXPECT_EQ(m_process->GetQuestPhase(), 2) << "the warning waits for the player";
  // In free mode there is no mission to count, and the quest value reads 1 once the warning has
  // been given.
  EXPECT_EQ(status().GetQuestValue(), 1);
  EXPECT_EQ(m_field->GetStopMode(), FieldMain::eSTOP_HOLD) << "the field holds while the warning shows";
  // Without a message window the message closes at once and the field runs again.
  m_process->Update();
  m_process->Update();
  EXPECT_EQ(m_process->GetQuestPhase(), 1);
  EXPECT_EQ(m_field->GetStopMode(), -1);
  SynGame_SetCommonTimer(0, 26000);
  m_process->Update();
  EXPECT_EQ(m_process->GetQuestPhase(), 1) << "only once";
  EXPECT_FALSE(m_process->CheckQuestFinished());
  SynGame_SetCommonTimer(0, 27000);
  EXPECT_TRUE(m_process->CheckQuestFinished());
  EXPECT_TRUE(cleared());
  EXPECT_TRUE(m_process->IsTimeUp());

  SynGame_ClearEvtFlg();
  // The same 27000 frames and the same quest, but outside free mode: the time limit now fails it
  // instead of clearing it.
  enter(4, 1, 7, 3, false);
  SynGame_SetCommonTimer(0, 27000);
  EXPECT_TRUE(m_process->CheckQuestFinished());
  EXPECT_TRUE(failed()) << "a quest with a mission runs out of time";
}

// With the screen faded in, only the dance quest announces its progress; a quest that ends
// with the change announces nothing.
TEST_F(FieldKeyProcessTest, ProgressIsAnnouncedWhileTheQuestGoesOn) {
  // In phase 1 the quest runs; in phase 2 a message waits for the player. msgValue is the last
  // value the announcement has taken note of.
  struct Case {
    int type, mission, number, value;
    int phase, msgValue;
  };
  const Case cases[] = {
      {4, 8, 5, 2, 2, 2}, {4, 8, 2, 2, 1, 2}, {4, 8, 5, 0, 1, 0}, {4, 1, 5, 2, 1, 0},
      {4, 7, 5, 2, 1, 0}, {5, 8, 5, 2, 2, 2}, {5, 8, 2, 2, 1, 2}, {5, 4, 5, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SynGame_ClearEvtFlg();
    enter(c.type, c.mission, 7, c.number);
    // Set after enter() has run its first frame, so the next update sees the value change from 0.
    status().SetQuestValue(c.value);
    m_process->Update();
    EXPECT_EQ(m_process->GetQuestPhase(), c.phase) << c.type << "/" << c.mission << "/" << c.value;
    EXPECT_EQ(status().GetQuestMsgValue(), c.msgValue) << c.type << "/" << c.mission << "/" << c.value;
  }
  // Once the quest has ended its play time stands still.
  SynGame_ClearEvtFlg();
  enter(4, 8, 2, 2);
  // 300 frames are 10 seconds. The update that ends the quest still records them; the later 900
  // frames would give 30 seconds, but the play time remains at 10.
  SynGame_SetCommonTimer(0, 300);
  status().SetQuestValue(2);
  m_process->Update();
  ASSERT_TRUE(cleared());
  SynGame_SetCommonTimer(0, 900);
  m_process->Update();
  EXPECT_EQ(status().GetPlayTime().seconds, 10);
}

TEST_F(FieldKeyProcessTest, TimeRunsOutOnlyForQuestsAndNotOnAHeldPostGameStage) {
  struct Case {
    int type;
    bool hold;
    bool timesOut;
  };
  for (const Case& c : {Case{5, true, false}, Case{5, false, true}, Case{3, false, true}, Case{1, false, false},
                        Case{2, false, false}}) {
    SynGame_ClearEvtFlg();
    enter(c.type, 11, 0, 1);
    // The held stage is modelled by the middle boss mark. With it a type 5 key survives 40000
    // frames, about 22 minutes; without it the same key fails. Types 1 and 2 have no limit to run
    // out of.
    status().SetMiddleBoss(c.hold);
    SynGame_SetCommonTimer(0, 40000);
    EXPECT_EQ(m_process->CheckTimeLimit(false), c.timesOut) << c.type;
    EXPECT_EQ(failed(), c.timesOut) << c.type;
  }
}

TEST_F(FieldKeyProcessTest, BattlesCountTowardTheMission) {
  // Finish 1 is a win and 3 a flight; 4 is the finish with which a scouted monster counts. The
  // target kind is 7 in every case, and value is the quest value expected after a single battle.
  struct Case {
    int mission;
    unsigned char finish;
    std::vector<int16_t> killed;
    int exp, gold, scouted;
    int value;
  };
  const Case cases[] = {
      {1, 1, {7, 7, 7, 7}, 0, 0, 0, 4},  // up to four of the kind per battle
      {1, 3, {7, 2, 0, 7}, 0, 0, 0, 2},
      {0, 3, {2, 7, 0, 0}, 0, 0, 0, 1},  // fled after the boss fell
      {0, 1, {2, 3, 0, 0}, 0, 0, 0, 0},
      {0, 1, {7, 7, 0, 0}, 0, 0, 0, 1},  // one boss a battle, however many fell
      {10, 1, {}, 0, 0, 0, 1},           // the post-game boss missions: wins only
      {10, 3, {}, 0, 0, 0, 0},
      {11, 4, {}, 0, 0, 0, 0},
      {4, 1, {}, 120, 0, 0, 120},        // experience only for a win
      {4, 3, {}, 120, 0, 0, 0},
      {5, 1, {}, 0, 80, 0, 80},
      {5, 4, {}, 0, 80, 7, 0},
      {6, 4, {}, 0, 0, 7, 1},            // scouting the target
      {6, 4, {}, 0, 0, 8, 0},
      {6, 1, {7}, 0, 0, 7, 0},
      {8, 1, {7}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new key per case keeps the counts below at exactly one battle. Recording a result does not
    // cap the value at the number: the experience case yields 120 against a goal of 99.
    enter(4, c.mission, 7, 99);
    battle(c.killed, c.exp, c.gold, c.scouted);
    m_process->CheckBattleResult(c.finish);
    EXPECT_EQ(status().GetQuestValue(), c.value) << c.mission << "/" << int{c.finish};
    EXPECT_EQ(status().GetBtlPlayCount(), 1);
    EXPECT_EQ(status().GetBtlTurnCount(), 4);
    EXPECT_EQ(status().GetMnsDeathCount(), 1);
  }
  // A network key is cleared by its first battle that is not a defeat.
  SynGame_ClearEvtFlg();
  // Type 3 has no calculator here, so its outcome rests on the battle result alone.
  enter(3);
  battle({});
  m_process->CheckBattleResult(3);
  EXPECT_TRUE(m_process->CheckQuestFinished());
  EXPECT_TRUE(cleared());
}

TEST_F(FieldKeyProcessTest, MissionsEndWhenTheirNumberIsReached) {
  enter(4, 1, 7, 3);
  // The value is set directly, without battles, to test the bound: 2 of 3 goes on, 3 of 3 ends.
  status().SetQuestValue(2);
  EXPECT_FALSE(m_process->CheckQuestFinished());
  status().SetQuestValue(3);
  m_process->SetSuspend(true);
  EXPECT_FALSE(m_process->CheckQuestFinished()) << "suspended by a gold item's message";
  m_process->SetSuspend(false);
  EXPECT_TRUE(m_process->CheckQuestFinished());
  EXPECT_TRUE(cleared());

  // Collecting counts the items held.
  SynGame_ClearEvtFlg();
  // With 4 of 5 held there is still a message for the quest item, and none for another item such
  // as 12. The fifth item ends both the message and the quest. The end takes up to 99, so the 5
  // held drop to 0.
  enter(4, 3, 0, 5);
  SynGame_AddItem(FieldKeyProcess::kQuestItem, 4);
  EXPECT_NE(m_process->GetAdditionalQuestItemMessage(FieldKeyProcess::kQuestItem), nullptr);
  EXPECT_EQ(m_process->GetAdditionalQuestItemMessage(12), nullptr);
  EXPECT_FALSE(m_process->CheckQuestFinished());
  SynGame_AddItem(FieldKeyProcess::kQuestItem, 1);
  EXPECT_EQ(m_process->GetAdditionalQuestItemMessage(FieldKeyProcess::kQuestItem), nullptr);
  EXPECT_TRUE(m_process->CheckQuestFinished());
  EXPECT_EQ(SynGame_GetItemNum(FieldKeyProcess::kQuestItem), 0);

  // The field stopped: no check runs.
  SynGame_ClearEvtFlg();
  enter(4, 1, 7, 1);
  status().SetQuestValue(1);
  // Mode 0 is a stop and -1 means none. The goal is already met, so only the stop keeps the check
  // from ending the quest.
  m_field->SetFadeInStopMode(0);
  EXPECT_FALSE(m_process->CheckQuestFinished());
  m_field->SetFadeInStopMode(-1);
  EXPECT_TRUE(m_process->CheckQuestFinished());
  m_process.reset();
  EXPECT_FALSE(cleared()) << "the task clears the outcome when it goes";
}

// The progress message's numbers go where its text asks for them, by mission.
TEST_F(FieldKeyProcessTest, ProgressMessagesGetTheirNumbersByMission) {
  struct Entry {
    int offset, value;
  };
  struct Case {
    int mission;
    std::vector<Entry> entries;  // the name of missions 1 and 6 at 64 is not compared
  };
  const Case cases[] = {
      {1, {{0, 5}, {32, 3}, {96, 2}}}, {3, {{0, 5}, {32, 4}}},          {4, {{0, 5}, {32, 3}, {64, 2}}},
      {5, {{0, 5}, {32, 3}, {64, 2}}}, {6, {{0, 5}, {32, 3}}},          {8, {{0, 5}, {32, 3}, {64, 2}}},
  };
  for (const Case& c : cases) {
    enter(4, c.mission, 7, 5);
    // The two additions make a quest value of 3, which is expected at 32. Mission 3 expects 4
    // there instead, because it reports the items held.
    status().AddQuestValue(1);
    status().AddQuestValue(2);
    // Adds the difference to 4, so the count is right whatever an earlier case left behind.
    SynGame_AddItem(FieldKeyProcess::kQuestItem, 4 - SynGame_GetItemNum(FieldKeyProcess::kQuestItem));
    ClearMcrMesBuf();
    m_process->SetAdditonalMessageForQuestProcessMessage();
    // There is a single message buffer, so the result is copied out before the buffer is cleared
    // and reused for the expected bytes. Both sides are written through the same macro functions,
    // which spares the test from knowing how a number is encoded. A position spans 32 bytes, and
    // the last one, 96, ends at the 128 copied.
    const std::vector<unsigned char> made(GetMcrMesBuf(), GetMcrMesBuf() + 128);
    ClearMcrMesBuf();
    for (const Entry& e : c.entries) SetMcrMesBuf_Num(e.value, e.offset);
    const std::vector<unsigned char> expected(GetMcrMesBuf(), GetMcrMesBuf() + 128);
    for (const Entry& e : c.entries) {
      EXPECT_TRUE(std::equal(made.begin() + e.offset, made.begin() + e.offset + 32, expected.begin() + e.offset))
          << "mission " << c.mission << ", position " << e.offset;
    }
  }
  ClearMcrMesBuf();
}

// A post-game duel won against the master lets the field fade in again.
TEST_F(FieldKeyProcessTest, APostGameDuelWonReleasesTheFadeInStop) {
  struct Case {
    int type;
    int fadeInAfter;
  };
  for (const Case& c : {Case{5, -1}, Case{4, 0}}) {
    enter(c.type, 2, 7, 1);
    // An enemy master makes the battle a duel. No dead enemies are needed for the win to count,
    // and it counts for both types; only type 5 also turns the stop from 0 to -1.
    m_field->GetBattleDlvr().SetEnmyMaster(0, 3);
    m_field->SetFadeInStopMode(0);
    battle({});
    m_process->CheckBattleResult(1);
    EXPECT_EQ(status().GetQuestValue(), 1) << c.type;
    EXPECT_EQ(m_field->GetFadeInStopMode(), c.fadeInAfter) << c.type;
  }
}

TEST_F(FieldKeyProcessTest, PlayTimeFromTheCommonCounter) {
  struct Case {
    unsigned frames;
    int64_t h, m, s;
  };
  // Fractions of a second are dropped: 1799 / 30 gives 59 seconds, not a minute. 111750 / 30 =
  // 3725 seconds, which is 1 hour, 2 minutes and 5 seconds.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1799, 0, 0, 59}, Case{1800, 0, 1, 0}, Case{111750, 1, 2, 5}}) {
    SynGame_SetCommonTimer(0, c.frames);
    FieldKeyPlayStatus status;
    FieldKeyProcess::UpdatePlayTime(&status);
    EXPECT_EQ(status.GetPlayTime().hours, c.h) << c.frames;
    EXPECT_EQ(status.GetPlayTime().minutes, c.m) << c.frames;
    EXPECT_EQ(status.GetPlayTime().seconds, c.s) << c.frames;
  }
}

// A custom prize monster keeps its first skill line and gets a main skill of its rank, and
// now and then an extra one.
TEST(FieldKeyPrizeMonsterTest, SkillsByRank) {
  TableFiles files;
  romgen::EnmyKindTblWriter kinds;
  // Each kind's number equals its rank, so the kind in a case below can be read as the rank.
  for (unsigned r = 1; r <= 9; ++r) {
    romgen::EnmyKindRow row;
    row.rank = r;
    row.family = 1;
    kinds.set(static_cast<int>(r), row);
  }
  files.write("EnmyKindTbl.bin", kinds.bytes());
  // The file has to be written before this call, and the table stays loaded until the release at
  // the end of the test.
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  struct Case {
    int kind;
    std::vector<int> mains;
    bool highExtras;  // the 15 extra skills from rank 8, else the 29
  };
  const std::vector<int> lowMains = {142, 145, 148, 151};
  const std::vector<int> highMains = {179, 180, 181, 182, 177, 178};
  // The two lists change at different ranks: rank 7 already draws from the high main skills but
  // still from the low extras.
  const Case cases[] = {
      {3, lowMains, false}, {4, lowMains, false}, {5, {143, 146, 149, 152}, false}, {6, {144, 147, 150, 153}, false},
      {7, highMains, false}, {8, highMains, true}, {9, highMains, true},
  };
  std::vector<int> lowExtras;
  // 154 to 176 are 23 ids; the six below bring the list to 29.
  for (int id = 154; id <= 176; ++id) lowExtras.push_back(id);
  for (int id : {233, 234, 235, 236, 243, 296}) lowExtras.push_back(id);
  const std::vector<int> highExtras = {183, 184, 185, 186, 260, 261, 129, 130, 237, 131, 132, 133, 134, 135, 136};
  int extras = 0;
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed < 60; ++seed) {
      SynRnd_SetRandSeed(seed * 7919u);
      // One generator: the main skill's pick comes first, then the extra's chance.
      Vop::Random::SetSeed(seed * 104729u);
      // A rehearsal of the draws SetUpSkillPrizeMonster will make: the first is thrown away, the
      // second is kept as the expected chance. Seeding again with the same value then lets the
      // real call see the same sequence. If the function drew in another order, this prediction
      // would no longer hold.
      Vop::Random::RandInt(static_cast<int>(c.mains.size()));
      const int draw = Vop::Random::RandInt(100);
      Vop::Random::SetSeed(seed * 104729u);
      MONSTER_INFO monster{};
      monster.kind = static_cast<int16_t>(c.kind);
      monster.skill[0].id = 12;
      FieldCustomKeyCalculator::SetUpSkillPrizeMonster(&monster);
      EXPECT_EQ(monster.skill[0].id, 12);
      EXPECT_NE(std::find(c.mains.begin(), c.mains.end(), monster.skill[1].id), c.mains.end()) << c.kind;
      EXPECT_EQ(monster.skill[2].id != 0, draw <= 24) << "an extra skill one time in four, " << draw;
      if (monster.skill[2].id != 0) {
        const std::vector<int>& list = c.highExtras ? highExtras : lowExtras;
        EXPECT_NE(std::find(list.begin(), list.end(), monster.skill[2].id), list.end()) << c.kind;
        ++extras;
      }
      EXPECT_EQ(monster.skill[3].id, 0);
    }
  }
  EXPECT_GT(extras, 0);
  // Seven kinds with 59 seeds each make 413 monsters; some but not all of them must have an extra
  // skill.
  EXPECT_LT(extras, 7 * 59);
  // At the bound: a draw of 24 still gives an extra skill, 25 none.
  bool seen[2] = {false, false};
  // Searches for seeds whose second draw is 24 or 25 and stops once both have turned up. The first
  // draw uses 4 because kind 3 has four main skills.
  for (unsigned seed = 1; seed < 20000 && !(seen[0] && seen[1]); ++seed) {
    Vop::Random::SetSeed(seed);
    Vop::Random::RandInt(4);
    const int draw = Vop::Random::RandInt(100);
    if (draw != 24 && draw != 25) continue;
    seen[draw - 24] = true;
    Vop::Random::SetSeed(seed);
    MONSTER_INFO monster{};
    monster.kind = 3;
    FieldCustomKeyCalculator::SetUpSkillPrizeMonster(&monster);
    EXPECT_EQ(monster.skill[2].id != 0, draw == 24) << draw;
  }
  // Without this the loop could end with neither bound met and the test would pass without
  // checking anything.
  EXPECT_TRUE(seen[0] && seen[1]);
  EnmyKind_ReleaseEnmyKindTbl();
}

}  // namespace
