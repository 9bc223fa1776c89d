/*
 * Exercises the foreign masters from choice to departure: reading their item table, testing which
 * kinds may appear, electing and placing them through the generator, then talk, battle, bonus and
 * leaving. A table row and an enemy party reach a master through SetData; GetMsg or repeated
 * ThinkUpdate calls then move the conversation on, and ActionBattle resumes it with the battle's
 * finish mode. Everything outside is replaced by callbacks: Services is shared by all masters,
 * while a Context belongs to one generator. Event flags, items, gold, play time and the random
 * seed are global, so tests set the values they depend on and often put them back.
 */
#include "Tarno/Field/FieldForeignMaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "GameData/AccessFixture.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "Tarno/Field/FieldForeignMasterGenerator.h"
#include "Tarno/Field/FieldForeignMasterItem.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "romgen/EnemyPartyTblWriter.h"
#include "romgen/ForeignMasterItemTblWriter.h"
#include "GameData/EnemyParty.h"
#include "TableFiles.h"

using Vop::Mobile::Vector3;

namespace {

// Adds to the game-data fixture an object manager that holds the masters made, and a player
// position that tests move by assignment.
class FieldForeignMasterTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    // The generator's choice of masters outlives the generator object, as the area test below
    // shows, so it is emptied before each test.
    FieldForeignMasterGenerator::ResetKeepData();
  }
  void TearDown() override {
    // The services capture locals of the test body, which no longer exist here. They are dropped
    // before the masters are deleted, so that nothing called on the way can reach them.
    FieldForeignMaster::SetServices({});
    objects.DeleteForeignMasterAll();
    AccessTest::TearDown();
  }
  // Play time of h hours, m minutes and s seconds.
  static void playTime(int h, int m, int s) { game().system.play_time = static_cast<unsigned>(h * 3600 + m * 60 + s); }

  // Describes a world whose story is cleared, with map 7 as the current map. Tests start from this
  // and replace single callbacks, for example scenarioClear to close the world or points to offer
  // places to stand.
  FieldForeignMasterGenerator::Context context(int world) {
    FieldForeignMasterGenerator::Context c;
    c.objects = &objects;
    c.worldId = [world] { return world; };
    c.currentMap = [] { return 7; };
    c.scenarioClear = [](int) { return true; };
    // Both loading callbacks answer 0 at once, so no model is needed and a master can be made on
    // the frame after its load starts.
    c.startLoadNpc = [](int, bool) { return 0; };
    c.waitLoadNpc = [](int) { return 0; };
    // Reads the player member at each call, so moving the player between two calls is enough to
    // change the distance the generator measures.
    c.playerPos = [this](Vector3* p) {
      *p = player;
      return true;
    };
    return c;
  }

  FieldObjectManager objects;
  Vector3 player;
};

TEST_F(FieldForeignMasterTest, TheTableMarksWorldsWithoutRowsAndRefusesShortFiles) {
  romgen::ForeignMasterItemTblWriter w;
  romgen::ForeignMasterItemTblWriter::Row row;
  // Row 0 may carry marker 0 and still be valid. In another row a 0 is turned into -1 and means
  // that the row holds nothing, as row 2 shows, which is not set here.
  row.marker = 0;
  w.set(0, row);
  row.marker = 1;
  row.thiefCap = 777;
  w.set(1, row);
  std::vector<unsigned char> bytes = w.bytes();
  FieldForeignMasterItem table;
  table.ReadBytes(bytes.data(), bytes.size());
  EXPECT_TRUE(table.IsValidMasterItemTbl(0)) << "row 0 keeps its 0";
  EXPECT_EQ(table.GetFieldForeignMasterItemTbl(0)->marker, 0);
  EXPECT_TRUE(table.IsValidMasterItemTbl(1));
  EXPECT_EQ(table.GetFieldForeignMasterItemTbl(0 + 1)->thiefCap, 777) << "world 0 uses row 1";
  EXPECT_FALSE(table.IsValidMasterItemTbl(2)) << "a 0 marker reads as -1";
  EXPECT_EQ(table.GetFieldForeignMasterItemTbl(2)->marker, -1);
  // The rows are 0 to 63, so 64 is the first index past the end.
  EXPECT_FALSE(table.IsValidMasterItemTbl(64));
  EXPECT_EQ(table.GetFieldForeignMasterItemTbl(-1), nullptr);

  FieldForeignMasterItem cut;
  // A single missing byte refuses the whole table; the complete rows in front of the cut are not
  // used either.
  cut.ReadBytes(bytes.data(), bytes.size() - 1);
  for (int r = 0; r < 64; ++r) EXPECT_FALSE(cut.IsValidMasterItemTbl(r)) << r;
  FieldForeignMasterItem missing;
  // Without a file the table stays empty instead of failing, and the world simply has no valid
  // row.
  missing.ReadData();
  EXPECT_FALSE(missing.IsValidMasterItemTbl(1));
}

TEST_F(FieldForeignMasterTest, AppearanceTests) {
  struct Case {
    int gold;
    bool thief;
  };
  // The amounts that pass repeat one digit, 11 and 222. Their neighbours 10, 12 and 221 fail, and
  // so does 0.
  for (const Case& c : std::vector<Case>{{11, true}, {222, true}, {10, false}, {12, false}, {221, false}, {0, false}}) {
    SynGame_SetGold(c.gold);
    EXPECT_EQ(FieldForeignMaster::CheckAppear_Thief(), c.thief) << c.gold;
  }
  // Minute 11 has two equal digits and second 3 is odd, which calls the fighter man; an even
  // second would call the woman. Minute 12 breaks the pair, so the same second no longer helps.
  playTime(1, 11, 3);
  EXPECT_TRUE(FieldForeignMaster::CheckAppear_FighterMan());
  EXPECT_FALSE(FieldForeignMaster::CheckAppear_FighterWoman());
  playTime(1, 12, 3);
  EXPECT_FALSE(FieldForeignMaster::CheckAppear_FighterMan());
  EXPECT_EQ(FieldForeignMaster::GetType(109), FieldForeignMaster::Sailor);
  EXPECT_EQ(FieldForeignMaster::GetType(1), -1);
  // 10 is one past the last kind, 9, and answers 0 instead of reading beyond the table.
  EXPECT_EQ(FieldForeignMaster::GetEnemyMasterId(10), 0);
  EXPECT_FALSE(FieldForeignMaster::CheckAppearWorld(FieldForeignMaster::Poet, 0));
  EXPECT_TRUE(FieldForeignMaster::CheckAppearWorld(FieldForeignMaster::Poet, 5));
}

TEST_F(FieldForeignMasterTest, APriorityThreeCandidateExcludesTheLowerOnes) {
  // With the poet's items held only the lower tiers can pass in world 3.
  playTime(0, 11, 1);
  game().player.item[19] = 0;
  // Nine of item 260 keep the sailor away, whose limit is five. Minute 11 with second 1 lets the
  // fighter man pass, and the poet passes with so few of items 19 to 25.
  game().player.item[260] = 9;
  const std::vector<int> three = FieldForeignMasterGenerator::AppearCandidates(3);
  EXPECT_EQ(three, (std::vector<int>{65, 61})) << "fighter man and poet, nothing of tiers 2 and 1";
  // Takes the first tier away again: minute 12 stops both fighters, and one each of items 19 to 25
  // makes seven, above the poet's limit of five.
  playTime(0, 12, 1);
  for (int i = 19; i <= 25; ++i) game().player.item[i] = 1;
  // Gold 5 keeps the thief away and one item 264 the mermaid, while item 260 still stops the
  // sailor, so the priest is left alone in its tier.
  SynGame_SetGold(5);
  game().player.item[264] = 1;
  // Tier 3 fails; of tier 2 only the priest passes (no party: every sex agrees), so no tier 1.
  EXPECT_EQ(FieldForeignMasterGenerator::AppearCandidates(3), (std::vector<int>{64}));
}

// A cleared world's master fights one of the world's ten parties from 100 + world * 10.
TEST_F(FieldForeignMasterTest, AMastersPartyIsOneOfItsWorldsTenParties) {
  TableFiles files;
  romgen::EnemyPartyTblWriter w;
  for (int p = 1; p < 512; ++p) {
    romgen::EnemyPartyRow row;
    // The first enemy id equals the row number, so a drawn party tells which row it came from; the
    // second id shows that both come from the same row.
    row.enemy = {p, p + 1000, -1, -1};
    w.set(p, row);
  }
  files.write("EnemyPartyTbl.bin", w.bytes());
  ASSERT_TRUE(EnemyParty::ReadAllData());
  for (const auto& [world, first] : std::vector<std::pair<int, int>>{{2, 120}, {0, 100}}) {
    FieldForeignMasterGenerator gen;
    gen.SetContext(context(world));
    std::set<int> seen;
    // If the ten rows are drawn evenly, the chance that 300 draws miss one of them is far below
    // one in a billion, so a missing row means the range is wrong.
    for (int draw = 0; draw < 300; ++draw) {
      FieldForeignMasterGenerator::MasterData entry;
      gen.DecideForeignMasterParty(&entry);
      ASSERT_TRUE(entry.party && entry.second);
      const int p = entry.party->id[0];
      EXPECT_GE(p, first) << world;
      EXPECT_LE(p, first + 9) << world;
      EXPECT_EQ(entry.party->id[1], p + 1000);
      EXPECT_EQ(entry.party->id[2], -1);
      EXPECT_EQ(entry.second->id[0], -1) << "the second party is a duel's";
      seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 10u) << "every one of the ten comes up";
  }
  // The party table is shared by the process, so the test gives back what it read.
  EnemyParty::ReleaseAllData();
}

TEST_F(FieldForeignMasterTest, WorldFiveHasTwoMastersOthersThree) {
  // World 5 stands for the exception of two masters, worlds 0 and 3 for the usual three. InitStage
  // alone settles the number; no area has to be built.
  for (const auto& [world, count] : std::vector<std::pair<int, int>>{{5, 2}, {0, 3}, {3, 3}}) {
    FieldForeignMasterGenerator gen;
    gen.SetContext(context(world));
    gen.InitStage();
    EXPECT_EQ(gen.GetMasterNum(), count) << world;
  }
  FieldForeignMasterGenerator closed;
  FieldForeignMasterGenerator::Context c = context(0);
  c.scenarioClear = [](int) { return false; };
  closed.SetContext(c);
  closed.InitStage();
  EXPECT_EQ(closed.GetMasterNum(), 0) << "a world whose story runs has none";
}

// Making and deleting use different distances, so a player moving around one border does not make
// the master come and go. Between 500 and 600 the state stays as it was: absent at 550, present at
// 599, and absent again at 550 after the deletion.
TEST_F(FieldForeignMasterTest, AMasterIsMadeWithinFiveHundredAndDeletedBeyondSixHundred) {
  FieldForeignMasterGenerator gen;
  gen.SetContext(context(0));
  gen.InitStage();
  FieldForeignMasterGenerator::MasterData* e = gen.GetMasterData(0);
  ASSERT_NE(e, nullptr);
  // The entry is filled by hand, so no election or point is needed. It must be decided and lie on
  // map 7, the context's current map; with the master at the origin the player's x is the
  // distance.
  e->masterId = 77;
  e->npcId = 74;
  e->decided = 1;
  e->mapId = 7;
  e->point = 0;
  e->pos = Vector3(0, 0, 0);
  struct Step {
    float at;
    bool exists;
  };
  // Loading takes a frame, deletion is marked one frame and done the next.
  const std::vector<Step> steps = {{550, false}, {499, false}, {499, true}, {599, true}, {601, true},
                                   {601, false}, {550, false}, {450, false}, {450, true}};
  int frame = 0;
  for (const Step& s : steps) {
    player = Vector3(s.at, 0, 0);
    // One call stands for one frame, which is why the steps repeat a distance: the first 499
    // starts the load and the second finds the master; the first 601 marks it and the second finds
    // it gone.
    gen.CheckPlacementDist(e);
    EXPECT_EQ(objects.GetForeignMaster(e->objIndex) != nullptr, s.exists) << "step " << frame << " at " << s.at;
    ++frame;
  }
}

// The first GetMsg argument starts a new window and is true only for the first call. The run goes
// from the greeting straight into the answer's text, because the selection changes the message
// type on the way.
TEST_F(FieldForeignMasterTest, DecliningTurnsTheMasterBackAndItStays) {
  // Selection 1 declines and 0 accepts. It is captured by reference so the second half can change
  // the answer.
  int selection = 1;
  FieldForeignMaster::Services s;
  s.windowSelection = [&selection] { return selection; };
  FieldForeignMaster::SetServices(s);
  FieldForeignMaster master(74);
  master.SetData(FieldForeignMaster::Sorcerer, nullptr, nullptr, nullptr, 0);
  int section = -1;
  int line = -1;
  std::vector<std::pair<int, int>> shown;
  master.SetMsgType(FieldForeignMaster::MSG_GREETING);
  while (master.GetMsg(shown.empty(), &section, &line)) shown.emplace_back(section, line);
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{27, 0}, {27, 1}, {29, 0}}));
  EXPECT_EQ(master.GetMsgType(), FieldForeignMaster::MSG_DECLINE);
  EXPECT_EQ(master.GetNextAction(), FieldForeignMaster::NEXT_STAND) << "turns back, does not leave";

  selection = 0;
  master.SetMsgType(FieldForeignMaster::MSG_GREETING);
  shown.clear();
  while (master.GetMsg(shown.empty(), &section, &line)) shown.emplace_back(section, line);
  // Accepting takes the same two greeting lines, then section 28 in place of 29, and ends with the
  // battle as the next action.
  EXPECT_EQ(shown.back(), std::make_pair(28, 0));
  EXPECT_EQ(master.GetNextAction(), FieldForeignMaster::NEXT_BATTLE);
}

// Frame by frame: a declining master turns back to where it faced before the talk, step by
// step, and only then stands; the talk motion ends with the text.
TEST_F(FieldForeignMasterTest, ADecliningMasterTurnsBackBeforeItStands) {
  int ended = 0;
  FieldForeignMaster::Services s;
  s.windowSelection = [] { return 1; };
  s.endPlayerTalk = [&ended] { ++ended; };
  FieldForeignMaster::SetServices(s);
  FieldForeignMaster master(74);
  master.SetData(FieldForeignMaster::Sorcerer, nullptr, nullptr, nullptr, 0);
  // Facing 0 now and 1.0 to return to leaves a turn that takes several frames; with equal
  // directions the test could not tell turning back from standing at once.
  master.setDir(0.0f);
  master.SetTalkAction(nullptr, 0);
  master.SetReturnDir(1.0f);
  int frames = 0;
  // The limit of 40 frames makes a master that never gets to stand fail the test instead of
  // hanging it.
  for (; frames < 40 && master.GetMasterAction() == FieldForeignMaster::ACT_TALK; ++frames) {
    master.ThinkUpdate();
    // Sub-step 3 is the turn back; the talk motion must already have given way to motion 0 by
    // then.
    if (master.GetTalkSub() == 3) {
      EXPECT_EQ(master.GetCurrentMotion(), 0) << "frame " << frames;
    }
  }
  EXPECT_EQ(master.GetMasterAction(), FieldForeignMaster::ACT_STAND);
  EXPECT_NEAR(master.getRot().y, 1.0f, 1e-4f);
  // The player's talk is ended once for the whole conversation, not on each frame of the turn.
  EXPECT_EQ(ended, 1);
  // Greeting, its second line and the refusal take three frames; the turn of 1.0 at 0.2 a
  // frame five more.
  EXPECT_GE(frames, 3 + 5);
}

// A whole conversation frame by frame: the greeting, the acceptance, the battle with the
// master's party and its statuses; after a won battle the bonus, the farewell and the warp.
TEST_F(FieldForeignMasterTest, AConversationLeadsToTheBattleAndAfterItTheMasterLeaves) {
  std::vector<std::pair<int, int>> shown;
  std::vector<FieldForeignMaster::BattleStart> battles;
  int warps = 0;
  int gone = 0;
  // Holds the warp open until the test lets it finish, so the waiting and the leaving can be
  // checked apart.
  bool warping = true;
  FieldForeignMaster::Services s;
  s.showMessage = [&shown](int section, int line) { shown.emplace_back(section, line); };
  s.startBattle = [&battles](const FieldForeignMaster::BattleStart& b) { battles.push_back(b); };
  s.startWarp = [&warps](FieldForeignMaster*) { ++warps; };
  s.warpPending = [&warping] { return warping; };
  s.goAway = [&gone] { ++gone; };
  FieldForeignMaster::SetServices(s);
  // Item 5 needs a stack limit here so that the bonus can be added to the bag.
  setStackLimit(5, 99);
  ForeignMasterTbl row = {};
  // 100 percent on the first pair makes item 5 certain, so the bonus text and the item count below
  // do not depend on the seed.
  row.sorcerer[0] = {5, 100};
  BTLDAT_PARTY party{{7, 8, -1, -1}};
  FieldForeignMaster master(74);
  master.SetData(FieldForeignMaster::Sorcerer, &row, &party, nullptr, 0);
  master.SetTalkAction(nullptr, 0);
  // No windowSelection is given, which here leads to the acceptance, section 28. The limit of 20
  // frames keeps a stuck conversation from looping forever.
  for (int f = 0; f < 20 && battles.empty(); ++f) master.ThinkUpdate();
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{27, 0}, {27, 1}, {28, 0}}));
  ASSERT_EQ(battles.size(), 1u);
  // The very pointer given to SetData comes back, so the party has to live until the battle
  // starts.
  EXPECT_EQ(battles[0].party, &party);
  EXPECT_EQ(battles[0].enemyMaster, 24);
  EXPECT_FALSE(battles[0].duel);
  // The master waits in this state until ActionBattle reports how the battle ended.
  EXPECT_EQ(master.GetMasterAction(), FieldForeignMaster::ACT_AFTER_BATTLE);

  shown.clear();
  // Finish mode 1 is a won battle; the talk then goes on by ThinkUpdate as before.
  master.ActionBattle(1);
  for (int f = 0; f < 20 && master.GetMasterAction() != FieldForeignMaster::ACT_LEAVE; ++f) master.ThinkUpdate();
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{30, 0}, {1, 0}, {32, 0}}))
      << "the win text, the bonus, then the farewell in a window of its own";
  EXPECT_EQ(SynGame_GetItemNum(5), 1);
  EXPECT_EQ(warps, 1);
  // The warp has been started but is still pending, so the master must not go yet. Once
  // warpPending answers false, the next update calls goAway and makes it inactive.
  master.ThinkUpdate();
  EXPECT_EQ(gone, 0) << "waits for the warp";
  warping = false;
  master.ThinkUpdate();
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(master.isActive());
}

// Mode 2 is a defeat and mode 1 a win. The defeat brings party and standby monsters to 1 HP and
// lifts death, and against a thief it also costs all gold; the win sets the bit of that kind alone
// and leaves the gold as it was.
TEST_F(FieldForeignMasterTest, BattleEndsByFinishMode) {
  loadKinds({{1, kind()}});
  game().system.monster_uid_cnt = 0;
  const unsigned a = SynGame_AddMonster(1, 0);
  const unsigned b = SynGame_AddMonster(1, 0);
  SynGame_AddParty(a);
  SynGame_AddStandby(b);
  SynGame_GetPartyMonsterInfo(0)->prm.hp = 20;
  // A dead standby monster shows that the recovery after a defeat reaches beyond the party and the
  // living.
  SynGame_GetStandbyMonsterInfo(0)->prm.death = 1;

  FieldForeignMaster thief(99);
  thief.SetData(FieldForeignMaster::Thief, nullptr, nullptr, nullptr, 0);
  SynGame_SetGold(500);
  thief.ActionBattle(2);
  EXPECT_EQ(SynGame_GetGold(), 0) << "a thief's win takes all the gold";
  EXPECT_EQ(thief.GetMsgType(), FieldForeignMaster::MSG_LOSE);
  EXPECT_EQ(SynGame_GetPartyMonsterInfo(0)->prm.hp, 1);
  EXPECT_EQ(SynGame_GetStandbyMonsterInfo(0)->prm.hp, 1);
  EXPECT_EQ(SynGame_GetStandbyMonsterInfo(0)->prm.death, 0);

  FieldForeignMaster bunny(79);
  bunny.SetData(FieldForeignMaster::Bunny, nullptr, nullptr, nullptr, 0);
  SynGame_SetGold(300);
  bunny.ActionBattle(1);
  EXPECT_EQ(bunny.GetMsgType(), FieldForeignMaster::MSG_WIN);
  EXPECT_TRUE(FieldForeignMaster::GetWinFlg(FieldForeignMaster::Bunny));
  EXPECT_FALSE(FieldForeignMaster::GetWinFlg(FieldForeignMaster::Sorcerer));
  EXPECT_EQ(SynGame_GetGold(), 300);
}

TEST_F(FieldForeignMasterTest, WinBonusCounts) {
  // Gives every item used below room in the bag, so the counts are limited by the rows and not by
  // the stack.
  for (int item = 1; item < 400; ++item) setStackLimit(item, 99);
  ForeignMasterTbl row = {};
  row.poetCap = 5;
  row.sailorCap = 20;
  row.thiefCap = 100;
  struct Case {
    int hours;
    int count;
  };
  FieldForeignMaster poet(58);
  poet.SetData(FieldForeignMaster::Poet, &row, nullptr, nullptr, 0);
  // The counts fit one item per five full hours, at least 1 and at most the row's 5: 4 hours give
  // 1, 20 give 4, and 40 would give 8 but stop at 5.
  for (const Case& c : std::vector<Case>{{4, 1}, {10, 2}, {20, 4}, {40, 5}}) {
    for (int i = 19; i <= 25; ++i) game().player.item[i] = 0;
    playTime(c.hours, 0, 0);
    int number = -1;
    ASSERT_TRUE(poet.BattleWinBonus(0, &number));
    // The poet's gift may be any of items 19 to 25, so all seven are added up.
    int got = 0;
    for (int i = 19; i <= 25; ++i) got += SynGame_GetItemNum(i);
    EXPECT_EQ(got, c.count) << c.hours << " hours";
    // The text number depends on the count: 1 speaks of several items, 0 of a single one.
    EXPECT_EQ(number, c.count >= 2 ? 1 : 0);
  }
  int number = -1;
  EXPECT_FALSE(poet.BattleWinBonus(1, &number)) << "only the first bonus";

  // The sailor: 11 - turns for up to 10 turns, capped by the row; 1 after longer battles.
  FieldForeignMaster sailor(106);
  // Lowered from 20 so that the cap takes effect: after 3 turns 11 - 3 would give 8, and 6 remain.
  row.sailorCap = 6;
  sailor.SetData(FieldForeignMaster::Sailor, &row, nullptr, nullptr, 0);
  for (const auto& [turns, count] : std::vector<std::pair<int, int>>{{3, 6}, {7, 4}, {10, 1}, {12, 1}}) {
    // Emptied for each case, since the bonus adds to what is held.
    game().player.item[260] = 0;
    BtlDlvr_SetTurnCnt(turns);
    ASSERT_TRUE(sailor.BattleWinBonus(0, &number));
    EXPECT_EQ(SynGame_GetItemNum(260), count) << turns << " turns";
    EXPECT_EQ(number, count >= 2 ? 7 : 0) << "item 260 has text 7";
  }

  FieldForeignMaster thief(99);
  thief.SetData(FieldForeignMaster::Thief, &row, nullptr, nullptr, 0);
  SynGame_SetGold(250);
  ASSERT_TRUE(thief.BattleWinBonus(0, &number));
  EXPECT_EQ(number, 2);
  // 250 and the cap of 100 make 350, so the gold held does not push the gift above the row's
  // limit.
  EXPECT_EQ(SynGame_GetGold(), 350) << "at most the row's cap";

  // Nothing drawn past the percents: no bonus.
  FieldForeignMaster sorcerer(74);
  sorcerer.SetData(FieldForeignMaster::Sorcerer, &row, nullptr, nullptr, 0);
  EXPECT_FALSE(sorcerer.BattleWinBonus(0, &number));
}

TEST_F(FieldForeignMasterTest, TheStatusTrapActsOncePerSlotAfterThirtyUnits) {
  struct TrapScene : FieldObjectManager {
    // Answers trap 5 wherever the master stands, so no map is needed.
    int GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID&) const override { return 5; }
  } scene;
  int effects = 0;
  std::vector<int> shownEffects, deleted;
  FieldForeignMaster master(74);
  FieldForeignMaster::Services s;
  // The handle is the effect id plus 1000, so that handles and ids cannot be mixed up: effect 390
  // must come back as 1390.
  s.attachEffect = [&effects, &master](FieldForeignMaster* on, int id, bool once) {
    ++effects;
    EXPECT_EQ(on, &master) << "on the master's own model";
    EXPECT_FALSE(once) << "it lasts while the statuses do";
    return id + 1000;
  };
  s.showEffect = [&shownEffects](int handle) { shownEffects.push_back(handle); };
  s.deleteEffect = [&deleted](int handle) { deleted.push_back(handle); };
  FieldForeignMaster::SetServices(s);
  // The third slot is empty, to show that the trap passes over it.
  BTLDAT_PARTY party{{3, 4, -1, 5}};
  master.setScene(&scene);
  master.SetData(FieldForeignMaster::Sorcerer, nullptr, &party, nullptr, 0);
  // The callback is a part of the master and keeps the distance walked between calls, so a
  // reference is used, not a copy.
  FieldForeignMaster::StatusTrapMoveCallback& trap = master.GetTrapCallback();
  trap(29.0f);
  EXPECT_EQ(trap.m_distance, 29.0f) << "below 30 nothing happens";
  std::vector<int> given(4, 0);
  // At 3 percent a call, a filled slot stays clear through 400 calls about once in 200000 runs, so
  // a status can be expected.
  for (int n = 0; n < 400; ++n) {
    trap(30.0f);
    for (int i = 0; i < 4; ++i) {
      // Remembers the first status of each slot; from then on the slot must not change, however
      // often the trap acts again.
      if (given[i] == 0) given[i] = master.GetTrapStatus()[i];
      EXPECT_EQ(master.GetTrapStatus()[i], given[i]) << "a slot keeps its first status";
    }
  }
  EXPECT_EQ(master.GetTrapStatus()[2], 0) << "an empty slot gets none";
  EXPECT_GE(master.GetTrapStatus()[0], 5);
  EXPECT_LE(master.GetTrapStatus()[0], 12);
  EXPECT_EQ(effects, 1) << "one effect while it shows";
  const int handle = master.GetStatusEffect();
  EXPECT_EQ(handle, 1390) << "statuses 5 to 12 show effect 390";
  // An update shows the effect again, and exit deletes it and sets the handle back to -1, so that
  // an update after exit touches no deleted effect.
  master.update();
  EXPECT_EQ(shownEffects, std::vector<int>{handle}) << "kept visible every frame";
  EXPECT_TRUE(deleted.empty());
  master.exit();
  EXPECT_EQ(deleted, std::vector<int>{handle}) << "leaves with the master";
  EXPECT_EQ(master.GetStatusEffect(), -1);
  master.update();
  EXPECT_EQ(shownEffects.size(), 1u) << "no effect to show once deleted";
  EXPECT_EQ(FieldForeignMaster::StatusTrapMoveCallback::GetRate(0), 10.0f);
  // Tolerance grades past the end of the rates answer 0 percent, and statuses past 12 have no
  // effect id.
  EXPECT_EQ(FieldForeignMaster::StatusTrapMoveCallback::GetRate(9), 0.0f);
  EXPECT_EQ(FieldForeignMaster::StatusTrapMoveCallback::GetEffectId(4), 389);
  EXPECT_EQ(FieldForeignMaster::StatusTrapMoveCallback::GetEffectId(13), -1);
}

// The healers: the priest heals as its text says so, the bunny after a 45-frame dance with its
// own effect on its model; each heal shows effect 132 over the player.
TEST_F(FieldForeignMasterTest, HealersLoadTheirEffectsAndHealUnderEffect132) {
  struct Attach {
    FieldForeignMaster* on;
    int id;
    bool once;
  };
  std::vector<int> loaded;
  std::vector<Attach> attached;
  std::vector<int> world;
  int heals = 0;
  FieldForeignMaster::Services s;
  // Records the effects in the order SetData asks for them; the bunny's own 455 comes before the
  // 132 shown over the player.
  s.loadEffect = [&loaded](int id) { loaded.push_back(id); };
  s.attachEffect = [&attached](FieldForeignMaster* on, int id, bool once) {
    attached.push_back({on, id, once});
    return 7;
  };
  s.playerWorldEffect = [&world](int id, float raise, float scale) {
    EXPECT_FLOAT_EQ(raise, 6.0f);
    EXPECT_FLOAT_EQ(scale, 0.3f);
    world.push_back(id);
  };
  s.heal = [&heals] { ++heals; };
  std::vector<int> motions;
  s.loadAddMotion = [&motions](int motion) { motions.push_back(motion); };
  bool lineShown = false;
  // Stands for the text being completely typed. The dance waits for it, and with no key ever
  // pressed the dance must start from this alone.
  s.messageShown = [&lineShown] { return lineShown; };
  s.messageKeyInput = [] { return false; };  // the player never presses on
  FieldForeignMaster::SetServices(s);

  const struct {
    FieldForeignMaster::NPC_TYPE kind;
    std::vector<int> loads;
  } cases[] = {{FieldForeignMaster::Sorcerer, {}},
               {FieldForeignMaster::ShintoPriest, {132}},
               {FieldForeignMaster::Bunny, {455, 132}}};
  for (const auto& c : cases) {
    loaded.clear();
    motions.clear();
    FieldForeignMaster m(74);
    m.SetData(c.kind, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(loaded, c.loads) << "kind " << c.kind;
    EXPECT_EQ(motions, c.kind == FieldForeignMaster::Bunny ? std::vector<int>{183} : std::vector<int>{})
        << "only the bunny dances, kind " << c.kind;
  }

  FieldForeignMaster priest(64);
  priest.SetData(FieldForeignMaster::ShintoPriest, nullptr, nullptr, nullptr, 0);
  // With flag 2041 set the priest speaks section 24, the text that goes with healing.
  SynGame_SetEvtBitFlg(2041, 1);
  priest.SetMsgType(FieldForeignMaster::MSG_ACCEPT);
  int section = -1, line = -1;
  ASSERT_TRUE(priest.GetMsg(true, &section, &line));
  EXPECT_EQ(heals, 0) << "not at the first line";
  // Each of the priest's two lines has a window of its own, so asking to continue the first window
  // yields nothing. The second line comes with a new window, and the healing happens as that line
  // is fetched.
  EXPECT_FALSE(priest.GetMsg(false, &section, &line));
  ASSERT_TRUE(priest.GetMsg(true, &section, &line));
  EXPECT_EQ(std::make_pair(section, line), std::make_pair(24, 1));
  EXPECT_EQ(heals, 1);
  EXPECT_EQ(world, std::vector<int>{132});
  EXPECT_TRUE(attached.empty()) << "the priest has no effect of its own";

  heals = 0;
  world.clear();
  FieldForeignMaster bunny(79);
  bunny.SetData(FieldForeignMaster::Bunny, nullptr, nullptr, nullptr, 0);
  bunny.ActionBattle(1);
  bunny.ThinkUpdate();  // the win text
  // Fifty frames are more than the dance's 45, so a dance started too early would have ended and
  // healed by now.
  for (int f = 0; f < 50; ++f) bunny.ThinkUpdate();
  EXPECT_TRUE(attached.empty()) << "no dance while the text is still typed";
  lineShown = true;
  bunny.ThinkUpdate();  // the dance starts
  // These 44 updates and the one after the checks make the 45 frames after the start; the heal and
  // both effects belong to the last of them.
  for (int f = 1; f < 45; ++f) bunny.ThinkUpdate();
  EXPECT_EQ(heals, 0) << "still dancing";
  EXPECT_TRUE(attached.empty());
  bunny.ThinkUpdate();
  EXPECT_EQ(heals, 1);
  EXPECT_EQ(world, std::vector<int>{132});
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(attached[0].on, &bunny);
  EXPECT_EQ(attached[0].id, 455);
  // The dance effect plays once, unlike a trap's effect, which is attached to last and is kept as
  // the status effect.
  EXPECT_TRUE(attached[0].once);
  EXPECT_EQ(bunny.GetStatusEffect(), -1) << "not a status effect";
}

// Poison (trap 1) against tolerance slot 13 of each slot's kind: grade 5 or more never takes,
// grade 0 takes one time in ten.
TEST_F(FieldForeignMasterTest, TheTrapReadsEachMonstersOwnToleranceAsAMastersMonster) {
  romgen::EnmyKindRow weak = kind(1, 0);
  romgen::EnmyKindRow immune = kind(1, 0);
  immune.toler[13] = 5;
  loadKinds({{1, weak}, {2, immune}});
  using Trap = FieldForeignMaster::StatusTrapMoveCallback;
  // The two kinds differ only in slot 13, 0 against 5, so the answer shows that the kind's own row
  // is read. A slot out of range and kind 0 both answer tolerance 0.
  EXPECT_EQ(Trap::GetMasterTolerance(2, 0, 13), 5);
  EXPECT_EQ(Trap::GetMasterTolerance(1, 0, 13), 0);
  EXPECT_EQ(Trap::GetMasterTolerance(2, 0, 31), 0) << "no slot 31";
  EXPECT_EQ(Trap::GetMasterTolerance(0, 0, 13), 0) << "no kind";

  struct TrapScene : FieldObjectManager {
    int GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID&) const override { return 1; }
  } scene;
  FieldForeignMaster::Services s;
  // Enemy rows 10 and 20 are of kinds 1 and 2.
  s.tolerance = [](int enemyId, int byte) { return Trap::GetMasterTolerance(enemyId / 10, 0, byte); };
  FieldForeignMaster::SetServices(s);
  int weakTaken = 0;
  int immuneTaken = 0;
  Vop::Random::SetSeed(11);
  for (int n = 0; n < 2000; ++n) {
    // A slot keeps its first status, so each try needs a new master; otherwise the first success
    // would count for all later ones.
    BTLDAT_PARTY party{{10, 20, -1, -1}};
    FieldForeignMaster master(74);
    master.setScene(&scene);
    master.SetData(FieldForeignMaster::Sorcerer, nullptr, &party, nullptr, 0);
    // One call of 30 units is one action of the trap on both slots.
    master.GetTrapCallback()(30.0f);
    weakTaken += master.GetTrapStatus()[0] == 1 ? 1 : 0;
    immuneTaken += master.GetTrapStatus()[1] != 0 ? 1 : 0;
  }
  EXPECT_EQ(immuneTaken, 0);
  // Ten percent of 2000 tries is 200 with a standard deviation of about 13, so both bounds lie
  // some six deviations away; a wrong rate such as 5 or 20 percent would still be caught.
  EXPECT_GT(weakTaken, 120);
  EXPECT_LT(weakTaken, 290);
}

}  // namespace

namespace {

// Each kind's master id, the battle's enemy master id and its sections of message group 12.
TEST_F(FieldForeignMasterTest, KindsTheirIdsAndTheirTexts) {
  struct Case {
    int masterId, enemyMasterId;
    // The columns follow the message types: greeting, acceptance, refusal, win, defeat, farewell
    // and one more. The last kind, the sorcerer, has 27 to 33 in that order.
    int msg[7][2];  // section, count; -1 none
  };
  const Case cases[FieldForeignMaster::TYPE_NUM] = {
      {65, 12, {{9, 2}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}}},
      {66, 13, {{16, 2}, {17, 1}, {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}}},
      {61, 4, {{40, 2}, {41, 1}, {42, 1}, {43, 1}, {44, 1}, {45, 1}, {46, 1}}},
      {109, 43, {{61, 2}, {62, 1}, {63, 1}, {64, 1}, {65, 1}, {66, 1}, {67, 1}}},
      {102, 40, {{54, 2}, {55, 1}, {56, 1}, {57, 1}, {58, 1}, {59, 1}, {60, 1}}},
      {64, 9, {{23, 2}, {24, 2}, {25, 2}, {-1, 0}, {-1, 0}, {-1, 0}, {26, 1}}},
      {110, 44, {{47, 2}, {48, 1}, {49, 1}, {50, 1}, {51, 1}, {52, 1}, {53, 1}}},
      {76, 23, {{34, 2}, {35, 1}, {36, 1}, {37, 3}, {38, 3}, {-1, 0}, {39, 1}}},
      {82, 32, {{68, 2}, {69, 1}, {70, 1}, {71, 3}, {72, 3}, {73, 1}, {74, 1}}},
      {77, 24, {{27, 2}, {28, 1}, {29, 1}, {30, 1}, {31, 1}, {32, 1}, {33, 1}}},
  };
  // The row number is the kind, so the rows must keep the order of the kinds; GetType has to lead
  // from each master id back to it.
  for (int t = 0; t < FieldForeignMaster::TYPE_NUM; ++t) {
    const Case& c = cases[t];
    EXPECT_EQ(FieldForeignMaster::GetType(c.masterId), t);
    EXPECT_EQ(FieldForeignMaster::GetEnemyMasterId(t), c.enemyMasterId) << t;
    for (int m = 0; m < 7; ++m) {
      const FieldForeignMaster::MsgInfo info = FieldForeignMaster::GetMsgInfo(t, m);
      EXPECT_EQ(info.section, c.msg[m][0]) << t << "/" << m;
      EXPECT_EQ(info.count, c.msg[m][1]) << t << "/" << m;
    }
  }
  EXPECT_EQ(FieldForeignMaster::GetType(60), -1);
  EXPECT_EQ(FieldForeignMaster::GetEnemyMasterId(10), 0);
}

// Kinds 0-7 in event number flag 118, kinds 8 and 9 in 119, one bit each.
TEST_F(FieldForeignMasterTest, EachKindWinsItsOwnBit) {
  for (int t = 0; t < FieldForeignMaster::TYPE_NUM; ++t) {
    // Both number flags are cleared for each kind, so that the whole value can be compared: kind 3
    // gives 8 in flag 118, kind 9 gives 2 in flag 119.
    SynGame_SetEvtNumFlg(118, 0);
    SynGame_SetEvtNumFlg(119, 0);
    FieldForeignMaster::SetWinFlg(t);
    EXPECT_EQ(SynGame_GetEvtNumFlg(118), t < 8 ? 1 << t : 0) << t;
    EXPECT_EQ(SynGame_GetEvtNumFlg(119), t < 8 ? 0 : 1 << (t - 8)) << t;
    // Reading must find the one bit just set and none of the other nine.
    for (int u = 0; u < FieldForeignMaster::TYPE_NUM; ++u) EXPECT_EQ(FieldForeignMaster::GetWinFlg(u), u == t) << t;
  }
}

// Each trap reads its own tolerance byte, gives its own status and shows its effect.
TEST_F(FieldForeignMasterTest, EachTrapReadsItsOwnToleranceByte) {
  struct Case {
    int trap, byte, effect;
  };
  // The tolerance bytes do not follow the trap order: traps 2 and 3 use 17 and 16. A trap that
  // read another byte would meet tolerance 5 and give no status at all.
  for (const Case& c : {Case{1, 13, 389}, Case{2, 17, 389}, Case{3, 16, 389}, Case{4, 18, 389}}) {
    struct TrapScene : FieldObjectManager {
      int status = 0;
      int GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID&) const override { return status; }
    } scene;
    scene.status = c.trap;
    std::vector<int> attached;
    FieldForeignMaster::Services s;
    // Only the trap's own byte lets a status through (tolerance 0: 10 percent; 5 or more: none).
    s.tolerance = [&c](int, int byte) { return byte == c.byte ? 0 : 5; };
    s.attachEffect = [&attached](FieldForeignMaster*, int id, bool) {
      attached.push_back(id);
      return id;
    };
    FieldForeignMaster::SetServices(s);
    BTLDAT_PARTY party{{3, -1, -1, -1}};
    FieldForeignMaster master(74);
    master.setScene(&scene);
    master.SetData(FieldForeignMaster::Sorcerer, nullptr, &party, nullptr, 0);
    Vop::Random::SetSeed(7);
    // At 10 percent a try, 300 tries without a success are practically impossible, so an empty
    // slot means that the wrong byte was read.
    for (int n = 0; n < 300 && master.GetTrapStatus()[0] == 0; ++n) master.GetTrapCallback()(30.0f);
    EXPECT_EQ(master.GetTrapStatus()[0], c.trap) << "trap " << c.trap;
    EXPECT_EQ(attached, std::vector<int>{c.effect}) << "trap " << c.trap;
    // The services refer to this round's list and case, so they are dropped before these go out of
    // scope.
    FieldForeignMaster::SetServices({});
  }
  struct Rate {
    unsigned char tolerance;
    float percent;
  };
  for (const Rate& r : {Rate{0, 10.0f}, Rate{1, 7.5f}, Rate{2, 5.0f}, Rate{3, 2.5f}, Rate{4, 1.0f}, Rate{5, 0.0f}}) {
    EXPECT_EQ(FieldForeignMaster::StatusTrapMoveCallback::GetRate(r.tolerance), r.percent) << int{r.tolerance};
  }
  // Covers both ends of each range: no status has no effect, 1 to 4 share effect 389 and 5 to 12
  // share 390.
  for (const auto& [status, effect] : std::vector<std::pair<int, int>>{{0, -1}, {1, 389}, {4, 389}, {5, 390}, {12, 390}}) {
    EXPECT_EQ(FieldForeignMaster::StatusTrapMoveCallback::GetEffectId(static_cast<signed char>(status)), effect) << status;
  }
}

// The merchant's texts open its shop: at half price after a won battle, at full price after a lost one.
TEST_F(FieldForeignMasterTest, TheMerchantsShopPriceFollowsTheBattle) {
  FieldForeignMaster merchant(73);
  merchant.SetData(FieldForeignMaster::Merchant, nullptr, nullptr, nullptr, 0);
  struct Case {
    FieldForeignMaster::MSG_TYPE type;
    int section;
    uint8_t halfPrice;
  };
  for (const Case& c : {Case{FieldForeignMaster::MSG_WIN, 37, 1}, Case{FieldForeignMaster::MSG_LOSE, 38, 0}}) {
    // Starts from the opposite value, so the check passes only if GetMsg really writes the price.
    gShopMasterHalfPrice = c.halfPrice == 0 ? 1 : 0;
    merchant.SetMsgType(c.type);
    int section = -1;
    int line = -1;
    // The first of the section's three lines already sets both the shop as next action and the
    // price.
    ASSERT_TRUE(merchant.GetMsg(true, &section, &line));
    EXPECT_EQ(section, c.section);
    EXPECT_EQ(merchant.GetNextAction(), FieldForeignMaster::NEXT_SHOP);
    EXPECT_EQ(gShopMasterHalfPrice, c.halfPrice) << c.section;
  }
  // The price is a global of the shop, so it is put back to full.
  gShopMasterHalfPrice = 0;
}

// A percent of 0 never gives its item, whatever the draw.
TEST_F(FieldForeignMasterTest, TheMermaidsItemsFollowTheRowsPercents) {
  // A limit of 999 leaves room for all 400 gifts; otherwise a full stack could spoil the sum at
  // the end.
  for (int item = 260; item < 270; ++item) setStackLimit(item, 999);
  ForeignMasterTbl row = {};
  // The four percents belong to items 264 to 267, so index 1 is item 265 and index 3 is item 267.
  // Together they make 100, which is why each call must give something.
  row.mermaid[1] = 60;
  row.mermaid[3] = 40;
  FieldForeignMaster mermaid(107);
  mermaid.SetData(FieldForeignMaster::Mermaid, &row, nullptr, nullptr, 0);
  Vop::Random::SetSeed(3);
  int number = -1;
  for (int n = 0; n < 400; ++n) ASSERT_TRUE(mermaid.BattleWinBonus(0, &number));
  EXPECT_EQ(SynGame_GetItemNum(264), 0);
  EXPECT_EQ(SynGame_GetItemNum(266), 0);
  // About 240 against 160 are expected, far enough apart for the comparison to hold.
  EXPECT_GT(SynGame_GetItemNum(265), SynGame_GetItemNum(267));
  EXPECT_EQ(SynGame_GetItemNum(265) + SynGame_GetItemNum(267), 400);
}

}  // namespace

namespace {

// Where each kind may stand, and each appear test at its bounds.
TEST_F(FieldForeignMasterTest, EachKindsWorldsAndAppearTestAtItsBounds) {
  const std::vector<int> worlds[FieldForeignMaster::TYPE_NUM] = {
      {0, 1, 2, 3, 5}, {0, 1, 2, 3, 5}, {3, 5}, {2, 3, 5}, {1, 2, 3, 5},
      {1, 2, 3, 5},    {2, 3, 5},       {0, 1, 2, 3, 5}, {0, 1, 2, 3, 5}, {0, 1, 2, 3, 5},
  };
  for (int t = 0; t < FieldForeignMaster::TYPE_NUM; ++t) {
    for (int w = 0; w < 8; ++w) {
      // Checking all eight worlds for each kind also covers the refusals: worlds 4, 6 and 7 are in
      // none of the lists, while 3 and 5 are in every one.
      const bool listed = std::find(worlds[t].begin(), worlds[t].end(), w) != worlds[t].end();
      EXPECT_EQ(FieldForeignMaster::CheckAppearWorld(t, w), listed) << "kind " << t << " world " << w;
    }
  }

  // Minutes with two equal digits count, 0 included as 00; the second then chooses, odd for the
  // man and even for the woman. Minutes 23 and 56 match neither, whatever the second.
  struct Clock {
    int m, s;
    bool man, woman;
  };
  for (const Clock& c : {Clock{0, 1, true, false}, Clock{55, 3, true, false}, Clock{44, 2, false, true},
                         Clock{22, 0, false, true}, Clock{23, 1, false, false}, Clock{56, 2, false, false}}) {
    playTime(2, c.m, c.s);
    EXPECT_EQ(FieldForeignMaster::CheckAppear_FighterMan(), c.man) << c.m << ":" << c.s;
    EXPECT_EQ(FieldForeignMaster::CheckAppear_FighterWoman(), c.woman) << c.m << ":" << c.s;
  }

  struct Items {
    const char* what;
    // The counts of a kind's items are added up: three of item 19 and three of item 25 make six
    // and keep the poet away, while five of one item still pass. The mermaid's neighbours 263 and
    // 268 must not count.
    std::vector<std::pair<int, int>> held;  // item, count
    bool (*test)();
    bool appears;
  };
  const Items items[] = {
      {"poet, five of 25", {{25, 5}}, FieldForeignMaster::CheckAppear_Poet, true},
      {"poet, six of 19-25", {{19, 3}, {25, 3}}, FieldForeignMaster::CheckAppear_Poet, false},
      {"sailor, five of 260", {{260, 5}}, FieldForeignMaster::CheckAppear_Sailor, true},
      {"sailor, six of 260", {{260, 6}}, FieldForeignMaster::CheckAppear_Sailor, false},
      {"mermaid, none of 264-267", {{263, 4}, {268, 4}}, FieldForeignMaster::CheckAppear_Mermaid, true},
      {"mermaid, one of 267", {{267, 1}}, FieldForeignMaster::CheckAppear_Mermaid, false},
      {"merchant, five of 256-259", {{256, 2}, {259, 3}}, FieldForeignMaster::CheckAppear_Merchant, true},
      {"merchant, six of 259", {{259, 6}}, FieldForeignMaster::CheckAppear_Merchant, false},
  };
  for (const Items& c : items) {
    // Cleared for each case, since the tests add up several items and anything left over would
    // count.
    for (int i = 0; i < 400; ++i) game().player.item[i] = 0;
    for (const auto& [item, count] : c.held) game().player.item[item] = static_cast<uint16_t>(count);
    EXPECT_EQ(c.test(), c.appears) << c.what;
  }

  // The priest wants one sex in the party; the bunny no monster of sex 2 anywhere.
  loadKinds({{1, kind()}});
  // Two monsters in the party and one on standby, all of the same kind; only their sex is changed
  // from case to case.
  game().system.monster_uid_cnt = 0;
  SynGame_AddParty(SynGame_AddMonster(1, 0));
  SynGame_AddParty(SynGame_AddMonster(1, 0));
  SynGame_AddStandby(SynGame_AddMonster(1, 0));
  struct Sexes {
    int lead, second, standby;
    bool priest, bunny;
  };
  // The priest looks at the party alone, so a standby monster of another sex does not matter. The
  // bunny looks at both: sex 2 on standby is enough to keep it away.
  for (const Sexes& c : {Sexes{0, 0, 1, true, true}, Sexes{0, 1, 0, false, true}, Sexes{1, 1, 2, true, false},
                         Sexes{2, 2, 0, true, false}}) {
    SynGame_GetPartyMonsterInfo(0)->sex = static_cast<uint8_t>(c.lead);
    SynGame_GetPartyMonsterInfo(1)->sex = static_cast<uint8_t>(c.second);
    SynGame_GetStandbyMonsterInfo(0)->sex = static_cast<uint8_t>(c.standby);
    EXPECT_EQ(FieldForeignMaster::CheckAppear_ShintoPriest(), c.priest) << c.lead << c.second << c.standby;
    EXPECT_EQ(FieldForeignMaster::CheckAppear_Bunny(), c.bunny) << c.lead << c.second << c.standby;
  }
}

}  // namespace

namespace {

// An area's placement: each master on a point of its own, a fourth of the world's masters
// left out when the points run out, a 200-unit ring kept free of monsters, and the choice kept
// for the next area build even when the appear test would now choose another; once a master
// has left, nobody stands there again.
TEST_F(FieldForeignMasterTest, AnAreaPlacesEachMasterOnAPointOfItsOwnAndKeepsIt) {
  FieldObjectPosData points;
  // Two points for a world with three masters, so one master has to be left without a place.
  for (int i = 0; i < 2; ++i) {
    FieldObjectPosData::OBJECT_POS_DATA d;
    d.pos = Vector3(100.0f * static_cast<float>(i + 1), 0, 0);
    d.rot = Vector3(0, 90.0f, 0);
    points.normalMasterNulls.push_back(d);
  }
  std::vector<float> radii;
  FieldForeignMasterGenerator::Context c = context(0);
  c.points = [&points] { return &points; };
  c.addProhibitedArea = [&radii](const Vector3&, float r) {
    radii.push_back(r);
    return static_cast<int>(radii.size());
  };
  playTime(0, 0, 0);  // of the first tier only the fighter woman passes in world 0
  // Builds a whole new generator, as the next area build would, so whatever carries over is kept
  // outside the object. The order is needed: the context first, then InitStage for the number of
  // masters, then InitArea to place them.
  auto place = [&c] {
    auto gen = std::make_unique<FieldForeignMasterGenerator>();
    gen->SetContext(c);
    gen->InitStage();
    gen->InitArea();
    return gen;
  };
  auto gen = place();
  ASSERT_EQ(gen->GetMasterNum(), 3);
  const FieldForeignMasterGenerator::MasterData* a = gen->GetMasterData(0);
  const FieldForeignMasterGenerator::MasterData* b = gen->GetMasterData(1);
  EXPECT_EQ(a->masterId, 66);
  EXPECT_EQ(a->npcId, 63);
  EXPECT_EQ(a->mapId, 7);
  EXPECT_EQ(b->mapId, 7);
  EXPECT_NE(a->point, b->point) << "one master a point";
  // An entry without a point keeps map -1; it is still counted in GetMasterNum.
  EXPECT_EQ(gen->GetMasterData(2)->mapId, -1) << "no point left for the third";
  EXPECT_EQ(radii, (std::vector<float>{200.0f, 200.0f}));
  EXPECT_NE(objects.GetForeignMaster(a->objIndex), nullptr) << "the player stands within 500";
  // Copied out now, because a and b point into this generator, which is destroyed when gen is
  // assigned again.
  const int pointA = a->point;
  const int pointB = b->point;
  // Removes the masters made on the field, while the choice behind them stays kept.
  objects.DeleteForeignMasterAll();

  playTime(0, 0, 1);  // now the fighter man would be chosen
  gen = place();
  EXPECT_EQ(gen->GetMasterData(0)->masterId, 66) << "the kept master comes back";
  EXPECT_EQ(gen->GetMasterData(0)->point, pointA);
  EXPECT_EQ(gen->GetMasterData(1)->point, pointB);
  objects.DeleteForeignMasterAll();

  // Leaving sets flag 1850. While it is set, a new build decides nobody, which reads as master id
  // -1 in all entries.
  gen->GoAwayMaster();
  EXPECT_NE(SynGame_GetEvtBitFlg(1850), 0);
  gen = place();
  for (int i = 0; i < gen->GetMasterNum(); ++i) EXPECT_EQ(gen->GetMasterData(i)->masterId, -1) << i;
  // The flag is global, so it is cleared again.
  SynGame_SetEvtBitFlg(1850, 0);
}

}  // namespace

namespace {

// Every value of a row comes from its own place, in the row of its own world.
TEST_F(FieldForeignMasterTest, EveryValueOfARowReadsFromItsOwnPlace) {
  romgen::ForeignMasterItemTblWriter w;
  romgen::ForeignMasterItemTblWriter::Row row;
  row.poetCap = 3;
  row.sailorCap = 4;
  // Does not fit in 16 bits, so reading the cap too narrow would show.
  row.thiefCap = 70000;
  row.mermaid = {11, 12, 13, 14};
  for (int k = 0; k < 8; ++k) {
    // Each list has its own hundred for the ids and its own first percent, so an entry read from a
    // neighbouring list or shifted by one pair gives a wrong number.
    row.sorcerer.emplace_back(100 + k, 1 + k);
    row.bunny.emplace_back(200 + k, 2 + k);
    row.fighterMan.emplace_back(300 + k, 3 + k);
    row.fighterWoman.emplace_back(400 + k, 4 + k);
  }
  for (int k = 0; k < 4; ++k) row.partner.emplace_back(500 + k, 5 + k);
  // Row 63 is the last one, so a wrong row size would be at its most visible; row 62 is not set
  // and must stay invalid.
  w.set(63, row);
  const std::vector<unsigned char> bytes = w.bytes();
  FieldForeignMasterItem table;
  table.ReadBytes(bytes.data(), bytes.size());
  const ForeignMasterTbl* t = table.GetFieldForeignMasterItemTbl(63);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->poetCap, 3);
  EXPECT_EQ(t->sailorCap, 4);
  EXPECT_EQ(t->thiefCap, 70000);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(t->mermaid[k], 11 + k) << k;
  struct List {
    const ForeignMasterTbl::Param* got;
    int n, id, percent;
  };
  for (const List& l : {List{t->sorcerer, 8, 100, 1}, List{t->bunny, 8, 200, 2}, List{t->fighterMan, 8, 300, 3},
                        List{t->fighterWoman, 8, 400, 4}, List{t->partner, 4, 500, 5}}) {
    for (int k = 0; k < l.n; ++k) {
      EXPECT_EQ(l.got[k].id, l.id + k) << l.id;
      EXPECT_EQ(l.got[k].percent, l.percent + k) << l.id;
    }
  }
  EXPECT_FALSE(table.IsValidMasterItemTbl(62));
}

// A weighted pick: the first pair whose running sum passes the draw; none past the sum.
TEST_F(FieldForeignMasterTest, AWeightedPickTakesTheFirstPairPastTheDraw) {
  // A percent of 0 adds nothing to the running sum, so id 7 can never be taken, even by the lowest
  // draw. With only 50 percent in the list the other half of the draws finds no pair and gives 0.
  const ForeignMasterTbl::Param empty[2] = {{7, 0}, {8, 0}};
  const ForeignMasterTbl::Param half[2] = {{7, 0}, {8, 50}};
  int eights = 0;
  for (int n = 0; n < 400; ++n) {
    EXPECT_EQ(ForeignMasterTbl::GetPrmRandId(empty, 2), 0);
    const int id = ForeignMasterTbl::GetPrmRandId(half, 2);
    EXPECT_TRUE(id == 0 || id == 8) << id;
    eights += id == 8 ? 1 : 0;
  }
  // 200 are expected out of 400 with a standard deviation of 10, so the bounds are eight
  // deviations away.
  EXPECT_GT(eights, 120);
  EXPECT_LT(eights, 280);
}

// A duel key's rival by the key's master number.
TEST_F(FieldForeignMasterTest, ADuelKeysRivalByTheKeysMasterNumber) {
  // Indexed by the key's number, in the same order as the kinds 0 to 9.
  const int ids[10] = {65, 66, 61, 109, 102, 64, 110, 76, 82, 77};
  for (int no = 0; no < 10; ++no) {
    FieldForeignMasterGenerator::Context c = context(0);
    c.customMasterNo = [no] { return no; };
    FieldForeignMasterGenerator gen;
    gen.SetContext(c);
    FieldForeignMasterGenerator::MasterData entry;
    // Mode 2 is a duel; the election fills in the rival and must leave the mode as it was.
    entry.mode = 2;
    gen.ElectionCustomMaster(&entry);
    EXPECT_EQ(entry.masterId, ids[no]) << no;
    EXPECT_EQ(entry.npcId, ids[no] - 3) << no;
    EXPECT_EQ(entry.mode, 2);
  }
  // The encounter data reads both rivals' monsters, slot by slot.
  FieldForeignMasterGenerator::Context c = context(0);
  c.customParties = [](BTLDAT_PARTY* first, BTLDAT_PARTY* second) {
    *first = BTLDAT_PARTY{{11, 12, -1, 14}};
    *second = BTLDAT_PARTY{{21, -1, 23, -1}};
  };
  std::vector<int> read;
  // Takes the ids in the order they are requested, which the check below compares.
  c.readEnemyParams = [&read](const std::vector<int>& ids) { read = ids; };
  FieldForeignMasterGenerator gen;
  gen.SetContext(c);
  FieldForeignMasterGenerator::MasterData entry;
  entry.mode = 2;
  gen.ElectionCustomMaster(&entry);
  gen.SetEnemyIdToEncountData(&entry);
  // Slot by slot, first rival before second, with -1 left out: slot 0 gives 11 and 21, slot 1 only
  // 12, slot 2 only 23, slot 3 only 14.
  EXPECT_EQ(read, (std::vector<int>{11, 21, 12, 23, 14}));
}

}  // namespace

namespace {

// Each finish mode's message type, win bit and what a defeat leaves of the party.
TEST_F(FieldForeignMasterTest, EachFinishModeItsTextItsBitAndTheParty) {
  loadKinds({{1, kind()}});
  game().system.monster_uid_cnt = 0;
  SynGame_AddParty(SynGame_AddMonster(1, 0));
  struct Case {
    int mode;
    FieldForeignMaster::MSG_TYPE type;
    bool won;
    bool oneHp;
  };
  // Text, win bit and party are separate results: mode 3 is a defeat that leaves the HP alone, and
  // mode 5 shows the win text without setting the bit.
  const Case cases[] = {
      {0, FieldForeignMaster::MSG_WIN, true, false},  {1, FieldForeignMaster::MSG_WIN, true, false},
      {4, FieldForeignMaster::MSG_WIN, true, false},  {2, FieldForeignMaster::MSG_LOSE, false, true},
      {6, FieldForeignMaster::MSG_LOSE, false, true}, {3, FieldForeignMaster::MSG_LOSE, false, false},
      {5, FieldForeignMaster::MSG_WIN, false, false},
  };
  for (const Case& c : cases) {
    SynGame_SetEvtNumFlg(118, 0);
    SynGame_SetEvtNumFlg(119, 0);
    // 20 HP before each case, so a defeat that lowers it to 1 can be told from one that does not
    // touch it.
    SynGame_GetPartyMonsterInfo(0)->prm.hp = 20;
    FieldForeignMaster poet(58);
    poet.SetData(FieldForeignMaster::Poet, nullptr, nullptr, nullptr, 0);
    poet.ActionBattle(c.mode);
    EXPECT_EQ(poet.GetMsgType(), c.type) << "mode " << c.mode;
    EXPECT_EQ(poet.GetMsgLine(), 0) << "mode " << c.mode;
    EXPECT_EQ(FieldForeignMaster::GetWinFlg(FieldForeignMaster::Poet), c.won) << "mode " << c.mode;
    EXPECT_EQ(SynGame_GetPartyMonsterInfo(0)->prm.hp, c.oneHp ? 1 : 20) << "mode " << c.mode;
    // In every mode the master goes back to talking, at sub-step 1 and the first line, so the
    // result's text is shown next.
    EXPECT_EQ(poet.GetMasterAction(), FieldForeignMaster::ACT_TALK);
    EXPECT_EQ(poet.GetTalkSub(), 1);
  }
}

// An equipment bonus: its text by the drawn grade, or the equipment-received flow with a full bag.
TEST_F(FieldForeignMasterTest, AnEquipmentBonusTellsItsGradeOrAsksWhenTheBagIsFull) {
  constexpr int kSword = 700;
  makeWeapon(kSword);
  std::vector<std::pair<int, int>> flows;
  FieldForeignMaster::Services s;
  s.startEquipFlow = [&flows](int item, int grade) { flows.emplace_back(item, grade); };
  FieldForeignMaster::SetServices(s);
  ForeignMasterTbl row = {};
  row.sorcerer[0] = {kSword, 100};
  FieldForeignMaster sorcerer(74);
  sorcerer.SetData(FieldForeignMaster::Sorcerer, &row, nullptr, nullptr, 0);
  // Indexed by grade: an ordinary piece uses the plain text 0, grades 1 to 3 use 4 to 6.
  constexpr int kText[4] = {0, 4, 5, 6};
  bool seen[4] = {false, false, false, false};
  Vop::Random::SetSeed(11);
  for (int n = 0; n < 2000; ++n) {
    int number = -1;
    ASSERT_TRUE(sorcerer.BattleWinBonus(0, &number));
    // Each round deletes its piece again, so the bag holds exactly the one just given and index 0
    // is that piece.
    ASSERT_EQ(SynGame_GetEquipNum(), 1);
    const unsigned uid = SynGame_GetEquipInfoIndex(0)->uid;
    const int grade = SynGame_GetEquipGrade(uid);
    ASSERT_GE(grade, 0);
    ASSERT_LE(grade, 3);
    EXPECT_EQ(number, kText[grade]) << "grade " << grade;
    seen[grade] = true;
    SynGame_DelEquip(uid);
  }
  // Makes sure that all four grades came up, so each text was really compared.
  for (int g = 0; g < 4; ++g) EXPECT_TRUE(seen[g]) << "grade " << g;
  EXPECT_TRUE(flows.empty());
  EXPECT_FALSE(sorcerer.IsEquipMenu());

  while (!SynGame_IsEquipMax()) SynGame_AddEquip(kSword, 1, false);
  const int full = SynGame_GetEquipNum();
  int number = -1;
  ASSERT_TRUE(sorcerer.BattleWinBonus(0, &number));
  // With a full bag the bonus still counts as given, but the piece goes to the equipment flow
  // instead of the bag, and the master notes that the menu is in use.
  EXPECT_EQ(SynGame_GetEquipNum(), full) << "nothing added past the bag";
  ASSERT_EQ(flows.size(), 1u);
  EXPECT_EQ(flows[0].first, kSword);
  EXPECT_TRUE(sorcerer.IsEquipMenu());

  // While the flow runs the master waits; its text goes at the key, and the flow's end frees it.
  int flowResult = -1;
  // The flow's result stays -1 while it runs, so the window, the key and the end of the flow can
  // be released one after the other.
  bool windowOpen = true;
  bool key = false;
  int forced = 0;
  s.updateEquipFlow = [&flowResult] { return flowResult; };
  s.messageClosed = [&windowOpen] { return !windowOpen; };
  s.messageKeyInput = [&key] { return key; };
  s.forceCloseMessage = [&windowOpen, &forced] {
    windowOpen = false;
    ++forced;
  };
  // Set again to hand over the callbacks added since the first call.
  FieldForeignMaster::SetServices(s);
  sorcerer.SetMasterAction(FieldForeignMaster::ACT_TALK);
  for (int f = 0; f < 3; ++f) sorcerer.ThinkUpdate();
  EXPECT_EQ(forced, 0) << "the text stays until its key";
  EXPECT_TRUE(sorcerer.IsEquipMenu());
  key = true;
  // The key closes the text once, but the master stays bound to the menu until the flow reports a
  // result.
  sorcerer.ThinkUpdate();
  EXPECT_EQ(forced, 1);
  sorcerer.ThinkUpdate();
  EXPECT_TRUE(sorcerer.IsEquipMenu()) << "the flow still runs";
  flowResult = 1;
  sorcerer.ThinkUpdate();
  EXPECT_FALSE(sorcerer.IsEquipMenu());
}

// After a won battle: the win text, the bonus, then the farewell only in a window of its own.
TEST_F(FieldForeignMasterTest, TheFarewellWaitsForAWindowOfItsOwn) {
  for (int item = 1; item < 10; ++item) setStackLimit(item, 99);
  ForeignMasterTbl row = {};
  row.sorcerer[0] = {5, 100};
  FieldForeignMaster sorcerer(74);
  sorcerer.SetData(FieldForeignMaster::Sorcerer, &row, nullptr, nullptr, 0);
  // Fetches the texts directly, without frames. The win text and the bonus share a window; then
  // GetMsg stops with NEXT_WINDOW, and only a call that starts a new window gives the farewell and
  // leads to leaving.
  sorcerer.SetMsgType(FieldForeignMaster::MSG_WIN);
  int section = -1, line = -1;
  ASSERT_TRUE(sorcerer.GetMsg(true, &section, &line));
  EXPECT_EQ(std::make_pair(section, line), std::make_pair(30, 0));
  ASSERT_TRUE(sorcerer.GetMsg(false, &section, &line));
  EXPECT_EQ(section, 1) << "the bonus text";
  EXPECT_FALSE(sorcerer.GetMsg(false, &section, &line));
  EXPECT_EQ(sorcerer.GetNextAction(), FieldForeignMaster::NEXT_WINDOW);
  ASSERT_TRUE(sorcerer.GetMsg(true, &section, &line));
  EXPECT_EQ(std::make_pair(section, line), std::make_pair(32, 0));
  EXPECT_FALSE(sorcerer.GetMsg(false, &section, &line));
  EXPECT_EQ(sorcerer.GetNextAction(), FieldForeignMaster::NEXT_LEAVE);
}

// The priest: an accepted greeting opens the marriage meeting with a partner of its row; its
// texts after the meeting depend on flag 2041, and either way the priest leaves.
TEST_F(FieldForeignMasterTest, ThePriestsMeetingAndItsFarewells) {
  std::vector<int> partners, shops;
  FieldForeignMaster::Services s;
  s.marriagePartner = [&partners](int p) { partners.push_back(p); };
  s.changeShop = [&shops](int shop) { shops.push_back(shop); };
  FieldForeignMaster::SetServices(s);
  ForeignMasterTbl row = {};
  // The only pair with a percent is the last of the four, so partner 321 shows that the whole list
  // is read.
  row.partner[3] = {321, 100};
  FieldForeignMaster priest(61);
  priest.SetData(FieldForeignMaster::ShintoPriest, &row, nullptr, nullptr, 0);
  // Set beforehand so that the check below proves the meeting clears it; the flag later chooses
  // the farewell.
  SynGame_SetEvtBitFlg(2041, 1);
  priest.SetTalkAction(nullptr, 0);
  // With no selection service the greeting is accepted, as in the sorcerer's conversation, and
  // that opens the meeting through changeShop.
  for (int f = 0; f < 20 && shops.empty(); ++f) priest.ThinkUpdate();
  EXPECT_EQ(shops, std::vector<int>{1}) << "the marriage meeting";
  EXPECT_EQ(partners, std::vector<int>{321}) << "the fourth pair of the row";
  EXPECT_EQ(SynGame_GetEvtBitFlg(2041), 0);
  EXPECT_EQ(priest.GetTalkSub(), 1);

  struct Case {
    int flag;
    int section;
  };
  // The flag chooses between sections 24 and 25 and is clear again once the text has been read, so
  // it cannot affect the next meeting.
  for (const Case& c : {Case{1, 24}, Case{0, 25}}) {
    SynGame_SetEvtBitFlg(2041, c.flag);
    priest.SetMsgType(FieldForeignMaster::MSG_ACCEPT);
    int section = -1, line = -1;
    std::vector<std::pair<int, int>> shown;
    while (priest.GetMsg(true, &section, &line)) shown.emplace_back(section, line);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{c.section, 0}, {c.section, 1}})) << "flag " << c.flag;
    EXPECT_EQ(priest.GetNextAction(), FieldForeignMaster::NEXT_LEAVE) << "flag " << c.flag;
    EXPECT_EQ(SynGame_GetEvtBitFlg(2041), 0);
  }
}

// The trap of the fifth kind: a status of 5 to 12 drawn before its 3 percent chance, slot by slot.
TEST_F(FieldForeignMasterTest, TheFifthTrapDrawsItsStatusThenItsThreePercent) {
  struct TrapScene : FieldObjectManager {
    int GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID&) const override { return 5; }
  } scene;
  // One filled slot keeps the number of draws per call at two, one for the status and one for the
  // chance, which the count by hand relies on.
  BTLDAT_PARTY party{{3, -1, -1, -1}};
  FieldForeignMaster master(74);
  master.setScene(&scene);
  master.SetData(FieldForeignMaster::Sorcerer, nullptr, &party, nullptr, 0);
  for (unsigned seed : {5u, 77u, 901u}) {
    // The same draws by hand: the first call whose chance passes gives its status.
    Vop::Random::SetSeed(seed);
    int calls = 0;
    int status = 0;
    while (status == 0) {
      ++calls;
      // The status is drawn before the chance and is used up even when the chance fails. In the
      // other order, or with the status drawn only on success, the two sequences would part.
      const int drawn = Vop::Random::RandInt(8) + 5;
      if (Vop::Random::RandFloat() * 100.0f < 3.0f) status = drawn;
    }
    FieldForeignMaster m(74);
    m.setScene(&scene);
    m.SetData(FieldForeignMaster::Sorcerer, nullptr, &party, nullptr, 0);
    // Seeded after SetData and right before the first call, so nothing drawn while setting up
    // shifts the sequence.
    Vop::Random::SetSeed(seed);
    int n = 0;
    // The limit ends the test if no status ever comes; otherwise n must equal the number of tries
    // counted by hand.
    while (m.GetTrapStatus()[0] == 0 && n < 10000) {
      m.GetTrapCallback()(30.0f);
      ++n;
    }
    EXPECT_EQ(n, calls) << "seed " << seed;
    EXPECT_EQ(m.GetTrapStatus()[0], status) << "seed " << seed;
  }
}

}  // namespace
