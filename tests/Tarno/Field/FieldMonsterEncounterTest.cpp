/*
 * Checks how a touched monster becomes a battle: which enemies fill the four party slots, who gets
 * the first move, and what is written to the battle delivery. The encounter reads the monster's
 * record and group, looks for neighbours within a radius, and hands its results to services that
 * the fixture replaces with recorders. SetBattleMonster builds the party alone, while
 * EncountBattleSetUp also fills the delivery and the save flags. The last tests cover the enemy
 * order of a network key and the timing with which group members appear.
 */
#include "Tarno/Field/FieldMonsterEncounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Battle/BtlDat.h"
#include "FieldMonsterFixture.h"
#include "GameData/SynGameFlag.h"
#include "Math/Random.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameKey.h"
#include "Tarno/Field/FieldBattleDlvr.h"
#include "Tarno/Field/FieldKey.h"

namespace {

using monster_test::kKindLarge;
using monster_test::kKindRank0;
using monster_test::kKindRank3;
using monster_test::MonsterFixture;
using monster_test::RecordingAI;
using monster_test::TestGroup;
using Vop::Mobile::Vector3;

// Singles: 0 the touched kind-10 monster (calls neighbours, accepts category 5), then the
// neighbours' records set per test.
class EncounterTest : public MonsterFixture {
protected:
  // Makes record 0 a monster that calls neighbours of category 5 under enemy id 50. Progress 5
  // gives a suite number of 2 or 3, so neighbours can join unless a test lowers it, and the fixed
  // seed repeats the same draws in every run.
  void SetUp() override {
    MonsterFixture::SetUp();
    generator.mSingle[0].joinFlag = true;
    generator.mSingle[0].valueD[0] = 5;
    generator.mSingle[0].enemyPrmId = 50;
    FieldMonsterEncounter::Services s;
    // Hands out the fixture's own object, so the tests read the delivery exactly as the encounter
    // left it.
    s.battleDlvr = [this] { return &dlvr; };
    // Copies the party and counts the calls, so a test can tell a repeated hand-over from a
    // missing one.
    s.setParty = [this](FieldMonsterEncounter::PartyKind kind, const BTLDAT_PARTY& p) {
      partyKind = kind;
      party = p;
      ++handed;
    };
    // Records the group without deleting it, which keeps its monsters valid for the checks that
    // follow.
    s.eraseGroup = [this](FieldMonsterGroup* g) { erased.push_back(g); };
    FieldMonsterEncounter::SetServices(s);
    SynGame_SetEvtNumFlg(19, 5);
    Vop::Random::SetSeed(1234);
  }
  // The services hold lambdas that capture this fixture, and the progress flag is global; both are
  // reset so that nothing of this test reaches the next one.
  void TearDown() override {
    FieldMonsterEncounter::SetServices({});
    SynGame_SetEvtNumFlg(19, 0);
    MonsterFixture::TearDown();
  }
  // A one-member group of a record with the given kind, enemy id and own category at x.
  TestGroup* neighbour(int singleIdx, int kind, int enemy, int category, float x) {
    // The record is shared by index and is written before the group is built, so each neighbour of
    // a test needs its own singleIdx. The group id 10 + singleIdx keeps clear of the touched
    // monster's group 1.
    FieldEncountData::SINGLE_MONSTER_DATA& r = generator.mSingle[static_cast<std::size_t>(singleIdx)];
    r.kind = static_cast<int16_t>(kind);
    r.enemyPrmId = static_cast<int16_t>(enemy);
    r.joinTag[0] = static_cast<int16_t>(category);
    TestGroup* g = addGroup(static_cast<uint32_t>(10 + singleIdx), 1, singleIdx);
    member(g, 0)->setPos(Vector3(x, 0, 0));
    return g;
  }
  FieldMonster* touched() {
    TestGroup* g = addGroup(1, 1, 0);
    return member(g, 0);
  }
  // The party as a vector for comparison; -1 marks an empty slot.
  std::vector<int> ids() const { return {party.id[0], party.id[1], party.id[2], party.id[3]}; }

  FieldBattleDlvr dlvr;
  BTLDAT_PARTY party{{-1, -1, -1, -1}};
  // Starts at a kind that no test expects, so reading PARTY_NORMAL later proves that the service
  // was called.
  FieldMonsterEncounter::PartyKind partyKind = FieldMonsterEncounter::PARTY_CUSTOM_KEY;
  int handed = 0;
  std::vector<FieldMonsterGroup*> erased;
};

TEST_F(EncounterTest, TheSuiteDrawFollowsTheProgressRow) {
  FieldMonster* m = touched();
  FieldMonsterEncounter& e = *m->mEncounter;
  SynGame_SetEvtNumFlg(19, 3);
  int seen[4] = {};
  // With 20000 draws the standard deviation of a 40 percent share is about 0.0035, so the
  // tolerance of 0.015 is more than four times as wide.
  const int n = 20000;
  for (int i = 0; i < n; ++i) ++seen[e.GetCalcSuiteNum()];
  EXPECT_EQ(seen[0], 0);
  // The three shares fit repeated 40 percent draws: 0.40 for 3, then 0.6 x 0.4 = 0.24 for 2, and
  // the remaining 0.36 for 1.
  EXPECT_NEAR(seen[3] / static_cast<double>(n), 0.40, 0.015);
  EXPECT_NEAR(seen[2] / static_cast<double>(n), 0.24, 0.015);
  EXPECT_NEAR(seen[1] / static_cast<double>(n), 0.36, 0.015);
  SynGame_SetEvtNumFlg(19, 0);
  EXPECT_EQ(e.GetCalcSuiteNum(), 0);
  // A save value past the table reads its last row: 3 or 2, never out of range.
  SynGame_SetEvtNumFlg(19, 200);
  EXPECT_EQ(FieldMonsterEncounter::GetProgress(), 5);
  for (int i = 0; i < 50; ++i) EXPECT_GE(e.GetCalcSuiteNum(), 2);
}

TEST_F(EncounterTest, AtProgressZeroNoNeighbourJoins) {
  SynGame_SetEvtNumFlg(19, 0);
  FieldMonster* m = touched();
  // This neighbour is near and of the accepted category, so the suite number of 0 is what keeps it
  // out. Only the touched monster's own group is erased.
  neighbour(1, kKindRank0, 61, 5, 10.0f);
  m->mEncounter->EncountBattleSetUp(1.0f);
  EXPECT_EQ(ids(), (std::vector<int>{50, -1, -1, -1}));
  EXPECT_EQ(partyKind, FieldMonsterEncounter::PARTY_NORMAL);
  ASSERT_EQ(erased.size(), 1u);
  EXPECT_EQ(erased[0], m->mGroup);
}

TEST_F(EncounterTest, ARefusedNeighbourStillUsesItsUnits) {
  FieldMonster* m = touched();
  // A large monster of another category is refused but takes 3 units; the small one after it
  // no longer fits (1 + 3 + 1 > 4).
  neighbour(1, kKindLarge, 61, 6, 10.0f);
  // On its own this monster would join, with category 5 at a distance of 20. Its absence and its
  // missing party flag show that the refused one used up the units.
  TestGroup* small = neighbour(2, kKindRank0, 62, 5, 20.0f);
  m->mEncounter->SetBattleMonster();
  EXPECT_EQ(ids(), (std::vector<int>{50, -1, -1, -1}));
  EXPECT_EQ(member(small, 0)->mFlags & FieldMonster::FLAG_IN_PARTY, 0u);
}

TEST_F(EncounterTest, NeighboursJoinNearestFirstWithinUnitsAndNeverFromItemGroups) {
  FieldMonster* m = touched();
  // The nearest candidate and of a fitting category, so its item flag is the only thing that keeps
  // it out.
  TestGroup* carrier = neighbour(1, kKindRank0, 61, 5, 5.0f);
  carrier->mItemFlag = 3;
  neighbour(2, kKindRank0, 62, 0, 30.0f);  // no category: always fits the test
  neighbour(3, kKindRank3, 63, 5, 20.0f);  // medium: 2 units
  neighbour(4, kKindRank0, 64, 5, 500.0f);  // beyond 400
  m->mEncounter->SetBattleMonster();
  // Both joins need a suite number of at least 2, which progress 5 provides. The units then come
  // to 1 + 2 + 1 = 4, a full party, and 63 at 20 goes before 62 at 30.
  ASSERT_GE(m->mEncounter->mSuiteNum, 2);
  EXPECT_EQ(ids(), (std::vector<int>{50, 63, 62, -1}));
  // The touched monster's group and the two that joined; the carrier's group must stay on the
  // field.
  EXPECT_EQ(erased.size(), 3u);
  for (const FieldMonsterGroup* g : erased) EXPECT_NE(g, carrier);
}

TEST_F(EncounterTest, CompanionsStopAtTheFirstOneThatDoesNotFit) {
  FieldEncountData::SINGLE_MONSTER_DATA& r = generator.mSingle[0];
  r.joinFlag = false;
  // Three entries of three values, each starting with an enemy id and a kind. An id of 0 is an
  // empty entry that is skipped, and the last entry has a negative id.
  const int16_t comps[9] = {70, static_cast<int16_t>(kKindLarge), 100, 0, 0, 0, -1, static_cast<int16_t>(kKindRank0), 100};
  std::copy(std::begin(comps), std::end(comps), r.companion);
  FieldMonster* m = touched();
  m->mEncounter->SetBattleMonster();
  EXPECT_EQ(ids(), (std::vector<int>{50, 70, -1, -1})) << "1 + 3 units fill the party";
  // A negative enemy id hands over the kind.
  r.companion[0] = 0;
  // The party is rebuilt from the changed record. With the large companion gone, the search passes
  // two empty entries and reaches the third, which now fits.
  m->mEncounter->SetBattleMonster();
  EXPECT_EQ(ids(), (std::vector<int>{50, kKindRank0, -1, -1}));
}

TEST_F(EncounterTest, TheSameKindFillsUpToTheSuiteNumber) {
  generator.mSingle[0].reactFlag0 = 1;
  FieldMonster* m = touched();
  m->mEncounter->SetBattleMonster();
  // The touched monster comes on top of the suite number: 2 gives three copies of 50 and one empty
  // slot, 3 gives four copies.
  const int count = m->mEncounter->mSuiteNum + 1;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(party.id[i], i < count ? 50 : -1) << i;
}

TEST_F(EncounterTest, TheSearchTakesInactiveMonstersNearestFirstWithinTheKindsRadius) {
  FieldMonster* m = touched();
  TestGroup* a = neighbour(1, kKindRank0, 61, 5, 150.0f);
  TestGroup* b = neighbour(2, kKindRank0, 62, 5, 50.0f);
  TestGroup* c = neighbour(3, kKindRank0, 63, 5, 50.0f);
  neighbour(4, kKindRank0, 64, 5, 401.0f);
  member(a, 0)->setDisp(false);
  std::vector<FieldMonster*> found;
  m->mEncounter->GetSearchHitMonsterList(m->getPos(), m->mEncounter->mSearchRadius, found);
  // The two monsters at 50 are tied and keep the order in which they were added. The hidden one at
  // 150 is still found, and the one at 401 lies just outside the radius of 400.
  EXPECT_EQ(found, (std::vector<FieldMonster*>{member(b, 0), member(c, 0), member(a, 0)}));
  EXPECT_FLOAT_EQ(m->mEncounter->mSearchRadius, 400.0f);
  // The radius depends on the encounter's kind: kind 4 searches 100 where the monster's own
  // encounter searches 400.
  EXPECT_FLOAT_EQ(FieldMonsterEncounter(m, 4).mSearchRadius, 100.0f);
}

TEST_F(EncounterTest, ThePreEmptiveValueComesFromTheFacings) {
  FieldMonster* m = touched();
  struct Case {
    Vector3 monsterPos;
    float monsterDir, playerDir;
    int expected;
  } cases[] = {
      {Vector3(0, 0, 10), 0.0f, 0.0f, 1},         // the player comes up behind the monster
      {Vector3(0, 0, -10), 0.0f, 0.0f, 2},        // the monster comes up behind the player
      {Vector3(0, 0, 10), 3.14159265f, 0.0f, 0},  // face to face
      {Vector3(0, 0, 10), 1.5f, 0.0f, 1},         // facings within a quarter turn
      {Vector3(0, 0, 10), 1.6f, 0.0f, 0},         // past a quarter turn
      {Vector3(0, 0, -10), 0.52f, 0.0f, 2},       // facings within a twelfth of a turn
      {Vector3(0, 0, -10), 0.55f, 0.0f, 0},       // past it
  };
  for (const Case& c : cases) {
    m->setPos(c.monsterPos);
    m->setDir(c.monsterDir);
    player.pos = Vector3();
    player.dir = c.playerDir;
    EXPECT_EQ(m->mEncounter->GetBattlePreUp(), c.expected) << c.monsterPos.z << " " << c.monsterDir;
  }
  // The positions are still those of the last case, which gave 0, so the running AI 301 decides
  // the result before the facings count.
  m->mInterruptAI = std::make_unique<RecordingAI>(m, 301);
  EXPECT_EQ(m->mEncounter->GetBattlePreUp(), 3) << "a dancing monster";
}

TEST_F(EncounterTest, TheSetUpRecordsTheMeetingAndFillsTheHandOver) {
  FieldMonster* m = touched();
  m->mGroup->mEncountFlag = 7;
  m->mGroup->mItemFlag = 9;
  m->mGroup->mBattleValue = 2;
  // The flags live in global save data, so they are cleared before the set-up to show that it sets
  // them, and again at the end for the other tests.
  SynGame_SetFldMnsEncountFlg(7, false);
  SynGame_SetFldItemFlg(9, false);
  m->mEncounter->EncountBattleSetUp(0.5f);
  EXPECT_NE(SynGame_GetFldMnsEncountFlg(7), 0);
  EXPECT_NE(SynGame_GetFldItemFlg(9), 0);
  EXPECT_EQ(dlvr.mBgm, FieldMonsterEncounter::BGM_DEFAULT);
  EXPECT_FLOAT_EQ(dlvr.mOffsetHP[3], 0.5f);
  EXPECT_EQ(dlvr.mStayAfterDefeat, 2) << "an ordinary encounter hands the group's battle value";
  EXPECT_EQ(handed, 1);
  // The farm (kind 5) hands no party, and a defeat there keeps the player.
  FieldMonsterEncounter farm(m, 5);
  farm.EncountBattleSetUp(1.0f);
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(dlvr.mStayAfterDefeat, 1);
  // The defeat value by the kind of place list: key worlds send the player home, the network key not.
  const struct {
    int kind, stay;
  } stays[] = {{1, 0}, {2, 0}, {3, 1}};
  for (const auto& c : stays) {
    // 7 is none of the expected values, so a set-up that left the field alone would fail the
    // check.
    dlvr.mStayAfterDefeat = 7;
    FieldMonsterEncounter e(m, c.kind);
    e.EncountBattleSetUp(1.0f);
    EXPECT_EQ(dlvr.mStayAfterDefeat, c.stay) << c.kind;
  }
  SynGame_SetFldMnsEncountFlg(7, false);
  SynGame_SetFldItemFlg(9, false);
}

// Touching a monster hands the battle its group's HP rate and, in world 6 only, stops the field
// music rather than pausing it.
TEST_F(EncounterTest, TouchingHandsTheHpRateAndTheWorldsMusicStop) {
  // Captured by reference, so the loop can change the world after the services are installed.
  int world = 6;
  std::vector<bool> stops;
  FieldMonster::Services s = services();
  s.worldId = [&world] { return world; };
  s.changeBattle = [&stops](bool stopBgm, bool) { stops.push_back(stopBgm); };
  FieldMonster::SetServices(s);
  HitObj playerHit;
  // A sphere of radius 2 at the origin, where the touched monster stands, so a single update is
  // enough to start the encounter.
  playerHit.SetSphere(2.0f, 0.0f, 0.0f, 0.0f);
  player.present = true;
  player.moveHit = &playerHit;
  const struct {
    int world;
    float rate;
  } cases[] = {{6, 0.75f}, {3, 0.4f}};
  for (const auto& c : cases) {
    world = c.world;
    FieldMonster* m = touched();
    m->mBattleHpRate = c.rate;
    m->MonsterUpdate(false, false);
    EXPECT_FLOAT_EQ(dlvr.mOffsetHP[0], c.rate) << c.world;
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back(), c.world == 6) << c.world;
    // Removes the touched monster so that the next touched() can use group id 1 again; m must not
    // be used after this.
    objects.DeleteMonsterGroupAll();
  }
  // Two cases and two calls: each touch changes to battle once.
  EXPECT_EQ(stops.size(), 2u);
}

// The battle music and the drops follow the key in use: a network key fights to the boss
// music, a meet-again key's battle drops nothing.
TEST_F(EncounterTest, TheKeyInUseChoosesTheMusicAndTheDrops) {
  struct Case {
    int type;  // 0: no key
    int specialId;
    uint32_t bgm;
    int drop;
    int world = 0;
  };
  // Special ids 3 and 11 turn the drops off while id 1 leaves them on. The scenario key appears
  // twice to show that world 6, not the key type, selects the boss music.
  const Case cases[] = {
      {0, 0, FieldMonsterEncounter::BGM_DEFAULT, 1},
      {Key::kNetwork, 0, FieldMonsterEncounter::BGM_BOSS, 1},
      {Key::kSpecial, 3, FieldMonsterEncounter::BGM_DEFAULT, 0},
      {Key::kSpecial, 11, FieldMonsterEncounter::BGM_DEFAULT, 0},
      {Key::kSpecial, 1, FieldMonsterEncounter::BGM_DEFAULT, 1},
      {Key::kScenario, 0, FieldMonsterEncounter::BGM_BOSS, 1, 6},  // the last world fights to the boss music
      {Key::kScenario, 0, FieldMonsterEncounter::BGM_DEFAULT, 1, 5},
  };
  FieldMonster* m = touched();
  for (const Case& c : cases) {
    // Starts from the installed services and replaces only the world, so the rest of the fixture's
    // set-up stays in force.
    FieldMonster::Services ms = FieldMonster::services();
    ms.worldId = [&c] { return c.world; };
    FieldMonster::SetServices(ms);
    std::unique_ptr<FieldKey> key;
    if (c.type != 0) {
      KEY_INFO info{};
      SynGame_SetupKeyInfo(&info, c.type, 0);
      info.uid = 5;
      if (c.type == Key::kSpecial) info.special.special_key_id = static_cast<uint8_t>(c.specialId);
      key = std::make_unique<FieldKey>(info);
    }
    FieldMonsterEncounter::Services s = FieldMonsterEncounter::services();
    s.key = [&key]() -> const FieldKey* { return key.get(); };
    FieldMonsterEncounter::SetServices(s);
    // Both fields are reset for each case, since a drop value of 0 or a boss track from the case
    // before would otherwise carry over.
    dlvr.mBgm = 0;
    dlvr.mDropItem = 1;
    m->mEncounter->EncountBattleSetUp(1.0f);
    EXPECT_EQ(dlvr.mBgm, c.bgm) << c.type << " " << c.specialId << " " << c.world;
    EXPECT_EQ(dlvr.mDropItem, c.drop) << c.type << " " << c.specialId;
  }
}

// The first argument is the number of enemies, the second an index. Three enemies swap the first
// two; four map 0, 1, 2, 3 to 2, 0, 1, 3. Each result occurs once, so no enemy is lost or doubled.
TEST_F(EncounterTest, TheNetworkKeyOrdersItsEnemies) {
  EXPECT_EQ(FieldMonsterEncounter::NetworkSlot(3, 0), 1);
  EXPECT_EQ(FieldMonsterEncounter::NetworkSlot(3, 1), 0);
  EXPECT_EQ(FieldMonsterEncounter::NetworkSlot(3, 2), 2);
  const int four[4] = {2, 0, 1, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FieldMonsterEncounter::NetworkSlot(4, i), four[i]);
  EXPECT_EQ(FieldMonsterEncounter::NetworkSlot(2, 1), 1);
}

// Counts the appearance calls of its monster and when each started.
class AppearAI : public FieldMonsterAIBase {
public:
  // The clock and start slot belong to the test and are only borrowed, so they must outlive the
  // monster's AI.
  AppearAI(FieldMonster* m, int* clock, int* startedAt) : FieldMonsterAIBase(m, 47), mClock(clock), mStartedAt(startedAt) {}
  bool PreAppearance() override {
    *mStartedAt = *mClock;
    return true;
  }
  // A start value of 0 means not started yet. Once started, the appearance is finished five clock
  // ticks later.
  bool UpdateAppearance() override { return *mStartedAt != 0 && *mClock - *mStartedAt >= 5; }
  void Update() override {}

private:
  int* mClock;
  int* mStartedAt;
};

TEST_F(EncounterTest, OneByOneAppearanceStartsAMemberEvery31Calls) {
  TestGroup* g = addGroup(1, 3, 0);
  int clock = 0, started[3] = {};
  FieldMonster* members[3];
  for (int i = 0; i < 3; ++i) {
    members[i] = member(g, i);
    members[i]->mMainAI = std::make_unique<AppearAI>(members[i], &clock, &started[i]);
    members[i]->mIsAppearance = false;
  }
  FieldMonsterAppearanceEffect effect;
  bool done = false;
  while (!done && clock < 200) {
    // The clock advances before the update, so the first start is stored as 1; a start at 0 would
    // look like no start at all.
    ++clock;
    done = effect.Update(members, 3);
  }
  EXPECT_EQ(started[0], 1);
  EXPECT_EQ(started[1], 32);
  EXPECT_EQ(started[2], 63);
  EXPECT_TRUE(done);
  // The starts lie 31 calls apart, at 1, 1 + 31 = 32 and 32 + 31 = 63. The last member needs five
  // more ticks, so the effect reports done at 68.
  EXPECT_EQ(clock, 68);

  // All together: every member starts in the first call.
  clock = 0;
  // The slots go back to 0 so that the values checked next can only come from the new run.
  for (int& s : started) s = 0;
  FieldMonsterAppearanceBase together;
  ++clock;
  together.Update(members, 3);
  for (int s : started) EXPECT_EQ(s, 1);
}

}  // namespace
