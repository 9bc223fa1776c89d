/*
 * Runs the equipment menu on a real menu stack against a small item table that the fixture writes
 * and loads itself. Pieces are added to the global save and named by their uid, which is distinct
 * from the item id in the table. Tests then pick rows, tap buttons or call page methods, and
 * compare what the save says is worn with the boxes, sounds and labels shown.
 */
#include "Corvane/Field/Menu/Equip/Main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Window/RootMenuFixture.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Equip/Button.h"
#include "Corvane/Field/Menu/Equip/MonsterSelect.h"
#include "Corvane/Field/Menu/Equip/PageBase.h"
#include "Corvane/Field/Menu/Equip/PageControl.h"
#include "Corvane/Field/Menu/Window/RootMenu.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Utils.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "OldMenu/MenuUtil.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "romgen/ItemTblWriter.h"
#include "tovix2d/2d/Sprite.h"

namespace {

namespace Equip = Corvane::Field::Menu::Equip;
namespace Se = Corvane::Menu::Se;
using Corvane::Menu::TwoColumnList::Tab;

// Swords 100 (attack 12), 101 (20) and 103 (25), the whip 105 (15) and the spear 106 (40).
// Every monster kind of the fixture may wear swords only.
class EquipMenuTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    romgen::ItemTblWriter items(256);
    // Fills a weapon row. For a weapon the minimum and maximum value fields carry its two built-in
    // effects, with 0 for none, and the second category is its kind: 0 sword, 1 spear, 4 whip.
    auto weapon = [&](int id, unsigned kind, int attack, unsigned basic1 = 0, unsigned basic2 = 0) {
      romgen::ItemRow r;
      r.valueMin = basic1;
      r.valueMax = basic2;
      r.category = 7;
      r.category1 = kind;
      r.equipAttack = attack;
      r.stackLimit = 99;
      items.set(id, r);
    };
    weapon(100, 0, 12);
    weapon(101, 0, 20, 2);  // first built-in effect 2, no second
    weapon(103, 0, 25);
    weapon(105, 4, 15);
    {
      // The lambda has no argument for agility, so this row is filled by hand and set for 105 in
      // place of the plain one.
      romgen::ItemRow whip;  // the whip is also quick: +7 agility
      whip.category = 7;
      whip.category1 = 4;
      whip.equipAttack = 15;
      whip.equipQuick = 7;
      whip.stackLimit = 99;
      items.set(105, whip);
    }
    weapon(106, 1, 40);
    // The file has to be written before the table is read from it. The assertion stops the setup,
    // since no test here makes sense without the weapons.
    writeParam("ItemTbl.bin", items.bytes());
    ASSERT_TRUE(Item_ReadItemTbl(0));
  }
  void TearDown() override {
    // The instance is static and its presence alone takes away the close buttons, so it is cleared
    // after every test and not just after the one that creates it.
    VirtualBattleGlobalData::msInstance.reset();
    Item_ReleaseTbl();
    FieldMenuStackTest::TearDown();
  }

  Corvane::Menu::Base& top() {
    return ::refOfThrow(manager->getMenu(manager->getMenuCount() - 1), "top", "EquipMenuTest", __LINE__, "top");
  }
  // The local pointer ends with this call, so the returned reference is good only as long as the
  // menu stack holds the window.
  Equip::Main& openEquip(unsigned uid) {
    tovix2d::RefPtr<Equip::Main> w = Equip::Main::create(uid);
    push(w);
    return *w;
  }
  // A reference into the save itself, so a later read shows the current state. A uid of 0 in it
  // means that nothing is worn.
  static EQUIP_INFO& worn(unsigned uid) { return SynGame_GetMonsterInfo(uid)->prm.equip_info; }
  // The adapter's list ids are piece uids, not item ids, so two pieces of the same item have
  // different rows. Gives -1 when the piece is not listed.
  static int rowOf(Equip::Main& w, unsigned pieceUid) {
    ItemMenuAdapterEx& a = w.getList()->getAdapter();
    for (int i = 0; i < a.GetItemNum(); ++i) {
      if (a.GetListId(i) == pieceUid) return i;
    }
    return -1;
  }
  // Selects the row first and decides it two steps later, since decide() acts on the current
  // selection. The assertion also keeps a row of -1 from being cast to a huge unsigned index.
  void decide(Equip::Main& w, unsigned pieceUid) {
    const int row = rowOf(w, pieceUid);
    ASSERT_GE(row, 0) << "piece " << pieceUid << " is listed";
    w.getList()->getList().select(static_cast<unsigned>(row), true);
    step(2);
    w.getList()->getList().decide();
    step(2);
  }
  // Presses a button of the open message box.
  void answer(const char* node) {
    ASSERT_NE(box(), nullptr);
    // The wait lets the box finish opening before its button is tapped; the steps after the tap
    // let it close and its callback run.
    step(20);
    tapNode(Tovix2dEx::child(*box(), node));
    step(15);
    settle();
  }
};

TEST_F(EquipMenuTest, RootCommandTwoOpensThePickWhereTheDeadCannotBePicked) {
  member(0, 11);
  MONSTER_INFO& dead = member(1, 12);
  // The dead member is marked both by the flag and by having no hit points.
  dead.prm.death = 1;
  dead.prm.hp = 0;
  SynGame_AddEquip(100, 0, false);
  tovix2d::RefPtr<Corvane::Field::Menu::Window::RootMenu> root = Corvane::Field::Menu::Window::RootMenu::create();
  push(root);
  tapIn(*root, "node_equip");
  auto* pick = dynamic_cast<Equip::MonsterSelect*>(&top());
  ASSERT_NE(pick, nullptr) << "command 2 opens the equipment pick";
  EXPECT_EQ(pick->m_menuId, 3);
  EXPECT_TRUE(pick->canSelectIcon(11));
  EXPECT_FALSE(pick->canSelectIcon(12)) << "the dead cannot be picked";
  ASSERT_NE(pick->getCloseButton(), nullptr);
  // Calls the pick's callback directly with a list of one uid, which stands for choosing the
  // monster's icon.
  pick->selectCallback({11});
  settle();
  auto* window = dynamic_cast<Equip::Main*>(&top());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_menuId, 0);
  EXPECT_EQ(window->m_closeTargetId, 1);
  pressBackKey();
  step(2);
  settle();
  // Compares addresses, so it must be the same pick that stayed below the window and not a new
  // one.
  EXPECT_EQ(&top(), pick) << "back returns to the pick";
}

TEST_F(EquipMenuTest, FreeBattleDataRemovesTheCloseButtons) {
  member(0, 11);
  // Set before either window is created. Without this object the pick does have a close button, as
  // the test above asserts.
  VirtualBattleGlobalData::msInstance = std::make_unique<VirtualBattleGlobalData>();
  tovix2d::RefPtr<Equip::MonsterSelect> pick = Equip::MonsterSelect::Initializer::create();
  push(pick);
  EXPECT_EQ(pick->getCloseButton(), nullptr);
  Equip::Main& w = openEquip(11);
  EXPECT_EQ(w.getCloseButton(), nullptr);
}

// One window goes through the three outcomes of deciding a row: the piece worn by this monster
// comes off, a free piece replaces it at once, and a piece worn by another monster needs a
// confirmation first.
TEST_F(EquipMenuTest, DecidingRowsRemovesReplacesOrAsksTheWearer) {
  MONSTER_INFO& a = member(0, 11);
  MONSTER_INFO& b = member(1, 12);
  const std::vector<unsigned char> bolt = Corvane::Ui::Utils::utf8toMes("Bolt");
  std::copy(bolt.begin(), bolt.end() - 2, b.name);
  const unsigned p100 = SynGame_AddEquip(100, 0, false);
  const unsigned p101 = SynGame_AddEquip(101, 0, false);
  const unsigned p103 = SynGame_AddEquip(103, 0, false);
  SynGame_SetEquip(a.uid, p100);
  SynGame_SetEquip(b.uid, p103);
  Equip::Main& w = openEquip(a.uid);

  decide(w, p100);
  EXPECT_EQ(worn(a.uid).uid, 0u) << "the worn row takes it off";
  EXPECT_EQ(boxLabel("lab_text"), "Took off the sword Bramble Claw.");
  EXPECT_EQ(boxLabel("lab_index"), text(40, 14));
  closeBox();

  // Puts the sword back through the save and not through the menu, so it adds no sound. The two
  // counted below are the removal and the replacement.
  SynGame_SetEquip(a.uid, p100);
  decide(w, p101);
  EXPECT_EQ(worn(a.uid).uid, p101) << "another free row replaces it without a question";
  EXPECT_EQ(sounds(Se::Equip), 2) << "one for each change";
  EXPECT_EQ(boxLabel("lab_index"), text(40, 0));
  EXPECT_EQ(boxLabel("lab_text"), text(40, 28)) << "the sword's message";
  closeBox();

  // Sword 103 is on the other monster, so the box names that wearer. Until it is answered, and
  // after "no", both keep what they wear.
  decide(w, p103);
  EXPECT_EQ(boxLabel("lab_index"), text(40, 0));
  EXPECT_EQ(boxLabel("lab_text"), "Bolt is holding it. Move it here?") << "asks with the wearer's name";
  answer("node_btn_no");
  EXPECT_EQ(worn(a.uid).uid, p101) << "no changes nothing";
  EXPECT_EQ(worn(b.uid).uid, p103);
  EXPECT_EQ(sounds(Se::Cancel), 1);

  // A refusal is not remembered, so the same row asks again. After "yes" the former wearer is left
  // with nothing, because a piece has one wearer at a time.
  decide(w, p103);
  answer("node_btn_yes");
  EXPECT_EQ(worn(a.uid).uid, p103) << "yes moves it here";
  EXPECT_EQ(worn(b.uid).uid, 0u);
}

TEST_F(EquipMenuTest, StrongestButtonOffersOnlyAStrongerFreePieceTheMonsterMayWear) {
  MONSTER_INFO& a = member(0, 11);
  MONSTER_INFO& b = member(1, 12);
  const unsigned p100 = SynGame_AddEquip(100, 0, false);
  const unsigned p101 = SynGame_AddEquip(101, 0, false);
  const unsigned p103 = SynGame_AddEquip(103, 0, false);
  SynGame_AddEquip(106, 0, false);  // the strongest, but a spear
  SynGame_SetEquip(a.uid, p100);
  SynGame_SetEquip(b.uid, p103);
  // The spear (40) is ruled out by its kind and sword 103 (25) by its other wearer, which leaves
  // 101 with 20 against the worn 12.
  EXPECT_EQ(Equip::findStrongestEquip(a.uid), p101) << "103 is worn by another";
  // No monster has uid 99, and the result is then 0 and not an error.
  EXPECT_EQ(Equip::findStrongestEquip(99), 0u);

  Equip::Main& w = openEquip(a.uid);
  Equip::Button& strip = *w.getButtonSet();
  tovix2d::Node& number = Tovix2dEx::child(strip, "lab_number");
  EXPECT_TRUE(number.isVisible());
  // The gain in attack over the worn piece: 20 - 12 = 8.
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(strip, "lab_number").getString(), "8");
  EXPECT_TRUE(Tovix2dEx::child(strip, "spr_icon_arrow_up").isVisible());
  EXPECT_TRUE(shows(Tovix2dEx::child(strip, "spr_icon_arrow_up"), "icon_arrow_up.png"));

  tapIn(strip, "node_btn_strong");
  EXPECT_EQ(worn(a.uid).uid, p101);
  closeBox();
  // With nothing better free, the result is the worn piece itself and not 0. Comparing it with
  // what is worn therefore tells whether there is anything to offer, and the number and arrow
  // disappear.
  EXPECT_EQ(Equip::findStrongestEquip(a.uid), p101) << "the worn piece when nothing free is stronger";
  EXPECT_FALSE(number.isVisible());
  EXPECT_FALSE(Tovix2dEx::child(strip, "spr_icon_arrow_up").isVisible());
  tapIn(strip, "node_btn_strong");
  EXPECT_EQ(box(), nullptr) << "the greyed button takes no tap";

  tapIn(strip, "node_btn_remove");
  EXPECT_EQ(worn(a.uid).uid, 0u);
  const unsigned second101 = SynGame_AddEquip(101, 0, false);
  // Makes sure the new piece really has the higher uid, so that the next check shows a tie at
  // attack 20 going to the lower one.
  ASSERT_GT(second101, p101);
  EXPECT_EQ(Equip::findStrongestEquip(a.uid), p101) << "of two equal pieces the earlier one";
}

// Rows of a kind the monster may not wear cannot be used; with nothing worn the remove button
// takes no tap; the pick's headline is its own message.
TEST_F(EquipMenuTest, OnlyWearableRowsAreUsableAndNothingWornMeansNothingToRemove) {
  member(0, 11);
  const unsigned sword = SynGame_AddEquip(101, 0, false);
  const unsigned spear = SynGame_AddEquip(106, 0, false);
  tovix2d::RefPtr<Equip::MonsterSelect> pick = Equip::MonsterSelect::Initializer::create();
  push(pick);
  ASSERT_NE(pick->layout(), nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*pick->layout(), "lab_headline").getString(), text(41, 15));
  Equip::Main& w = openEquip(11);
  ItemMenuAdapterEx& adapter = w.getList()->getAdapter();
  // The callback works on item ids, so the piece uids are translated first. Both pieces are
  // listed; only their usability differs.
  EXPECT_TRUE(w.canUseItemCallback({adapter, SynGame_GetEquipItemId(sword)}));
  EXPECT_FALSE(w.canUseItemCallback({adapter, SynGame_GetEquipItemId(spear)})) << "a spear on a sword kind";
  // Enables the window first, so that the missing reaction comes from the button having nothing to
  // remove and not from a window that takes no input.
  w.enable(true);
  tapIn(*w.getButtonSet(), "node_btn_remove");
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(sounds(Se::Equip), 0);
}

TEST_F(EquipMenuTest, ResultNameCountsTheAddedEffects) {
  const unsigned plain = SynGame_AddEquip(100, 0, false);
  const unsigned two = SynGame_AddEquip(100, 0, false);
  // Slots 0 and 2 are filled and slot 1 is left empty. The suffix counts filled slots, so it is
  // "+2" and not "+3" for the last position.
  SynGame_GetEquipInfo(two)->effect[0] = 3;
  SynGame_GetEquipInfo(two)->effect[2] = 7;
  EXPECT_EQ(Equip::equipResultName(100, plain), "Bramble Claw");
  EXPECT_EQ(Equip::equipResultName(100, two), "Bramble Claw+2");
}

TEST_F(EquipMenuTest, TabFiltersByWeaponKind) {
  member(0, 11);
  // Two swords, two whips and one spear: the tabs of these kinds add up to the five rows of the
  // full tab. The wand tab shows that a kind without pieces gives an empty list.
  for (int item : {100, 101, 105, 106, 105}) SynGame_AddEquip(item, 0, false);
  Equip::Main& w = openEquip(11);
  struct Case {
    Tab::eIcon tab;
    int rows;
  };
  for (const Case c : {Case{Tab::WeaponWhip, 2}, Case{Tab::WeaponSword, 2}, Case{Tab::WeaponSpear, 1},
                       Case{Tab::WeaponAll, 5}, Case{Tab::WeaponWand, 0}}) {
    w.getList()->selectTab(c.tab);
    step(2);
    ItemMenuAdapterEx& adapter = w.getList()->getAdapter();
    EXPECT_EQ(adapter.GetItemNum(), c.rows) << c.tab;
    // The item check runs only for the whip tab, where both rows must be item 105; the other tabs
    // are judged by their number of rows.
    for (int i = 0; i < adapter.GetItemNum() && c.tab == Tab::WeaponWhip; ++i) EXPECT_EQ(adapter.GetItemId(i), 105);
  }
}

TEST_F(EquipMenuTest, StatusPageColoursTheDifferenceOfThePreview) {
  MONSTER_INFO& a = member(0, 11);
  a.prm.attack = 30;
  const unsigned p100 = SynGame_AddEquip(100, 0, false);  // +12
  const unsigned p105 = SynGame_AddEquip(105, 0, false);  // +15
  const unsigned p101 = SynGame_AddEquip(101, 2, false);  // +20, grade 2 adds 6
  Equip::Main& w = openEquip(a.uid);
  Equip::PageControl& pages = *w.getPageControl();
  tovix2d::Node& status = *pages.getStatusPage();
  // In a row of the status page the first value is the current one and the second is the value
  // with the previewed piece.
  auto attack = [&status](const char* name) -> tovix2d::Label& {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(status, "node_lab_attack"), name);
  };
  auto arrowShown = [&status] { return Tovix2dEx::child(status, "node_lab_attack", "node_icon_arrow").isVisible(); };
  const tovix2d::Color4B white{255, 255, 255, 255};
  const tovix2d::Color4B green{0, 255, 0, 255};
  const tovix2d::Color4B red{255, 0, 0, 255};

  EXPECT_EQ(attack("lab_value_01").getString(), "30");
  EXPECT_EQ(attack("lab_value_02").getString(), "30");
  EXPECT_EQ(attack("lab_value_02").getTextColor(), white) << "preview -1: the worn piece, all white";
  EXPECT_FALSE(arrowShown());
  // The plate beside the numbers shows the size and sex marks of the monster.
  for (const char* mark : {"spr_icon_size", "spr_icon_gender"}) {
    EXPECT_TRUE(Tovix2dEx::child(status, "node_monster_plate", mark).isVisible()) << mark;
  }

  SynGame_SetEquip(a.uid, p100);
  // The preview is set first and setWeaponInfo() follows, so the labels are read with both the
  // worn and the previewed piece known. Here 30 + 12 = 42 stands against 30 + 15 = 45, a gain in
  // green.
  pages.setPreviewEquip(p105);
  pages.setWeaponInfo(a.uid);
  EXPECT_EQ(attack("lab_value_01").getString(), "42");
  EXPECT_EQ(attack("lab_value_02").getString(), "45");
  EXPECT_EQ(attack("lab_value_02").getTextColor(), green);
  EXPECT_TRUE(arrowShown());
  EXPECT_TRUE(shows(Tovix2dEx::child(status, "node_lab_attack", "spr_icon_arrow"), "icon_arrow_up.png"));

  // The same two pieces the other way round: attack would fall from 45 to 42, so the value turns
  // red and the arrow points down.
  SynGame_SetEquip(a.uid, p105);
  pages.setPreviewEquip(p100);
  pages.setWeaponInfo(a.uid);
  EXPECT_EQ(attack("lab_value_02").getTextColor(), red);
  EXPECT_TRUE(shows(Tovix2dEx::child(status, "node_lab_attack", "spr_icon_arrow"), "icon_arrow_down.png"));
  struct Num {
    const char* row;
    const char* label;
    int value;
  };
  // Agility counts the worn whip's +7 in the current value and loses it in the preview of the
  // sword. Intelligence has no bonus from either piece and shows the monster's own value.
  for (const Num& n : {Num{"node_lab_quick", "lab_value_01", a.prm.quick + 7}, Num{"node_lab_quick", "lab_value_02", a.prm.quick},
                       Num{"node_lab_intelligence", "lab_value_01", a.prm.wise}}) {
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(status, n.row), n.label).getString(), std::to_string(n.value))
        << n.row << " " << n.label;
  }

  pages.setPreviewEquip(p105);
  pages.setWeaponInfo(a.uid);
  EXPECT_EQ(attack("lab_value_02").getTextColor(), white) << "preview of the worn piece";
  EXPECT_FALSE(arrowShown());

  tovix2d::Node& effects = *pages.getEffectPage();
  // The effect page is given its piece directly and does not use the preview set above. Grade 2
  // lights two of the three stars, and the empty icon shows exactly where the lit one does not.
  pages.setEffectInfo(a.uid, p101);
  struct Star {
    int i;
    bool lit;
  };
  for (const Star s : {Star{1, true}, Star{2, true}, Star{3, false}}) {
    const std::string n = std::to_string(s.i);
    EXPECT_EQ(Tovix2dEx::child(effects, "node_icon_star", "spr_icon_star_0" + n).isVisible(), s.lit) << s.i;
    EXPECT_EQ(Tovix2dEx::child(effects, "node_icon_star_none", "spr_icon_none_0" + n).isVisible(), !s.lit) << s.i;
  }
  auto effectName = [&effects](const char* row, const char* label) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(effects, row), label).getString();
  };
  auto nameOf = [](int effect) { return Corvane::Ui::Utils::mesToUtf8(MenuUtil::GetEquipEffectName(effect)); };
  // If effect 2 had the same text as the "none" entry, the two checks below could not tell a shown
  // effect from a missing one.
  ASSERT_NE(nameOf(2), text(40, 27));
  EXPECT_EQ(effectName("node_basic_01", "lab_Basic_name"), nameOf(2));
  EXPECT_EQ(effectName("node_basic_02", "lab_Basic_name"), text(40, 27)) << "no second built-in effect";
  // Uid 0 stands for no piece. The page must replace what the sword left on it: no star is lit,
  // and the built-in and added effects fall back to the "none" text.
  pages.setEffectInfo(a.uid, 0);
  EXPECT_EQ(effectName("node_basic_02", "lab_Basic_name"), text(40, 27)) << "item 0 has no built-in effect";
  EXPECT_FALSE(Tovix2dEx::child(effects, "node_icon_star", "spr_icon_star_01").isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(effects, "node_add_01"), "lab_add_name").getString(),
            text(40, 27));
}

}  // namespace
