/*
 * These tests build KEY_INFO records in memory, hand them to FieldKey and check which kind of key
 * it reports, which map it opens and which calculator it offers. FieldKey works on its own copy of
 * the record, and whether a key is in use is also visible outside the object, through
 * FieldKeyPlayStatus::Current and the key screens' hook. The map registry and the game data are
 * shared by the whole process, so the fixture sets them up again before each test. The stage
 * counting of FieldKeyPlayStatus is tested on local objects, without a key.
 */
#include "Tarno/Field/FieldKey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "GameData/KeyName.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameInit.h"
#include "Tarno/Field/FieldGameDataHooks.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tarno/Field/FieldSpecialKeyCalculator.h"

namespace {

class FieldKeyTest : public ::testing::Test {
protected:
  void SetUp() override {
    SynGame_Init();
    // Cleared before registering, so that names left by another test cannot change the ids, which
    // run from 10 for MAA01 to 19 for KAA04.
    FieldMap::ClearMaps();
    int id = 10;
    for (const char* name : {"MAA01", "AWA01", "GDA01", "KAA01", "KAA02", "KAA05", "MAA43", "KAA06", "KAA03", "KAA04"}) {
      FieldMap::RegisterMap(name, id++, 1);
    }
  }
  void TearDown() override { FieldMap::ClearMaps(); }
  static KEY_INFO key(uint8_t type, uint8_t id) {
    KEY_INFO k;
    // Zeroing the whole record lets a test set just the fields it cares about and count on 0 in
    // the rest.
    std::memset(&k, 0, sizeof(k));
    k.type = type;
    k.uid = 7;
    // The first byte of every kind's data names its world or special key.
    k.scenario.world_id = id;
    return k;
  }
};

TEST_F(FieldKeyTest, EachKindOfKeyStartsOnItsOwnMap) {
  struct Case {
    uint8_t type, id;
    const char* map;  // null: no map
  };
  // The pairs sit on the edges of the ranges: special ids 2 and 9 are the two ends of the run that
  // shares KAA05, while scenario id 8 and special id 12 are the first ones without a map. A type 5
  // key has no map here because its kind is still 0.
  const Case cases[] = {
      {1, 0, "MAA01"}, {1, 1, "AWA01"}, {1, 7, "GDA01"}, {1, 8, nullptr},  {2, 0, "KAA01"}, {2, 1, "KAA02"},
      {2, 2, "KAA05"}, {2, 9, "KAA05"}, {2, 10, "MAA43"}, {2, 11, "KAA06"}, {2, 12, nullptr}, {3, 0, "KAA04"},
      {4, 0, nullptr}, {5, 0, nullptr}, {9, 0, nullptr},
  };
  for (const Case& c : cases) {
    const FieldKey field(key(c.type, c.id));
    // The expected id is looked up by name, so AWA01 stands for 11 here, and a null name stands
    // for -1.
    EXPECT_EQ(field.GetUseMapId(), c.map != nullptr ? FieldMap::GetMapId(c.map) : -1) << int{c.type} << "/" << int{c.id};
  }
}

TEST_F(FieldKeyTest, APostGameStageIsWrittenIntoTheKeysOwnCopy) {
  SynGame_GetGameData()->end_contents_dungeon.stage_num = 5;
  const KEY_INFO saved = key(5, 0);
  FieldKey field(saved);
  ASSERT_NE(field.GetEndContentsKeyCalculator(), nullptr) << "made with the key";
  // The constructor has already made the calculator, so this second call checks that asking again
  // still leaves one in place.
  field.CreateEndContentsKeyCalculator();
  ASSERT_NE(field.GetEndContentsKeyCalculator(), nullptr);
  EXPECT_EQ(field.GetCustomKeyCalculator_WithEndContents(), field.GetEndContentsKeyCalculator());
  struct Case {
    int state, map;
  };
  // The state is written into the copy's kind and also picks the map. The three map ids lie
  // outside the 10 to 19 registered by the fixture, so they don't depend on those names.
  for (const Case& c : {Case{1, 233}, Case{2, 178}, Case{3, 172}}) {
    field.UpdateEndContentsKey(2, c.state);
    EXPECT_EQ(field.GetUseKeyInfo()->endcontents.kind, c.state);
    EXPECT_EQ(field.GetUseMapId(), c.map) << c.state;
  }
  EXPECT_EQ(saved.endcontents.kind, 0) << "the save's record is untouched";

  FieldKey scenario(key(1, 0));
  scenario.CreateEndContentsKeyCalculator();
  EXPECT_EQ(scenario.GetEndContentsKeyCalculator(), nullptr) << "only an end-contents key has one";
}

TEST_F(FieldKeyTest, NoKeyOrAKeyOfNoKnownTypeLeavesNoneInUse) {
  FieldKey field;
  field.Init(nullptr, false);
  // 0 and 6 lie directly on either side of the valid types 1 to 5.
  const uint8_t types[] = {0, 6, 200, 255};
  // Round 0 keeps the null Init from above, and rounds 1 to 4 use types[0] to types[3] on the same
  // object, so each failure also follows an earlier one.
  for (int round = 0; round < 5; ++round) {
    if (round > 0) {
      const KEY_INFO bad = key(types[round - 1], 0);
      field.Init(&bad, false);
    }
    EXPECT_FALSE(field.IsUse()) << round;
    EXPECT_EQ(field.GetUseKeyInfo(), nullptr);
    EXPECT_FALSE(field.IsScenarioKey() || field.IsSpecialKey() || field.IsNetworkKey() || field.IsCustomKey() ||
                 field.IsEndContentsKey() || field.IsCustomOrEndContentsKey() || field.IsEnabledSubCommands());
    EXPECT_EQ(field.GetUseMapId(), -1);
    EXPECT_EQ(field.GetCustomKeyCalculator_WithEndContents(), nullptr);
    EXPECT_FALSE(FieldKeyPlayStatus::Current().IsUse());
  }
  // One test per type, and each answers only its own.
  for (uint8_t type = 1; type <= 5; ++type) {
    const KEY_INFO k = key(type, 0);
    field.Init(&k, false);
    ASSERT_TRUE(field.IsUse());
    const bool tests[] = {field.IsScenarioKey(), field.IsSpecialKey(), field.IsNetworkKey(), field.IsCustomKey(),
                          field.IsEndContentsKey()};
    // t counts from 0 and types from 1, so for type 3 just tests[2] may be true.
    for (int t = 0; t < 5; ++t) EXPECT_EQ(tests[t], t + 1 == type) << int{type};
    EXPECT_EQ(field.IsEnabledSubCommands(), type != 1);
    EXPECT_EQ(field.IsCustomOrEndContentsKey(), type >= 4);
    EXPECT_EQ(field.GetKeyCalculator()->GetCalculatorType(), type - 1);
  }
  field.Exit();
  EXPECT_FALSE(field.IsUse());
}

TEST_F(FieldKeyTest, TheKeyScreensSeeWhetherAFieldKeyIsInUse) {
  // The key screens ask the field through the game data's hooks, as the application fills them.
  ConnectFieldGameDataHooks();
  EXPECT_FALSE(Key::isFieldKeyUse());
  auto first = std::make_unique<FieldKey>(key(3, 0));
  EXPECT_TRUE(Key::isFieldKeyUse());
  // The field replaces its key: the new one is made before the old one goes.
  first = std::make_unique<FieldKey>(key(4, 0));
  // Assignment destroys the old key after the new one is constructed. The old key's destructor
  // must therefore not clear the in-use state that now belongs to the new key.
  EXPECT_TRUE(Key::isFieldKeyUse());
  first->Exit();
  EXPECT_FALSE(Key::isFieldKeyUse());
  const KEY_INFO bad = key(7, 0);
  first->Init(&bad, false);
  EXPECT_FALSE(Key::isFieldKeyUse());
  // This Init and then the destructor both run on a key that is already out of use, and neither
  // may turn the answer back to true.
  first->Init(&bad, false);
  first.reset();
  EXPECT_FALSE(Key::isFieldKeyUse());
}

TEST_F(FieldKeyTest, NetworkKeyReadsItsRecord) {
  KEY_INFO k = key(3, 0);
  k.network.level = 42;
  // The zero in slot 1 ends the list, so 7 and 9 behind it count neither as parties nor as the
  // boss.
  const uint16_t ids[] = {5, 0, 7, 9};
  for (int i = 0; i < 4; ++i) k.network.enemy_param_id[i] = ids[i];
  FieldKey field(k);
  const FieldNetworkKeyCalculator* calc = field.GetNetworkKeyCalculator();
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(calc->GetEnemyPartyNum(), 1) << "counting stops at the first zero";
  EXPECT_EQ(calc->GetKeyLevel(), 42);
  EXPECT_TRUE(calc->IsBossMonster(5));
  EXPECT_FALSE(calc->IsBossMonster(7));
  EXPECT_EQ(calc->GetRarePrizeMonsterKindId(), 0) << "no enemy row";
  // A Vivedudiz key's boss is its second enemy party.
  KEY_INFO vivedudiz = k;
  vivedudiz.network.vivedudiz_type = 1;
  // Slot 1 was 0. With 6 in it the key has a second party, and the boss moves from 5 to 6.
  vivedudiz.network.enemy_param_id[1] = 6;
  const FieldKey second(vivedudiz);
  EXPECT_TRUE(second.GetNetworkKeyCalculator()->IsVivedudiz());
  EXPECT_TRUE(second.GetNetworkKeyCalculator()->IsBossMonster(6));
  EXPECT_FALSE(second.GetNetworkKeyCalculator()->IsBossMonster(5));
  k.network.rare_prize_param_id = 4000;
  // The field holds a copy, so a change to k takes effect only through another Init. The
  // calculator is then fetched again rather than read through calc.
  field.Init(&k, false);
  EXPECT_EQ(field.GetNetworkKeyCalculator()->GetRarePrizeMonsterKindId(), 0) << "past the table";
  // Only the odds and the won flag: both prizes are the caller's monsters.
  k.network.rare_get_probability = 0;
  k.network.level = 100;
  field.Init(&k, false);
  Key::PrizeSetting setting{};
  field.GetNetworkKeyCalculator()->GetPrizeSetting(&setting, Key::RESULTRANK_S);
  EXPECT_EQ(setting.prize[0].kind, 4);
  EXPECT_EQ(setting.prize[1].kind, 4);
  EXPECT_EQ(setting.prize[1].value, 0);
  // A probability of 0 still yields small base odds instead of none. The final odds come out as 1,
  // so the win can be expected without fixing a random seed.
  EXPECT_FLOAT_EQ(setting.base_odds, 0.00001f);
  EXPECT_FLOAT_EQ(setting.final_odds, 1.0f);
  EXPECT_EQ(setting.won, 1);
}

TEST_F(FieldKeyTest, SpecialKeysOfMeetAgain) {
  for (uint8_t id = 0; id < 14; ++id) {
    const FieldKey field(key(2, id));
    // The gap at 10 is deliberate in the expectation: that id opens MAA43 in the map test, while 2
    // to 9 open KAA05 and 11 opens KAA06.
    const bool meetAgain = (id >= 2 && id <= 9) || id == 11;
    EXPECT_EQ(field.GetSpecialKeyCalculator()->IsMeetAgainKey(), meetAgain) << int{id};
  }
}

TEST_F(FieldKeyTest, PostGameStagesHoldAtTheRestPoints) {
  struct Case {
    int count, total;
    bool hold;
    int countAfter;
    bool holdAfter;
  };
  // At a rest point the first call sets only the hold and the next one clears it and counts. With
  // 5 stages, 2 stays 2 with the hold on, then becomes 3 with it off. Stage 4 is a rest point of 7
  // stages but not of 6, where it goes straight to 5.
  const Case cases[] = {
      {2, 5, false, 2, true}, {2, 5, true, 3, false}, {4, 7, false, 4, true}, {4, 7, true, 5, false},
      {4, 6, false, 5, false}, {1, 5, false, 2, false},
  };
  for (const Case& c : cases) {
    FieldKeyPlayStatus status;
    status.EndContentsParamUpdate(c.total);
    status.SetStageCount(c.count);
    status.SetMiddleBoss(c.hold);
    status.AddStageCount();
    EXPECT_EQ(status.GetStageCount(), c.countAfter) << c.count << "/" << c.total << "/" << c.hold;
    EXPECT_EQ(status.IsMiddleBoss(), c.holdAfter) << c.count << "/" << c.total << "/" << c.hold;
  }
  FieldKeyPlayStatus status;
  status.EndContentsParamUpdate(3);
  status.SetStageCount(2);
  status.AddStageCount();
  EXPECT_FALSE(status.IsLastStage());
  // From count 2 of 3 it takes two calls before the last stage is reported, and the count then
  // stands at 3.
  status.AddStageCount();
  EXPECT_TRUE(status.IsLastStage());
  status.AddQuestValue(4);
  status.AddQuestValue(3);
  EXPECT_EQ(status.GetQuestValue(), 7);
  EXPECT_EQ(status.GetLastAddQuestValue(), 3);
  // A new floor: the quest counters start again, the count and its flags stay.
  status.SetBtlTurnCount(5);
  status.SetBtlPlayCount(6);
  status.SetMnsDeathCount(2);
  status.SetQuestMsgValue(7);
  // The total rises from 3 to 4 while the count stays 3. The last stage is still reported, so that
  // answer is remembered and not worked out again from count and total.
  status.EndContentsReset(4);
  EXPECT_EQ(status.GetStageMax(), 4);
  EXPECT_EQ(status.GetStageCount(), 3);
  EXPECT_TRUE(status.IsLastStage());
  const int counters[] = {status.GetBtlTurnCount(), status.GetBtlPlayCount(), status.GetMnsDeathCount(),
                          status.GetQuestValue(), status.GetQuestMsgValue(), status.GetLastAddQuestValue()};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(counters[i], 0) << "counter " << i;
  status.Reset();
  EXPECT_EQ(status.GetStageMax(), 4) << "the total stays";
  EXPECT_EQ(status.GetStageCount(), 0);
  EXPECT_EQ(status.GetQuestValue(), 0);
}

}  // namespace
