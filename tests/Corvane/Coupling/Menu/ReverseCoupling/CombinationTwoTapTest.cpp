/*
 * Gives one pair row its father and mother lists and reads back from its nodes what each side
 * shows and whether it takes a tap. keep() writes monsters straight into save places, tree()
 * bundles their pointers, and setParents() fills the row from them. The small readers take side 0
 * for the fathers and 1 for the mothers. Because a tree points into the save data, keeping a new
 * monster in a used place also changes what older pointers see.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/CombinationTwoTap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Coupling/BreedingScreenFixture.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Menu/MonsterPlateEasy.h"
#include "Corvane/Menu/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace RC = Corvane::Coupling::Menu::ReverseCoupling;
using Corvane::Menu::Choice::Item::CombinationTwoTap;
using Corvane::Menu::MonsterPlateEasy;
using Corvane::Ui::Utils::message;

// One row of the pair list over kept sample monsters of kind 1 (all met).
class CombinationTwoTapTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    // keep() makes monsters of kind 1 only, so this one record covers them all.
    SynGame_SetMonsterEncountRecord(1);
    m_row = CombinationTwoTap::create();
    ASSERT_NE(m_row, nullptr);
    m_row->getTopNode()->setPosition(35, 500);
    scene->addChild(m_row->getTopNode());
    m_row->setup();
    m_row->setDecideCallback([this](MonsterPlateEasy& p) { m_tapped.push_back(p.uid()); });
  }
  // The row goes first, since it was given pointers into the save places blanked next. Only places
  // 0 to 7 are cleared here; a test that uses higher ones clears them itself.
  void TearDown() override {
    m_row->getTopNode()->removeFromParent();
    m_row = nullptr;
    for (int i = 0; i < 8; ++i) SynGame_GetSaveData()->monster[i] = MONSTER_INFO{};
    BreedingScreenTest::TearDown();
  }

  // A kept monster in save place `place`, uid 100 + place.
  static const MONSTER_INFO* keep(int place, int sex, int level = 20) {
    MONSTER_INFO& m = SynGame_GetSaveData()->monster[place];
    // Blanking first keeps fields of an earlier monster in this place, such as couple_plus, from
    // leaking into the new one.
    m = MONSTER_INFO{};
    m.uid = static_cast<uint32_t>(100 + place);
    m.kind = 1;
    m.step = 0;
    m.sex = static_cast<uint8_t>(sex);
    m.prm.level = static_cast<uint8_t>(level);
    return &m;
  }
  // The first entry of each list becomes the shown parent, and an empty list gives null. The front
  // pointers must be read before the lists are moved away.
  static RC::CHILD_TREE tree(std::vector<const MONSTER_INFO*> fathers, std::vector<const MONSTER_INFO*> mothers) {
    RC::CHILD_TREE t;
    t.father = fathers.empty() ? nullptr : fathers.front();
    t.mother = mothers.empty() ? nullptr : mothers.front();
    t.father_list = std::move(fathers);
    t.mother_list = std::move(mothers);
    return t;
  }

  tovix2d::Node& side(int s) { return Tovix2dEx::child(*m_row->getRootNode(), s == 0 ? "node_monster_left" : "node_monster_right"); }
  std::string label(int s, const char* holder) { return Tovix2dEx::child<tovix2d::Label>(side(s), holder, "lab_monster_number").getString(); }
  std::string count(int s) {
    return Tovix2dEx::child<tovix2d::Label>(*m_row->getRootNode(), s == 0 ? "node_win_plate01" : "node_win_plate02", "lab_conbination").getString();
  }
  bool gender(int s) { return Tovix2dEx::child(*m_row->plate(s), "spr_icon_gender").isVisible(); }
  bool grey(int s) {
    MonsterPlateEasy& p = *m_row->plate(s);
    return Tovix2dEx::child(p.sizeNode(), "node_monster01").getColor() == Corvane::Menu::Utils::kColorGray;
  }
  // Whether a tap on the side's plate reaches the row's decide callback.
  bool takesTouches(int s) {
    // Clearing first makes the answer depend on this tap alone and not on an earlier one, such as
    // a tap on the other side.
    m_tapped.clear();
    tapNode(m_row->plate(s)->sizeNode());
    frames(20);
    return !m_tapped.empty();
  }

  std::shared_ptr<CombinationTwoTap> m_row;
  // The uids of tapped plates, in tap order.
  std::vector<uint32_t> m_tapped;
};

TEST_F(CombinationTwoTapTest, TouchesAndTheSexMarkFollowWhoFitsTheSide) {
  struct Case {
    const char* what;
    std::vector<int> fatherSexes;
    bool touches;
    bool gender;
  };
  // In these cases a side takes touches only with exactly one monster, and shows the sex mark only
  // when its whole list shares one sex. Three monsters of sex 2 thus show the mark but refuse the
  // tap, while sexes 0, 2, 2 do neither. All cases run on the same row, so setParents() also has
  // to undo what the case before left.
  for (const Case& c : {Case{"one monster", {2}, true, true}, Case{"sexes 0, 2, 2", {0, 2, 2}, false, false},
                        Case{"all neutral", {2, 2, 2}, false, true}, Case{"all male", {0, 0}, false, true},
                        Case{"male and female", {0, 1}, false, false}}) {
    SCOPED_TRACE(c.what);
    std::vector<const MONSTER_INFO*> fathers;
    for (size_t i = 0; i < c.fatherSexes.size(); ++i) fathers.push_back(keep(static_cast<int>(i), c.fatherSexes[i]));
    // The fathers fill places 0 to 2 at most, so the mother in place 7 never overwrites one.
    m_row->setParents(tree(fathers, {keep(7, 1)}));
    EXPECT_EQ(gender(0), c.gender);
    EXPECT_TRUE(Tovix2dEx::child(*m_row->plate(0), "spr_icon_size").isVisible());
    EXPECT_EQ(takesTouches(0), c.touches);
    EXPECT_EQ(count(0), std::to_string(fathers.size()) + message(4, 13, 199));
    EXPECT_EQ(label(0, "node_level"), "20");
    EXPECT_FALSE(Tovix2dEx::child(side(0), "icon_mix_empty").isVisible());
    EXPECT_FALSE(grey(0));
    // The mother side alone with its one monster.
    EXPECT_TRUE(gender(1));
    EXPECT_TRUE(takesTouches(1));
  }
}

TEST_F(CombinationTwoTapTest, AnEmptySideShowsItsPlaceholdersGreyed) {
  // Only the father side is empty; the two mothers show that the other side still counts its own
  // list.
  m_row->setParents(tree({}, {keep(3, 1), keep(4, 1)}));
  EXPECT_EQ(m_row->plate(0)->uid(), 0u);
  EXPECT_TRUE(grey(0));
  EXPECT_FALSE(gender(0));
  EXPECT_FALSE(Tovix2dEx::child(*m_row->plate(0), "spr_icon_size").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(side(0), "icon_mix_empty").isVisible());
  EXPECT_EQ(label(0, "node_level"), message(4, 13, 197));
  EXPECT_EQ(label(0, "node_rank"), message(4, 13, 198));
  // Zero takes a different counter text, 200, from the 199 used for one or more.
  EXPECT_EQ(count(0), "0" + message(4, 13, 200));
  EXPECT_FALSE(takesTouches(0));
  EXPECT_EQ(count(1), "2" + message(4, 13, 199));
}

TEST_F(CombinationTwoTapTest, AYoungMonsterIsGreyAndTheCountReadsTheWholeList) {
  std::vector<const MONSTER_INFO*> mothers;
  // Only the first mother is level 9, and the first is the one shown, so the side turns grey
  // although the other eleven are level 20.
  for (int i = 0; i < 12; ++i) mothers.push_back(keep(i, 1, i == 0 ? 9 : 20));
  m_row->setParents(tree({keep(20, 0)}, mothers));
  EXPECT_TRUE(grey(1));  // the shown mother is level 9
  EXPECT_FALSE(grey(0));
  // rfind from position 0 is a prefix test: the text must start with 12, the size of the whole
  // list.
  EXPECT_EQ(count(1).rfind("12", 0), 0u) << count(1);
  EXPECT_EQ(label(1, "node_rank"), Corvane::Coupling::Menu::Coupling::MonsterInfo(mothers[0]).getRankString(true));
  // This test fills places 0 to 11 and 20, beyond the eight that TearDown clears.
  for (int i = 0; i < 21; ++i) SynGame_GetSaveData()->monster[i] = MONSTER_INFO{};
}

TEST_F(CombinationTwoTapTest, ANeoMonsterShowsItsRankApartOnceNeoBreedingIsOpen) {
  keep(5, 0);
  // keep() returns a const pointer, so the fields are changed through the save data itself.
  MONSTER_INFO& neo = SynGame_GetSaveData()->monster[5];
  neo.step = 1;
  neo.couple_plus = 7;  // the apart rank leaves the plus value out
  const Corvane::Coupling::Menu::Coupling::MonsterInfo info(&neo);
  ASSERT_TRUE(info.isNeo());
  struct Case {
    bool open;
    bool apart;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.open);
    // The flag has to be set before setParents(), whose result is read right after. The closed
    // case runs first, so the open one must also hide the plain rank that the row has just shown.
    SynGame_SetEvtBitFlg(1250, c.open ? 1 : 0);
    m_row->setParents(tree({&neo}, {keep(6, 1)}));
    tovix2d::Node& rank = Tovix2dEx::child(side(0), "node_rank", "lab_monster_number");
    tovix2d::Node& rankMax = Tovix2dEx::child(side(0), "node_rank_max");
    EXPECT_EQ(rank.isVisible(), !c.apart);
    EXPECT_EQ(rankMax.isVisible(), c.apart);
    if (c.apart) {
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(rankMax, "lab_value").getString(), info.getRankString(false));
    } else {
      EXPECT_EQ(label(0, "node_rank"), info.getRankString(true));
    }
  }
  // Puts the flag back to its closed value, which TearDown of this class does not do.
  SynGame_SetEvtBitFlg(1250, 0);
}

TEST_F(CombinationTwoTapTest, BothSidesMarkTheSelectedRow) {
  m_row->setParents(tree({keep(0, 0)}, {keep(1, 1)}));
  std::vector<tovix2d::Node*> marks;
  Tovix2dEx::foreachChild<tovix2d::Node>(*m_row->getRootNode(), [&](tovix2d::Node& n) {
    // Returning false keeps the walk going, so all nodes of this name are gathered, one for each
    // side.
    if (n.getName() == "node_select") marks.push_back(&n);
    return false;
  });
  // With no marks found, the loop below would check nothing and pass.
  ASSERT_EQ(marks.size(), 2u);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    m_row->select(on);
    // Visibility is read only after 30 frames, for switching the mark on as well as off.
    frames(30);
    for (tovix2d::Node* mark : marks) EXPECT_EQ(mark->isVisible(), on);
  }
}

}  // namespace
