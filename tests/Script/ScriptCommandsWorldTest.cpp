// The key, post-game and giant monster commands, each run as a record of a compiled script
// over a zero save image and a recording field.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "../GameData/AccessFixture.h"
#include "EventFiles.h"
#include "GameData/EnemyParty.h"
#include "GameData/KeyRule.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "Battle/BtlEnmyPrm.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterPower.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "Math/Random.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/EnemyPartyTblWriter.h"
#include "romgen/LevelUpTblWriter.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"
#include "Script/MsgData.h"
#include "Script/MsgHooks.h"
#include "Script/MsgMacro.h"
#include "Script/SynMsg.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptWorldControl.h"
#include "ScriptFixture.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldBattleDlvr.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldObjectManager.h"

namespace {

// Stands in for the world behind the script commands. Queries answer from public fields that a
// test sets beforehand, and actions are counted or appended to lists that it reads afterwards.
// Assigning a fresh RecordingWorld clears both the settings and the records.
class RecordingWorld : public ScriptWorldControl {
public:
  // Null means that no key is in use. The flag is separate from the record, so a test can fill
  // useKey and still report it as absent.
  const KEY_INFO* UseKeyInfo() const override { return useKeyHeld ? &useKey : nullptr; }
  int UseKeyKind() const override { return kind; }
  bool IsKeyTimeUp() const override { return timeUp; }
  int StoredWorldId() const override { return storedWorld; }
  void ChangeStageFromWonderDoor(int uid, int how) override { doors.push_back({uid, how}); }
  void ReturnToHomeFromWonderDoor() override { returns.push_back("door"); }
  void KeyDetailPanelOpen() override { ++panelOpens; }
  void KeyDetailMessage() override { ++detailMessages; }
  // Counts the poll before comparing: with panelReadyAt at 3, two polls answer false and the third
  // answers true. The count also shows whether the command goes on asking after that.
  bool KeyDetailPanelReady() override { return ++panelPolls >= panelReadyAt; }
  void ChangeStageReturnToHome() override { returns.push_back("home"); }
  int CustomQuestMode() const override { return questMode; }
  int EndContentsFloorKind() const override { return floorKind; }
  int EndContentsPartyId() const override { return party; }
  std::string EndContentsMapKey() const override { return "KAA05"; }
  void EndContentsBossMine(float* radius, float* shift) const override {
    *radius = bossRadius;
    *shift = bossShift;
  }
  // Point 0 is the one point that can exist here, and just when hasMapChange is set. On false, pos
  // is left untouched.
  bool MapChangePosition(int i, Vop::Mobile::Vector3* pos) const override {
    if (!hasMapChange || i != 0) return false;
    *pos = mapChange;
    return true;
  }
  void UpdateEndContentsKey(int c, int s) override { updates.push_back({c, s}); }
  void ChangeMapWarp(const char* map, int point, bool effect) override {
    maps.push_back(map);
    EXPECT_EQ(point, -1);
    EXPECT_TRUE(effect);
    // Flag 610 is sampled during the warp because the command puts the flag back before it ends,
    // so a check made afterwards would see just the restored value.
    flag610During = SynGame_GetEvtBitFlg(610);
  }
  float MapTimeOfDay() const override { return time; }
  int FameRankMax() const override { return 3; }
  // Gives the thresholds 0, 100, 200 and 300 for ranks 0 to 3, so the expected distance to the
  // next rank can be worked out by hand.
  uint32_t FamePointAtRank(int rank) const override { return static_cast<uint32_t>(rank) * 100; }
  void TeraPlayerPositionCorrect() override { ++corrects; }
  void UpdateYukiyaMammothNavi() override { calls.push_back("navi"); }
  void MonsterBackUpAlpha() override { calls.push_back("backup"); }
  void MonsterRestoreAlpha() override { calls.push_back("restore"); }
  int LastFinishMode() const override { return finishMode; }
  void ApplyMasterBattleResult(int master, int won) override { results.push_back({master, won}); }
  bool NeoCouplingUnlocked() const override { return neo; }
  bool neo = false;
  int finishMode = 0;
  std::vector<std::pair<int, int>> results;

  KEY_INFO useKey{};
  bool useKeyHeld = false;
  int panelOpens = 0;
  int detailMessages = 0;
  int panelPolls = 0;
  int panelReadyAt = 1;
  float bossRadius = 0.0f;
  float bossShift = 0.0f;
  bool hasMapChange = false;
  Vop::Mobile::Vector3 mapChange;
  bool timeUp = false;
  int storedWorld = -1;
  std::vector<std::pair<int, int>> doors;
  std::vector<std::string> returns;
  int kind = 0;
  int questMode = -1;
  int floorKind = 0;
  int party = 0;
  float time = 0.0f;
  int corrects = 0;
  std::vector<std::string> calls;
  // Stays at -1 until ChangeMapWarp runs, which tells "no warp" apart from a flag read as 0 or 1.
  int flag610During = -1;
  std::vector<std::pair<int, int>> updates;
  std::vector<std::string> maps;
};

// The field that a test attaches to the processor. It leads the commands on to the world and the
// battle hand-over, and records the battles and key flows they start.
class WorldField : public ScriptFieldControl {
public:
  ScriptWorldControl* World() override { return &world; }
  void SetMapChangePoint(int p) override { point = p; }
  void StartKeyFlow(int type, int material, const void* data) override {
    // Keeps a copy of the one byte instead of the pointer, so the record does not depend on how
    // long the caller's data lives.
    const auto* bytes = static_cast<const unsigned char*>(data);
    keyFlows.push_back({type, material, bytes[2]});
  }
  // With the default of 3 the flow still runs for two polls and ends on the third. Later polls
  // keep answering true.
  bool UpdateKeyFlow() override { return ++keyPolls >= keyPollsToEnd; }
  FieldBattleDlvr* GetBattleDlvr() override { return &dlvr; }
  void ChangeBattle(bool stopBgm, bool allowAuto) override { battles.push_back({stopBgm, allowAuto}); }
  void SetCurrentRandomBattle(bool random) override { randomBattle.push_back(random); }
  RecordingWorld world;
  FieldBattleDlvr dlvr;
  std::vector<std::pair<bool, bool>> battles;
  std::vector<bool> randomBattle;
  // Type, material and the key data's level byte of each flow started.
  std::vector<std::array<int, 3>> keyFlows;
  int keyPolls = 0;
  int keyPollsToEnd = 3;
  // Starts at something other than -1, so that a -1 found later was written by a command.
  int point = 7;
};

// Joins the save data of AccessTest with the script runner of ScriptFixture. Most tests go through
// command(), which runs one command and returns r0. Those whose command waits, or needs more
// attached to the processor, build their script by hand.
class ScriptCommandsWorldTest : public AccessTest, public ScriptFixture {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    clearStores();
    // The play status is one shared object. Without a reset before and after each test, a stage
    // count or check point state would carry over into the next one.
    FieldKeyPlayStatus::Current() = FieldKeyPlayStatus{};
  }
  void TearDown() override {
    FieldKeyPlayStatus::Current() = FieldKeyPlayStatus{};
    AccessTest::TearDown();
  }

  // Runs one game command with the registers as given, with or without the field; r0 after.
  float command(const std::string& name, float r0 = 0, float r1 = 0, float r2 = 0, bool withField = true) {
    // Just r0 to r2 are set here. A command that takes r3 or r4 needs them written before this
    // call, as AddCustomKeyAreaID does.
    reg(0) = r0;
    reg(1) = r1;
    reg(2) = r2;
    // The Mov behind the command works as a probe: v0 becomes 1 within the single frame if the
    // command lets the script go on at once. A command that ends the turn fails the check below
    // and needs a script of its own.
    load("block 0\n " + name + "\n Mov v0, 1\n End\n");
    EXPECT_TRUE(start());
    if (withField) processor->m_control = &field;
    run(1);
    EXPECT_EQ(var(0), 1.0f) << name << " advances at once";
    // Cleared so that the next command in the same test cannot pass on the 1 left by this one.
    var(0) = 0;
    return reg(0);
  }

  WorldField field;
};

TEST_F(ScriptCommandsWorldTest, ByteSettersKeepTheLowEightBits) {
  struct Case {
    const char* set;
    const char* get;
  };
  const Case cases[] = {
      {"SetDedazaduziAppear", "GetDedazaduziAppear"}, {"SetDedazaduziPoint", "GetDedazaduziPoint"},
      {"SetGigaSerpentAppear", "GetGigaSerpentAppear"}, {"SetGigaSerpentPoint", "GetGigaSerpentPoint"},
      {"SetYukiyaMammothAppear", "GetYukiyaMammothAppear"}, {"SetYukiyaMammothPoint", "GetYukiyaMammothPoint"},
  };
  for (const Case& c : cases) {
    for (const float v : {3.0f, 255.0f, 256.0f, 257.9f}) {
      command(c.set, v);
      // The value is first cut to an integer and then to a byte: 257.9 becomes 257 and then 1, 256
      // becomes 0, and 255 stays as it is.
      const float expected = static_cast<float>(static_cast<int>(v) & 0xFF);
      EXPECT_EQ(command(c.get), expected) << c.set << " " << v;
    }
  }
  // Cut to a byte, -300 would read back as 212, so this value shows that both the sign and the
  // upper bits are kept.
  command("SetDizavDecayLevel", -300.0f);
  EXPECT_EQ(command("GetDizavDecayLevel"), -300.0f) << "the decay level is a whole integer";
  // A flag reads back as 1 even when it was set with 2.
  command("SetTeraVisible", 2.0f);
  EXPECT_EQ(command("GetTeraVisible"), 1.0f);
  // The flags take any non-zero value, a fraction too, and zero clears them.
  for (const float v : {0.5f, 0.0f}) {
    // The 0.5 matters here: turned into an integer before the test for zero, it would be 0 and
    // would clear the flag.
    command("SetTeraVisible", v);
    EXPECT_EQ(command("GetTeraVisible"), v != 0.0f ? 1.0f : 0.0f) << v;
    command("SetDedazaduziArrival", v);
    EXPECT_EQ(SynGame_GetTeraArrival(), v != 0.0f) << v;
    command("SetDedazaduziOasisEnter", v);
    EXPECT_EQ(SynGame_IsBibanHutOasisEnter(), v != 0.0f) << v;
  }
  // A byte would turn 300 into 44.
  command("DemoSetDizavDecayLevel", 300.0f);
  EXPECT_EQ(command("GetDizavDecayLevel"), 300.0f) << "the demo setter is the same, beyond a byte";
}

TEST_F(ScriptCommandsWorldTest, MonsterAlphaAndTheMammothMarkReachTheField) {
  command("StartMonsterInvisible");
  command("UpdateYukiyaMammothNavi");
  command("EndMonsterInvisible");
  // The three actions share one list, so this checks their order as well as that each ran once.
  EXPECT_EQ(field.world.calls, (std::vector<std::string>{"backup", "navi", "restore"}));
}

TEST_F(ScriptCommandsWorldTest, BridgeTimeIsTheMapTimeAndWorldChangesNeedAField) {
  field.world.time = 1234.5f;
  command("StartGigaSerpentBridgeTime");
  EXPECT_EQ(SynGame_GetGigaSerpentBridgeTime(), 1234.5f);
  command("TeraPlayerPositionCorrect");
  EXPECT_EQ(field.world.corrects, 1);
  // Without a field there is nothing to count. What this run checks is the test inside command()
  // that the script still advances.
  command("TeraPlayerPositionCorrect", 0, 0, 0, false);
  command("StartGigaSerpentBridgeTime", 0, 0, 0, false);
  // The run without a field overwrites the 1234.5 stored before, it does not leave the old time
  // standing.
  EXPECT_EQ(SynGame_GetGigaSerpentBridgeTime(), 0.0f) << "without a field the map has no time";
}

TEST_F(ScriptCommandsWorldTest, ScenarioKeysAreFoundOnlyAmongTheHeldKeys) {
  command("SetScenarioKey", 5.0f);
  ASSERT_EQ(SynGame_GetKeyNum(), 1);
  // A free record beyond the held ones that looks like a scenario key of world 7.
  KEY_INFO& stray = SynGame_GetAllKeyInfo()[kKeyNum - 1];
  // This record lies past the count of held keys. A search over the whole array instead of the
  // held part would find world 7 and return 1.
  stray.type = 1;
  stray.scenario.world_id = 7;
  EXPECT_EQ(command("GetScenarioKey", 5.0f), 1.0f);
  EXPECT_EQ(command("GetScenarioKey", 7.0f), 0.0f);
  EXPECT_EQ(command("GetScenarioKey", 6.0f), 0.0f);
  // 258 is 0x102, so the byte kept is 2.
  command("AddSpecialKey", 258.0f);
  ASSERT_EQ(SynGame_GetKeyNum(), 2);
  EXPECT_EQ(SynGame_GetAllKeyInfo()[1].special.special_key_id, 2) << "the low eight bits";
  // The search has to match the key type too. By the byte alone, the special key with id 2 would
  // pass for a scenario key of world 2.
  EXPECT_EQ(command("GetScenarioKey", 2.0f), 0.0f) << "a special key's id byte is no world";
}

TEST_F(ScriptCommandsWorldTest, QuestModeByKeyKind) {
  struct Case {
    int kind, questMode;
    float expected;
  };
  const Case cases[] = {{0, -1, 0.0f}, {1, -1, 0.0f}, {2, -1, 0.0f}, {3, -1, 1.0f},
                        {4, 0, 1.0f},  {4, 1, 0.0f},  {5, -1, 1.0f}};
  // Kinds 3 and 5 count as quests with the mode left at -1. Kind 4 depends on the mode: 0 gives 1,
  // and 1 gives 0.
  for (const Case& c : cases) {
    field.world.kind = c.kind;
    field.world.questMode = c.questMode;
    EXPECT_EQ(command("IsQuestMode"), c.expected) << c.kind << "/" << c.questMode;
  }
  // The world still says kind 5 from the last case, which would answer 1, so the 0 comes from the
  // detached field.
  EXPECT_EQ(command("IsQuestMode", 0, 0, 0, false), 0.0f);
}

TEST_F(ScriptCommandsWorldTest, KeyInUseQueriesByKind) {
  struct Case {
    int kind;
    bool record;
    float special, worldId;
  };
  // The key record's world byte is 6 in every case: only a scenario key reads it.
  const Case cases[] = {{0, false, 0.0f, 0.0f}, {1, true, 0.0f, 6.0f}, {1, false, 0.0f, 0.0f}, {2, true, 1.0f, 0.0f},
                        {3, true, 0.0f, 0.0f},  {4, true, 0.0f, 0.0f}, {5, true, 0.0f, 0.0f}};
  field.world.useKey.uid = 9;
  field.world.useKey.scenario.world_id = 6;
  for (const Case& c : cases) {
    // Kind and record are set separately because the world query needs both: kind 1 with a record
    // gives 6, and kind 1 without one gives 0.
    field.world.kind = c.kind;
    field.world.useKeyHeld = c.record;
    EXPECT_EQ(command("IsSpecialKey"), c.special) << c.kind;
    EXPECT_EQ(command("GetWorldIdSelectKey"), c.worldId) << c.kind << "/" << c.record;
  }
  // GetWorldId takes the stored world and not the key in use: the key's byte is still 6, yet the
  // answer is 3.
  field.world.storedWorld = 3;
  EXPECT_EQ(command("GetWorldId"), 3.0f);
  EXPECT_EQ(command("IsTimeUp"), 0.0f);
  field.world.timeUp = true;
  EXPECT_EQ(command("IsTimeUp"), 1.0f);
  // timeUp is still true in the world at this point, so the 0 shows that the command does not
  // reach it without a field.
  EXPECT_EQ(command("IsTimeUp", 0, 0, 0, false), 0.0f) << "no field, no key process";
}

TEST_F(ScriptCommandsWorldTest, StageChangesGoThroughTheFieldWithTheSelectedKey) {
  command("SetScenarioKey", 4.0f);
  // Two keys are held and the second is selected, so a command that took the first held key would
  // record a different uid.
  command("SetScenarioKey", 5.0f);
  const unsigned second = SynGame_GetAllKeyInfo()[1].uid;
  SynGame_SetSelectKey(second);
  command("ChangeStage");
  command("ReturnFromStage");
  command("ReturnFromKey");
  EXPECT_EQ(field.world.doors, (std::vector<std::pair<int, int>>{{static_cast<int>(second), 6}}));
  // Each return command has its own way out: ReturnFromStage goes through the door and
  // ReturnFromKey goes straight home. The order in the list follows the order of the calls.
  EXPECT_EQ(field.world.returns, (std::vector<std::string>{"door", "home"}));
  // The selection is part of the shared game state and is dropped so that it does not outlast the
  // keys of this test.
  SynGame_ResetSelectKey();
}

TEST_F(ScriptCommandsWorldTest, EmptyKeyCountsOnlyTheDeletableKeys) {
  // 99 keys of type 4 and three of other types make 102 held keys. GetEmptyKey still reports room,
  // so the limit of 100 is measured against the type 4 keys and not against the total.
  for (int i = 0; i < 99; ++i) SynGame_AddKey(4, 0);
  command("SetScenarioKey", 2.0f);
  command("AddSpecialKey", 1.0f);
  command("AddVivedudizKey", 2.0f);
  EXPECT_EQ(SynGame_GetKeyNum(), 102);
  // Keys are appended in the order they are given, so the last of 102 sits at index 101.
  const KEY_INFO& vivedudiz = SynGame_GetAllKeyInfo()[101];
  EXPECT_EQ(vivedudiz.type, 3);
  // Compares the whole network part with the table entry for id 2, so a field that is copied
  // wrongly shows whichever it is.
  EXPECT_EQ(std::memcmp(&vivedudiz.network, Key::GetVivedudizKey(2), sizeof vivedudiz.network), 0);
  EXPECT_EQ(command("GetEmptyKey"), 1.0f) << "99 deletable keys";
  SynGame_AddKey(4, 0);
  EXPECT_EQ(command("GetEmptyKey"), 0.0f) << "100 deletable keys";
}

TEST_F(ScriptCommandsWorldTest, CustomKeyOfAnAreaKeepsTheLowBytesOfItsKeywords) {
  // command() sets just r0 to r2, so the remaining arguments are placed before the call and stay
  // in their registers.
  reg(3) = 12.0f;
  reg(4) = 77.0f;
  command("AddCustomKeyAreaID", 301.0f, 258.0f, 456.0f);
  ASSERT_EQ(SynGame_GetKeyNum(), 1);
  const KEY_INFO& key = SynGame_GetAllKeyInfo()[0];
  EXPECT_EQ(key.type, 4);
  EXPECT_EQ(key.material, 0);
  // The three arguments wrap at 256: 301 becomes 45, 258 becomes 2 and 456 becomes 200.
  EXPECT_EQ(key.custom.first_keyword_id, 301 & 0xFF);
  EXPECT_EQ(key.custom.second_keyword_id, 2);
  EXPECT_EQ(key.custom.level, 456 & 0xFF);
}

TEST_F(ScriptCommandsWorldTest, CustomKeyWithoutAReachableWorldDrawsTheSeedsOfTheWholeSearch) {
  Vop::Random::SetSeed(4242);
  // Works out the expected seed in advance by making the same number of draws from the same start:
  // 1 for the first search and 100,000 for the failures. The seed is then set back, so the command
  // begins where this loop began.
  for (int i = 0; i < 100001; ++i) Vop::Random::Rand();
  const unsigned expected = Vop::Random::Seed();
  Vop::Random::SetSeed(4242);
  command("AddCustomKey", 300.0f, 2.0f, 3.0f);
  // The key is added even though the search found no world, with its keywords and level as given.
  // 300 keeps its low byte, 44.
  ASSERT_EQ(SynGame_GetKeyNum(), 1);
  const KEY_INFO& key = SynGame_GetAllKeyInfo()[0];
  EXPECT_EQ(key.type, 4);
  EXPECT_EQ(key.custom.first_keyword_id, 300 & 0xFF);
  EXPECT_EQ(key.custom.second_keyword_id, 2);
  EXPECT_EQ(key.custom.level, 3);
  EXPECT_EQ(Vop::Random::Seed(), expected) << "one draw for the first search, then one after each of 100,000 failures";
}

TEST_F(ScriptCommandsWorldTest, EndContentsKeyIsGivenOnce) {
  command("AddEndContentsKey", 0, 0, 0, false);
  // The second call has to notice the key given by the first. Both run without a field, so neither
  // needs the world.
  command("AddEndContentsKey", 0, 0, 0, false);
  ASSERT_EQ(SynGame_GetKeyNum(), 1);
  EXPECT_EQ(SynGame_GetAllKeyInfo()[0].type, 5);
  EXPECT_EQ(SynGame_GetAllKeyInfo()[0].material, 3);
}

TEST_F(ScriptCommandsWorldTest, AFreeRecordOfTheEndContentsTypeIsNoKeyHeld) {
  // Sets up a record past the held keys with the right type but uid 0. If the check for an
  // existing key looked at the type alone over the whole array, it would take this for a held key
  // and give none.
  KEY_INFO& stray = SynGame_GetAllKeyInfo()[kKeyNum - 1];
  stray.uid = 0;
  stray.type = 5;
  command("AddEndContentsKey", 0, 0, 0, false);
  ASSERT_EQ(SynGame_GetKeyNum(), 1);
  EXPECT_EQ(SynGame_GetAllKeyInfo()[0].type, 5);
  // The new key goes into the first record and gets a uid of its own, unlike the stray one.
  EXPECT_NE(SynGame_GetAllKeyInfo()[0].uid, 0u);
}

TEST_F(ScriptCommandsWorldTest, FloorQueriesAndTheStageNumberFollowTheCount) {
  struct Case {
    int total, count;
    float first, last;
  };
  // The count starts at 0, so of 7 floors the last one has count 6. A count beyond the end, such
  // as 9, still answers as the last floor and not as an ordinary one.
  const Case cases[] = {{7, 0, 1.0f, 0.0f}, {7, 5, 0.0f, 0.0f}, {7, 6, 0.0f, 1.0f}, {7, 9, 0.0f, 1.0f}};
  field.world.kind = 5;
  for (const Case& c : cases) {
    // st refers to the shared status itself, so the assignment below resets it in place and the
    // commands see the values set here.
    FieldKeyPlayStatus& st = FieldKeyPlayStatus::Current();
    st = FieldKeyPlayStatus{};
    st.EndContentsParamUpdate(c.total);
    st.SetStageCount(c.count);
    EXPECT_EQ(command("IsEndContentsFirstFloor"), c.first) << c.count;
    EXPECT_EQ(command("IsEndContentsLastFloor"), c.last) << c.count;
    // The stage text ends the slot's turn: one frame shows it.
    load("block 0\n EndContentsStageNumber\n End\n");
    ASSERT_TRUE(start());
    processor->m_control = &field;
    run(1);
    unsigned char shown[64];
    // The shown text is copied out first because the expected text is produced in the same buffer
    // and overwrites it.
    std::memcpy(shown, GetMcrMesBuf() + 64, sizeof shown);
    // The stage is shown counting from one: with count 5 of 7, byte 64 onward holds 6 and byte 96
    // onward holds 7. Count 9 shows 10, without a cap at the total.
    SetMcrMesBuf_Num(c.count + 1, 64);
    SetMcrMesBuf_Num(c.total, 96);
    EXPECT_EQ(std::memcmp(shown, GetMcrMesBuf() + 64, sizeof shown), 0) << "stage " << c.count + 1 << " of "
                                                                        << c.total;
  }
}

TEST_F(ScriptCommandsWorldTest, NextFloorChoosesMapAndStateFromTheNewCount) {
  struct Case {
    int total, count;
    bool rest;
    int newCount, state;
    const char* map;
  };
  const Case cases[] = {
      {7, 3, false, 4, 2, "KAA04"},  // the seven-stage key's middle boss
      {5, 3, false, 4, 3, "GDA01"},  // the last floor
      {7, 4, false, 4, 1, "KAA07"},  // the rest point before the count moves on
      {7, 1, false, 2, 2, "KAA04"},
      {7, 0, false, 1, 0, "KAA05"},  // a plain floor: the calculator's map
      {7, 4, true, 5, 0, "KAA05"},   // leaving the rest point
  };
  for (const Case& c : cases) {
    // A fresh world empties the lists of updates and maps, so the size checks below count this
    // case alone. The kind has to be set after it because the reset returns it to 0.
    field.world = RecordingWorld{};
    field.world.kind = 5;
    FieldKeyPlayStatus& st = FieldKeyPlayStatus::Current();
    st = FieldKeyPlayStatus{};
    st.EndContentsParamUpdate(c.total);
    st.SetStageCount(c.count);
    st.SetMiddleBoss(c.rest);
    // Both flags start at 0 in each case: 610 so that the 1 seen during the warp comes from the
    // command, and 861 so that a case after the rest point does not inherit it.
    SynGame_SetEvtBitFlg(610, 0);
    SynGame_SetEvtBitFlg(861, 0);
    // EndContentsReset reads the record's total: keep it the case's.
    SynGame_GetGameData()->end_contents_dungeon.stage_num = c.total;
    command("ChangeMapEndContents");
    // With 7 stages and count 4, the first call leads to the rest point and leaves the count at 4.
    // The call made from the rest point moves it to 5 and goes on to a plain floor.
    EXPECT_EQ(st.GetStageCount(), c.newCount) << c.total << "/" << c.count;
    ASSERT_EQ(field.world.updates.size(), 1u);
    EXPECT_EQ(field.world.updates[0], std::make_pair(c.newCount, c.state)) << c.total << "/" << c.count;
    ASSERT_EQ(field.world.maps.size(), 1u);
    EXPECT_EQ(field.world.maps[0], c.map) << c.total << "/" << c.count;
    EXPECT_EQ(field.point, -1);
    EXPECT_EQ(field.world.flag610During, 1);
    EXPECT_EQ(SynGame_GetEvtBitFlg(610), 0) << "flag 610 comes back as it was";
    // Flag 861 is set when the player leaves the rest point, which among these cases is the last
    // one alone.
    EXPECT_EQ(SynGame_GetEvtBitFlg(861), c.rest ? 1 : 0);
  }
}

TEST_F(ScriptCommandsWorldTest, EndContentsCommandsNeedTheirKey) {
  // The status is filled in as if a run had begun, so what holds the commands back below is the
  // kind of the key in use and not an empty status.
  FieldKeyPlayStatus::Current().EndContentsParamUpdate(7);
  field.world.kind = 4;
  command("ChangeMapEndContents");
  EXPECT_TRUE(field.world.maps.empty());
  EXPECT_EQ(FieldKeyPlayStatus::Current().GetStageCount(), 0);
  // The stage count is 0, which would mean the first floor. The answer turns to 1 further down
  // once the kind is 5, with nothing else changed.
  EXPECT_EQ(command("IsEndContentsFirstFloor"), 0.0f);
  command("EndContentsAddStage");
  EXPECT_EQ(FieldKeyPlayStatus::Current().GetStageCount(), 0);
  command("EndContentsBattle");
  EXPECT_TRUE(field.battles.empty());
  field.world.kind = 5;
  EXPECT_EQ(command("IsEndContentsFirstFloor"), 1.0f);
  EXPECT_EQ(command("IsEndContentsKey"), 1.0f);
}

TEST_F(ScriptCommandsWorldTest, FloorBattleFillsTheHandOverFromTheRuleRowOfItsKind) {
  struct Case {
    int kind, party;
    int enemy;
    unsigned bgm;
  };
  // The rule row is the party id plus a base chosen by the floor kind: party 12 becomes row 192
  // for kind 2, row 222 for kind 3, and stays 12 for kind 0. Each row has its own enemy and music,
  // so a wrong base shows.
  const Case cases[] = {{2, 180 + 12, 40, 7}, {3, 210 + 12, 41, 8}, {0, 12, 42, 9}};
  romgen::EnemyPartyTblWriter parties;
  for (const Case& c : cases) {
    romgen::EnemyPartyRow row;
    row.enemy = {c.enemy, -1, -1, -1};
    row.bgm = c.bgm;
    row.boss = c.kind == 3;
    parties.set(c.party, row);
  }
  EventFiles files;
  const std::vector<unsigned char> bytes = parties.bytes();
  files.writeData("Param/EnemyPartyTbl.bin", std::string(bytes.begin(), bytes.end()));
  // The table has to be loaded before the first battle command, which takes its row from it. It is
  // released at the end because it is shared between tests.
  ASSERT_TRUE(EnemyParty::ReadAllData());
  field.world.kind = 5;
  field.world.party = 12;
  for (const Case& c : cases) {
    field.battles.clear();
    field.randomBattle.clear();
    // Emptied between cases so that enemy, music or boss flag of the previous battle cannot
    // satisfy the checks.
    field.dlvr.Reset();
    field.world.floorKind = c.kind;
    command("EndContentsBattle");
    ASSERT_EQ(field.battles.size(), 1u);
    EXPECT_EQ(field.battles[0], std::make_pair(true, false)) << "stop BGM, no auto battle";
    EXPECT_EQ(field.randomBattle, std::vector<bool>{false});
    EXPECT_EQ(field.dlvr.mEnmyParty[0], c.enemy) << c.kind;
    // The music number is the row's value on top of 0x1000000, so a row with 7 gives 0x1000007.
    EXPECT_EQ(field.dlvr.mBgm, 0x1000000u + EnemyParty::GetBattleRuleData(c.party)->bgm) << c.kind;
    EXPECT_EQ(field.dlvr.mBossFlg, c.kind == 3 ? 1 : 0) << c.kind;
  }
  EnemyParty::ReleaseAllData();
}

TEST_F(ScriptCommandsWorldTest, MinesOfTheFloorKinds) {
  field.world.kind = 5;
  field.world.floorKind = 2;
  command("EndContentsSetMine");
  EXPECT_FALSE(mines[0].IsFree()) << "the middle boss's mine is fixed";
  EXPECT_EQ(mines[0].m_id, 5);
  EXPECT_EQ(mines[0].m_pos.x, 0.0f);
  EXPECT_EQ(mines[0].m_pos.y, 3.045f);
  EXPECT_EQ(mines[0].m_pos.z, 50.0f);
  EXPECT_EQ(mines[0].m_radius, 40.0f);
  EXPECT_EQ(mines[0].m_search, 0) << "walked into";
  EXPECT_EQ(mines[0].m_talk, 0);
  // Freed by hand, since otherwise the mine placed above would still be there when the next check
  // expects none.
  mines[0] = EventMine{};
  // The check point state decides before the floor kind does: floorKind is still 2, but the fixed
  // mine of the middle boss is not placed.
  FieldKeyPlayStatus::Current().SetMiddleBoss(true);
  command("EndContentsSetMine");
  EXPECT_TRUE(mines[0].IsFree()) << "a check point without a map-change point places none";
  // Just the advance is checked here, by command() itself. The placing of prizes has its own test.
  command("EndContentsEntryItem", 1, 0, 0);
  FieldKeyPlayStatus::Current().SetMiddleBoss(false);
  field.world.floorKind = 3;
  command("EndContentsSetMine");
  EXPECT_TRUE(mines[0].IsFree()) << "a boss mine stands before the first NPC spot: none here";
  // With NPC spots: 150 before the first one.
  load("block 0\n EndContentsSetMine\n End\n");
  ASSERT_TRUE(start());
  processor->m_control = &field;
  ScriptProcessor::SCRIPT_POS_DATA spot{};
  // Two spots are given so that the choice of the first shows: its z of 400 less 150 gives 250,
  // while the second would give 750. x differs from spot to spot as well, 40 against 90.
  for (const float z : {400.0f, 900.0f}) {
    spot.pos[0] = z / 10.0f;
    spot.pos[1] = 2.0f;
    spot.pos[2] = z;
    processor->m_npc_point.push_back(spot);
  }
  run(1);
  EXPECT_EQ(mines[0].m_id, 5);
  EXPECT_EQ(mines[0].m_pos.x, 40.0f);
  EXPECT_EQ(mines[0].m_pos.y, 2.0f);
  EXPECT_EQ(mines[0].m_pos.z, 250.0f);
}

TEST_F(ScriptCommandsWorldTest, EachFloorKindPlacesItsMineWhereItsRuleSays) {
  struct Case {
    bool checkPoint;
    int floorKind;
    int id;
    float x, y, z, radius;
    bool search;
  };
  // The first NPC spot stands at (7, 2, 400); the boss's end table row says radius 55, shift 30.
  const Case cases[] = {
      {true, 3, 1, -20.0f, 1.5f, 80.0f, 10.0f, true},        // the map-change point 0
      {false, 2, 5, 0.0f, 3.045f, 50.0f, 40.0f, false},       // the middle boss's fixed place
      {false, 3, 5, 7.0f, 2.0f, 400.0f - 150.0f + 30.0f, 55.0f, false},  // before the first NPC spot
  };
  // These settings hold for every case, so each case sees a map-change point, boss figures and an
  // NPC spot all present and has to pick the one its own rule names.
  field.world.kind = 5;
  field.world.bossRadius = 55.0f;
  field.world.bossShift = 30.0f;
  field.world.hasMapChange = true;
  field.world.mapChange = Vop::Mobile::Vector3(-20.0f, 1.5f, 80.0f);
  for (const Case& c : cases) {
    // All mines are freed so that the check on mines[1] speaks for this case alone.
    for (EventMine& m : mines) m = EventMine{};
    FieldKeyPlayStatus::Current().SetMiddleBoss(c.checkPoint);
    field.world.floorKind = c.floorKind;
    load("block 0\n EndContentsSetMine\n End\n");
    ASSERT_TRUE(start());
    processor->m_control = &field;
    ScriptProcessor::SCRIPT_POS_DATA spot{};
    spot.pos[0] = 7.0f;
    spot.pos[1] = 2.0f;
    spot.pos[2] = 400.0f;
    processor->m_npc_point.push_back(spot);
    run(1);
    const EventMine& m = mines[0];
    EXPECT_EQ(m.m_id, c.id) << c.floorKind;
    EXPECT_FLOAT_EQ(m.m_pos.x, c.x) << c.floorKind;
    EXPECT_FLOAT_EQ(m.m_pos.y, c.y) << c.floorKind;
    // For the boss floor the shift is added back after the 150 is taken off: 400 - 150 + 30 = 280.
    EXPECT_FLOAT_EQ(m.m_pos.z, c.z) << c.floorKind;
    EXPECT_FLOAT_EQ(m.m_radius, c.radius) << c.floorKind;
    EXPECT_EQ(m.m_search, c.search ? 1 : 0) << c.floorKind;
    EXPECT_EQ(m.m_talk, 0) << c.floorKind;
    EXPECT_TRUE(mines[1].IsFree()) << "one mine a floor";
  }
}

TEST_F(ScriptCommandsWorldTest, EndContentsEntryItemPlacesThePrizeOnlyOnACheckPoint) {
  FieldObjectManager objects;
  FieldItemGenerator items;
  items.SetObjectManager(&objects);
  sScript host;
  sScript::FieldLinks links;
  links.objects = &objects;
  links.items = &items;
  // The command reaches the item generator through the script host, so the host is linked to a
  // local object manager that the test can look into.
  host.SetFieldLinks(std::move(links));
  // Reads the item list afresh on each call and keeps the objects that really are FieldItem, so an
  // empty result means that no prize was placed.
  const auto placed = [&objects]() -> std::vector<FieldItem*> {
    std::vector<FieldItem*> out;
    for (std::size_t i = 0; i < objects.GetObjectCount(FieldObjectScene::LIST_ITEM); ++i) {
      if (auto* item = dynamic_cast<FieldItem*>(objects.GetObject(FieldObjectScene::LIST_ITEM, i))) out.push_back(item);
    }
    return out;
  };
  // Runs the command with the prize index in r0 and the position in r1 to r3. It does not use
  // command() because the host has to be attached to the processor between start and run.
  const auto entry = [&](float index) {
    reg(0) = index;
    reg(1) = 5.0f;
    reg(2) = 0.0f;
    reg(3) = 8.0f;
    load("block 0\n EndContentsEntryItem\n Mov v0, 1\n End\n");
    ASSERT_TRUE(start());
    processor->m_control = &field;
    processor->m_objects = &host;
    run(1);
    EXPECT_EQ(var(0), 1.0f) << "advances at once";
  };
  field.world.kind = 5;
  entry(1);
  EXPECT_TRUE(placed().empty()) << "not a check point";
  // The two refusals each lack one condition: first the key is right but this is no check point,
  // then it is a check point but the key kind is 0.
  FieldKeyPlayStatus::Current().SetMiddleBoss(true);
  field.world.kind = 0;
  entry(1);
  EXPECT_TRUE(placed().empty()) << "no post-game key";
  field.world.kind = 5;
  entry(1);
  const std::vector<FieldItem*> boxes = placed();
  ASSERT_EQ(boxes.size(), 1u);
  // The box carries the event flag that belongs to its prize: 851 plus index 1 gives 852 while the
  // stage count is 0.
  EXPECT_EQ(boxes[0]->GetEventFlag(), 851 + 1) << "stage count 0, prize index 1";
  EXPECT_FLOAT_EQ(boxes[0]->getPos().x, 5.0f);
  EXPECT_FLOAT_EQ(boxes[0]->getPos().z, 8.0f);
  // The processor belongs to the fixture and outlives the local host, so its pointer is cleared
  // before the host goes. The links to the local manager and generator are dropped for the same
  // reason.
  processor->m_objects = nullptr;
  host.SetFieldLinks({});
}

TEST_F(ScriptCommandsWorldTest, KeyDetailAdvancesTheRunAfterThePanelIsReady) {
  // The pace is the same with and without a field: one run in which the panel becomes ready, one
  // that advances, and one that carries out the Mov and ends the script.
  for (const bool withField : {false, true}) {
    load("block 0\n ShowKeyDetailMessage\n Mov v0, 1\n End\n");
    ASSERT_TRUE(start());
    if (withField) processor->m_control = &field;
    EXPECT_FALSE(processor->Update());
    EXPECT_EQ(var(0), 0.0f) << "the panel is made and reports ready in the first run";
    EXPECT_FALSE(processor->Update()) << "the second run advances, and every run ends the turn";
    EXPECT_EQ(var(0), 0.0f);
    EXPECT_TRUE(processor->Update());
    EXPECT_EQ(var(0), 1.0f);
    var(0) = 0;
  }
  load("block 0\n WaitKeyNamePicAnim\n Mov v0, 1\n End\n");
  ASSERT_TRUE(start());
  EXPECT_FALSE(processor->Update()) << "one frame passes";
  EXPECT_EQ(var(0), 0.0f);
  EXPECT_TRUE(processor->Update());
}

TEST_F(ScriptCommandsWorldTest, KeyDetailGivesItsTextEveryRunUntilThePanelWaitsForItsTouch) {
  field.world.panelReadyAt = 3;
  // Slot 1 is filled with 77 beforehand, so the 0 found there at the end must have been written by
  // the command.
  SetMcrMesBuf_Num(77, 32);
  load("block 0\n ShowKeyDetailMessage\n Mov v0, 1\n End\n");
  ASSERT_TRUE(start());
  processor->m_control = &field;
  int frames = 0;
  while (frames < 10 && !processor->Update()) ++frames;
  EXPECT_EQ(field.world.panelOpens, 1) << "one panel";
  EXPECT_EQ(field.world.panelPolls, 3) << "asked until ready, then no more";
  EXPECT_EQ(field.world.detailMessages, 4) << "the text on every run, the advancing one too";
  // Runs 1 to 3 ask the panel, the third gets the answer, and run 4 moves the script on. The fifth
  // update ends the script and is not counted, because the loop stops on its true. The limit of 10
  // keeps a command that hangs from blocking the test.
  EXPECT_EQ(frames, 4);
  unsigned char shown[32];
  std::memcpy(shown, GetMcrMesBuf() + 32, sizeof shown);
  SetMcrMesBuf_Num(0, 32);
  EXPECT_EQ(std::memcmp(shown, GetMcrMesBuf() + 32, sizeof shown), 0) << "macro slot 1 holds 0";
}

TEST_F(ScriptCommandsWorldTest, NextFamePointIsNeverNegativeAndZeroAtTheTop) {
  struct Case {
    float points, rank, expected;
  };
  // The result is the threshold of the next rank less the points: 150 points at rank 1 lack 50 to
  // reach 200. 250 points at rank 0 are already past 100 and give 0 instead of -150. Ranks 3 and 9
  // have no next rank.
  const Case cases[] = {{50, 0, 50}, {100, 0, 0}, {250, 0, 0}, {150, 1, 50}, {0, 2, 300}, {0, 3, 0}, {0, 9, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(command("GetOnlineForeignMasterNextFamePoint", c.points, c.rank), c.expected) << c.points << "/" << c.rank;
  }
  EXPECT_EQ(command("GetOnlineForeignMasterNextFamePoint", 0, 0, 0, false), 0.0f) << "no ranks without a field";
}

TEST_F(ScriptCommandsWorldTest, FirstContactIsNewOnlyOnce) {
  // The command returns the flag as it was before the call and sets it in the same step, which is
  // why the first call gives 0 although the flag reads 1 right afterwards.
  EXPECT_EQ(command("GetFirstContact"), 0.0f);
  EXPECT_EQ(SynGame_GetEvtBitFlg(799), 1) << "the first contact is kept in flag 799";
  EXPECT_EQ(command("GetFirstContact"), 1.0f);
  EXPECT_EQ(command("GetFirstContact"), 1.0f);
}

TEST_F(ScriptCommandsWorldTest, StoredMastersOutOfRangeReadNothing) {
  auto& save = SynGame_GetGameData()->online_foreign_master;
  auto& member = save.other_players[2].profile.party.party_monster_infos[1];
  // The uid makes the entry count as a member, an entry with uid 0 is treated as empty. It differs
  // from the kind so that the two cannot be confused in the result.
  member.uid = 5;
  member.kind = 33;
  // An event number is the slot plus 10, so 12 means slot 2. The bare slot number 2 is not
  // accepted by the commands that take an event.
  EXPECT_EQ(command("GetOnlineForeignMasterMonsterkind", 12, 1), 33.0f) << "event 12 names slot 2";
  EXPECT_EQ(command("GetOnlineForeignMasterMonsterkind", 12, 4), 0.0f) << "member out of range";
  EXPECT_EQ(command("GetOnlineForeignMasterMonsterkind", 12, -1), 0.0f);
  EXPECT_EQ(command("GetOnlineForeignMasterMonsterkind", 2, 1), 0.0f) << "event 2 names no master";
  EXPECT_EQ(command("GetOnlineForeignMasterMonsterkind", 20, 1), 0.0f) << "event naming no master";
  EXPECT_EQ(command("GetOnlineForeignMasterJoinMonsterNo", 20), -1.0f);
  EXPECT_EQ(command("GetOnlineForeignMasterJoinMonsterNo", 13), -1.0f) << "a party with nobody to draw";
  // With a single member in the party the random draw has one possible outcome, so the result is
  // fixed without setting a seed.
  EXPECT_EQ(command("GetOnlineForeignMasterJoinMonsterNo", 12), 1.0f) << "the only member";
  // This command takes the slot itself and not an event number, so 2 finds the master that the
  // lines above reach with 12.
  EXPECT_EQ(command("IsVisitingOnlineForeignMaster", 2), 1.0f);
  EXPECT_EQ(command("IsVisitingOnlineForeignMaster", 10), 0.0f);
  EXPECT_EQ(command("IsVisitingOnlineForeignMaster", -1), 0.0f);
  EXPECT_EQ(command("IsVisitingOnlineForeignMasterOfficialNpc"), 0.0f);
}

// The player's record and profile, the official master and two stored masters, each with values
// of its own, so a command that reads the wrong one shows.
TEST_F(ScriptCommandsWorldTest, MasterReadsTakeTheirOwnRecord) {
  auto& save = SynGame_GetGameData()->online_foreign_master;
  save.player.record.number_of_battle = 9;
  save.player.record.number_of_won = 4;
  save.player.profile.fame_point = 321;
  save.official_npc.avatar_id = 17;
  save.invitation_master.profile.party.party_monster_infos[2].uid = 6;
  save.invitation_master.profile.party.party_monster_infos[2].kind = 3;
  save.other_players[2].profile.key_info.custom.level = 30;
  save.other_players[3].profile.key_info.custom.level = 0;
  struct Case {
    const char* command;
    float r0;
    int flag1253;
    float expected;
  };
  const Case cases[] = {
      {"GetOnlineForeignMasterBattleNum", 0, 0, 9},
      {"GetOnlineForeignMasterWinNum", 0, 0, 4},
      {"GetOnlineForeignMasterFamePoint", 0, 0, 321},
      {"GetOnlineForeignMasterOfficialNpcCharId", 0, 0, 17},
      {"IsVisitingOnlineForeignMasterInvitation", 0, 0, 1},
      {"IsUploadedOnlineForeignMasterProfile", 0, 0, 0},
      {"IsGetOnlineForeignMasterKey", 12, 1, 1},
      {"IsGetOnlineForeignMasterKey", 12, 0, 0},
      {"IsGetOnlineForeignMasterKey", 13, 1, 0},  // a key of level 0
      {"IsGetOnlineForeignMasterKey", 20, 1, 0},  // no such master
  };
  // A master's key can be had when flag 1253 is set and the key has a level: master 2 with level
  // 30 gives 1 with the flag and 0 without it, and master 3 with level 0 gives 0 despite the flag.
  for (const Case& c : cases) {
    SynGame_SetEvtBitFlg(1253, c.flag1253);
    EXPECT_EQ(command(c.command, c.r0), c.expected) << c.command << " " << c.r0 << " flag " << c.flag1253;
  }
  // The profile counts as uploaded once its party holds a monster. The case above ran with an
  // empty party and gave 0.
  save.player.profile.party.party_monster_infos[0].uid = 8;
  save.player.profile.party.party_monster_infos[0].kind = 3;
  EXPECT_EQ(command("IsUploadedOnlineForeignMasterProfile"), 1.0f);
  SynGame_SetEvtBitFlg(1253, 0);
}

TEST_F(ScriptCommandsWorldTest, MasterTextsGoIntoTheMacroSlotOfTheirMaster) {
  auto& save = SynGame_GetGameData()->online_foreign_master;
  // The lengths include the terminating zero, so each text ends inside its field.
  std::memcpy(save.other_players[2].profile.name, "Orla", 5);
  std::memcpy(save.other_players[3].profile.name, "Bren", 5);
  std::memcpy(save.other_players[2].profile.free_comment, "Hello there", 12);
  ClearMcrMesBuf();
  // r0 is the macro slot and r1 the event number. Slot 2 begins at unit 64 of the 16-bit buffer
  // and slot 3 at 96, and event 13 brings in the name of master 3.
  command("SetMacroOnlineForeignMasterPlayerName", 2, 13);
  command("SetMacroOnlineForeignMasterFreeComment", 3, 12);
  command("SetMacroOnlineForeignMasterPlayerName", 7, 12);  // any other slot is slot 0
  EXPECT_EQ(std::u16string(GetMcrMesBuf16() + 64), u"Bren");
  EXPECT_EQ(std::u16string(GetMcrMesBuf16() + 96), u"Hello there");
  EXPECT_EQ(std::u16string(GetMcrMesBuf16()), u"Orla");
  ClearMcrMesBuf();
}

TEST_F(ScriptCommandsWorldTest, AMemberThatCannotJoinIsDrawnAsMinusTwo) {
  // Byte 14 bit 3 marks a kind that never joins; the custom monster kinds never join either.
  romgen::EnmyKindRow seven = kind(1, 0), eight = kind(1, 0);
  // In binary 7 is 0111 and 8 is 1000, so the two rows show that the bit itself decides and that
  // the bits below it do not.
  seven.rank = 7;
  eight.rank = 8;
  loadKinds({{50, seven}, {51, eight}, {705, kind(1, 0)}});
  auto& party = SynGame_GetGameData()->online_foreign_master.other_players[2].profile.party;
  struct Case {
    int16_t kind;
    float expected;
  };
  for (const Case& c : {Case{50, 2}, Case{51, -2}, Case{705, -2}}) {
    // The party is emptied and given one member at index 2, so the draw has to pick it. The result
    // is then either its index or -2, and -2 stays distinct from the -1 for a party with nobody in
    // it.
    party = {};
    party.party_monster_infos[2].uid = 4;
    party.party_monster_infos[2].kind = c.kind;
    EXPECT_EQ(command("GetOnlineForeignMasterJoinMonsterNo", 12), c.expected) << c.kind;
  }
}

TEST_F(ScriptCommandsWorldTest, OfficialMasterGivesItsRewardKind) {
  auto& official = SynGame_GetGameData()->online_foreign_master.official_npc;
  official.reward_monster_kind = 40;
  official.other_player.profile.party.party_monster_infos[0] = {};
  official.other_player.profile.party.party_monster_infos[0].uid = 1;
  official.other_player.profile.party.party_monster_infos[0].kind = 39;
  official.other_player.profile.party.party_monster_infos[3].uid = 2;
  official.other_player.profile.party.party_monster_infos[3].kind = 40;
  // Event 30 names the official master. Member 0 is valid too, but its kind is 39, so index 3
  // shows that the member is found by the reward kind and not drawn at random.
  EXPECT_EQ(command("GetOnlineForeignMasterJoinMonsterNo", 30), 3.0f);
  EXPECT_EQ(command("IsVisitingOnlineForeignMasterOfficialNpc"), 1.0f);
}

TEST_F(ScriptCommandsWorldTest, RewardMonsterJoinsAtLevelOneInNoRow) {
  romgen::EnmyKindRow k = kind(1, 0);
  k.defParam = {30, 10, 12, 11, 9, 8};
  k.expType = 0;
  loadKinds({{1, k}});
  romgen::LevelUpTblWriter levels;
  romgen::LevelUpTblWriter::Row exp{};
  // Needed experience grows as ten times the square of the index, so neighbouring levels differ
  // and a value taken from the wrong level shows.
  for (int l = 0; l < 100; ++l) exp[static_cast<std::size_t>(l)] = l * l * 10;
  levels.add(exp);
  m_files.write("LevelUpTbl.bin", levels.bytes());
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  romgen::BtlEnmyPrmWriter rows;
  romgen::EnmyPrmRow row;
  row.kind = 1;
  row.level = 20;
  row.prm = {100, 20, 30, 40, 50, 60};
  rows.add(row);
  m_files.write("BtlEnmyPrm.bin", rows.bytes());
  BtlEnmyPrm_Release();
  // The table is loaded in steps: the first call starts the read and returns -1, and the second
  // returns 1 once the data is there. The release before it makes sure that the read begins anew.
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);

  const float uid = command("JoinOnlineForeignMasterMonsterHoubi", 1);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(static_cast<unsigned>(uid));
  ASSERT_NE(m, nullptr);
  // Level and values come from the kind and not from the enemy row: the row says level 20 and 100
  // HP, and the monster joins at level 1 with 30 HP, the first of the kind's defaults.
  EXPECT_EQ(m->prm.level, 1);
  EXPECT_EQ(m->prm.exp, 0);
  // At level 1 the next goal is the experience for level 2.
  EXPECT_EQ(m->prm.next_exp, MnsPrm_GetLevelExp(0, 2));
  EXPECT_EQ(m->prm.hpmax, 30);
  EXPECT_EQ(m->prm.hp, 30);
  EXPECT_EQ(m->prm.wise, 8);
  EXPECT_EQ(m->prm.skill_point, 0);
  for (int i = 0; i < 4; ++i) EXPECT_NE(SynGame_GetPlayerInfo()->party[i], m->uid) << "no party row";
  EXPECT_EQ(command("JoinOnlineForeignMasterMonsterHoubi", 40), 0.0f) << "an entry without a row keeps none";
  // Both tables are shared state and are given back so that later tests load their own.
  BtlEnmyPrm_Release();
  MnsPrm_ReleaseLevelUpTbl();
}

TEST_F(ScriptCommandsWorldTest, MasterBattleResultByFinishMode) {
  struct Case {
    int mode, won;
  };
  // Mode 1 is passed on as won, and 2 and 3 as not won. Modes 0 and 4 give -1 but are still
  // reported, so the result list has one entry in each case. Event 13 arrives as master 3.
  const Case cases[] = {{0, -1}, {1, 1}, {2, 0}, {3, 0}, {4, -1}};
  for (const Case& c : cases) {
    field.world.results.clear();
    field.world.finishMode = c.mode;
    command("ApplyOnlineForeignMasterBattleResult", 13);
    ASSERT_EQ(field.world.results.size(), 1u);
    EXPECT_EQ(field.world.results[0], std::make_pair(3, c.won)) << c.mode;
  }
}

TEST_F(ScriptCommandsWorldTest, FamePointsStayWithinTheirField) {
  command("AddOnlineForeignMasterFamePoint", 70);
  EXPECT_EQ(command("GetOnlineForeignMasterFamePoint"), 70.0f);
  // 70 less 100 would be -30 and is held at 0, so the next addition starts from 0.
  command("AddOnlineForeignMasterFamePoint", -100);
  EXPECT_EQ(command("GetOnlineForeignMasterFamePoint"), 0.0f);
  command("AddOnlineForeignMasterFamePoint", 2000000);
  EXPECT_EQ(command("GetOnlineForeignMasterFamePoint"), 999999.0f) << "fame stops at 999,999";
}

namespace {

// Builds a level 50 monster with the same value in every parameter. The uid decides whether the
// entry counts as a member, so passing 0 gives a filled record that has to be ignored.
MONSTER_INFO member(uint32_t uid, int16_t kind, int16_t hp) {
  MONSTER_INFO m{};
  m.uid = uid;
  m.kind = kind;
  m.prm.level = 50;
  m.prm.hpmax = m.prm.hp = hp;
  m.prm.attack = m.prm.defense = m.prm.quick = m.prm.wise = hp;
  return m;
}

}  // namespace

TEST_F(ScriptCommandsWorldTest, StoredPartyPowerAndRankCountOnlyThePartyRow) {
  loadKinds({{1, kind(1, 0)}, {2, kind(1, 0)}});
  auto& party = SynGame_GetGameData()->online_foreign_master.other_players[2].profile.party;
  party.party_monster_infos[0] = member(7, 1, 900);
  party.party_monster_infos[2] = member(8, 2, 700);
  party.party_monster_infos[3] = member(0, 2, 999);  // no uid: no member
  party.standby_monster_infos[0] = member(9, 2, 999);
  // The expected sum uses the same power function as the game, so the test is about which entries
  // are added up: party members 0 and 2, without the entry that has no uid and without the standby
  // monster.
  const int expected = GetMonsterPower(&party.party_monster_infos[0], nullptr, nullptr, nullptr) +
                       GetMonsterPower(&party.party_monster_infos[2], nullptr, nullptr, nullptr);
  // The refused cases below give 0, so a sum of 0 here would not tell success from refusal.
  ASSERT_GT(expected, 0);
  EXPECT_EQ(command("GetOnlineForeignMasterPartyPower", 2), static_cast<float>(expected));
  // The power command takes the slot 2, while the rank command takes the event number 12 for the
  // same master.
  EXPECT_EQ(command("GetOnlineForeignMasterBattledPartyRank", 12), static_cast<float>(GetPowerStar(expected)));
  EXPECT_EQ(command("GetOnlineForeignMasterPartyPower", 3), 0.0f) << "no valid party";
  EXPECT_EQ(command("GetOnlineForeignMasterPartyPower", 10), 0.0f) << "index past the stored masters";
  EXPECT_EQ(command("GetOnlineForeignMasterPartyPower", -1), 0.0f);
  EXPECT_EQ(command("GetOnlineForeignMasterBattledPartyRank", 20), 0.0f) << "event naming no master";
}

// Adds what a joining monster needs to the world fixture: one monster kind, number 5, with known
// default values and skill, and an experience table.
class MasterJoinTest : public ScriptCommandsWorldTest {
protected:
  void SetUp() override {
    // The base has to run first because it clears the stores that the kind and level tables are
    // then loaded for.
    ScriptCommandsWorldTest::SetUp();
    romgen::EnmyKindRow k = kind(1, 0);
    k.defParam = {30, 10, 12, 11, 9, 8};
    k.skill = 77;
    loadKinds({{5, k}});
    romgen::LevelUpTblWriter levels;
    romgen::LevelUpTblWriter::Row exp{};
    for (int l = 0; l < 100; ++l) exp[static_cast<std::size_t>(l)] = l * l * 10;
    levels.add(exp);
    m_files.write("LevelUpTbl.bin", levels.bytes());
    ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  }
  void TearDown() override {
    MnsPrm_ReleaseLevelUpTbl();
    ScriptCommandsWorldTest::TearDown();
  }
  // A trained member of master 2's party, a neo monster with a crest and worn equipment.
  MONSTER_INFO& trainedMember() {
    MONSTER_INFO& m = SynGame_GetGameData()->online_foreign_master.other_players[2].profile.party.party_monster_infos[1];
    // Replaces the whole record before the extras are set, so a second call puts the source back
    // to the same state.
    m = member(44, 5, 500);
    m.step = 1;
    m.couple_plus = 100;
    m.sex = 1;
    std::memcpy(m.name, "Rilo", 5);
    m.optional_feat.oldFeat = 3;
    m.optional_feat.crest_id = 12;
    m.optional_feat.sp_feat[1] = 4;
    m.prm.exp = 123456;
    m.prm.skill_point = 40;
    m.prm.equip_info.uid = 9;
    m.prm.equip_info.item_id = 300;
    m.prm.equip_info.effect[0] = 5;
    // The skill ids 10 to 15 differ from the 77 of the kind, which shows whether a joined monster
    // got its skills from the member or from its kind.
    for (int i = 0; i < 6; ++i) m.skill[i] = {static_cast<uint16_t>(10 + i), 50};
    m.favorite_act[0] = 3;
    return m;
  }
};

TEST_F(MasterJoinTest, MemberJoinsAtLevelOneWithItsLooksAndSkillsWithoutPoints) {
  // This refers to the record in the save data and not to a copy, so the uid below is compared
  // with what is stored there after the join.
  const MONSTER_INFO& source = trainedMember();
  const float uid = command("JoinOnlineForeignMasterMonster", 12, 1);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(static_cast<unsigned>(uid));
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->uid, source.uid) << "a uid of its own";
  EXPECT_STREQ(reinterpret_cast<const char*>(m->name), "Rilo");
  EXPECT_EQ(m->sex, 1);
  EXPECT_EQ(m->step, 0) << "no neo monster while the upgraded breeding is locked";
  // The stored 100 is cut to 99 while neo monsters are locked. Further down, with the lock lifted,
  // the 100 stays.
  EXPECT_EQ(m->couple_plus, 99);
  EXPECT_EQ(m->optional_feat.oldFeat, 0);
  EXPECT_EQ(m->optional_feat.crest_id, 0);
  EXPECT_EQ(m->prm.level, 1);
  EXPECT_EQ(m->prm.exp, 0);
  EXPECT_EQ(m->prm.next_exp, MnsPrm_GetLevelExp(0, 2));
  EXPECT_EQ(m->prm.hpmax, 30);
  EXPECT_EQ(m->prm.wise, 8);
  EXPECT_EQ(m->prm.skill_point, 0);
  EXPECT_EQ(m->prm.equip_info.uid, 0u);
  EXPECT_EQ(m->prm.equip_info.item_id, 0);
  EXPECT_EQ(m->prm.equip_info.effect[0], 5) << "only the first six bytes of the equipment go";
  EXPECT_EQ(m->favorite_act[0], -1);
  // The first and the last index of the favourite actions are checked, since the whole list is set
  // to -1.
  EXPECT_EQ(m->favorite_act[55], -1);
  // The number of skill slots depends on the kind and on the joined monster's own feats. Slots
  // below it keep their skill id without points, so slot 0 has id 10 and value 0, and the slots
  // after it are emptied.
  const int have = SynGame_GetHaveSkillNum(5, &m->optional_feat);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(m->skill[i].value, 0) << i;
    EXPECT_EQ(m->skill[i].id, i < have ? 10 + i : 0) << i;
  }

  // Once unlocked, the step, the full plus value and oldFeat come along. The crest and the special
  // feats are cleared in either state.
  field.world.neo = true;
  trainedMember();
  const MONSTER_INFO* neo = SynGame_GetMonsterInfo(static_cast<unsigned>(command("JoinOnlineForeignMasterMonster", 12, 1)));
  ASSERT_NE(neo, nullptr);
  EXPECT_EQ(neo->step, 1);
  EXPECT_EQ(neo->couple_plus, 100);
  EXPECT_EQ(neo->optional_feat.oldFeat, 3);
  EXPECT_EQ(neo->optional_feat.crest_id, 0);
  EXPECT_EQ(neo->optional_feat.sp_feat[1], 0);
}

TEST_F(MasterJoinTest, OfficialMasterGivesAFreshMonsterWithItsKindsSkill) {
  auto& official = SynGame_GetGameData()->online_foreign_master.official_npc.other_player.profile;
  official.party.party_monster_infos[0] = member(3, 5, 900);
  // Event 30 leads to the official master. Its member has 900 HP and no skills, while the joined
  // monster has 30 HP and skill 77, so it is built from the kind and not copied.
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(static_cast<unsigned>(command("JoinOnlineForeignMasterMonster", 30, 0)));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->prm.level, 1);
  EXPECT_EQ(m->prm.hpmax, 30);
  EXPECT_EQ(m->skill[0].id, 77);
}

TEST_F(MasterJoinTest, NoMasterOrMemberJoinsNobody) {
  trainedMember();
  const struct {
    int event, member;
  } cases[] = {{12, 4}, {12, -1}, {12, 0}, {20, 1}, {2, 1}, {-1, 1}};
  // The cases cover a member past the row, a negative one and an empty entry, then event numbers
  // that stand for no master. Each gives -1, which cannot be taken for a uid, and r0 is
  // overwritten even where it held a positive number.
  for (const auto& c : cases) {
    EXPECT_EQ(command("JoinOnlineForeignMasterMonster", static_cast<float>(c.event), static_cast<float>(c.member)), -1.0f)
        << c.event << "/" << c.member;
  }
  EXPECT_EQ(SynGame_GetMonsterInfo(1), nullptr) << "no monster kept";
}

TEST_F(ScriptCommandsWorldTest, MasterKeyFlowHoldsTheScriptUntilItEnds) {
  KEY_INFO& key = SynGame_GetGameData()->online_foreign_master.other_players[2].profile.key_info;
  key.uid = 4;
  key.type = 4;
  key.material = 2;
  key.custom.level = 30;
  reg(0) = 12;
  load("block 0\n AddOnlineForeignMasterKey\n Mov v0, 1\n End\n");
  ASSERT_TRUE(start());
  processor->m_control = &field;
  // The first frame starts the flow with the key's type, material and level, and sets the wait
  // mark that stays up while the flow runs.
  run(1);
  ASSERT_EQ(field.keyFlows.size(), 1u);
  EXPECT_EQ(field.keyFlows[0], (std::array<int, 3>{4, 2, 30}));
  EXPECT_EQ(processor->m_menu_wait, 1);
  run(1);
  EXPECT_EQ(var(0), 0.0f) << "waits while the flow runs";
  // The flow ends at its third poll, and the Mov behind the command is carried out within these
  // two frames.
  run(2);
  EXPECT_EQ(var(0), 1.0f);
  EXPECT_EQ(processor->m_menu_wait, 0) << "the wait ends with the flow";
  EXPECT_EQ(field.keyFlows.size(), 1u);

  // Reset by hand because the script above left it at 1, and command() takes a 1 in v0 as proof
  // that the script advanced.
  var(0) = 0;
  command("AddOnlineForeignMasterKey", 20);
  EXPECT_EQ(field.keyFlows.size(), 1u) << "no master, no flow";
}

// The master's custom key named into a macro slot from the key messages: keywords, the key
// word and the level.
TEST_F(ScriptCommandsWorldTest, MasterKeyNameIsBuiltFromTheKeyMessages) {
  using romgen::compileMessage;
  std::vector<std::vector<romgen::MessageFileWriter::Message>> sections(22);
  // Fills the section with empty messages first, so that the three texts below sit at their fixed
  // numbers 18 to 20.
  sections[0].resize(36, compileMessage(""));
  sections[0][18] = compileMessage(" of ");
  sections[0][19] = compileMessage(" Key");
  sections[0][20] = compileMessage(" Lv.{v0}");
  for (int i = 0; i < 4; ++i) sections[6].push_back(compileMessage("First" + std::to_string(i)));
  for (int i = 0; i < 4; ++i) sections[7].push_back(compileMessage("Second" + std::to_string(i)));
  romgen::MessageFileWriter w;
  for (auto& section : sections) w.addSection(section);
  // The path steps out of the folder where m_files puts the parameter tables and into the message
  // folder beside it.
  m_files.write("../Message/msg_key.binJ", w.bytes());
  ASSERT_EQ(SynMsg_SetResident(), 1);
  ConnectMessageHooks();
  // Stops here if the key messages did not load, instead of failing later on an empty name.
  ASSERT_NE(GetMessageStartPoint(21, 0, 19), nullptr);
  ClearMcrMesBuf();

  KEY_INFO& key = SynGame_GetGameData()->online_foreign_master.other_players[2].profile.key_info;
  key.uid = 4;
  key.type = 4;
  // Keyword ids count from zero within their sections: 2 picks "First2" and 3 picks "Second3". The
  // level 30 fills the {v0} in " Lv.{v0}", and " of " does not appear because no area is named.
  key.custom.first_keyword_id = 2;
  key.custom.second_keyword_id = 3;
  key.custom.level = 30;
  command("SetMacroOnlineForeignMasterKeyName", 1, 12);
  const std::u16string shown(GetMcrMesBuf16() + 32);
  // No area table: the key names no area.
  EXPECT_EQ(shown, u"First2Second3 Key Lv.30");

  // The slot still holds the name from above, so the empty text shows that the command clears it
  // and does not just return.
  command("SetMacroOnlineForeignMasterKeyName", 1, 20);
  EXPECT_EQ(std::u16string(GetMcrMesBuf16() + 32), u"") << "no master: an empty name";
  // The resident messages are shared between tests and would otherwise stay loaded after the files
  // are gone.
  SynMsg_ReleaseResident();
  ClearMcrMesBuf();
}

}  // namespace
