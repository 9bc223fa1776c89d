/*
 * Checks the power figure of a monster, with its stat, action and trait parts, and the sums built
 * on it for party, standby group and team. The fixture loads kinds that differ in size and traits,
 * and the monster helper gives them all the same parameters, so a changed result comes from the
 * kind. Action and trait weights come from a table that a test sets through usePowers or reads
 * from a file; without one, the stat part is the whole figure. The weight and skill tables are
 * shared state, which TearDown withdraws after each test.
 */
#include "GameData/MonsterPower.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <map>
#include <vector>

#include "AccessFixture.h"
#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/WiFiData.h"
#include "romgen/SkillPowerTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

constexpr int kSmall = 1;    // size 1: no scaling of the stat and trait parts
constexpr int kTiny = 2;     // size 0
constexpr int kLarge = 3;    // size 3: data size 1
constexpr int kHuge = 4;     // size 6: data size 2
constexpr int kGiant = 5;    // size 9: data size 3
constexpr int kStrong = 6;   // size 1 with traits 76 and 200
constexpr int kTraited = 7;  // size 1 with trait 130

// Kinds of size 1 with one or two weighing traits, from 10 on, and the stat part each gives to
// the monster below (HP 100, MP 50, attack 30, defence 20, agility 10, wisdom 40).
struct Weighed {
  unsigned traits[2];
  int stat;
};
// Each sum is attack, HP, MP, defence, agility, wisdom; without traits it is 60 + 200 + 50 + 20 +
// 20 + 40. The HP and MP factors combine: 26 doubles MP and 60 halves it, leaving 50, while 121
// with 118 gives 50 / 2 * 2 / 3, cut to 16. The attack and wisdom factors do not: with 199 and 200
// together only that of 199 applies.
constexpr Weighed kWeighed[] = {
    {{121, 0}, 60 + 400 + 25 + 20 + 20 + 40},  {{2, 0}, 60 + 600 + 16 + 20 + 20 + 40},
    {{122, 0}, 60 + 800 + 12 + 20 + 20 + 40},  {{283, 0}, 60 + 1000 + 10 + 20 + 20 + 40},
    {{26, 0}, 60 + 200 + 100 + 20 + 20 + 40},  {{25, 0}, 60 + 200 + 66 + 20 + 20 + 40},
    {{60, 0}, 60 + 200 + 25 + 20 + 20 + 40},   {{26, 60}, 60 + 200 + 50 + 20 + 20 + 40},
    {{118, 0}, 60 + 200 + 33 + 20 + 20 + 40},  {{285, 0}, 60 + 200 + 25 + 20 + 20 + 40},
    {{286, 0}, 60 + 200 + 20 + 20 + 20 + 40},  {{121, 118}, 60 + 400 + 16 + 20 + 20 + 40},
    {{4, 0}, 120 + 200 + 50 + 20 + 20 + 80},   {{77, 0}, 120 + 200 + 50 + 20 + 20 + 80},
    {{120, 0}, 120 + 200 + 50 + 20 + 20 + 80}, {{119, 0}, 150 + 200 + 50 + 20 + 20 + 100},
    {{282, 0}, 180 + 200 + 50 + 20 + 20 + 120}, {{199, 0}, 210 + 200 + 50 + 20 + 20 + 140},
    {{200, 0}, 240 + 200 + 50 + 20 + 20 + 160}, {{199, 200}, 210 + 200 + 50 + 20 + 20 + 140},
};
// Entry i of the table becomes kind 10 + i, so its 20 entries take kinds 10 to 29, clear of the
// named kinds 1 to 7.
constexpr int kWeighedKinds = 10;

constexpr int kSizeTrait1 = 263;  // the size trait of sizes 1-2
constexpr int kSizeTrait0 = 264;

MONSTER_INFO monster(int kind) {
  MONSTER_INFO m;
  // Clears the skills too, so the action part is 0 until a test fills them in.
  std::memset(&m, 0, sizeof(m));
  // Must not be 0, because the party sum treats a record with uid 0 as empty.
  m.uid = 1;
  m.kind = static_cast<int16_t>(kind);
  m.prm.hpmax = 100;
  m.prm.mpmax = 50;
  m.prm.attack = 30;
  m.prm.defense = 20;
  m.prm.quick = 10;
  m.prm.wise = 40;
  return m;
}

class MonsterPowerTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    romgen::EnmyKindRow strong = kind(1, 1);
    strong.feat = {76, 200, 0, 0, 0, 0, 0, 0};
    romgen::EnmyKindRow traited = kind(1, 1);
    traited.feat = {130, 0, 0, 0, 0, 0, 0, 0};
    loadKinds({{kSmall, kind(1, 1)},
               {kTiny, kind(1, 0)},
               {kLarge, kind(1, 3)},
               {kHuge, kind(1, 6)},
               {kGiant, kind(1, 9)},
               {kStrong, strong},
               {kTraited, traited}});
    std::map<int, romgen::EnmyKindRow> weighed;
    for (std::size_t i = 0; i < std::size(kWeighed); ++i) {
      romgen::EnmyKindRow r = kind(1, 1);
      r.feat = {kWeighed[i].traits[0], kWeighed[i].traits[1], 0, 0, 0, 0, 0, 0};
      weighed[kWeighedKinds + static_cast<int>(i)] = r;
    }
    // insert leaves existing keys alone, which does no harm here as the two groups of kinds do not
    // overlap.
    weighed.insert({{kSmall, kind(1, 1)},
                    {kTiny, kind(1, 0)},
                    {kLarge, kind(1, 3)},
                    {kHuge, kind(1, 6)},
                    {kGiant, kind(1, 9)},
                    {kStrong, strong},
                    {kTraited, traited}});
    loadKinds(weighed);
  }
  void TearDown() override {
    MonsterPower_ReleaseSkillPowerTbl();
    // Takes back the pointer into m_powers before the fixture, and the vector with it, is
    // destroyed.
    MonsterPower_SetCheckTbl(nullptr, 0);
    Skill_SetSkillTbl(nullptr);
    AccessTest::TearDown();
  }

  void usePowers(const romgen::SkillPowerTblWriter& w) {
    const std::vector<unsigned char> bytes = w.bytes();
    // The table is a run of 16-bit values, so the count passed on below is half the number of
    // bytes. A member holds them because the pointer must outlive this function.
    m_powers.assign(bytes.size() / 2, 0);
    std::memcpy(m_powers.data(), bytes.data(), bytes.size());
    MonsterPower_SetCheckTbl(m_powers.data(), static_cast<int>(m_powers.size()));
  }

  std::vector<int16_t> m_powers;
  std::vector<unsigned char> m_skills;
};

TEST_F(MonsterPowerTest, StarsChangeAtTheirFloors) {
  struct Case {
    int power;
    int stars;
  };
  // Each floor is tried with the value just below it and the floor itself. Negative power gets no
  // star, and 7 stars is the top rank.
  const Case cases[] = {{0, 0},     {3999, 0},  {4000, 1},  {7999, 1},   {8000, 2},  {11999, 2},
                        {12000, 3}, {17999, 3}, {18000, 4}, {31999, 4},  {32000, 5}, {45999, 5},
                        {46000, 6}, {73999, 6}, {74000, 7}, {999999, 7}, {-5, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetPowerStar(c.power), c.stars) << c.power;
  EXPECT_FALSE(IsMaxMonsterPowerRank(6));
  EXPECT_TRUE(IsMaxMonsterPowerRank(7));
}

TEST_F(MonsterPowerTest, StatPartWeighsTheParametersAndScalesBySize) {
  struct Case {
    int kind;
    int stat;
  };
  // Attack 30 x 2, HP 100 x 2 + MP 50, defence 20, agility 10 x 2, wisdom 40: 390.
  const Case cases[] = {{kSmall, 390},
                        {kTiny, 3900 / 8},
                        {kLarge, (3900 / 11) * 2},
                        {kHuge, (3900 / 12) * 3},
                        {kGiant, (3900 / 13) * 4},
                        // Traits 76 and 200: the 76 multipliers, attack x 3 and wisdom x 3/2.
                        {kStrong, 90 + 250 + 20 + 20 + 60}};
  // Whole divisions come before the last factor, and the order matters: the large kind gives 3900
  // / 11 = 354 and then 708, where multiplying first would give 709. The others are 487 for tiny,
  // 975 for huge and 1200 for giant.
  for (const Case& c : cases) {
    const MONSTER_INFO m = monster(c.kind);
    int stat = -1, skill = -1, trait = -1;
    EXPECT_EQ(GetMonsterPower(&m, &stat, &skill, &trait), c.stat) << "kind " << c.kind;
    EXPECT_EQ(stat, c.stat) << "kind " << c.kind;
    EXPECT_EQ(skill, 0);
    EXPECT_EQ(trait, 0) << "no table";
  }
  // No record or kind 0 gives 0, and the three part pointers may be null when only the total is
  // wanted.
  EXPECT_EQ(GetMonsterPower(nullptr, nullptr, nullptr, nullptr), 0);
  MONSTER_INFO none = monster(0);
  EXPECT_EQ(GetMonsterPower(&none, nullptr, nullptr, nullptr), 0);
}

TEST_F(MonsterPowerTest, EachWeighingTraitTakesItsOwnFactor) {
  for (std::size_t i = 0; i < std::size(kWeighed); ++i) {
    SCOPED_TRACE(::testing::Message() << "traits " << kWeighed[i].traits[0] << " " << kWeighed[i].traits[1]);
    const MONSTER_INFO m = monster(kWeighedKinds + static_cast<int>(i));
    int stat = -1;
    GetMonsterPower(&m, &stat, nullptr, nullptr);
    EXPECT_EQ(stat, kWeighed[i].stat);
  }
}

TEST_F(MonsterPowerTest, TraitPartSumsTheTableAndScalesBySize) {
  romgen::SkillPowerTblWriter w;
  w.setTrait(130, 600);
  w.setTrait(kSizeTrait1, 12);
  w.setTrait(28, 100);
  w.setTrait(kSizeTrait0, 7);
  w.setTrait(29, 70);
  w.setTrait(238, 90);
  usePowers(w);
  struct Case {
    int kind;
    int trait;
  };
  // A size brings a trait of its own: the traited kind gets 600 + 12, though its row lists only
  // trait 130. From size 3 on, five times the weight of one trait (28, 29 or 238) is divided and
  // then scaled: 500 / 6 = 83 gives 166, 350 / 7 = 50 gives 150, 450 / 8 = 56 gives 224.
  for (const Case& c : {Case{kTraited, 612}, Case{kSmall, 12}, Case{kTiny, 7}, Case{kLarge, (500 / 6) * 2},
                        Case{kHuge, (350 / 7) * 3}, Case{kGiant, (450 / 8) * 4}}) {
    const MONSTER_INFO m = monster(c.kind);
    int trait = -1;
    GetMonsterPower(&m, nullptr, nullptr, &trait);
    EXPECT_EQ(trait, c.trait) << "kind " << c.kind;
  }
}

TEST_F(MonsterPowerTest, EachActionCountsOnceAndSupersededActionsNot) {
  romgen::SkillTblWriter skills(5);
  romgen::SkillRow a;
  // A level holds the points it needs, its action and the actions it supersedes. With 10 points in
  // this skill, actions 40 and 41 are reached and 42 is not.
  a.level[0] = {0, 40, {}, 0};
  a.level[1] = {10, 41, {}, 0};
  a.level[2] = {50, 42, {}, 0};  // not reached
  skills.set(1, a);
  romgen::SkillRow b;
  b.level[0] = {0, 40, {}, 0};              // the same action again
  b.level[1] = {20, 43, {41, 0, 0, 0}, 0};  // supersedes 41 once reached
  skills.set(2, b);
  m_skills = skills.bytes();
  Skill_SetSkillTbl(m_skills.data());
  romgen::SkillPowerTblWriter w;
  // The weights are far enough apart that a sum tells which actions were counted; 42 would add
  // 5000 at once.
  w.setAction(40, 100);
  w.setAction(41, 1000);
  w.setAction(42, 5000);
  w.setAction(43, 30);
  usePowers(w);

  MONSTER_INFO m = monster(kSmall);
  m.skill[0] = {1, 10};
  m.skill[1] = {2, 0};
  int skill = -1;
  GetMonsterPower(&m, nullptr, &skill, nullptr);
  EXPECT_EQ(skill, 1100) << "40 once, 41";
  // With 20 points the second skill reaches action 43, which removes 41 although 41 belongs to the
  // other skill: 100 + 30.
  m.skill[1] = {2, 20};
  GetMonsterPower(&m, nullptr, &skill, nullptr);
  EXPECT_EQ(skill, 130) << "40 once, 43; 41 is superseded";
  m.kind = kLarge;
  GetMonsterPower(&m, nullptr, &skill, nullptr);
  // 390 / 4 is cut to 97, giving 194. The huge kind gets 78 * 3 = 234 and the giant one 65 * 4 =
  // 260.
  EXPECT_EQ(skill, (3 * 130 / 4) * 2);
  m.kind = kHuge;
  GetMonsterPower(&m, nullptr, &skill, nullptr);
  EXPECT_EQ(skill, (3 * 130 / 5) * 3);
  m.kind = kGiant;
  GetMonsterPower(&m, nullptr, &skill, nullptr);
  EXPECT_EQ(skill, (130 / 2) * 4);
}

TEST_F(MonsterPowerTest, PartySumStopsPastFourPlaces) {
  MONSTER_INFO list[3] = {monster(kHuge), monster(kLarge), monster(kSmall)};
  const int huge = GetMonsterPower(&list[0], nullptr, nullptr, nullptr);
  // The sum ends at the first monster that does not fit. The small one behind it would still fit
  // in the fourth place but is not counted.
  EXPECT_EQ(GetPartyMonsterPower(list, 3), huge) << "3 places, then 2 more pass four";
  list[0].uid = 0;
  EXPECT_EQ(GetPartyMonsterPower(list, 3),
            GetMonsterPower(&list[1], nullptr, nullptr, nullptr) + GetMonsterPower(&list[2], nullptr, nullptr, nullptr))
      << "an empty record takes no place";
  EXPECT_EQ(GetPartyMonsterPower(nullptr, 3), 0);

  game().system.monster_uid_cnt = 0;
  for (int k : {kSmall, kGiant}) {
    const unsigned uid = SynGame_AddMonster(k, 0);
    // Both monsters get the same parameters, so their powers differ only through their kinds.
    SynGame_SetMonsterParam(uid, &list[2].prm);
    SynGame_AddParty(uid);
    SynGame_AddStandby(uid);
  }
  // Only the first monster counts: its one place and the giant's four would make five.
  EXPECT_EQ(GetPartyPower(), GetMonsterPower(SynGame_GetPartyMonsterInfo(0), nullptr, nullptr, nullptr));
  EXPECT_EQ(GetStandbyPower(), GetPartyPower());
}

TEST_F(MonsterPowerTest, TeamPowerCountsTheFirstNRecords) {
  WiFiGPMonsterTeam team;
  std::memset(&team, 0, sizeof(team));
  team.monster[0] = monster(kSmall);
  team.monster[1] = monster(kStrong);
  // Three records are filled, so the first three are summed. This one lies behind the empty record
  // 2, and its power stays unwritten.
  team.monster[3] = monster(kLarge);
  EXPECT_EQ(GetMonsterTeamPower(&team), 390 + 440) << "three kinds: records 0-2, the empty one adds 0";
  EXPECT_EQ(team.monster[0].prm.power, 390);
  EXPECT_EQ(team.monster[1].prm.power, 440);
  EXPECT_EQ(team.monster[3].prm.power, 0);
  EXPECT_EQ(GetMonsterTeamPower(nullptr), 0);
}

TEST_F(MonsterPowerTest, TableReadsFromTheFileAndStopsAtItsEnd) {
  romgen::SkillPowerTblWriter w;
  // A negative weight shows that the entries are read as signed. The size trait has no weight
  // here, so the part is exactly -40.
  w.setTrait(130, -40);
  m_files.write("SkillPowerTbl.bin", w.bytes());
  ASSERT_NE(MonsterPower_ReadSkillPowerTbl(), nullptr);
  const MONSTER_INFO m = monster(kTraited);
  int trait = 0;
  GetMonsterPower(&m, nullptr, nullptr, &trait);
  EXPECT_EQ(trait, -40);

  // A trait past the end of a short file counts 0.
  m_files.write("SkillPowerTbl.bin", cut(w.bytes(), 2 * (512 + 130)));
  ASSERT_NE(MonsterPower_ReadSkillPowerTbl(), nullptr);
  GetMonsterPower(&m, nullptr, nullptr, &trait);
  EXPECT_EQ(trait, 0);

  MonsterPower_ReleaseSkillPowerTbl();
  m_files.remove("SkillPowerTbl.bin");
  EXPECT_EQ(MonsterPower_ReadSkillPowerTbl(), nullptr);
  // The asynchronous read answers 0 for a failure, -1 while it is pending and 1 when done.
  EXPECT_EQ(MonsterPower_ReadSkillPowerTblAsync(), 0);
  MonsterPower_ReleaseSkillPowerTbl();
  m_files.write("SkillPowerTbl.bin", w.bytes());
  int state = -1;
  // The limit on the calls makes a read that never finishes fail the test instead of hanging it.
  for (int i = 0; i < 1000 && state == -1; ++i) state = MonsterPower_ReadSkillPowerTblAsync();
  EXPECT_EQ(state, 1);
  GetMonsterPower(&m, nullptr, nullptr, &trait);
  EXPECT_EQ(trait, -40);
}

}  // namespace
