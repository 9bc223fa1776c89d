/*
 * Sets up small parties in test save data, runs the recovery routine on them and checks its answer
 * together with the HP, MP, death flag and status it leaves. A test first calls actions() to write
 * and load the action and skill tables, then member() to add monsters that know those skills, and
 * only then asks FullPower or MenuFullPower. In these tests Recovery() answers 0 when HP came
 * back, 1 when only a status was cured, 2 for both, 3 when revivals were tried and failed, and -1
 * when nothing was done.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <vector>

#include "Battle/Action.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"
#include "MenuDataFixture.h"
#include "OldMenu/FullPower.h"
#include "OldMenu/MenuFullPower.h"
#include "romgen/ActTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

// Each recovery action is taught by a skill of its own, at 0 points.
struct Act {
  // Serves as the skill id too, so the number given to member() leads straight to this action.
  int id;
  int cost;
  int amount;  // heals; for revivals the success chance in percent
  // Zero marks an action that is no revival; actions() branches on it.
  int percent = 0;  // revivals: share of the maximum HP
};

class FullPowerTest : public MenuDataTest {
protected:
  // Drops the MenuFullPower instance and both tables before the base fixture cleans up. Some tests
  // call Create() and leave the instance behind, and without Destroy() it would live on into the
  // next test.
  void TearDown() override {
    MenuFullPower::Destroy();
    Action_ReleaseActTbl();
    Skill_ReleaseSkillTblData();
    MenuDataTest::TearDown();
  }

  // Builds both tables in memory, writes them under Param/ and loads them, so it has to run before
  // any check that looks up a skill. A failed ASSERT here leaves only this helper; the calling
  // test goes on. Loops call it again to replace the tables of the round before.
  void actions(std::initializer_list<Act> acts) {
    romgen::ActTblWriter a;
    romgen::SkillTblWriter s(600);
    for (const Act& act : acts) {
      romgen::ActRow row;
      row.mp = act.cost;
      row.valMin = act.amount;
      // The two value fields have two uses. A heal puts its amount in both, so there is no spread.
      // A revival puts its chance in valMin and its HP share in valMax: {55, 5, 100, 50} gives 100
      // and 50.
      row.valMax = act.percent != 0 ? act.percent : act.amount;
      if (act.percent != 0) {
        // Revivals reach their full share from wisdom 10 on.
        row.prmLo = 0;
        row.prmHi = 10;
      }
      a.set(act.id, row);
      romgen::SkillRow skill;
      skill.level[0].action = static_cast<unsigned>(act.id);
      s.set(act.id, skill);
    }
    writeFile("Param/ActTbl.bin", a.bytes());
    writeFile("Param/SkillTbl.bin", s.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }

  // A party member (the first four) or a standby member.
  MONSTER_INFO* member(int hp, int hpmax, int mp, std::initializer_list<int> skills = {}, bool dead = false,
                       int status = 0) {
    const unsigned uid = SynGame_AddMonster(1, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    m->prm.hpmax = static_cast<int16_t>(hpmax);
    m->prm.hp = static_cast<int16_t>(hp);
    m->prm.mpmax = 999;
    m->prm.mp = static_cast<int16_t>(mp);
    m->prm.death = dead ? 1 : 0;
    m->prm.field_status = static_cast<int8_t>(status);
    // Above the limit of 10 that actions() sets for revivals, so they give their full share unless
    // a test lowers the wisdom.
    m->prm.wise = 20;
    int slot = 0;
    for (int s : skills) m->skill[slot++].id = static_cast<uint16_t>(s);
    // Members get their index in the order they are added: 0 to 3 in the party, 4 and up on
    // standby. The target tests rely on this numbering.
    if (SynGame_GetPartyMonsterNum() < 4) {
      SynGame_AddParty(uid);
    } else {
      SynGame_AddStandby(uid);
    }
    // The pointer is good only until another monster is added. Callers take the uid from it at
    // once, or finish writing through it before the next member().
    return SynGame_GetMonsterInfo(uid);
  }
  // Records move when monsters are added: read them back by uid.
  static MONSTER_INFO* at(unsigned uid) { return SynGame_GetMonsterInfo(uid); }
};

TEST_F(FullPowerTest, NothingToDoAndNobodyToHelp) {
  actions({{47, 3, 20}});
  const unsigned a = member(50, 50, 10, {47})->uid;
  // 2 means that nobody needs help, 1 that someone does but no one can give it, and 0 that
  // recovery can start.
  EXPECT_EQ(FullPower::CheckEnable(), 2);
  EXPECT_EQ(FullPower::Recovery(), -1);
  EXPECT_EQ(at(a)->prm.mp, 10);
  EXPECT_EQ(MenuFullPower::Get(), nullptr) << "the temporary instance is gone";

  at(a)->prm.hp = 10;
  at(a)->skill[0].id = 0;
  EXPECT_EQ(FullPower::CheckEnable(), 1) << "damaged, but nobody knows a heal";
}

// MP and costs are written straight into the dummy party, so the cost in the action table does not
// decide these cases. The first row leaves 45 against 15 MP and picks member 0. The answer 255
// means that nobody can pay.
TEST_F(FullPowerTest, CasterIsCheapestThenMostMpLeftThenLater) {
  struct Case {
    int mp0, cost0, mp1, cost1;
    unsigned char expected;
  };
  const Case cases[] = {
      {50, 5, 20, 5, 0},   // more MP left after paying
      {20, 5, 50, 5, 1},
      {30, 5, 30, 5, 1},   // a tie goes to the later member
      {50, 5, 50, 4, 1},   // the cheaper caster
      {3, 5, 50, 9, 1},    // too little MP does not qualify
      {3, 5, 2, 5, 255},
  };
  actions({{47, 5, 10}});
  member(40, 50, 0, {47});
  member(40, 50, 0, {47});
  MenuFullPower* p = MenuFullPower::Create();
  for (const Case& c : cases) {
    MenuFullPower::DUMMY_PARTY party{};
    // The copy is filled anew for each row, so nothing written for one case reaches the next.
    p->CreateDummyPartyData(&party, false);
    party.member[0].mp = static_cast<int16_t>(c.mp0);
    party.member[0].skill[0].cost = static_cast<int16_t>(c.cost0);
    party.member[1].mp = static_cast<int16_t>(c.mp1);
    party.member[1].skill[0].cost = static_cast<int16_t>(c.cost1);
    EXPECT_EQ(p->GetActor(47, &party), c.expected) << c.mp0 << "/" << c.cost0 << " " << c.mp1 << "/" << c.cost1;
  }
}

TEST_F(FullPowerTest, GroupHealComesBeforeSecondSingleHeals) {
  struct Case {
    int damaged;
    int healer;  // the action the caster knows besides 50
    bool wide;   // the group heal was cast
  };
  // With four damaged the group heal goes first and takes all 7 MP. With three, a caster who knows
  // 48 heals them one by one, 7 -> 5 -> 3 -> 1. Without 48 the group heal is cast even for three.
  const Case cases[] = {{4, 48, true}, {3, 48, false}, {3, 0, true}};
  for (const Case& c : cases) {
    // member() chooses party or standby by the current party size, so members left from the round
    // before would push the new ones onto standby.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    actions({{48, 2, 100}, {50, 7, 100}});
    std::vector<unsigned> uids;
    uids.push_back(member(10, 100, 7, c.healer != 0 ? std::initializer_list<int>{50, 48} : std::initializer_list<int>{50})->uid);
    for (int i = 1; i < c.damaged; ++i) uids.push_back(member(10, 100, 0)->uid);
    EXPECT_EQ(FullPower::Recovery(), 0);
    int full = 0;
    for (unsigned uid : uids) full += at(uid)->prm.hp == 100 ? 1 : 0;
    if (c.wide) {
      EXPECT_EQ(full, c.damaged) << c.damaged << " damaged, healer " << c.healer;
      EXPECT_EQ(at(uids[0])->prm.mp, 0);
    } else {
      EXPECT_EQ(full, 3) << "three single heals of cost 2 from MP 7";
      EXPECT_EQ(at(uids[0])->prm.mp, 1);
    }
  }
}

// Of the two group heals the first is cast while both have a caster.
TEST_F(FullPowerTest, TheFirstGroupHealComesFirst) {
  actions({{50, 7, 100}, {51, 3, 100}});
  // The caster lists 51 first and can pay for either heal. An MP of 0 proves that 50 was cast, as
  // 51 would have left 4.
  const unsigned caster = member(10, 100, 7, {51, 50})->uid;
  for (int i = 1; i < 4; ++i) member(10, 100, 0);
  EXPECT_EQ(FullPower::Recovery(), 0);
  EXPECT_EQ(at(caster)->prm.mp, 0) << "action 50 at cost 7, not 51 at cost 3";
}

// A revival that restored HP, then a cure: both happened.
TEST_F(FullPowerTest, ARevivalAndACureAnswerTwo) {
  // Chance and share are both 100, so the dead monster returns with all 50 HP and needs no heal
  // afterwards, which nobody here could cast.
  actions({{55, 1, 100, 100}, {57, 1, 0}});
  member(50, 50, 10, {55, 57});
  const unsigned dead = member(0, 50, 0, {}, true)->uid;
  const unsigned poisoned = member(50, 50, 0, {}, false, 1)->uid;
  EXPECT_EQ(FullPower::Recovery(), 2);
  EXPECT_EQ(at(dead)->prm.death, 0);
  EXPECT_EQ(at(poisoned)->prm.field_status, 0);
}

// Confusion alone (status 3) is something to recover.
TEST_F(FullPowerTest, AConfusedMonsterNeedsRecovery) {
  actions({{246, 1, 0}});
  const unsigned caster = member(50, 50, 5, {246})->uid;
  const unsigned confused = member(50, 50, 0, {}, false, 3)->uid;
  // Everyone has full HP, so the status alone makes this answer 0.
  EXPECT_EQ(FullPower::CheckEnable(), 0);
  EXPECT_EQ(FullPower::Recovery(), 1);
  EXPECT_EQ(at(confused)->prm.field_status, 0);
  EXPECT_EQ(at(caster)->prm.mp, 4);
}

// The heal amount is 0, so the target stays at 10 of 100 HP however often the heal is cast. The
// step has to stop on a cast without effect; repeating it until nobody is damaged would never end.
TEST_F(FullPowerTest, HealThatRestoresNothingEndsTheStep) {
  actions({{50, 4, 0}});
  const unsigned a = member(10, 100, 20, {50})->uid;
  EXPECT_EQ(FullPower::CheckEnable(), 0);
  EXPECT_EQ(FullPower::Recovery(), -1);
  EXPECT_EQ(at(a)->prm.hp, 10);
  EXPECT_EQ(at(a)->prm.mp, 20) << "a group heal that heals nobody costs nothing";
}

TEST_F(FullPowerTest, FailedRevivalsCostMpAndAnswerThree) {
  actions({{55, 5, 0, 50}, {54, 4, 0, 50}});
  const unsigned caster = member(50, 50, 13, {55, 54})->uid;
  const unsigned dead = member(0, 80, 0, {}, true)->uid;
  // Only the means to try are checked: a caster who knows a revival and can pay. The chance of 0
  // does not change this answer.
  EXPECT_EQ(FullPower::CheckEnable(), 0);
  EXPECT_EQ(FullPower::Recovery(), 3);
  EXPECT_EQ(at(dead)->prm.death, 1);
  // 55 twice (13 -> 8 -> 3), then 54 cannot be paid either.
  EXPECT_EQ(at(caster)->prm.mp, 3);
}

TEST_F(FullPowerTest, RevivalGivesAtLeastOneAndAtMostTheMaximum) {
  struct Case {
    int percent;
    int hpmax;
    int wise;
    int expected;
  };
  // The share grows with wisdom from 0 to 10. At wisdom 5 a 50% revival gives 25% of 80, which is
  // 20; at wisdom 0 it gives nothing and is raised to 1. 1% of 50 is below one and also becomes 1,
  // while 250% of 30 would be 75 and is cut to 30.
  const Case cases[] = {{50, 80, 20, 40}, {50, 80, 5, 20}, {50, 80, 0, 1}, {1, 50, 20, 1}, {100, 30, 20, 30}, {250, 30, 20, 30}};
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    actions({{55, 5, 100, c.percent}});
    const unsigned caster = member(50, 50, 20, {55})->uid;
    at(caster)->prm.wise = static_cast<int16_t>(c.wise);
    const unsigned dead = member(0, c.hpmax, 0, {}, true)->uid;
    EXPECT_EQ(FullPower::Recovery(), 0);
    EXPECT_EQ(at(dead)->prm.death, 0);
    EXPECT_EQ(at(dead)->prm.hp, c.expected) << c.percent << "% of " << c.hpmax << " at wisdom " << c.wise;
    EXPECT_EQ(at(caster)->prm.mp, 15);
  }
}

// The caster can pay for exactly one cure. Status 4 was added earlier and has the lower HP, 5
// against 45, yet the monster with status 2 gets it, so status 2 goes before both order and HP.
TEST_F(FullPowerTest, HeldStatusTwoIsCuredFirstAndCuresCount) {
  actions({{58, 5, 0}});
  const unsigned caster = member(50, 50, 5, {58})->uid;
  const unsigned four = member(5, 50, 0, {}, false, 4)->uid;
  const unsigned two = member(45, 50, 0, {}, false, 2)->uid;
  EXPECT_EQ(FullPower::Recovery(), 1);
  EXPECT_EQ(at(two)->prm.field_status, 0);
  EXPECT_EQ(at(four)->prm.field_status, 4) << "no MP left for the second cure";
  EXPECT_EQ(at(caster)->prm.mp, 0);
}

// Poison is cured before the heal, confusion and the held statuses after it: both count.
TEST_F(FullPowerTest, HealAndCureTogetherAnswerTwo) {
  struct Case {
    int cure;
    int status;
  };
  const Case cases[] = {{57, 1}, {246, 3}, {58, 2}, {58, 4}};
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    actions({{47, 1, 100}, {c.cure, 1, 0}});
    // One monster is both caster and patient. Its 10 MP cover the heal and the cure at 1 each, so
    // MP never limits the result.
    const unsigned a = member(20, 100, 10, {47, c.cure}, false, c.status)->uid;
    EXPECT_EQ(FullPower::Recovery(), 2) << "status " << c.status;
    EXPECT_EQ(at(a)->prm.hp, 100);
    EXPECT_EQ(at(a)->prm.field_status, 0);
  }
}

// Of the dead, one that revives comes back first (55 before 54), then one that heals or cures.
TEST_F(FullPowerTest, DeadMonsterThatCanHelpIsRevivedFirst) {
  struct Case {
    std::vector<int> first, second;  // the actions the two dead members know
    unsigned char expected;
  };
  // A reviver beats a healer, 55 beats 54, and a monster that can cure beats one with no skills.
  // Healing and curing rank alike, so for {57} and {48} the first of the two is taken, as it is
  // for two equal revivers.
  const Case cases[] = {
      {{47}, {54}, 1}, {{54}, {55}, 1}, {{}, {246}, 1}, {{}, {}, 0}, {{57}, {48}, 0}, {{55}, {55}, 0},
  };
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    actions({{47, 1, 10}, {48, 1, 10}, {54, 1, 50, 50}, {55, 1, 50, 50}, {57, 1, 0}, {246, 1, 0}});
    member(50, 50, 10);
    MONSTER_INFO* a = member(0, 50, 0, {}, true);
    // Has to be finished before the next member() call, which may move the record that a points
    // to.
    for (std::size_t i = 0; i < c.first.size(); ++i) a->skill[i].id = static_cast<uint16_t>(c.first[i]);
    MONSTER_INFO* b = member(0, 50, 0, {}, true);
    for (std::size_t i = 0; i < c.second.size(); ++i) b->skill[i].id = static_cast<uint16_t>(c.second[i]);
    MenuFullPower* p = MenuFullPower::Create();
    // The expected value counts the dead members only. The living monster at index 0 shifts the
    // real index up by one.
    EXPECT_EQ(p->GetDeadMonster(), c.expected + 1) << "case " << (&c - cases);
    MenuFullPower::Destroy();
  }
}

// Targets: the lowest current HP among the living, the first of equals; the held ones by status.
TEST_F(FullPowerTest, TargetsAreTheLivingWithTheLowestHp) {
  struct Member {
    int hp;
    int status;
    bool dead;
  };
  // Indexes 1 and 3 tie at 10 HP, and the first is taken. The dead one at index 6 has only 5 HP
  // and status 1 but is passed over everywhere, which leaves six damaged. For held monsters -1
  // accepts status 2 or 4, so 35 HP at index 5 beats 40 HP at index 4.
  const Member members[] = {{30, 1, false}, {10, 1, false}, {25, 3, false}, {10, 0, false},
                            {40, 2, false}, {35, 4, false}, {5, 1, true}};
  for (const Member& m : members) member(m.hp, 100, 0, {}, m.dead, m.status);
  MenuFullPower* p = MenuFullPower::Create();
  MenuFullPower::DUMMY_PARTY party{};
  p->CreateDummyPartyData(&party, false);
  EXPECT_EQ(p->GetDamagedMonster(nullptr), 1);
  EXPECT_EQ(p->GetDamagedMonster(&party), 1);
  EXPECT_EQ(p->GetDamagedMonsterNum(nullptr), 6);
  EXPECT_EQ(p->GetDamagedMonsterNum(&party), 6);
  EXPECT_EQ(p->GetPoisonedMonster(), 1);
  EXPECT_EQ(p->GetConfusedMonster(), 2);
  EXPECT_EQ(p->GetHeldMonster(-1), 5);
  EXPECT_EQ(p->GetHeldMonster(2), 4);
  EXPECT_EQ(p->GetHeldMonster(4), 5);
}

// A revival that worked keeps the answer 0 when a later one fails.
TEST_F(FullPowerTest, OneRevivalThatWorkedAnswersZero) {
  // 55 cannot fail and 54 cannot succeed. From 9 MP the first revival leaves 4, just enough for
  // the 54 that fails, so the answer has to come from both attempts and not from the last one.
  actions({{55, 5, 100, 50}, {54, 4, 0, 50}});
  const unsigned caster = member(50, 50, 9, {55, 54})->uid;
  const unsigned first = member(0, 80, 0, {}, true)->uid;
  const unsigned second = member(0, 80, 0, {}, true)->uid;
  EXPECT_EQ(FullPower::Recovery(), 0);
  EXPECT_EQ(at(first)->prm.death, 0);
  EXPECT_EQ(at(second)->prm.death, 1);
  EXPECT_EQ(at(caster)->prm.mp, 0) << "55 for the first, a failed 54 for the second";
}

}  // namespace
