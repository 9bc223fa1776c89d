// The per-target checks, appeal points and member change.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Battle/BtlEventLog.h"
#include "RecordingHud.h"
#include "Battle/Action.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlMain.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "romgen/ActTblWriter.h"
#include "romgen/BtlStsTblWriter.h"

namespace {

constexpr uint64_t bit(int n) { return 1ull << n; }

class BtlMainCheckTest : public BattleTest {
protected:
  static constexpr int kAttack = 0;     // dodgeable
  static constexpr int kSleep = 21;     // adds status 42, no tolerance
  static constexpr int kSameSize = 22;  // adds status 52
  static constexpr int kDefend = 23;    // adds status 27
  static constexpr int kAimed = 24;     // aimed; reflected by 35, blocked by a defender
  static constexpr int kDazzled = 25;   // fails under statuses 19-21
  static constexpr int kByTurn85 = 26;  // adds status 85 at level 5 (the turn count decides)
  static constexpr int kByTurn86 = 27;  // the same with status 86

  void SetUp() override {
    BattleTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow atk;
    atk.actClass = 1;
    atk.range = 1;
    atk.attr = 0x100;
    acts.set(kAttack, atk);
    romgen::ActRow sts;
    sts.actClass = 6;
    sts.effectKind = 4;
    sts.status = 42;
    sts.valMin = 1;  // the status level
    sts.range = 1;
    acts.set(kSleep, sts);
    sts.status = 52;
    acts.set(kSameSize, sts);
    romgen::ActRow def;
    def.actClass = 2;
    def.status = 27;
    def.valMin = 1;
    acts.set(kDefend, def);
    romgen::ActRow aimed;
    aimed.actClass = 6;
    aimed.range = 1;
    aimed.attr = 0x80000000u | 0x20000u;
    acts.set(kAimed, aimed);
    romgen::ActRow dazzled;
    dazzled.actClass = 1;
    dazzled.attr = 0x80;
    acts.set(kDazzled, dazzled);
    romgen::ActRow byTurn;
    byTurn.actClass = 6;
    byTurn.effectKind = 4;
    byTurn.status = 85;
    byTurn.valMin = 5;
    acts.set(kByTurn85, byTurn);
    byTurn.status = 86;
    acts.set(kByTurn86, byTurn);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    Btl_SetRule(0);
    Btl_SetBtlType(1);
  }
  void TearDown() override {
    Btl_SetRule(0);
    BattleTest::TearDown();
  }
  // Definition type 0 lets every grade through always, type 1 never.
  void writeStatusTables() override {
    BattleTest::writeStatusTables();
    romgen::TaiseiDefWriter toler;
    romgen::TaiseiDefWriter::Row always;
    always.grade.fill(100);
    toler.set(0, always);
    toler.set(1, romgen::TaiseiDefWriter::Row{});
    romgen::TaiseiDefWriter::Row onlyZero;  // type 2: only grade 0 gets through
    onlyZero.grade[0] = 100;
    toler.set(2, onlyZero);
    m_files.write("TaiseiDef.bin", toler.bytes());
    // The fixture's rows, with two levels of statuses 85 and 86 and three of defending.
    romgen::BtlStsTblWriter rows;
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      if (id >= 1 && id <= 5) {
        r.lvMin = -2;
        r.lvMax = 2;
      }
      if (id == 8) {
        r.lvMin = -4;
        r.lvMax = 5;
      }
      if (id == 85 || id == 86) r.lvMax = 2;
      if (id == 27) r.lvMax = 3;
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
  }

  // An attacker (ally slot 0) and a target (enemy slot 0) with the given agility and traits.
  void pair(int attackerQuick, int targetQuick, std::initializer_list<int> attackerFeats = {},
            std::initializer_list<int> targetFeats = {}) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 50, 50, attackerFeats).prm.quick = static_cast<int16_t>(attackerQuick);
    put(1, 0, kSmall, 50, 50, targetFeats).prm.quick = static_cast<int16_t>(targetQuick);
    BtlMns_CopyDlvrToMns();
    m_a = BtlMns_GetBtlMns(0, 0);
    m_t = BtlMns_GetBtlMns(1, 0);
  }

  BTLMNS* m_a = nullptr;
  BTLMNS* m_t = nullptr;
};

TEST_F(BtlMainCheckTest, DodgeByAgilityLeadAndTraits) {
  struct Case {
    int lead;  // target's agility minus the attacker's
    int type;  // 2: a tamer battle
    std::initializer_list<int> attackerFeats;
    std::initializer_list<int> targetFeats;
    int range;   // the bound of the one draw
    int chance;  // a dodge when the draw is below it
  };
  const Case cases[] = {
      {300, 1, {}, {}, 8, 1},   {300, 2, {}, {}, 8, 3},      {600, 2, {}, {}, 8, 3},  {250, 2, {}, {}, 8, 1},
      {150, 1, {}, {}, 16, 1},  {10, 1, {}, {}, 80, 1},      {-5, 1, {}, {}, 128, 1}, {10, 1, {7}, {501}, 53, 1},
      {10, 1, {}, {501}, 26, 1}, {10, 1, {}, {1}, 40, 1},     {10, 1, {}, {356}, 53, 1},
      {10, 1, {}, {1, 356}, 26, 1},
      // Each band of the lead at both of its edges.
      {200, 1, {}, {}, 8, 1},   {199, 1, {}, {}, 16, 1},     {149, 1, {}, {}, 32, 1}, {100, 1, {}, {}, 32, 1},
      {99, 1, {}, {}, 48, 1},   {50, 1, {}, {}, 48, 1},      {49, 1, {}, {}, 64, 1},  {25, 1, {}, {}, 64, 1},
      {24, 1, {}, {}, 80, 1},   {0, 1, {}, {}, 80, 1},       {-1, 1, {}, {}, 128, 1},
  };
  for (const Case& c : cases) {
    pair(100, 100 + c.lead, c.attackerFeats, c.targetFeats);
    Btl_SetBtlType(c.type);
    DrawLog log;
    const bool dodged = BtlMain_CheckDodge(m_a, m_t, kAttack);
    ASSERT_EQ(log.bounds(), std::vector<int>{c.range}) << c.lead << " type " << c.type;
    EXPECT_EQ(dodged, log.draws()[0].result < c.chance) << c.lead;
  }
  // The raised range's chance at its edge: 3 in 8 in a tamer battle, else 1 in 8.
  for (int type : {1, 2}) {
    const int chance = type == 2 ? 3 : 1;
    for (int draw : {chance - 1, chance}) {
      pair(100, 400);
      Btl_SetBtlType(type);
      for (unsigned seed = 1;; ++seed) {
        SynRnd_SetRandSeed(seed);
        if (SynRnd_GetRand(8) != draw) continue;
        SynRnd_SetRandSeed(seed);
        break;
      }
      EXPECT_EQ(BtlMain_CheckDodge(m_a, m_t, kAttack), draw < chance) << "type " << type << " draw " << draw;
    }
  }
  Btl_SetBtlType(1);
  // A reversed field swaps the agility: the attacker's lead of 300 counts for the target (range
  // 4, raised to 8).
  pair(400, 100);
  BtlMain_InitFldAttr();
  BtlMain_AddFldAttr(0x2, 0, 0);
  {
    DrawLog log;
    BtlMain_CheckDodge(m_a, m_t, kAttack);
    EXPECT_EQ(log.bounds(), std::vector<int>{8});
  }
  BtlMain_InitFldAttr();
}

TEST_F(BtlMainCheckTest, SureHitsAndStatusesThatStopTheDodge) {
  struct Case {
    std::initializer_list<int> attackerFeats;
    std::initializer_list<int> targetFeats;
    int targetStatus;  // -1: none
    int action;
    std::vector<int> bounds;
  };
  const Case cases[] = {
      {{7}, {}, -1, kAttack, {}},         // sure hit
      {{507}, {501}, -1, kAttack, {}},    // the special form beats the counter-trait
      {{7}, {501}, -1, kAttack, {53}},    // trait 501 keeps the dodge, at two thirds
      {{}, {}, 9, kAttack, {}},           // a sleeping target does not dodge
      {{}, {}, 29, kAttack, {2}},         // status 29: one roll of 1 in 2
      {{46}, {}, -1, kAttack, {2}},       // trait 46 on the normal attack: 1 in 2
      {{}, {}, -1, kSleep, {}},           // an action without the dodge attribute
      {{7}, {}, 29, kAttack, {2}},        // status 29 takes the sure hit away
  };
  for (const Case& c : cases) {
    pair(100, 110, c.attackerFeats, c.targetFeats);
    if (c.targetStatus >= 0) m_t->sts.level[c.targetStatus] = 1;
    DrawLog log;
    const bool dodged = BtlMain_CheckDodge(m_a, m_t, c.action);
    EXPECT_EQ(log.bounds(), c.bounds);
    if (c.bounds.empty()) {
      EXPECT_FALSE(dodged);
    }
  }
  // Trait 46's roll of 1 in 2 gets a second one, after a miss, only against status 29.
  for (int status : {-1, 29}) {
    bool missedFirst = false;
    for (unsigned seed = 1; seed < 40 && !missedFirst; ++seed) {
      pair(100, 110, {46}, {});
      if (status >= 0) m_t->sts.level[status] = 1;
      SynRnd_SetRandSeed(seed * 1000003u);
      DrawLog log;
      const bool dodged = BtlMain_CheckDodge(m_a, m_t, kAttack);
      ASSERT_FALSE(log.draws().empty());
      missedFirst = log.draws()[0].result >= 1;
      const size_t rolls = missedFirst && status == 29 ? 2 : 1;
      ASSERT_EQ(log.draws().size(), rolls) << status << " seed " << seed;
      EXPECT_EQ(dodged, log.draws().back().result < 1) << status << " seed " << seed;
    }
    EXPECT_TRUE(missedFirst) << status;
  }
}

TEST_F(BtlMainCheckTest, DazzleAndHalfDamageRules) {
  pair(100, 100);
  {
    DrawLog log;
    EXPECT_FALSE(BtlMain_CheckDazzle(m_a, kDazzled));
    EXPECT_TRUE(log.draws().empty());
  }
  m_a->sts.level[20] = 1;
  {
    DrawLog log;
    const bool failed = BtlMain_CheckDazzle(m_a, kDazzled);
    ASSERT_EQ(log.bounds(), std::vector<int>{8});
    EXPECT_EQ(failed, log.draws()[0].result < 5);
    EXPECT_FALSE(BtlMain_CheckDazzle(m_a, kAttack));
  }
  // 5 in 8, at its edge.
  for (int draw : {4, 5}) {
    for (unsigned seed = 1;; ++seed) {
      SynRnd_SetRandSeed(seed);
      if (SynRnd_GetRand(8) != draw) continue;
      SynRnd_SetRandSeed(seed);
      break;
    }
    EXPECT_EQ(BtlMain_CheckDazzle(m_a, kDazzled), draw < 5) << draw;
  }
  romgen::ActTblWriter acts;
  romgen::ActRow half;
  half.attr = 0x20;
  acts.set(30, half);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  EXPECT_FALSE(BtlMain_CheckRuleDamageHalf(m_a, 30));
  Btl_SetRule(bit(11));
  EXPECT_TRUE(BtlMain_CheckRuleDamageHalf(m_a, 30));
  EXPECT_FALSE(BtlMain_CheckRuleDamageHalf(m_t, 30));
  EXPECT_FALSE(BtlMain_CheckRuleDamageHalf(m_a, 0));
}

TEST_F(BtlMainCheckTest, StatusChangeBySizeAndItsExecution) {
  pair(100, 100);
  // Status 42 against a size-0 target always takes, drawing nothing; 52 needs equal sizes.
  {
    DrawLog log;
    EXPECT_TRUE(BtlMain_CheckChangeStatus(kSleep, m_a, m_t, false, false, false, false));
    EXPECT_TRUE(BtlMain_CheckChangeStatus(kSameSize, m_a, m_t, false, false, false, false));
    EXPECT_TRUE(log.draws().empty());
  }
  EXPECT_TRUE(BtlMain_ExecChangeStatus(kSleep, m_t, false, false));
  EXPECT_EQ(m_t->sts.level[42], 1);
  EXPECT_FALSE(BtlMain_ExecChangeStatus(kSleep, m_t, false, false)) << "the same level again";

  // Defending: one level plus the defence traits, less what the monster already has; a result
  // equal to that level adds nothing.
  struct Case {
    std::initializer_list<int> feats;
    int before;
    bool added;
  };
  const Case cases[] = {{{}, 0, true},    {{}, 1, false},   {{368}, 0, true},
                        {{368}, 1, false}, {{868}, 0, true}, {{868}, 1, true}};
  for (const Case& c : cases) {
    pair(100, 100, c.feats);
    m_a->sts.level[27] = static_cast<int8_t>(c.before);
    EXPECT_EQ(BtlMain_ExecChangeStatus(kDefend, m_a, false, true), c.added) << c.before;
  }

  // Status 42 against a larger target: 50, 33 and 25 in 100 by its data size, rolled just
  // below and on the chance.
  struct SizeCase {
    int kind;
    int chance;
  };
  auto seedDrawing = [](int value) {
    for (unsigned seed = 1;; ++seed) {
      SynRnd_SetRandSeed(seed);
      if (SynRnd_GetRand(100) == value) return seed;
    }
  };
  for (const SizeCase& c : {SizeCase{kMedium, 50}, SizeCase{kLarge, 33}, SizeCase{kGiant, 25}}) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 50, 50);
    put(1, 0, c.kind, 50, 50);
    BtlMns_CopyDlvrToMns();
    for (int draw : {c.chance - 1, c.chance}) {
      SynRnd_SetRandSeed(seedDrawing(draw));
      EXPECT_EQ(BtlMain_CheckChangeStatus(kSleep, BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0), false, false, false,
                                          false),
                draw < c.chance)
          << c.kind << " draw " << draw;
    }
  }
}

// Statuses 85 and 86 take level 1 up to the eighth turn and level 2 after it, whatever the action
// says; the level the monster has already is added again only when forced.
TEST_F(BtlMainCheckTest, StatusesOfTheLateTurnsTakeTheirLevelFromTheTurnCount) {
  ASSERT_EQ(Btl_GetTurnCnt(), 0);
  pair(100, 100);
  m_t->sts.level[85] = 1;
  EXPECT_FALSE(BtlMain_ExecChangeStatus(kByTurn85, m_t, false, false));
  EXPECT_TRUE(BtlMain_ExecChangeStatus(kByTurn85, m_t, true, false));
  EXPECT_EQ(m_t->sts.level[85], 2);
  for (int turn = 1; turn <= 9; ++turn) {
    Btl_IncTurnCnt();
    if (turn < 8) continue;
    for (int act : {kByTurn85, kByTurn86}) {
      pair(100, 100);
      EXPECT_TRUE(BtlMain_ExecChangeStatus(act, m_t, false, false)) << turn;
      EXPECT_EQ(m_t->sts.level[Action_GetStatus(act)], turn <= 8 ? 1 : 2) << "turn " << turn << " action " << act;
    }
  }
}

// A bounced action, like a burst, meets a tolerance grade of 4 or less as grade 0.
TEST_F(BtlMainCheckTest, BounceAndBurstPassTheLowTolerances) {
  struct Case {
    int grade;  // of the target's tolerance kind 3
    bool burst, bounce;
    bool passes;
  };
  const Case cases[] = {{2, false, false, false}, {2, false, true, true}, {2, true, false, true},
                        {4, false, true, true},   {5, false, true, false}, {0, false, false, true}};
  for (const Case& c : cases) {
    pair(100, 100);
    reinterpret_cast<uint8_t*>(&m_t->info->toler)[3] = static_cast<uint8_t>(c.grade);
    EXPECT_EQ(BtlMain_CheckSuccessByToler(kSleep, 3, 2, m_a, m_t, false, false, c.burst, c.bounce), c.passes)
        << c.grade << " " << c.burst << c.bounce;
  }
}

TEST_F(BtlMainCheckTest, BurstAlwaysFailsAgainstTheCriticalGuard) {
  // Kind 0, definition type 0: a sure rate.
  for (bool guard : {false, true}) {
    pair(100, 100, {}, guard ? std::initializer_list<int>{59} : std::initializer_list<int>{});
    int successes = 0;
    for (int i = 0; i < 50; ++i) {
      DrawLog log;
      const bool ok = BtlMain_CheckSuccessByToler(kSleep, 0, 0, m_a, m_t, false, false, true, false);
      successes += ok ? 1 : 0;
      if (guard) {
        EXPECT_FALSE(ok);
      }
    }
    if (!guard) {
      EXPECT_EQ(successes, 50) << "without the trait a sure rate gets through";
    }
  }
  // A definition type past the table's 16 lets nothing through.
  pair(100, 100);
  EXPECT_FALSE(BtlMain_CheckSuccessByToler(kSleep, 0, 99, m_a, m_t, false, false, false, false));
  EXPECT_FALSE(BtlMain_CheckSuccessByToler(kSleep, 0, 1, m_a, m_t, false, false, false, false));
}

TEST_F(BtlMainCheckTest, ReflectionAndBarrierRows) {
  pair(100, 100);
  int amount = 50;
  unsigned short kind = 1, defEfc = 0, parry = 9;
  bool reflected = true, defended = true, hit = false, bounce = true, immune = true, cut = true;
  const auto check = [&](int action) {
    BtlMain_CheckReflectDef(action, m_a, m_t, false, &amount, &kind, &reflected, &defEfc, &defended, &hit, &bounce,
                            &immune, &parry, &cut, true);
  };
  check(kAimed);
  EXPECT_TRUE(hit);
  EXPECT_FALSE(reflected);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(parry, 0);

  // Status 35 reflects outside a combo and still hits; during a combo the next rows decide.
  m_t->sts.level[35] = 1;
  check(kAimed);
  EXPECT_EQ(kind, 269);
  EXPECT_TRUE(reflected);
  EXPECT_TRUE(hit);
  BtlMain_SetCombo(true);
  m_t->sts.level[27] = 1;
  check(kAimed);
  EXPECT_EQ(kind, 0);
  EXPECT_FALSE(hit) << "the defender stops it";
  EXPECT_EQ(amount, 0);
  EXPECT_TRUE(defended);
  EXPECT_EQ(defEfc, 311);
  BtlMain_SetCombo(false);
  // A defence effect already set is kept.
  defEfc = 249;
  m_t->sts.level[35] = 0;
  check(kAimed);
  EXPECT_EQ(defEfc, 249);
  EXPECT_FALSE(defended);

  // A user under status 36 meets no barrier.
  m_a->sts.level[36] = 1;
  check(kAimed);
  EXPECT_TRUE(hit);
  // Every output may be left out.
  BtlMain_CheckReflectDef(kAimed, m_a, m_t, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, true);
}

TEST_F(BtlMainCheckTest, ReflectingStatusRows) {
  constexpr uint32_t kPierce = 0x4000000;
  struct Case {
    int status;     // on the target
    uint32_t attr;  // of the action
    int range;      // 1: aimed
    bool tension;   // the user's tension is up: a piercing action pierces
    bool sameSide;  // the target is the user's own ally
    bool combo;
    int kind;       // reflect kind shown
    bool bounce;
    bool hit;
  };
  const Case cases[] = {
      {49, 0x8, 1, false, false, false, 281, true, false},
      {49, 0x8, 0, false, false, false, 0, false, true},  // only aimed actions
      {26, 0x80000000u, 1, false, false, false, 281, false, false},
      {26, 0x80000000u | kPierce, 1, true, false, false, 0, false, true},
      {26, 0x80000000u | kPierce, 1, false, false, false, 281, false, false},  // no tension, no pierce
      {46, 0x400000, 0, false, false, false, 249, true, false},
      {47, 0x800000, 1, false, false, false, 249, true, false},
      {47, 0x800000, 0, false, false, false, 0, false, true},
      {31, 0x40000, 0, false, false, false, 249, false, false},
      {31, 0x40000 | kPierce, 0, true, false, false, 0, false, true},
      {48, 0x800, 0, false, false, false, 176, true, false},
      {48, 0x800 | kPierce, 0, true, false, false, 176, true, false},  // 48 is not pierced
      {24, 0x800, 0, false, false, false, 176, false, false},
      {24, 0x800 | kPierce, 0, true, false, false, 0, false, true},
      {88, 0x800, 0, false, false, false, 176, false, false},
      {50, 0x4, 0, false, false, false, 176, true, false},
      {50, 0x4, 0, false, true, false, 0, false, true},  // not against the own side
      {48, 0x800, 0, false, false, true, 0, false, false},  // during a combo: only a miss
  };
  for (const Case& c : cases) {
    romgen::ActTblWriter acts;
    romgen::ActRow row;
    row.actClass = 6;
    row.range = static_cast<unsigned>(c.range);
    row.attr = c.attr;
    acts.set(30, row);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    BtlDlvr_Init();
    put(0, 0, kSmall, 50, 50);
    put(0, 1, kSmall, 50, 50);
    put(1, 0, kSmall, 50, 50);
    BtlMns_CopyDlvrToMns();
    BTLMNS* user = BtlMns_GetBtlMns(0, 0);
    BTLMNS* target = BtlMns_GetBtlMns(c.sameSide ? 0 : 1, c.sameSide ? 1 : 0);
    target->sts.level[c.status] = 1;
    if (c.tension) user->sts.level[8] = 1;
    BtlMain_SetCombo(c.combo);
    unsigned short kind = 1;
    bool reflected = false, hit = false, bounce = false;
    BtlMain_CheckReflectDef(30, user, target, false, nullptr, &kind, &reflected, nullptr, nullptr, &hit, &bounce,
                            nullptr, nullptr, nullptr, true);
    BtlMain_SetCombo(false);
    EXPECT_EQ(kind, c.kind) << c.status << " " << c.attr;
    EXPECT_EQ(reflected, c.kind != 0) << c.status << " " << c.attr;
    EXPECT_EQ(bounce, c.bounce) << c.status << " " << c.attr;
    EXPECT_EQ(hit, c.hit) << c.status << " " << c.attr;
    if (c.status == 88) {
      EXPECT_EQ(target->sts.level[88], 0) << "used up";
    }
  }
  // A look ahead uses nothing up.
  BtlMns_GetBtlMns(1, 0)->sts.level[48] = 0;
  BtlMns_GetBtlMns(1, 0)->sts.level[88] = 1;
  bool hit = true;
  BtlMain_CheckReflectDef(30, BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0), false, nullptr, nullptr, nullptr, nullptr,
                          nullptr, &hit, nullptr, nullptr, nullptr, nullptr, false);
  EXPECT_FALSE(hit);
  EXPECT_EQ(BtlMns_GetBtlMns(1, 0)->sts.level[88], 1);
}

// The rows after the reflecting statuses: the tolerance grades, the parries, status 59 and the
// boss battle's one-sided actions; and the pass of a user under status 36, stopped only by a grade
// of 5 or more.
TEST_F(BtlMainCheckTest, TolerancesParriesAndBossRows) {
  constexpr int kTolered = 40, kParried = 41, kBossRow = 42, kGiantMove = 335;
  romgen::ActTblWriter acts;
  romgen::ActRow tolered;
  tolered.actClass = 6;
  tolered.toler = 3;
  acts.set(kTolered, tolered);
  romgen::ActRow parried;
  parried.actClass = 1;
  parried.attr = 0x40000;
  acts.set(kParried, parried);
  romgen::ActRow boss;
  boss.actClass = 6;
  boss.attr = 0x10000000;
  acts.set(kBossRow, boss);
  acts.set(kGiantMove, romgen::ActRow{});
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  struct Case {
    int action;
    int userSide, targetSide;
    int grade;      // of the target's tolerance kind 3
    int status;     // on the target, or -1
    bool imitator;  // the user has status 36
    int parryFeat;  // of the target, or 0
    bool boss;
    bool hit, immune;
    int kind, parry;
  };
  const Case cases[] = {
      {kTolered, 0, 1, 6, -1, false, 0, false, true, true, 0, 0},
      {kTolered, 0, 1, 7, -1, false, 0, false, false, false, 176, 0},
      {kTolered, 0, 1, 5, -1, false, 0, false, true, false, 0, 0},
      {kTolered, 0, 1, 6, -1, true, 0, false, false, false, 0, 0},
      {kTolered, 0, 1, 5, -1, true, 0, false, false, false, 0, 0},
      {kTolered, 0, 1, 4, 27, true, 0, false, true, false, 0, 0},
      {kParried, 0, 1, 0, -1, false, 606, false, false, false, 249, 606},
      {kParried, 0, 1, 0, -1, false, 106, false, false, false, 249, 106},
      {kGiantMove, 0, 1, 0, 59, false, 0, false, false, false, 0, 0},
      {kAttack, 0, 1, 0, 59, false, 0, false, false, false, 0, 0},
      {kTolered, 0, 1, 0, 59, false, 0, false, true, false, 0, 0},
      {kBossRow, 0, 1, 0, -1, false, 0, true, false, false, 0, 0},
      {kBossRow, 0, 0, 0, -1, false, 0, true, false, false, 0, 0},
      {kBossRow, 1, 0, 0, -1, false, 0, true, true, false, 0, 0},
      {kBossRow, 0, 1, 0, -1, false, 0, false, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 50, 50);
    put(0, 1, kSmall, 50, 50);
    if (c.parryFeat != 0) {
      put(1, 0, kSmall, 50, 50, {c.parryFeat});
    } else {
      put(1, 0, kSmall, 50, 50);
    }
    BtlMns_CopyDlvrToMns();
    BtlDlvr_SetBossFlg(c.boss ? 1 : 0);
    BTLMNS* user = BtlMns_GetBtlMns(c.userSide, 0);
    BTLMNS* target = c.targetSide == c.userSide ? BtlMns_GetBtlMns(0, 1) : BtlMns_GetBtlMns(c.targetSide, 0);
    reinterpret_cast<uint8_t*>(&target->info->toler)[3] = static_cast<uint8_t>(c.grade);
    if (c.status >= 0) target->sts.level[c.status] = 1;
    if (c.imitator) user->sts.level[36] = 1;
    if (c.parryFeat != 0) target->reflect_kind = 249;  // the parry of this action has begun: no roll
    unsigned short kind = 1, parry = 1;
    bool reflected = false, hit = false, immune = false;
    BtlMain_CheckReflectDef(c.action, user, target, false, nullptr, &kind, &reflected, nullptr, nullptr, &hit, nullptr,
                            &immune, &parry, nullptr, true);
    EXPECT_EQ(hit, c.hit) << c.action << " grade " << c.grade << " status " << c.status;
    EXPECT_EQ(immune, c.immune) << c.action << " grade " << c.grade;
    EXPECT_EQ(kind, c.kind) << c.action << " grade " << c.grade;
    EXPECT_EQ(parry, c.parry) << c.action;
  }
  BtlDlvr_SetBossFlg(0);
}

TEST_F(BtlMainCheckTest, AppealPoints) {
  struct Case {
    APPEAL_TYPE type;
    int actor;
    int target;
    int value;
    int turns;
    bool combo;
    bool doubled;
    int points;  // reaching the actor's camp
  };
  const Case cases[] = {
      {APPEAL_TYPE_DAMAGE, 0, 1, 57, 0, false, false, 57},  {APPEAL_TYPE_DAMAGE, 0, 1, 57, 5, false, false, 114},
      {APPEAL_TYPE_DAMAGE, 0, 1, 57, 5, true, true, 456},   {APPEAL_TYPE_DAMAGE, 0, 1, 57, 5, true, false, 228},
      {APPEAL_TYPE_DAMAGE, 0, 2, 57, 0, false, false, 0},   {APPEAL_TYPE_HEAL, 0, 2, 15, 0, false, false, 7},
      {APPEAL_TYPE_KNOCKDOWN, 1, 0, 0, 0, true, true, 1000}, {APPEAL_TYPE_SUPPORT, 1, 3, 2, 1, false, false, 1200},
      {APPEAL_TYPE_COUNT, 0, 0, 3, 0, false, false, 30},    {APPEAL_TYPE_COUNT, 0, 1, 3, 0, false, false, 60},
      {APPEAL_TYPE_FIXED, 1, 1, 0, 3, true, false, 20},     {APPEAL_TYPE(12), 0, 1, 5, 0, false, false, 0},
  };
  const testhud::Hud hud;
  for (const Case& c : cases) {
    Btl_Init();
    Btl_Main();  // the turn count starts at 0
    for (int i = 0; i < c.turns; ++i) Btl_IncTurnCnt();
    Btl_SetRule(bit(22));
    BtlEventLog::Reset();
    hud.on3D().resetJudgePoints();
    BtlMain_SetCombo(c.combo);
    BtlAppeal_AddAppeal(c.type, c.actor, c.target, c.value, c.doubled);
    BtlMain_SetCombo(false);
    const int camp = c.actor & 1;
    EXPECT_EQ(BtlAppeal_GetPending(camp), c.points) << c.type << " " << c.value;
    for (int i = 0; i < 3; ++i) BtlAppeal_Update();
    EXPECT_EQ(BtlCine_GetAppealPoint(camp), c.points) << c.type;
    EXPECT_EQ(BtlAppeal_GetPending(camp), 0);
    Btl_Term();
  }
  // Outside judged battles nothing is earned.
  Btl_SetRule(0);
  BtlAppeal_AddAppeal(APPEAL_TYPE_DAMAGE, 0, 1, 57, false);
  EXPECT_EQ(BtlAppeal_GetPending(0), 0);
}

// The judge gives the win to the higher appeal points; a tie goes to side 0 outside a duel, a
// virtual battle first adding 10 points to side 0, and to side 1 in a duel without its peer.
TEST_F(BtlMainCheckTest, JudgeDecidesByAppealPoints) {
  struct Case {
    int type;
    int a0, a1;
    int mode;
    int after0, after1;
  };
  const Case cases[] = {
      {1, 100, 50, 9, 100, 50}, {1, 50, 100, 10, 50, 100}, {1, 50, 50, 9, 50, 50},
      {6, 50, 50, 9, 60, 50},   {2, 50, 50, 10, 50, 60},   {2, 70, 50, 9, 70, 50},
  };
  const testhud::Hud hud;
  for (const Case& c : cases) {
    Btl_Init();
    Btl_Main();
    Btl_SetRule(bit(22));
    hud.on3D().resetJudgePoints();
    BtlCine_AddAppealPoint(0, c.a0);
    BtlCine_AddAppealPoint(1, c.a1);
    Btl_SetBtlType(c.type);
    EXPECT_EQ(BtlMns_Judge(), c.mode) << c.type << " " << c.a0 << " " << c.a1;
    EXPECT_EQ(BtlCine_GetAppealPoint(0), c.after0) << c.type;
    EXPECT_EQ(BtlCine_GetAppealPoint(1), c.after1) << c.type;
    Btl_SetBtlType(1);
    Btl_Term();
  }
}

TEST_F(BtlMainCheckTest, AppealHandOverWaitsForTheLastDeed) {
  put(0, 0, kSmall, 50, 50);
  put(1, 0, kSmall, 50, 50);
  const testhud::Hud hud;
  Btl_Init();
  Btl_Main();
  Btl_SetRule(bit(22));
  BtlEventLog::Reset();
  hud.on3D().resetJudgePoints();
  BtlAppeal_AddAppeal(APPEAL_TYPE_DAMAGE, 0, 1, 10, false);
  BtlAppeal_Update();
  BtlAppeal_AddAppeal(APPEAL_TYPE_DAMAGE, 0, 1, 5, false);
  BtlAppeal_Update();
  BtlAppeal_Update();
  EXPECT_EQ(BtlCine_GetAppealPoint(0), 0);
  BtlAppeal_Update();
  EXPECT_EQ(BtlCine_GetAppealPoint(0), 15);
  // The fall of a camp with a living member adds nothing but hands the pending points over.
  BtlAppeal_AddAppeal(APPEAL_TYPE_DAMAGE, 1, 0, 8, false);
  BtlAppeal_AddAppeal(APPEAL_TYPE_ANNIHILATE, 0, 1, false);
  EXPECT_EQ(BtlCine_GetAppealPoint(1), 8);
  EXPECT_EQ(BtlCine_GetAppealPoint(0), 15);
  // A camp that falls by its own doing gives the points to the other camp.
  BtlMns_GetBtlMns(1, 0)->prm.death = 1;
  BtlAppeal_AddAppeal(APPEAL_TYPE_ANNIHILATE, 1, 1, false);
  EXPECT_EQ(BtlCine_GetAppealPoint(0), 15 + 10000);
  Btl_Term();
}

class BtlChgTest : public BattleTest {
protected:
  // Two kept monsters in the party and one in the standby, also in the hand-over record.
  void keep() {
    for (int i = 0; i < 3; ++i) m_uid[i] = SynGame_AddMonster(kSmall, 0);
    SynGame_ClearPartyAndStandby();
    ASSERT_EQ(SynGame_AddParty(m_uid[0]), 1);
    ASSERT_EQ(SynGame_AddParty(m_uid[1]), 1);
    ASSERT_EQ(SynGame_AddStandby(m_uid[2]), 1);
    put(0, 0, kSmall, 10, 10).uid = m_uid[0];
    put(0, 1, kSmall, 10, 10).uid = m_uid[1];
    put(2, 0, kSmall, 10, 10).uid = m_uid[2];
    BtlMns_CopyDlvrToMns();
  }
  unsigned m_uid[3] = {};
};

TEST_F(BtlChgTest, RefusedChangeLeavesTheSavedLineUp) {
  keep();
  // A kept monster that is not in this battle: the game state knows it, the side does not.
  const unsigned outside = SynGame_AddMonster(kSmall, 0);
  const struct {
    unsigned party1;
    unsigned standby1;
  } cases[] = {{4242, 0}, {0, outside}};  // 4242 is no monster at all
  for (const auto& c : cases) {
    SCOPED_TRACE(c.party1 * 10 + c.standby1);
    const std::vector<unsigned> party = SynGame_GetPartyMonsterUidArray();
    const std::vector<unsigned> standby = SynGame_GetStandbyMonsterUidArray();
    BtlChg_SetNewParty(0, m_uid[2], c.party1, 0, 0);
    BtlChg_SetNewParty(2, m_uid[0], c.standby1, 0, 0);
    EXPECT_FALSE(BtlChg_ChangeMember());
    EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.uid, m_uid[0]);
    EXPECT_FALSE(BtlChg_SetSynGameInfo());
    EXPECT_EQ(SynGame_GetPartyMonsterUidArray(), party);
    EXPECT_EQ(SynGame_GetStandbyMonsterUidArray(), standby);
    BtlChg_ClearBtlChgTbl();
    EXPECT_EQ(BtlChg_GetTbl().flags, 0u);
  }
}

TEST_F(BtlChgTest, AcceptedChangeSwapsTheSlotsAndTheSavedLineUp) {
  keep();
  BtlMns_GetBtlMns(0, 0)->sts.level[6] = 1;  // battle-only state goes with the monster
  BtlChg_SetNewParty(0, m_uid[2], m_uid[1], 0, 0);
  BtlChg_SetNewParty(2, m_uid[0], 0, 0, 0);
  EXPECT_EQ(BtlChg_GetChangeParty(0), m_uid[2]);
  EXPECT_EQ(BtlChg_GetChangeStandby(0), m_uid[0]);
  EXPECT_EQ(BtlChg_GetChangeParty(4), 0u);
  EXPECT_TRUE(BtlChg_ChangeMember());
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.uid, m_uid[2]);
  EXPECT_EQ(BtlDlvr_GetStnbyAllyInfo(0)->info.uid, m_uid[0]);
  EXPECT_FALSE(BtlChg_SetSynGameInfo()) << "the empty slots cannot be added";
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), m_uid[2]);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), m_uid[1]);
  EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), m_uid[0]);
}

TEST_F(BtlChgTest, RequestsEnemyExchangeAndNoRequest) {
  keep();
  EXPECT_TRUE(BtlChg_ChangeMember());
  EXPECT_TRUE(BtlChg_SetSynGameInfo());
  put(1, 0, kSmall, 10, 10).uid = 31;
  put(3, 0, kSmall, 10, 10).uid = 32;
  BtlChg_SetNewParty(4, 1, 2, 3, 4);
  EXPECT_EQ(BtlChg_GetTbl().flags, 0u);
  BtlChg_ComChange();
  const BTLCHG_TBL& t = BtlChg_GetTbl();
  EXPECT_EQ(t.flags, 2u);
  EXPECT_EQ(t.enemy.party[0], 32u);
  EXPECT_EQ(t.enemy.standby[0], 31u);
  EXPECT_EQ(t.player.party[0], 0u);
  const std::vector<unsigned> party = SynGame_GetPartyMonsterUidArray();
  EXPECT_TRUE(BtlChg_SetSynGameInfo()) << "an enemy-only change leaves the game state alone";
  EXPECT_EQ(SynGame_GetPartyMonsterUidArray(), party);
}

TEST_F(BtlChgTest, QueuedSpellFollowsItsMonsterToTheStandby) {
  keep();
  BTLMNS* m = BtlMns_GetBtlMns(0, 0);
  BtlMain_ResetStartTurnSpell();
  BtlMain_SetStartTurnSpell(m, 40);
  BtlChg_SetNewParty(0, m_uid[2], m_uid[1], 0, 0);
  BtlChg_SetNewParty(2, m_uid[0], 0, 0, 0);
  EXPECT_EQ(BtlMain_GetStartTurnSpellActor(0), BtlMns_GetBtlMns(2, 0));
}

}  // namespace
