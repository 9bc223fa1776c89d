/*
 * Checks the battle status screen: which conditions of a monster are listed on the good and bad
 * side, how their texts are composed, and which pages the keys reach. A condition list is built
 * from the monster's levels and turns together with the field attributes by Ready, or by the
 * menu's ChangeStatusBtlMns, so later changes to the monster need another call. The status table
 * and messages are made up in set-up with simple numbers, which lets texts be compared as message
 * ids. The staff name reader is tested at the end.
 */
#include "OldMenu/MenuBattleStatus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlStsTbl.h"
#include "FormationFixture.h"
#include "OldMenu/MenuStaffrollData.h"
#include "Script/MsgData.h"
#include "Script/MsgText.h"
#include "romgen/BtlStsTblWriter.h"

namespace {

// Statuses 1 to 12 are bad, 13 to 25 good, 30 good only at level 0 and below; statuses 5, 44 and
// 52 count turns. Message i of group 4, section 3 reads "c" and the number.
class MenuBattleStatusTest : public FormationTest {
protected:
  void SetUp() override {
    FormationTest::SetUp();
    romgen::BtlStsTblWriter w;
    for (int i = 0; i <= 90; ++i) {
      romgen::StatusRow r;
      // The group decides the side: 0 is bad, 1 good, and 2 depends on the level.
      r.condGroup = i >= 13 && i <= 25 ? 1 : (i == 30 ? 2 : 0);
      // The order runs against the status number, so a list that merely kept the order of the
      // table would fail.
      r.dispOrder = static_cast<unsigned>(100 - i);
      if (i == 5 || i == 44 || i == 52) r.flags = 0x400;
      w.set(i, r);
    }
    const std::vector<unsigned char> bytes = w.bytes();
    ASSERT_TRUE(BtlDat_SetStatusTbl(bytes.data(), static_cast<uint32_t>(bytes.size())));
    BtlMain_InitFldAttr();
    std::vector<std::string> lines;
    // The texts use messages up to 106 (the digit 7 in the tests below), so 111 lines cover them.
    for (int i = 0; i <= 110; ++i) lines.push_back("c" + std::to_string(i));
    messages(4, {{}, {}, {}, lines});
    info.kind = 1;
    monster = std::make_unique<BTLMNS>();
    monster->info = &info;
  }
  void TearDown() override {
    BtlDat_ResetStatusTables();
    FormationTest::TearDown();
  }
  // Gives the coded bytes of a message without its end code, so expected texts can be joined from
  // message numbers and compared directly with what the menu built.
  static std::string msg(unsigned short n) {
    const unsigned char* m = GetMessageStartPoint(4, 3, n);
    return std::string(reinterpret_cast<const char*>(m), MsgLen(m));
  }
  static std::string text(const unsigned char* t) { return std::string(reinterpret_cast<const char*>(t), MsgLen(t)); }

  BTLMNSINFO info{};
  std::unique_ptr<BTLMNS> monster;
};

TEST_F(MenuBattleStatusTest, ConditionPagesCountTheLongerSide) {
  struct Case {
    int bad, good, last;
  };
  // A page holds ten entries and both sides turn together, so the longer side sets the last page:
  // 12 bad need pages 0 and 1, exactly 10 still fit on page 0, and 13 good need a second page even
  // with 3 bad.
  const Case cases[] = {{12, 3, 1}, {10, 10, 0}, {11, 0, 1}, {0, 0, 0}, {3, 13, 1}};
  for (const Case& c : cases) {
    monster->sts = BTLSTS{};
    // Bad statuses start at 1 and good ones at 13, so at most 12 bad and 13 good fit before a loop
    // would run into another group.
    for (int i = 0; i < c.bad; ++i) monster->sts.level[1 + i] = 1;
    for (int i = 0; i < c.good; ++i) monster->sts.level[13 + i] = 1;
    MenuBattleStatus status(8);
    ASSERT_TRUE(status.OnCreate());
    status.ChangeStatusBtlMns(monster.get());
    ASSERT_NE(status.GetCondition(), nullptr);
    EXPECT_EQ(status.GetCondition()->GetConditionNum(MenuBattleStatusCondition::SIDE_BAD), c.bad);
    EXPECT_EQ(status.GetCondition()->GetConditionNum(MenuBattleStatusCondition::SIDE_GOOD), c.good);
    EXPECT_EQ(status.GetConditionPageLast(), c.last) << c.bad << "/" << c.good;
    // A null monster drops both the list and the monster data, so nothing of the previous one can
    // still be shown.
    status.ChangeStatusBtlMns(nullptr);
    EXPECT_EQ(status.GetCondition(), nullptr);
    EXPECT_EQ(status.GetMonsInfo(), nullptr);
    status.OnDestroy();
  }
}

TEST_F(MenuBattleStatusTest, ListsFollowTheDisplayOrderAndTheSideKind) {
  monster->sts.level[2] = 1;
  monster->sts.level[9] = 1;
  // Level 1 puts status 30 on the bad side; at 0 or below it would be good.
  monster->sts.level[30] = 1;
  monster->sts.level[14] = 1;
  MenuBattleStatusCondition c;
  c.Ready(monster.get());
  // Display order 100 - i: higher statuses first.
  const auto& bad = c.GetList(MenuBattleStatusCondition::SIDE_BAD);
  ASSERT_EQ(bad.size(), 3u);
  EXPECT_EQ(bad[0].status, 30);
  EXPECT_EQ(bad[1].status, 9);
  EXPECT_EQ(bad[2].status, 2);
  EXPECT_TRUE(c.IsStatus(14));
  EXPECT_FALSE(c.IsStatus(15));
  struct Case {
    int level;
    bool good;
  };
  for (const Case& k : {Case{0, true}, Case{-1, true}, Case{1, false}, Case{3, false}}) {
    monster->sts.level[30] = static_cast<int8_t>(k.level);
    EXPECT_EQ(MenuBattleStatusCondition::GetConditionGood(monster.get(), 30), k.good) << k.level;
  }
  // Groups 0 and 1 ignore the level: status 3 is bad and status 20 is good although both have
  // level 0.
  EXPECT_FALSE(MenuBattleStatusCondition::GetConditionGood(monster.get(), 3));
  EXPECT_TRUE(MenuBattleStatusCondition::GetConditionGood(monster.get(), 20));
}

TEST_F(MenuBattleStatusTest, FieldStatusesFollowTheirAttributeAndTheFallenNeedsBothFlags) {
  struct Case {
    int status;
    unsigned short bits;  // field attribute on
    int side;
    int death, deathState;
    bool listed;
  };
  // These statuses are listed although their level is zero: a field attribute bit switches them
  // on, such as bit 1 for 44 and bit 2 for 45. Status 55 depends on the side as well: bit 4 serves
  // sides 0 and 2, bit 8 sides 1 and 3. Status 43 needs no attribute but both death flags.
  const Case cases[] = {
      {44, 1, 0, 0, 0, true},    {44, 2, 0, 0, 0, false},  {45, 2, 0, 0, 0, true},
      {54, 16, 0, 0, 0, true},   {58, 32, 0, 0, 0, true},  {60, 64, 0, 0, 0, true},
      {61, 128, 0, 0, 0, true},  {78, 256, 0, 0, 0, true}, {78, 128, 0, 0, 0, false},
      {55, 4, 0, 0, 0, true},    {55, 4, 2, 0, 0, true},   {55, 4, 1, 0, 0, false},
      {55, 8, 1, 0, 0, true},    {55, 8, 3, 0, 0, true},   {55, 8, 0, 0, 0, false},
      {43, 0, 0, 1, 1, true},    {43, 0, 0, 1, 0, false},  {43, 0, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    // Attributes are global and add up, so they are cleared for each case.
    BtlMain_InitFldAttr();
    if (c.bits != 0) BtlMain_AddFldAttr(c.bits, 0, 0);
    monster->sts = BTLSTS{};
    monster->side = static_cast<uint8_t>(c.side);
    monster->prm.death = static_cast<uint8_t>(c.death);
    monster->death_state = static_cast<uint8_t>(c.deathState);
    MenuBattleStatusCondition list;
    list.Ready(monster.get());
    EXPECT_EQ(list.IsStatus(static_cast<short>(c.status)), c.listed)
        << "status " << c.status << " bits " << c.bits << " side " << c.side;
  }
  // A field status counts the turns of its attribute, not the monster's own counter.
  BtlMain_InitFldAttr();
  BtlMain_AddFldAttr(1, 0, 0);
  monster->sts = BTLSTS{};
  // The own counter is given a value that must not show. The later ASSERT_NE makes sure the
  // attribute's turns differ from it, since the comparison would otherwise prove nothing.
  monster->sts.turn[44] = 9;
  monster->prm.death = 0;
  monster->death_state = 0;
  {
    MenuBattleStatusCondition field;
    field.Ready(monster.get());
    const auto& bad = field.GetList(MenuBattleStatusCondition::SIDE_BAD);
    ASSERT_EQ(bad.size(), 1u);
    ASSERT_NE(BtlMain_GetFldAttrTurn(1), 9);
    EXPECT_EQ(bad[0].turns, BtlMain_GetFldAttrTurn(1));
  }
  // With the attribute still set, status 44 would join the list below and upset the turn check.
  BtlMain_InitFldAttr();
  // Status 52 shows one turn fewer than its counter.
  monster->sts = BTLSTS{};
  monster->sts.level[52] = 1;
  monster->sts.turn[52] = 4;
  monster->sts.level[5] = 1;
  monster->sts.turn[5] = 4;
  MenuBattleStatusCondition list;
  list.Ready(monster.get());
  for (const auto& e : list.GetList(MenuBattleStatusCondition::SIDE_BAD)) {
    EXPECT_EQ(e.turns, e.status == 52 ? 3 : 4) << e.status;
  }
  // The loop above would also pass on an empty list, so this makes sure both entries were there.
  EXPECT_TRUE(list.IsStatus(52) && list.IsStatus(5));
}

TEST_F(MenuBattleStatusTest, OnlySomeBattleTypesHideAnEnemy) {
  // Side 1 is the enemy. Hiding needs both an enemy and one of these battle types, as the own
  // monster at type 0 shows afterwards.
  monster->side = 1;
  MenuBattleStatus status(8);
  ASSERT_TRUE(status.OnCreate());
  for (int type = 0; type <= 12; ++type) {
    Btl_SetBtlType(type);
    status.ChangeStatusBtlMns(monster.get());
    const bool hides = type == 0 || type == 7 || type == 9 || type == 10 || type == 11;
    EXPECT_EQ(status.IsEncountMonsterMenu(), hides) << "type " << type;
  }
  monster->side = 0;
  Btl_SetBtlType(0);
  status.ChangeStatusBtlMns(monster.get());
  EXPECT_FALSE(status.IsEncountMonsterMenu()) << "an own monster";
  status.OnDestroy();
}

TEST_F(MenuBattleStatusTest, TheShownMonsterIsFoundOnItsSideOrItsStandby) {
  info.uid = 77;
  BTLMNSINFO otherInfo{};
  otherInfo.kind = 1;
  otherInfo.uid = 77;
  // The same uid on the enemy's standby must not be taken for our monster.
  BTLMNS* enemyStandby = BtlMns_GetBtlMns(3, 0);
  // The slots belong to the battle data, not to the test, and now point to local and fixture data.
  // They are reset at the end so that no later test follows a pointer to something gone.
  enemyStandby->info = &otherInfo;
  enemyStandby->sts.level[3] = 5;
  BTLMNS* standby = BtlMns_GetBtlMns(2, 1);
  standby->info = &info;
  standby->sts.level[3] = 2;
  // A monster of side 0 is looked up by uid on side 0 and its standby 2, one of side 1 on 1 and 3.
  // Both standbys carry uid 77, so only the side can tell them apart, and level 2 rather than 5
  // shows which was taken.
  monster->side = 0;
  MenuBattleStatus status(8);
  ASSERT_TRUE(status.OnCreate());
  status.ChangeStatusBtlMns(monster.get());
  EXPECT_EQ(status.GetBtlMons(), standby);
  EXPECT_EQ(status.GetStatus(3), 2);
  monster->side = 1;
  status.ChangeStatusBtlMns(monster.get());
  EXPECT_EQ(status.GetBtlMons(), enemyStandby) << "an enemy's standby";
  status.OnDestroy();
  *enemyStandby = BTLMNS{};
  *standby = BTLMNS{};
}

TEST_F(MenuBattleStatusTest, ConditionTextsCountLevelsAndTurns) {
  struct Case {
    int status;
    int level;
    int turns;
    std::vector<unsigned short> messages;
  };
  // The first message is the status itself, followed by one arrow message per level: 92 for up and
  // 93 for down. Status 6 shows 93 for positive levels and nothing for negative ones, and status 9
  // shows no level. Turns add 97, the digits and 98, but just when at least one turn is left: 12
  // becomes 97, 100, 101, 98.
  const Case cases[] = {
      {3, 2, 0, {3, 92, 92}},
      {3, -1, 0, {3, 93}},
      {6, 2, 0, {6, 93, 93}},
      {6, -2, 0, {6}},
      {9, 2, 0, {9}},
      {5, 1, 12, {5, 92, 97, 100, 101, 98}},
      {5, 1, 1, {5, 92, 97, 100, 98}},  // one turn left is still shown
      {5, 1, 0, {5, 92}},
  };
  for (const Case& k : cases) {
    monster->sts = BTLSTS{};
    monster->sts.level[k.status] = static_cast<int8_t>(k.level);
    monster->sts.turn[k.status] = static_cast<int8_t>(k.turns);
    MenuBattleStatusCondition c;
    c.Ready(monster.get());
    std::string expected;
    for (unsigned short m : k.messages) expected += msg(m);
    EXPECT_EQ(text(c.GetCondition(MenuBattleStatusCondition::SIDE_BAD, 0)), expected) << k.status << " " << k.level;
  }
  MenuBattleStatusCondition none;
  // A list that was not readied, asked for an entry it does not have, gives an empty text rather
  // than an error.
  EXPECT_EQ(MsgLen(none.GetCondition(MenuBattleStatusCondition::SIDE_GOOD, 3)), 0u);
}

TEST_F(MenuBattleStatusTest, NumbersAreMessageDigits) {
  MenuBattleStatusCondition c;
  struct Case {
    short value;
    std::vector<unsigned short> messages;
  };
  // A digit d is message 99 + d, highest place first: 105 gives 100, 99, 104. Zero still writes
  // one digit, and a negative value writes nothing.
  const Case cases[] = {{105, {100, 99, 104}}, {0, {99}}, {-4, {}}, {7, {106}}};
  for (const Case& k : cases) {
    // CatNum appends to the text, so without this each case would carry the digits of the one
    // before.
    c.ClearText();
    c.CatNum(k.value);
    std::string expected;
    for (unsigned short m : k.messages) expected += msg(m);
    EXPECT_EQ(text(c.GetText()), expected) << k.value;
  }
}

TEST_F(MenuBattleStatusTest, AHighLevelStopsAtTheEndOfTheText) {
  // The largest value a signed byte holds, which asks for 127 arrow messages, more than the text
  // buffer has room for.
  monster->sts.level[3] = 127;
  MenuBattleStatusCondition c;
  c.Ready(monster.get());
  const unsigned char* t = c.GetCondition(MenuBattleStatusCondition::SIDE_BAD, 0);
  int end = -1;
  // The end code takes two bytes, so the search stops one short of the size and both bytes are
  // read inside the buffer.
  for (int i = 0; i + 1 < MenuBattleStatusCondition::kTextSize; ++i) {
    if (t[i] == kMsgEndCode0 && t[i + 1] == kMsgEndCode1) {
      end = i;
      break;
    }
  }
  ASSERT_GE(end, 0) << "the end code lies within the 128 bytes";
  // Whole messages only: "c3" and then as many "c92" as fit.
  const std::string body = text(t);
  EXPECT_EQ(body.substr(0, msg(3).size()), msg(3));
  EXPECT_EQ((body.size() - msg(3).size()) % msg(92).size(), 0u);
  // One more arrow plus the end code would not have fitted, so the text was not cut earlier than
  // necessary.
  EXPECT_GT(body.size() + msg(92).size() + 2, static_cast<std::size_t>(MenuBattleStatusCondition::kTextSize));
}

TEST_F(MenuBattleStatusTest, PagesRunBaseConditionsTraitsTolerancesSkills) {
  // Twelve conditions make two condition pages, so that turning has to step through the second
  // before it leaves the kind.
  for (int i = 1; i <= 12; ++i) monster->sts.level[i] = 1;
  MenuBattleStatus status(8);
  ASSERT_TRUE(status.OnCreate());
  status.ChangeStatusBtlMns(monster.get());
  ASSERT_EQ(status.GetConditionPageLast(), 1);
  const auto turn = [&status](bool right) {
    right ? status.OnR() : status.OnL();
    // The keys alone are not enough: the page is read after SelectLytId, which therefore follows
    // each turn.
    status.SelectLytId();
    return std::make_pair(static_cast<int>(status.GetPageKind()), status.GetPageEntry());
  };
  using P = std::pair<int, int>;
  // The pairs are page kind and layout entry. Going right from the base page leads through
  // condition entries 8 and 9 to the traits. Going left retraces that to the base page and then
  // wraps to the skills, kind 3, and the tolerances, kind 2.
  EXPECT_EQ(turn(true), P(5, 8));
  EXPECT_EQ(turn(true), P(5, 9));
  EXPECT_EQ(turn(true), P(1, 1));
  EXPECT_EQ(turn(false), P(5, 9));
  EXPECT_EQ(turn(false), P(5, 8));
  EXPECT_EQ(turn(false), P(0, 0));
  EXPECT_EQ(turn(false), P(3, 4));
  EXPECT_EQ(turn(false), P(2, 3));
  EXPECT_EQ(turn(true), P(3, 4));
  status.OnDestroy();
}

TEST_F(MenuBattleStatusTest, AnEncounteredEnemyShowsOnlyBaseAndConditions) {
  Btl_SetBtlType(0);
  monster->side = 1;
  monster->sts.level[2] = 1;
  MenuBattleStatus status(8);
  ASSERT_TRUE(status.OnCreate());
  status.ChangeStatusBtlMns(monster.get());
  ASSERT_TRUE(status.IsEnemy());
  EXPECT_TRUE(status.IsEncountMonsterMenu());
  EXPECT_TRUE(status.CheckDrawQuestion());
  status.OnR();
  status.SelectLytId();
  EXPECT_EQ(static_cast<int>(status.GetPageKind()), 5);
  // For a hidden enemy the second turn is already back at the base page, whereas an own monster
  // would go on to the traits.
  status.OnR();
  status.SelectLytId();
  EXPECT_EQ(static_cast<int>(status.GetPageKind()), 0);
  // Status 40 shows the enemy's details.
  monster->sts.level[40] = 1;
  status.ChangeStatusBtlMns(monster.get());
  EXPECT_FALSE(status.CheckDrawQuestion());
  status.OnDestroy();
}

TEST_F(MenuBattleStatusTest, StaffNamesArePairsOfTheArray) {
  MenuStaffrollData staff;
  staff.ReadStuffNameFile();
  EXPECT_EQ(staff.GetNameNum(), 0) << "no file";
  // The array is flat, a name followed by its colour number. The last name has no number and is
  // left out, which gives three names from seven elements.
  const std::string source = "StaffName <- [\"Ana\", 1, \"Bo\", 2, \"Cy\", 0, \"Dee\"];\n";
  writeFile("Menu/staffName.nut", std::vector<unsigned char>(source.begin(), source.end()));
  staff.ReadStuffNameFile();
  ASSERT_EQ(staff.GetNameNum(), 3);
  EXPECT_STREQ(staff.GetStaffName(0), "Ana");
  EXPECT_EQ(staff.GetNameColorType(0), 1);
  EXPECT_STREQ(staff.GetStaffName(2), "Cy");
  EXPECT_EQ(staff.GetNameColorType(2), 0);
  // An index at or past the end, or below zero, answers an empty name and colour 0.
  EXPECT_STREQ(staff.GetStaffName(3), "");
  EXPECT_STREQ(staff.GetStaffName(-1), "");
  EXPECT_EQ(staff.GetNameColorType(3), 0);
  // A list that breaks off is refused as a whole, and the names read before are gone too, so the
  // count falls from 3 to 0.
  const std::string broken = "StaffName <- [\"Ana\", 1,";
  EXPECT_FALSE(staff.ReadStuffName(broken.data(), broken.size()));
  EXPECT_EQ(staff.GetNameNum(), 0);
}

}  // namespace
