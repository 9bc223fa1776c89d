// The party and monster change commands of the first range, each run as a record of a compiled
// script over a zero save image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../GameData/AccessFixture.h"
#include "Battle/BtlEnmyPrm.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/LibParam.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"
#include "Script/ScriptFieldControl.h"
#include "Script/SynMsg.h"
#include "ScriptFixture.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/LevelUpTblWriter.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"
#include "romgen/MonsLibFlagsWriter.h"
#include "romgen/SkillPointTblWriter.h"

namespace {

// Kind number of the plain monster that place() adds. SetUp loads its row before each test, and a
// test that calls loadKinds() again lists it again if it still uses place().
constexpr int kSmall = 1;

// A field whose join screens stay open until the test ends the wait.
class JoinField : public ScriptFieldControl {
public:
  // Logs every request, but returns true only when the uid belongs to a kept monster. That answer
  // decides whether the script waits: true leaves the processor waiting on m_menu_wait, false
  // leaves the wait at 0.
  bool ShowMonsterJoin(uint32_t uid, bool nameEntry) override {
    joins.push_back({uid, nameEntry});
    return SynGame_GetMonsterInfo(uid) != nullptr;
  }
  void SetOmiaiMonster(int id) override { omiai = id; }
  struct Join {
    uint32_t uid;
    bool nameEntry;
  };
  std::vector<Join> joins;
  int omiai = -1;
};

class ScriptCommandsPartyChangeTest : public AccessTest, public ScriptFixture {
protected:
  // The base set-up and clearStores() come first, so the kind row loaded afterwards is the one the
  // commands find.
  void SetUp() override {
    AccessTest::SetUp();
    clearStores();
    romgen::EnmyKindRow row = kind(1, 0);
    row.baseMax = {999, 999, 999, 999, 999, 999};  // the parameter limits stay out of the way
    loadKinds({{kSmall, row}});
  }

  // Runs one game command with the registers as given; it must advance at once.
  void command(const std::string& name, float r0 = 0, float r1 = 0, float r2 = 0) {
    // Only r0 to r2 are written, so a value a test puts in r3 beforehand still reaches the
    // command.
    reg(0) = r0;
    reg(1) = r1;
    reg(2) = r2;
    // The Mov behind the command is the probe: v0 turns 1 only if the same Update() runs past the
    // command. A command that ends the frame leaves v0 alone and fails the check below.
    load("block 0\n " + name + "\n Mov v0, 1\n End\n");
    ASSERT_TRUE(start());
    // Set after start() and before the first Update(), so a command that calls the field control
    // already finds this one.
    processor->m_control = &field;
    EXPECT_TRUE(processor->Update()) << name;
    EXPECT_EQ(var(0), 1.0f) << name << " advances at once";
    // Cleared so that the next command's probe cannot pass on the 1 left by this one.
    var(0) = 0;
  }
  // A kept monster in a party (place 0-3) or standby (4-7) slot at the level.
  static MONSTER_INFO* place(int where, int level = 1) {
    // Places count through both rows: 2 is party slot 2, while 6 is standby slot 6 - 4 = 2.
    // Whatever uid the slot held before is overwritten, not removed.
    const unsigned uid = static_cast<unsigned>(SynGame_AddMonster(kSmall, 0));
    if (where < 4)
      game().player.party[where] = uid;
    else
      game().player.standby[where - 4] = uid;
    // Points at the kept record itself, so a test sees a command's changes through it. Once a
    // command removes the monster the pointer must not be used; save the uid first.
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    m->prm.level = static_cast<uint8_t>(level);
    // Full HP and MP with known numbers: a gain of 5 must give 45 and 15.
    m->prm.hpmax = m->prm.hp = 40;
    m->prm.mpmax = m->prm.mp = 10;
    return m;
  }
  // One answer of GetMonsterLevelup: row is 0 for the party and 1 for standby, slot counts from 0
  // within that row, and inCount is 1 when the asked number is in the list. All three are -1 when
  // it is not.
  struct Entry {
    float row, slot, inCount;
  };
  // Entries are numbered from 1. The command takes the number in r0 and answers in r0 to r2, so r0
  // is overwritten and must be passed anew for each question.
  Entry levelUp(int i) {
    command("GetMonsterLevelup", static_cast<float>(i));
    return {reg(0), reg(1), reg(2)};
  }

  // A new fixture object is built for each test, so the join log starts empty and omiai starts at
  // -1.
  JoinField field;
};

TEST_F(ScriptCommandsPartyChangeTest, AddMonsterLevelWithNobodyToChooseLeavesTheListEmpty) {
  MONSTER_INFO* a = place(0);
  command("AddMonsterLevel", 0);
  EXPECT_EQ(a->prm.level, 1);
  // 1 and 8 are the first and last of the eight places, 0 and 9 lie just outside them. With nobody
  // levelled all four must give the same empty answer.
  for (int i : {1, 8, 0, 9}) {
    const Entry e = levelUp(i);
    EXPECT_EQ(e.row, -1.0f) << i;
    EXPECT_EQ(e.slot, -1.0f) << i;
    EXPECT_EQ(e.inCount, -1.0f) << i;
  }
}

TEST_F(ScriptCommandsPartyChangeTest, AddMonsterLevelLevelsEveryEligibleMonsterInPlaceOrder) {
  MONSTER_INFO* party1 = place(1);
  MONSTER_INFO* capped = place(2, 50);  // at the limit of its plus value
  MONSTER_INFO* standby0 = place(4);
  MONSTER_INFO* standby3 = place(7);
  // Five are asked for but only three can still rise, so all three are taken and the capped one is
  // passed over.
  command("AddMonsterLevel", 5);
  EXPECT_GT(party1->prm.level, 1);
  EXPECT_EQ(capped->prm.level, 50);
  EXPECT_GT(standby0->prm.level, 1);
  EXPECT_GT(standby3->prm.level, 1);
  // The capped monster in party slot 2 gets no entry and leaves no gap: entry 1 is party slot 1,
  // entries 2 and 3 are standby slots 0 and 3, and entry 4 is past the end.
  const struct {
    int i;
    Entry e;
  } cases[] = {{1, {0, 1, 1}}, {2, {1, 0, 1}}, {3, {1, 3, 1}}, {4, {-1, -1, -1}}};
  for (const auto& c : cases) {
    const Entry e = levelUp(c.i);
    EXPECT_EQ(e.row, c.e.row) << c.i;
    EXPECT_EQ(e.slot, c.e.slot) << c.i;
    EXPECT_EQ(e.inCount, c.e.inCount) << c.i;
  }
}

TEST_F(ScriptCommandsPartyChangeTest, AddMonsterLevelDrawsAmongTheEligibleOnes) {
  // Two in the party and one in standby, with gaps between them, so a draw has to count monsters
  // across both rows and not slots.
  MONSTER_INFO* m[3] = {place(0), place(3), place(5)};
  SynRnd_StartLog();
  command("AddMonsterLevel", 2);
  SynRnd_StopLog();
  // A copy, because the log is started again further down for the next command.
  const std::vector<SynRndDraw> draws = SynRnd_GetLog();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].bound, 3) << "the first draw among three";
  EXPECT_EQ(draws[1].bound, 2) << "then among the two left";
  int levelled = 0;
  for (const MONSTER_INFO* x : m) levelled += x->prm.level > 1 ? 1 : 0;
  EXPECT_EQ(levelled, 2);
  // Each draw takes the k-th of the eligible ones not chosen yet, in place order.
  std::vector<int> left = {0, 1, 2};
  std::vector<bool> chosen(3, false);
  for (const SynRndDraw& d : draws) {
    // Keeps the index below valid. For example, results 1 and 1 choose m[1] first, which leaves
    // {0, 2}, and then m[2]; a result equal to the size would read past the end.
    ASSERT_LT(d.result, static_cast<int>(left.size()));
    chosen[static_cast<std::size_t>(left[static_cast<std::size_t>(d.result)])] = true;
    left.erase(left.begin() + d.result);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m[i]->prm.level > 1, chosen[static_cast<std::size_t>(i)]) << i;
  // Two were levelled, so entry 2 exists and entry 3 does not.
  EXPECT_EQ(levelUp(2).inCount, 1.0f);
  EXPECT_EQ(levelUp(3).row, -1.0f);

  // One among four: the drawn place is the one levelled.
  MONSTER_INFO* four[4] = {m[0], m[1], m[2], place(7)};
  int before[4];
  // Two of the four have risen already, so the check has to compare with the level before this
  // command and not with 1.
  for (int i = 0; i < 4; ++i) before[i] = four[i]->prm.level;
  SynRnd_StartLog();
  command("AddMonsterLevel", 1);
  SynRnd_StopLog();
  // Exactly one draw is expected although two were logged earlier, so each start of the log must
  // begin an empty one.
  ASSERT_EQ(SynRnd_GetLog().size(), 1u);
  const int k = SynRnd_GetLog()[0].result;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(four[i]->prm.level > before[i], i == k) << i;

  // As many as there are eligible ones: all of them, without a draw.
  SynRnd_StartLog();
  command("AddMonsterLevel", 4);
  SynRnd_StopLog();
  EXPECT_TRUE(SynRnd_GetLog().empty());
  // With all four levelled, places 0, 3, 5 and 7 become entries 1 to 4; the last is place 7, which
  // is standby slot 3.
  EXPECT_EQ(levelUp(4).row, 1.0f);
  EXPECT_EQ(levelUp(4).slot, 3.0f);
}

TEST_F(ScriptCommandsPartyChangeTest, AddMonsterStatusKeepsADeadMonsterAtZeroHp) {
  MONSTER_INFO* alive = place(0);
  MONSTER_INFO* down = place(1);
  // HP 0 without the death mark. Together with the marked monster below, which still has 40 HP,
  // this tests the two conditions separately.
  down->prm.hp = 0;
  MONSTER_INFO* dead = place(2);
  dead->prm.death = 1;
  // r0 picks the party row and r1 is the gain for each parameter.
  command("AddMonsterStatus", 0, 5);
  EXPECT_EQ(alive->prm.hp, 45);
  EXPECT_EQ(alive->prm.mp, 15);
  EXPECT_EQ(down->prm.hpmax, 45);
  EXPECT_EQ(down->prm.mpmax, 15);
  EXPECT_EQ(down->prm.hp, 0);
  // MP does not rise either for a monster at zero HP, although its maximum went from 10 to 15.
  EXPECT_EQ(down->prm.mp, 10);
  EXPECT_EQ(dead->prm.hp, 40) << "a monster marked dead gains no HP";
  EXPECT_EQ(alive->prm.attack, 5);
  EXPECT_EQ(alive->prm.defense, 5);
  EXPECT_EQ(alive->prm.quick, 5);
  EXPECT_EQ(alive->prm.wise, 5);

  // The gains stop at the kind's limits; a monster past the row's count is not reached.
  alive->prm.wise = 997;
  MONSTER_INFO* past = place(3);
  // Leaves monsters in slots 0, 1 and 3. The party now counts three, so the command visits slots 0
  // to 2 and never gets to slot 3.
  game().player.party[2] = 0;
  command("AddMonsterStatus", 0, 5);
  EXPECT_LT(alive->prm.wise, 997) << "cut back to the limit of its kind and plus value";
  EXPECT_EQ(past->prm.attack, 0) << "slots 0 and 1 of a party of three: slot 3 is past them";
}

TEST_F(ScriptCommandsPartyChangeTest, RecoverAllHealsAndClearsBothRows) {
  MONSTER_INFO* party = place(0);
  MONSTER_INFO* standby = place(5);
  party->prm.hp = 1;
  party->prm.field_status = 3;
  standby->prm.hp = 2;
  standby->prm.field_status = 4;
  // One monster in each row, both hurt and with different non-zero field statuses, so a command
  // that handles only one row or one status value fails.
  command("RecoverAll");
  EXPECT_EQ(party->prm.hp, 40);
  EXPECT_EQ(standby->prm.hp, 40);
  EXPECT_EQ(party->prm.field_status, 0);
  EXPECT_EQ(standby->prm.field_status, 0);
}

TEST_F(ScriptCommandsPartyChangeTest, AddMonsterSkillStaysWithinZeroAnd999) {
  struct Case {
    int16_t before;
    float add;
    int16_t after;
  };
  // The sums pass both ends: 990 + 20 = 1010 is held at 999, and 10 - 30 = -20 is held at 0. The
  // middle case, 15, must come through unchanged.
  for (const Case& c : {Case{990, 20, 999}, Case{10, 5, 15}, Case{10, -30, 0}}) {
    MONSTER_INFO* party = place(0);
    MONSTER_INFO* standby = place(4);
    party->prm.skill_point = standby->prm.skill_point = c.before;
    // r0 = 1 picks the standby row. The party monster starts with the same points, so a gain given
    // to the wrong row would show.
    command("AddMonsterSkill", 1, c.add);
    EXPECT_EQ(standby->prm.skill_point, c.after) << c.before << " + " << c.add;
    EXPECT_EQ(party->prm.skill_point, c.before) << "the party row is left alone";
  }
}

TEST_F(ScriptCommandsPartyChangeTest, ShowMonsterJoinWaitsOnlyForAKeptMonster) {
  // Does not use command(), which demands that the script advance at once; this command has to
  // hold the script over several updates.
  const unsigned uid = static_cast<unsigned>(SynGame_AddMonster(kSmall, 0));
  reg(0) = static_cast<float>(uid);
  reg(1) = 1;
  load("block 0\n ShowMonsterJoin\n Mov v0, 1\n End\n");
  ASSERT_TRUE(start());
  processor->m_control = &field;
  EXPECT_FALSE(processor->Update());
  // The second update must neither advance nor ask for the screens again; the single logged join
  // below checks the latter.
  EXPECT_FALSE(processor->Update()) << "the join screens are open";
  ASSERT_EQ(field.joins.size(), 1u);
  EXPECT_EQ(field.joins[0].uid, uid);
  EXPECT_TRUE(field.joins[0].nameEntry);
  // Plays the part of the screens closing: the wait ends when this field is 0.
  processor->m_menu_wait = 0;
  EXPECT_TRUE(processor->Update());
  EXPECT_EQ(var(0), 1.0f);

  var(0) = 0;
  // A uid nobody has, so the field control returns false. The loaded script is simply started
  // again with the new register.
  reg(0) = static_cast<float>(uid + 77);
  ASSERT_TRUE(start());
  processor->m_control = &field;
  EXPECT_FALSE(processor->Update()) << "the frame ends where the screens would open";
  EXPECT_EQ(processor->m_menu_wait, 0) << "no kept monster: nothing to wait for";
  EXPECT_TRUE(processor->Update());
}

TEST_F(ScriptCommandsPartyChangeTest, MonsterJoinPlacesByItsThirdOperand) {
  // Without battle parameter rows no monster can be made: nothing is placed, r0 is 0.
  command("MonsterJoin", 1, 1, 0);
  // r0 went in as 1, so the 0 was written by the command.
  EXPECT_EQ(reg(0), 0.0f);
  EXPECT_EQ(SynGame_GetPartyMonsterNum(), 0);
}

TEST_F(ScriptCommandsPartyChangeTest, OpenLibraryMarksTheKindsWhoseLowFourBitsOfByte14AreTheGroup) {
  // Byte 14 holds the rank in its low four bits and the family in its high four.
  romgen::EnmyKindRow two = kind(1, 0), three = kind(1, 0), twoElsewhere = kind(2, 0);
  // Kinds 5 and 7 share rank 2 but differ in family, and kind 6 differs in rank only. Marking
  // exactly 5 and 7 shows that the family plays no part.
  two.rank = 2;
  three.rank = 3;
  twoElsewhere.rank = 2;
  loadKinds({{5, two}, {6, three}, {7, twoElsewhere}});
  // A spoiler kind and a custom monster of the group stay unmet.
  loadKinds({{5, two}, {6, three}, {7, twoElsewhere}, {8, two}, {705, two}});
  // Lists kind 8 as the spoiler. It has the same row as kind 5, so this list alone makes the
  // difference between them.
  m_files.write("MonsLibFlags.bin", romgen::MonsLibFlagsWriter::bytes({8}, {}));
  ASSERT_TRUE(LibParam::ReadLibFlags());
  command("OpenLibrary", 2);
  LibParam::ReleaseLibFlags();
  EXPECT_NE(SynGame_GetMonsterEncountRecord(5), 0);
  EXPECT_EQ(SynGame_GetMonsterEncountRecord(6), 0);
  EXPECT_NE(SynGame_GetMonsterEncountRecord(7), 0);
  EXPECT_EQ(SynGame_GetMonsterEncountRecord(8), 0) << "a spoiler";
  EXPECT_EQ(SynGame_GetMonsterEncountRecord(705), 0) << "a custom monster";
}

TEST_F(ScriptCommandsPartyChangeTest, MonsterTypeIsTheHighFourBitsOfByte14) {
  romgen::EnmyKindRow other = kind(3, 0);
  // Family 3 and rank 5 make the byte 0x35; returning the wrong half would give 5 instead of 3.
  other.rank = 5;
  loadKinds({{kSmall, kind(1, 0)}, {9, other}});
  // Placed by hand because place() only adds kSmall.
  game().player.party[0] = static_cast<unsigned>(SynGame_AddMonster(9, 0));
  command("GetPartyMonsterType", 0, 0);
  EXPECT_EQ(reg(0), 3.0f) << "the family, not the rank";
}

TEST_F(ScriptCommandsPartyChangeTest, SetOmiaiMonsterPassesTheId) {
  command("SetOmiaiMonster", 12);
  EXPECT_EQ(field.omiai, 12);
}

TEST_F(ScriptCommandsPartyChangeTest, MonsterRemoveTakesThePartyFirstThenRefillsAnEmptyParty) {
  constexpr int kOther = 2;
  loadKinds({{kSmall, kind(1, 0)}, {kOther, kind(1, 0)}});
  MONSTER_INFO* p1 = place(1);
  MONSTER_INFO* p2 = place(2);
  MONSTER_INFO* s0 = place(4);
  // The uids are copied while the records exist; after a removal only the uid may be used to ask
  // about the monster.
  const unsigned p1uid = p1->uid, p2uid = p2->uid, s0uid = s0->uid;
  command("MonsterRemove", kSmall);
  EXPECT_EQ(SynGame_GetMonsterInfo(p1uid), nullptr) << "the lowest party slot goes first";
  EXPECT_NE(SynGame_GetMonsterInfo(p2uid), nullptr);
  EXPECT_NE(SynGame_GetMonsterInfo(s0uid), nullptr);
  // The party's last monster goes although standby has one of the same kind. Only then is the
  // party empty, and s0 moves up to slot 0.
  command("MonsterRemove", kSmall);
  EXPECT_EQ(SynGame_GetMonsterInfo(p2uid), nullptr);
  EXPECT_EQ(SynGame_GetPartyMonsterNum(), 1) << "the standby row moved into the empty party";
  // Falls back to 0 when slot 0 is empty, so a failed refill is reported as a mismatch instead of
  // reading through a null pointer.
  EXPECT_EQ(SynGame_GetPartyMonsterInfo(0) != nullptr ? SynGame_GetPartyMonsterInfo(0)->uid : 0u, s0uid);
  command("MonsterRemove", kOther);
  EXPECT_EQ(SynGame_GetPartyMonsterNum(), 1) << "a kind nobody has removes nothing";
}

TEST_F(ScriptCommandsPartyChangeTest, GetEggMenuChoiceGivesAStoredChoiceOnce) {
  for (int egg = 0; egg < EggHatchingUtil::kPlaceNum; ++egg) SynGame_GetEggInfo(egg)->egg_kind = 255;  // empty
  EggHatchingUtil::SetHatchedMenuChoice(3);
  command("GetEggMenuChoice");
  EXPECT_EQ(reg(0), 3.0f);
  // The first call handed out the 3 and put the store back to 254, so the second finds neither a
  // choice nor an egg.
  command("GetEggMenuChoice");
  EXPECT_EQ(reg(0), 254.0f) << "no egg has hatched";
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 254u);
}

TEST_F(ScriptCommandsPartyChangeTest, GetEggMenuChoiceTakesTheFirstHatchedEggAndGivesItAgainWhileItStays) {
  for (int egg = 0; egg < EggHatchingUtil::kPlaceNum; ++egg) SynGame_GetEggInfo(egg)->egg_kind = 255;
  // Egg 1 serves twice: as the template copied into places 2 and 3, and as a lower place the
  // search must pass over because its egg is not ready.
  EggHatchingUtil::SetupEggHatchingFromKind(1, 0);  // laid now: not hatched yet
  for (const int egg : {2, 3}) {
    EGG_INFO* e = SynGame_GetEggInfo(egg);
    *e = *SynGame_GetEggInfo(1);
    e->year = 2001;  // laid long ago
  }
  // 254 means that no choice is stored, so the command has to look at the eggs. The index starts
  // at 0 so that the 2 expected below can only come from the search.
  EggHatchingUtil::SetHatchedMenuChoice(254);
  EggHatchingUtil::SetHatchedMenuIndex(0);
  command("GetEggMenuChoice");
  EXPECT_EQ(reg(0), 253.0f);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), 2) << "the first hatched place";
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 254u);
  command("GetEggMenuChoice");
  EXPECT_EQ(reg(0), 253.0f) << "the egg is still in its place";
  // Emptying place 2 is what lets the search move on to place 3; asking again does not.
  SynGame_GetEggInfo(2)->egg_kind = 255;
  command("GetEggMenuChoice");
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), 3);
}

// Different monsters in the party and the standby row, so a query that reads the wrong row shows.
TEST_F(ScriptCommandsPartyChangeTest, RowQueriesReadTheMonsterOfTheirRowAndSlot) {
  constexpr int kBig = 9;
  romgen::EnmyKindRow big = kind(2, 0);
  big.rank = 3;
  // Only kBig carries feature 77, so the CheckPartyMonsterChara cases can tell its row from the
  // standby row.
  big.feat[0] = 77;
  big.baseMax = {999, 999, 999, 999, 999, 999};
  romgen::EnmyKindRow custom = kind(1, 0);
  custom.baseMax = big.baseMax;
  loadKinds({{kSmall, kind(1, 0)}, {kBig, big}, {705, custom}});
  const unsigned partyUid = static_cast<unsigned>(SynGame_AddMonster(kBig, 0));
  game().player.party[0] = partyUid;
  SynGame_GetMonsterInfo(partyUid)->couple_plus = 30;  // rank 3 shown as 4 from plus 25
  // Standby ends up as kSmall, custom monster, kSmall: three monsters against one in the party, so
  // the two count commands cannot be confused.
  place(4);
  game().player.standby[1] = static_cast<unsigned>(SynGame_AddMonster(705, 0));  // custom monster 0
  place(6);
  game().custommonster_param[0].kind = 12;
  game().custommonster_param[0].sex = 1;
  game().custommonster_param[1].kind = 34;
  game().custommonster_param[1].sex = 2;
  struct Case {
    const char* command;
    float r0, r1, r2, expected;
  };
  // For the rank and feature queries r0 is the row and r1 the slot, and an empty slot gives 0. For
  // CheckGetPartyPetton they are switches: r0 looks into the party, r1 into standby, and one hit
  // is enough. The custom monster queries take its number in r0; number 2, which has no data here,
  // gives 0.
  const Case cases[] = {
      {"GetPartyMonsterRank", 0, 0, 0, 4},       {"GetPartyMonsterRank", 1, 0, 0, 1},
      {"GetPartyMonsterRank", 0, 1, 0, 0},       {"CheckPartyMonsterChara", 0, 0, 77, 1},
      {"CheckPartyMonsterChara", 0, 0, 78, 0},   {"CheckPartyMonsterChara", 1, 0, 77, 0},
      {"GetMnsTotalNumParty", 0, 0, 0, 1},       {"GetMnsTotalNumStandby", 0, 0, 0, 3},
      {"CheckGetPartyPetton", 1, 0, 0, 0},       {"CheckGetPartyPetton", 0, 1, 0, 1},
      {"CheckGetPartyPetton", 1, 1, 0, 1},       {"CheckGetPartyPetton", 0, 0, 0, 0},
      {"GetCustomMonsterKind", 0, 0, 0, 12},     {"GetCustomMonsterKind", 1, 0, 0, 34},
      {"GetCustomMonsterKind", 2, 0, 0, 0},      {"GetCustomMonsterSex", 1, 0, 0, 2},
      {"GetCustomMonsterSex", 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    command(c.command, c.r0, c.r1, c.r2);
    EXPECT_EQ(reg(0), c.expected) << c.command << " " << c.r0 << " " << c.r1 << " " << c.r2;
  }
  // The custom monster in the party instead: only a look into the party finds it.
  std::swap(game().player.party[1], game().player.standby[1]);
  // The same two questions as in the table, with the answers exchanged now that the custom monster
  // has changed rows.
  command("CheckGetPartyPetton", 1, 0);
  EXPECT_EQ(reg(0), 1.0f);
  command("CheckGetPartyPetton", 0, 1);
  EXPECT_EQ(reg(0), 0.0f);
}

TEST_F(ScriptCommandsPartyChangeTest, ToleranceAndSlotQueriesStayWithinTheirRecords) {
  MONSTER_INFO* m = place(4);
  // Step and guest flag differ from 0, the answer for an empty slot, so a query of the empty party
  // row is told apart from one of standby.
  m->step = 2;
  m->guest_flg = 1;
  struct Case {
    const char* command;
    float row, slot, r2, r3, expected;
  };
  for (const Case& c : {Case{"GetPartyMonsterStep", 1, 0, 0, 0, 2}, Case{"GetPartyMonsterGuest", 1, 0, 0, 0, 1},
                        Case{"GetPartyMonsterStep", 0, 0, 0, 0, 0}, Case{"CheckPartyMonsterToler", 1, 0, 0, 0, 1},
                        Case{"CheckPartyMonsterToler", 1, 0, 32, 0, 0}, Case{"CheckPartyMonsterToler", 1, 0, -1, 0, 0},
                        Case{"GetPartyMonsterType", 1, 0, 0, 0, 1}}) {
    // Written before command(), which leaves r3 alone. For CheckPartyMonsterToler r2 is the index:
    // 0 is in the record, while 32 and -1 lie outside and must give 0.
    reg(3) = c.r3;
    command(c.command, c.row, c.slot, c.r2);
    EXPECT_EQ(reg(0), c.expected) << c.command << " row " << c.row << " index " << c.r2;
  }
}

TEST_F(ScriptCommandsPartyChangeTest, NameCommandsCopyTheMessageAloneIntoTheNameField) {
  // Section 0 for SetFieldMonsterName, section 2 for SetMonsterName; each section's last
  // message ends the file's bytes or is followed by another one.
  const std::string longName(40, 'L');
  romgen::MessageFileWriter w;
  // "Ab" is followed directly by another message, so a copy that runs past its end code would
  // bring some of the Z letters into the name.
  w.addSection({romgen::compileMessage("Ab"), romgen::compileMessage("Zzzzzzzzzz")});
  w.addSection({});
  w.addSection({romgen::compileMessage(longName), romgen::compileMessage("Cd")});
  m_files.write("../Message/msg_monstername.binJ", w.bytes());
  ASSERT_NE(SynMsg_SetGroup(3), nullptr);
  struct Case {
    const char* command;
    float number;
    std::string text;  // the name the field holds, before its end code
  };
  for (const Case& c : {Case{"SetFieldMonsterName", 0, "Ab"}, Case{"SetMonsterName", 1, "Cd"},
                        Case{"SetMonsterName", 0, std::string(26, 'L')}, Case{"SetFieldMonsterName", 1, "Zzzzzzzzzz"}}) {
    MONSTER_INFO* m = place(0);
    // A fill that is neither zero nor a name, so bytes the command fails to write stay visible.
    std::memset(m->name, 0x55, sizeof(m->name));
    command(c.command, static_cast<float>(m->uid), c.number);
    std::vector<unsigned char> expected = romgen::compileMessage(c.text);
    // The field must hold the name, its end code and then zeros up to its full size. Of the 40
    // letters in the long message 26 are kept, and the end code must still follow them.
    expected.resize(sizeof(m->name), 0);
    EXPECT_EQ(std::vector<unsigned char>(m->name, m->name + sizeof(m->name)), expected) << c.command << " " << c.number;
  }
  MONSTER_INFO* kept = place(1);
  std::memset(kept->name, 0x55, sizeof(kept->name));
  command("SetFieldMonsterName", static_cast<float>(kept->uid + 1000), 0);
  EXPECT_EQ(kept->name[0], 0x55) << "an unknown uid names nobody";
  SynMsg_ReleaseGroup(3);
}

// Custom monster joins come from battle enemy entries 1902 and 1903.
class CustomJoinTest : public ScriptCommandsPartyChangeTest {
protected:
  void SetUp() override {
    ScriptCommandsPartyChangeTest::SetUp();
    romgen::LevelUpTblWriter levels;
    romgen::LevelUpTblWriter::Row exp{};
    // Total experience grows with the square of the index: index 3 holds 90, index 99 holds 98010.
    for (int l = 0; l < 100; ++l) exp[static_cast<std::size_t>(l)] = l * l * 10;
    levels.add(exp);
    m_files.write("LevelUpTbl.bin", levels.bytes());
    ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
    std::array<unsigned, 100> points{};
    m_files.write("SkillPointTbl.bin", romgen::SkillPointTblWriter::bytes(points));
    romgen::BtlEnmyPrmWriter rows;
    romgen::EnmyPrmRow row;
    row.kind = kSmall;
    row.level = 3;
    row.prm = {30, 10, 5, 5, 5, 5};
    // Entries count from 1, so row i is entry i + 1: 1903 rows are just enough for entry 1903 to
    // exist as the last one.
    for (int i = 0; i < 1903; ++i) rows.add(row);
    m_files.write("BtlEnmyPrm.bin", rows.bytes());
    // Dropped first so that the read loads the new file. The read takes two calls: -1 while it is
    // under way, 1 when the rows are ready.
    BtlEnmyPrm_Release();
    ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
    ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);
  }
  // The tables are held outside the fixture, so they are released here. The plain MonsterJoin test
  // needs the battle rows to be absent.
  void TearDown() override {
    BtlEnmyPrm_Release();
    MnsPrm_ReleaseLevelUpTbl();
    ScriptCommandsPartyChangeTest::TearDown();
  }
};

TEST_F(CustomJoinTest, MonsterJoinPlacesByItsThirdOperandAndGivesTheSex) {
  struct Case {
    float where, sex;
    int party, standby;
  };
  // The monsters stay from case to case, so the counts add up and the order matters: 0 goes to the
  // party, 1 to standby, and 2 into neither row, leaving both counts as they were while the
  // monster is still kept.
  for (const Case& c : {Case{0, 1, 1, 0}, Case{1, 0, 1, 1}, Case{2, 1, 1, 1}}) {
    command("MonsterJoin", 1, c.sex, c.where);
    const auto uid = static_cast<unsigned>(reg(0));
    ASSERT_NE(SynGame_GetMonsterInfo(uid), nullptr) << c.where;
    EXPECT_EQ(SynGame_GetMonsterInfo(uid)->sex, c.sex) << c.where;
    EXPECT_EQ(SynGame_GetPartyMonsterNum(), c.party) << c.where;
    EXPECT_EQ(SynGame_GetStandbyMonsterNum(), c.standby) << c.where;
  }
}

TEST_F(CustomJoinTest, FieldMonsterJoinPlacesByItsThirdOperandAndGivesTheSex) {
  struct Case {
    float where, sex;
    int party, standby;
  };
  // Standby comes first here, so its count rises while the party is still empty; a join that
  // always filled the party first would fail at once.
  for (const Case& c : {Case{1, 1, 0, 1}, Case{0, 0, 1, 1}, Case{2, 1, 1, 1}}) {
    command("FieldMonsterJoin", 1, c.sex, c.where);
    const auto uid = static_cast<unsigned>(reg(0));
    ASSERT_NE(SynGame_GetMonsterInfo(uid), nullptr) << c.where;
    EXPECT_EQ(SynGame_GetMonsterInfo(uid)->sex, c.sex) << c.where;
    EXPECT_EQ(SynGame_GetPartyMonsterNum(), c.party) << c.where;
    EXPECT_EQ(SynGame_GetStandbyMonsterNum(), c.standby) << c.where;
  }
}

TEST_F(CustomJoinTest, TheSecondCustomMonsterJoinsFromEntry1903WhenItsFlagIsSet) {
  romgen::EnmyKindRow second = kind(1, 0);
  second.baseMax = {999, 999, 999, 999, 999, 999};
  loadKinds({{kSmall, second}, {9, second}});
  romgen::BtlEnmyPrmWriter rows;
  romgen::EnmyPrmRow row;
  row.level = 3;
  row.prm = {30, 10, 5, 5, 5, 5};
  for (int i = 0; i < 1903; ++i) {
    // Index 1902 is entry 1903, the only row with kind 9. The kind of the joined monster therefore
    // tells which entry was used.
    row.kind = i == 1902 ? 9 : kSmall;
    rows.add(row);
  }
  m_files.write("BtlEnmyPrm.bin", rows.bytes());
  BtlEnmyPrm_Release();
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);
  for (const bool flag : {false, true}) {
    // With the flag off the join must use a kSmall entry, with it on entry 1903. Operand 2 keeps
    // the monster out of both rows.
    SynGame_SetEvtBitFlg(947, flag ? 1 : 0);
    command("CustomMonsterJoin", 2);
    const MONSTER_INFO* m = SynGame_GetMonsterInfo(static_cast<unsigned>(reg(0)));
    ASSERT_NE(m, nullptr) << flag;
    EXPECT_EQ(m->kind, flag ? 9 : kSmall) << flag;
  }
  // Cleared again so that the flag does not carry over into a later test.
  SynGame_SetEvtBitFlg(947, 0);
}

TEST_F(CustomJoinTest, CustomMonsterJoinPlacesByItsOperand) {
  struct Case {
    float where;
    int party, standby;
  };
  // The case outside both rows comes first, so its counts of 0 and 0 show directly that nothing
  // was placed.
  for (const Case& c : {Case{2, 0, 0}, Case{0, 1, 0}, Case{1, 1, 1}}) {
    command("CustomMonsterJoin", c.where);
    const auto uid = static_cast<unsigned>(reg(0));
    ASSERT_NE(uid, 0u) << c.where;
    EXPECT_NE(SynGame_GetMonsterInfo(uid), nullptr) << "kept: " << c.where;
    EXPECT_EQ(SynGame_GetPartyMonsterNum(), c.party) << c.where;
    EXPECT_EQ(SynGame_GetStandbyMonsterNum(), c.standby) << c.where;
  }
}

}  // namespace
