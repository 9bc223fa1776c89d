/*
 * Checks the menu helpers by comparing their results with fixed values, in tables of cases where
 * many inputs share one check. The first tests need no nodes: they cover icon names, monster
 * records and shown parameters, loading global tables first where a lookup needs them. The label
 * and node tests read back text, colours and positions, under a fixture that keeps an autorelease
 * pool. The game message tests write a message file, make it resident, let a helper draw it under
 * a label and measure the drawn cells. The scroll text tests build a small node tree and take the
 * created view apart. Tables, resident messages, sprite frames and kept monsters are global, so
 * tests that change them mostly put them back.
 */
#include "Corvane/Menu/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Battle/BtlMns.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/TableFiles.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "Script/SynMsg.h"
#include "WidgetsFixture.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/ui/Layout.h"
#include "tovix2d/ui/ScrollView.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrame.h"
#include "tovix2d/tovix2d.h"

namespace {

namespace Utils = Corvane::Menu::Utils;
namespace Icon = Corvane::Menu::Utils::Icon;

using tovix2d::test::kFontFile;

// Two enumerators may share one picture: Other and Other2 give the same file, as do the large and
// the normal Minus, and tribes 0 and 1.
TEST(MenuUtilsTest, IconTablesAndPaths) {
  EXPECT_EQ(Icon::getItemName(Icon::eItemFiles::Other), "icon_item_other.png");
  EXPECT_EQ(Icon::getItemName(Icon::eItemFiles::Other2), "icon_item_other.png");
  EXPECT_EQ(Icon::getNumberLargeName(Icon::eNumberFiles::Minus), Icon::getNumberName(Icon::eNumberFiles::Minus));
  EXPECT_EQ(Icon::getKeyName(Icon::eKeyFiles::Key), "icon_item_key.png");
  // The name getters take an enumerator, so a value outside the table is a caller's error and
  // throws. The path getters below take plain numbers and answer a bad one quietly instead.
  EXPECT_THROW(Icon::getStoneName(static_cast<Icon::eStoneFiles>(4)), std::out_of_range);
  EXPECT_EQ(Utils::getMNSTypeIconPathByTribe(0), Utils::getMNSTypeIconPathByTribe(1));
  EXPECT_EQ(Utils::getWeaponIconMonsterSelectPath(6), "2D/textures/icon_weapon_wand_status.png");
  EXPECT_EQ(Utils::getPartyIconPath(1), "2D/textures/icon_standby_01.png");
  // Indices read from save data outside their group show nothing.
  EXPECT_EQ(Utils::getGenderIconPath(3), "");
  EXPECT_EQ(Utils::getMNSTypeIconPathByTribe(-1), "");
  EXPECT_EQ(Utils::getWeaponIconPath(7), "");
  EXPECT_EQ(Utils::getPartyIconPath(200), "");

  // Entries whose place or spelling is the game's own, not a pattern.
  struct Entry {
    // Held by value, so a row keeps its text whether the getter returned a temporary or a
    // reference.
    std::string got;
    const char* expected;
  };
  const Entry entries[] = {
      {Icon::getStoneName(Icon::eStoneFiles::Blue), "icon_item_stone_bule.png"},
      {Icon::getItemName(Icon::eItemFiles::Stone), "icon_item_stone.png"},
      {Icon::getAttackEffectName(Icon::eAttackEffect::Damage01b), "icon_bt_damage_01.png"},
      {Icon::getAttackEffectName(Icon::eAttackEffect::Damage04), "icon_bt_damage_04.png"},
      {Icon::getKeyName(Icon::eKeyFiles::Platinum), "icon_item_key_platinum.png"},
      {Icon::getMaterialName(Icon::eMaterialFiles::Gold), "icon_material_gold.png"},
      {Icon::getNumberLargeName(Icon::eNumberFiles::N0), "icon_number_l00.png"},
      {Utils::getGenderIconPath(2), "2D/textures/icon_gender_universal.png"},
      {Utils::getMNSTypeIconPathByTribe(8), "2D/textures/icon_family_crown.png"},
      {Utils::getWeaponIconPath(2), "2D/textures/icon_weapon_ax.png"},
      {Utils::getWeaponIconPath(4), "2D/textures/icon_weapon_whip.png"},
      {Utils::getPartyIconPath(0), "2D/textures/icon_party_02.png"},
  };
  for (const Entry& e : entries) EXPECT_EQ(e.got, e.expected);
}

// Rank is set beside family to show that it does not leak into the icon. Kind 4 has rank 15 and
// family 2 and must still show the dragon; taking the rank for the family would give something
// else.
TEST(MenuUtilsTest, AKindsFamilyIconIsTheHighFourBitsOfItsByte14) {
  TableFiles files;
  romgen::EnmyKindTblWriter w;
  struct Case {
    int kind;
    unsigned rank, family;
    const char* path;
  };
  const Case cases[] = {
      {3, 3, 8, "2D/textures/icon_family_crown.png"},
      {4, 15, 2, "2D/textures/icon_family_dragon.png"},
      {5, 1, 1, "2D/textures/icon_family_slime.png"},
  };
  for (const Case& c : cases) {
    romgen::EnmyKindRow row;
    row.rank = c.rank;
    row.family = c.family;
    w.set(c.kind, row);
  }
  files.write("EnmyKindTbl.bin", w.bytes());
  // The lookups below read the loaded table, so the file has to be written first and a failed read
  // ends the test here.
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  for (const Case& c : cases) EXPECT_EQ(Utils::getMNSTypeIconPath(c.kind), c.path) << c.kind;
  // The table is global; releasing it keeps these three rows from reaching later tests.
  EnmyKind_ReleaseEnmyKindTbl();
}

// Runs both action overloads on the same cases: one returns an optional, the other fills a string
// and returns whether it did. They must agree, for example on icon_technique_01.png for action
// 258.
TEST(MenuUtilsTest, TechniqueMarksFollowTheNameIconCode) {
  // Actions whose name-icon code is fixed whatever the action table holds.
  struct Case {
    int action;
    const char* file;
  };
  const Case cases[] = {
      {258, "icon_technique_01.png"},
      {210, "icon_technique_02.png"},
      {181, "icon_technique_03.png"},
      {195, "icon_technique_04.png"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> file = Icon::getTechniqueIconFileName(c.action);
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(file.has_value()) << c.action;
    EXPECT_EQ(*file, c.file) << c.action;
    // Starts with other text, so a call that returns true without writing the name is noticed.
    std::string name = "old";
    EXPECT_TRUE(Icon::getTechniqueIconFileName(name, c.action));
    EXPECT_EQ(name, c.file) << c.action;
  }
  EXPECT_EQ(Icon::getTechniqueIconFileName(Icon::eTechniqueFiles::T04), "icon_technique_04.png");
  // Num is a valid enumerator but has no picture, so it throws like any value outside the table.
  EXPECT_THROW(Icon::getTechniqueIconFileName(Icon::eTechniqueFiles::Num), std::out_of_range);
}

TEST(MenuUtilsTest, BattleMonsterToRecord) {
  // The record starts with values in fields the conversion must replace (uid, guest_flg) and in
  // fields it must not touch (icon, sleep_flg, padding). Starting from zeros would hide a field
  // wrongly cleared.
  MONSTER_INFO before = {};
  before.uid = 9;
  before.icon = 4;
  before.sleep_flg = 1;
  before.guest_flg = 1;
  before.individual_param.padding = 3;
  MONSTER_INFO out = before;
  BTLMNS monster;
  EXPECT_FALSE(Utils::convertBtlmnsToMonsterInfo(nullptr, out));
  // A fresh BTLMNS has no info to copy from. Both failing calls must leave the record as it was,
  // which the uid of 9 and the guest flag of 1 show.
  EXPECT_FALSE(Utils::convertBtlmnsToMonsterInfo(&monster, out)) << "no hand-over slot";
  EXPECT_EQ(out.uid, 9u);
  EXPECT_EQ(out.guest_flg, 1);

  BTLMNSINFO info = {};
  info.uid = 123;
  info.kind = 45;
  info.step = 2;
  info.sex = 1;
  info.couple_plus = 7;
  info.couple_count = 2;
  info.name[0] = 0x21;
  info.family.kind_papa = 11;
  info.skill[5] = {300, 40};
  info.prm.hp = 1;  // the slot's block is not the current one
  monster.info = &info;
  // The current parameters come from the monster itself: its hp of 66 must reach the record, not
  // the 1 held in info.prm.
  monster.prm.hp = 66;
  ASSERT_TRUE(Utils::convertBtlmnsToMonsterInfo(&monster, out));
  EXPECT_EQ(out.uid, 123u);
  EXPECT_EQ(out.kind, 45);
  EXPECT_EQ(out.step, 2);
  EXPECT_EQ(out.sex, 1);
  EXPECT_EQ(out.couple_plus, 7);
  EXPECT_EQ(out.couple_count, 2);
  EXPECT_EQ(out.name[0], 0x21);
  EXPECT_EQ(out.family.kind_papa, 11);
  EXPECT_EQ(out.skill[5].id, 300);
  EXPECT_EQ(out.skill[5].value, 40);
  EXPECT_EQ(out.prm.hp, 66);
  // A successful conversion clears the guest flag, which was 1 before the call.
  EXPECT_EQ(out.guest_flg, 0);
  EXPECT_EQ(out.icon, 4) << "left as it was";
  EXPECT_EQ(out.sleep_flg, 1);
  EXPECT_EQ(out.individual_param.padding, 3);
}

// The shown hp is cut to the maximum, 80 to 50, while mp 5 of 20 is in range and stays. No
// equipment is set, so both values of withEquipment must give the same numbers.
TEST(MenuUtilsTest, ShownParametersRepairTheCopyOnly) {
  MONSTER_INFO m = {};
  m.kind = 1;
  m.prm.hpmax = 50;
  m.prm.hp = 80;  // above the maximum, as a damaged record may hold
  m.prm.mpmax = 20;
  m.prm.mp = 5;
  m.prm.attack = 30;
  m.prm.wise = 7;
  m.prm.level = 12;
  for (const bool withEquipment : {false, true}) {
    MONSTER_PARAM shown = {};
    Utils::convertShowMonsterParameter(m, shown, withEquipment);
    EXPECT_EQ(shown.hp, 50) << withEquipment;
    EXPECT_EQ(shown.hpmax, 50);
    EXPECT_EQ(shown.mp, 5);
    EXPECT_EQ(shown.attack, 30);
    EXPECT_EQ(shown.wise, 7);
    EXPECT_EQ(shown.level, 12) << "the rest is copied";
  }
  EXPECT_EQ(m.prm.hp, 80) << "the record itself is left alone";
}

// The six bonuses are different numbers, so a bonus applied to the wrong stat shows up. Just the
// differences between the two results are compared, so the test does not depend on whether the
// stored values already contain the bonuses.
TEST(MenuUtilsTest, ShownParametersLeaveOutWhatTheEquipmentAdds) {
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  ITEMTBL_STRC& sword = items[20];
  sword.equip_attack = 9;
  sword.equip_defense = 4;
  sword.equip_quick = 3;
  sword.equip_wise = 2;
  sword.equip_hpmax = 6;
  sword.equip_mpmax = 5;
  // The table is handed over as a pointer into the vector, so items has to stay alive and
  // unresized until Item_ReleaseItemTbl at the end.
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  MONSTER_INFO m = {};
  m.kind = 1;
  // Current values start at their maximum, so taking the bonus away lowers both by the same
  // amount: 6 for hp and 5 for mp.
  m.prm.hpmax = m.prm.hp = 50;
  m.prm.mpmax = m.prm.mp = 20;
  m.prm.attack = 30;
  m.prm.defense = 25;
  m.prm.quick = 15;
  m.prm.wise = 7;
  m.prm.equip_info.uid = 1;
  // The item id is the row's index in the table, so 20 selects the sword filled in above.
  m.prm.equip_info.item_id = 20;
  MONSTER_PARAM with = {};
  MONSTER_PARAM without = {};
  Utils::convertShowMonsterParameter(m, with, true);
  Utils::convertShowMonsterParameter(m, without, false);
  EXPECT_EQ(with.hp - without.hp, 6);
  EXPECT_EQ(with.hpmax - without.hpmax, 6);
  EXPECT_EQ(with.mp - without.mp, 5);
  EXPECT_EQ(with.mpmax - without.mpmax, 5);
  EXPECT_EQ(with.attack - without.attack, 9);
  EXPECT_EQ(with.defense - without.defense, 4);
  EXPECT_EQ(with.quick - without.quick, 3);
  EXPECT_EQ(with.wise - without.wise, 2);
  Item_ReleaseItemTbl();
}

TEST(MenuUtilsTest, KeptMonstersByIndex) {
  // An index outside the kept monsters gives null, from just below the range to far beyond it.
  for (const int i : {-1, 1000, 1 << 20}) EXPECT_EQ(Utils::synGameGetMonsterInfoByArrayIndex(i), nullptr) << i;
  MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
  ASSERT_NE(all, nullptr);
  // The test writes into the game's own array, so the slot is copied here and put back at the end.
  const MONSTER_INFO saved = all[3];
  // A uid of 0 marks an empty slot: the index is valid, yet the result is null. Any other uid,
  // such as 77, returns the slot's own address and not a copy.
  all[3].uid = 0;
  EXPECT_EQ(Utils::synGameGetMonsterInfoByArrayIndex(3), nullptr);
  all[3].uid = 77;
  EXPECT_EQ(Utils::synGameGetMonsterInfoByArrayIndex(3), &all[3]);
  all[3] = saved;
}

// A kind of -1 still shows an icon, the one of tribe 0, which tribe 1 shares. This differs from
// passing -1 as the tribe, which shows nothing.
TEST(MenuUtilsTest, UnknownKindReadsTheEmptyRow) {
  EXPECT_EQ(Utils::getMNSTypeIconPath(-1), Utils::getMNSTypeIconPathByTribe(0));
}

// Codes without a picture give a null pointer, so callers must test the result before using it as
// text. 0xFF72 and 0xFF99 lie one step outside the tested ends 0xFF73 and 0xFF98, while 0xFF7B is
// a gap between them.
TEST(MenuUtilsTest, GameMessageIconCodes) {
  EXPECT_STREQ(Utils::getGameMessageIconFile(0xFF73), "icon_family_slime.png");
  EXPECT_STREQ(Utils::getGameMessageIconFile(0xFF84), "icon_weapon_ax.png");
  EXPECT_STREQ(Utils::getGameMessageIconFile(0xFF98), "icon_star_01.png");
  EXPECT_EQ(Utils::getGameMessageIconFile(0xFF7B), nullptr);
  EXPECT_EQ(Utils::getGameMessageIconFile(0xFF72), nullptr);
  EXPECT_EQ(Utils::getGameMessageIconFile(0xFF99), nullptr);
}

// Gives label and node tests a pool of their own. It exists before the first create() call of a
// test and lives as long as the fixture, so the raw pointers in the tests stay usable to the end.
class MenuUtilsLabelTest : public ::testing::Test {
protected:
  void SetUp() override { pool = std::make_unique<tovix2d::AutoreleasePool>("test"); }
  std::unique_ptr<tovix2d::AutoreleasePool> pool;
};

TEST_F(MenuUtilsLabelTest, HpAtAQuarterShowsDanger) {
  tovix2d::Label* label = tovix2d::Label::create();
  // The limit itself counts as danger: 25 of 100 is red and 26 of 100 is white again.
  Utils::setLabelHpNum(*label, 25, 100);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 89, 81, 255));
  Utils::setLabelHpNum(*label, 26, 100);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 255, 255, 255));
  EXPECT_EQ(label->getString(), "26");
  // A maximum from a damaged save does not wrap the comparison.
  Utils::setLabelHpNum(*label, 30000000, 2000000000);
  // 30000000 of 2000000000 is 1.5 percent, so red is right. Multiplying the hp by 100 would give
  // 3000000000, more than a 32-bit int can hold, so such a percentage would come out wrong.
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 89, 81, 255));
}

// The sign of the last argument alone picks the colour while the number stays 5: green for 1, red
// for -1, white for 0.
TEST_F(MenuUtilsLabelTest, DifferencesColourTheNumber) {
  tovix2d::Label* label = tovix2d::Label::create();
  Utils::setLabelNumWithColorUpDown(*label, 5, 1);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(81, 255, 81, 255));
  Utils::setLabelNumWithColorUpDown(*label, 5, -1);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 89, 81, 255));
  // Follows a red label, so it also shows that no difference resets the colour instead of keeping
  // the last one.
  Utils::setLabelNumWithColorUpDown(*label, 5, 0);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 255, 255, 255));
}

TEST_F(MenuUtilsLabelTest, LevelsFromAHundredShowAStar) {
  tovix2d::Label* label = tovix2d::Label::create();
  Utils::setLevelLabel(*label, 99);
  EXPECT_EQ(label->getString(), "99");
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 255, 255, 255));
  Utils::setLevelLabel(*label, 100);
  // These three bytes are the UTF-8 form of the star U+2605. It replaces the number, so a level of
  // 100 shows no digits.
  EXPECT_EQ(label->getString(), "\xE2\x98\x85");
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 240, 73, 255));
  // The label shows the needed total less the experience held: 400 - 500 is -100, shown as 0. With
  // 100 held it is 300, as in the next call.
  Utils::setNextExpLabel(*label, 500, 400, 1, 0);
  EXPECT_EQ(label->getString(), "0") << "never below 0";
  // Plus values up to 3 cap the level at 50: there nothing more is needed.
  Utils::setNextExpLabel(*label, 100, 400, 49, 3);
  EXPECT_EQ(label->getString(), "300");
  // Same experience as before but at level 50, the cap for a plus value of 3. The label shows a
  // full-width dash (U+FF0D) in place of 300.
  Utils::setNextExpLabel(*label, 100, 400, 50, 3);
  EXPECT_EQ(label->getString(), "\xEF\xBC\x8D");
  Utils::setNextExpLabel(*label, 100, 400, 50, 4);
  EXPECT_EQ(label->getString(), "300") << "a plus value of 4 raises the cap";
  Utils::setColorHiddenSkillName(*label, true);
  EXPECT_EQ(label->getTextColor(), Utils::getColorHiddenSkillName());
}

// Positions count letters, not bytes. In the first case the star takes three bytes but is letter
// 1, and the second star, letter 3, keeps its colour. A search text that is missing or longer than
// the label colours nothing.
TEST_F(MenuUtilsLabelTest, ChangeLabelColorColoursOnlyTheFirstOccurrence) {
  const tovix2d::Color3B gold(255, 250, 20);
  const tovix2d::Color3B white(255, 255, 255);
  struct Case {
    const char* text;
    const char* search;
    std::vector<int> coloured;  // letter indices expected in gold
  };
  const Case cases[] = {
      {"a\xE2\x98\x85" "b\xE2\x98\x85", "\xE2\x98\x85", {1}},
      {"abcabc", "bc", {1, 2}},
      {"abc", "", {}},
      {"ab", "abc", {}},
      {"abc", "x", {}},
      {"a\nbc", "\nb", {2}},  // the line break has no letter sprite
  };
  for (const Case& c : cases) {
    tovix2d::Label* label = tovix2d::Label::createWithTTF(c.text, kFontFile, 20);
    ASSERT_NE(label, nullptr);
    Utils::changeLabelColor(*label, c.search, gold);
    for (int i = 0; i < label->getStringLength(); ++i) {
      tovix2d::Sprite* letter = label->getLetter(i);
      // A line break counts in the string length but has no sprite, so in the last case index 1 is
      // skipped and the b is still index 2.
      if (letter == nullptr) continue;
      const bool expected = std::find(c.coloured.begin(), c.coloured.end(), i) != c.coloured.end();
      EXPECT_EQ(letter->getColor(), expected ? gold : white) << c.text << " / " << c.search << " at " << i;
    }
  }
}

TEST_F(MenuUtilsLabelTest, ColoursAndPlacement) {
  tovix2d::Node* parent = tovix2d::Node::create();
  tovix2d::Node* child = tovix2d::Node::create();
  child->setName("c");
  parent->addChild(child);
  // Greying out reaches the children, which is why the child's colour is read and not the
  // parent's.
  Utils::setGrayOutNode(*parent, true);
  EXPECT_EQ(child->getColor(), tovix2d::Color3B(130, 130, 130));
  Utils::calcGrayOutNode(*parent, false);
  EXPECT_EQ(child->getColor(), tovix2d::Color3B(255, 255, 255)) << "clamped at 255";
  EXPECT_EQ(Utils::findChild(parent, "c"), child);
  EXPECT_EQ(Utils::findChild(nullptr, "c"), nullptr);
  int called = 0;
  // A missing name returns false and must not run the function. With the call for the existing
  // child, the counter ends at exactly 1.
  EXPECT_FALSE(Utils::execFuncWithChild(parent, "x", [&called](tovix2d::Node&) { ++called; }));
  EXPECT_TRUE(Utils::execFuncWithChild(parent, "c", [&called](tovix2d::Node&) { ++called; }));
  EXPECT_EQ(called, 1);

  tovix2d::RefPtr<tovix2d::Node> black = Utils::createInvalidateTouchLayerBlack();
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->getOpacity(), 178);

  tovix2d::Node* nodes[3] = {tovix2d::Node::create(), tovix2d::Node::create(), tovix2d::Node::create()};
  // Three nodes around 0 with a step of 10 start at 0 - 10 * (3 - 1) / 2 = -10, so the middle one
  // stands on the centre.
  Utils::centeringNodesX(nodes, 3, 0, 10);
  EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), -10);
  EXPECT_FLOAT_EQ(nodes[1]->getPositionX(), 0);
  EXPECT_FLOAT_EQ(nodes[2]->getPositionX(), 10);

  // Grey and yellow colour the node alone, not its children.
  Utils::setColorGray(*parent, true);
  EXPECT_EQ(parent->getColor(), tovix2d::Color3B(130, 130, 130));
  EXPECT_EQ(child->getColor(), tovix2d::Color3B::WHITE);
  // Set straight over the grey: the result is pure yellow, so the new colour replaces the old one
  // and is not mixed with it.
  Utils::setColorYellow(*parent, true);
  EXPECT_EQ(parent->getColor(), tovix2d::Color3B(255, 255, 0));
  EXPECT_EQ(child->getColor(), tovix2d::Color3B::WHITE);
  Utils::setColorYellow(*parent, false);
  EXPECT_EQ(parent->getColor(), tovix2d::Color3B::WHITE);

  // Unlike grey and yellow, dark does reach the children, and switching it off brings them back to
  // white.
  Utils::setColorDark(*parent, true);
  EXPECT_EQ(child->getColor(), tovix2d::Color3B(77, 77, 77));
  Utils::setColorDark(*parent, false);
  EXPECT_EQ(child->getColor(), tovix2d::Color3B::WHITE);

  // A name 100 wide and an icon 20 wide, centred as a pair on x 200: the icon right or left.
  tovix2d::Node* name = tovix2d::Node::create();
  name->setContentSize({100, 10});
  tovix2d::Node* icon = tovix2d::Node::create();
  icon->setContentSize({20, 10});
  struct Case {
    bool right;
    float nameX;
    float iconX;
  };
  // Taken as centres, the positions make the two touch. With the icon on the right, the name
  // covers 141.5 to 241.5 and the icon 241.5 to 261.5. The middle of the pair is 201.5, 1.5
  // towards the icon; the left case is the mirror image about 200, with its middle at 198.5.
  for (const Case c : {Case{true, 191.5f, 251.5f}, Case{false, 208.5f, 148.5f}}) {
    Utils::centeringNameAndIconPerfect(*name, *icon, 200, c.right);
    EXPECT_FLOAT_EQ(name->getPositionX(), c.nameX) << c.right;
    EXPECT_FLOAT_EQ(icon->getPositionX(), c.iconX) << c.right;
  }
}

// Starts each test without resident messages and with one icon frame in the shared cache, then
// loads the texts a test asks for.
class MenuUtilsGameMessageTest : public tovix2d::test::WidgetTest {
protected:
  void SetUp() override {
    // The base set-up runs first and the base tear-down last, so the work here happens while the
    // base fixture is in place.
    WidgetTest::SetUp();
    SynMsg_ReleaseResident();
    writePng("sheet.png", 64, 32);
    // A 16-wide icon, so its scale shows the cell width.
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(
        tovix2d::SpriteFrame::create("sheet.png", tovix2d::Rect(0, 0, 16, 16)), "icon_gender_male.png");
  }
  void TearDown() override {
    SynMsg_ReleaseResident();
    WidgetTest::TearDown();
  }
  // Compiles the texts into one section, so a text's index in the list is the message number to
  // pass to addGameMessage. A test may call this again to swap the messages.
  void loadMessages(const std::vector<std::string>& texts) {
    romgen::MessageFileWriter w;
    std::vector<romgen::MessageFileWriter::Message> messages;
    for (const std::string& t : texts) messages.push_back(romgen::compileMessage(t));
    w.addSection(std::move(messages));
    // The old messages are dropped before their file is overwritten, and the new ones become
    // resident only once it is complete.
    SynMsg_ReleaseResident();
    writeFile("Message/msg_common.binJ", w.bytes());
    SynMsg_SetResident();
  }
  // Finds the node that holds the drawn cells by its name. It is null while nothing has been drawn
  // under the label.
  static tovix2d::Node* drawing(tovix2d::Label& label) { return label.getChildByName("node_MenuUtilsGameMessage"); }
};

// A letter's width as the drawing measures it: its own label's, without the outline.
float letterWidth(const char* text) {
  tovix2d::RefPtr<tovix2d::Label> l(tovix2d::Label::createWithTTF(text, kFontFile, 20));
  // The content width includes the outline on both sides, hence twice its size is taken off.
  return l->getContentSize().width - 2 * l->getOutlineSize();
}

TEST_F(MenuUtilsGameMessageTest, LettersAdvanceByTheirOwnWidthAndIconsByACell) {
  // A letter, a line break, an icon code with a picture, one without, a narrow letter, a star.
  loadMessages({"A{br}{u FF8D}{u FF7B}i\xE2\x98\x85", "B"});
  tovix2d::RefPtr<tovix2d::Label> label(tovix2d::Label::createWithTTF("old", kFontFile, 20));
  label->setTextColor(tovix2d::Color4B(10, 20, 30, 255));
  // A full-width letter gives the cell: its width w is the advance of an icon and its height h the
  // step to the next line.
  tovix2d::RefPtr<tovix2d::Label> probe(tovix2d::Label::createWithTTF("\xE3\x81\x82", kFontFile, 20));
  const float w = probe->getContentSize().width;
  const float h = probe->getContentSize().height;
  // These bytes are the UTF-8 form of U+FF7B. That code has no picture, so it is drawn as the
  // character itself and advances by that character's width.
  const float code = letterWidth("\xEF\xBD\xBB");
  const float narrow = letterWidth("i");
  ASSERT_GT(narrow, 0.0f);
  // The narrow letter must differ from a cell, or the test could not tell an advance by letter
  // width from one by cell width.
  ASSERT_LT(narrow, w) << "an i is narrower than a cell";

  Utils::addGameMessage(label.get(), 0, 0, 0);
  // The label's own text is emptied, so the old text does not show behind the drawn cells.
  EXPECT_EQ(label->getString(), "");
  tovix2d::Node* node = drawing(*label);
  ASSERT_NE(node, nullptr);
  const auto& cells = node->getChildren();
  // Five cells for six parts: the line break moves the pen but adds no child.
  ASSERT_EQ(cells.size(), 5u);
  struct Cell {
    float x;
    float y;
    const char* text;  // null: the icon sprite
  };
  // The pen is traced by hand: A at the start, then the break sets x to 0 and y to -h. The icon
  // moves x on by w, the plain code by its own width and the i by its narrow one, which is where
  // the star stands.
  const Cell expected[] = {
      {0, 0, "A"}, {0, -h, nullptr}, {w, -h, "\xEF\xBD\xBB"}, {w + code, -h, "i"}, {w + code + narrow, -h, "\xE2\x98\x85"}};
  const float anchor = label->getAnchorPoint().x;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& e = expected[i];
    auto* letter = dynamic_cast<tovix2d::Label*>(cells[i]);
    // The cell's left edge stands at the pen, whatever point of it is its anchor.
    const float drawn = letter != nullptr ? letter->getContentSize().width : w;
    EXPECT_FLOAT_EQ(cells[i]->getPositionX() - drawn * anchor, e.x) << i;
    EXPECT_FLOAT_EQ(cells[i]->getPositionY(), e.y) << i;
    if (e.text == nullptr) {
      EXPECT_EQ(letter, nullptr) << i;
      // The frame is 16 wide and is stretched to the cell, so both scales are w / 16.
      EXPECT_FLOAT_EQ(cells[i]->getScaleX(), w / 16.0f);
      EXPECT_FLOAT_EQ(cells[i]->getScaleY(), w / 16.0f);
      continue;
    }
    ASSERT_NE(letter, nullptr) << i;
    EXPECT_EQ(letter->getString(), e.text) << i;
    // Letters take over the text colour of the label they are drawn for, set to 10, 20, 30 above.
    EXPECT_EQ(letter->getTextColor(), tovix2d::Color4B(10, 20, 30, 255)) << i;
  }
  auto* star = dynamic_cast<tovix2d::Label*>(cells[4]);
  ASSERT_NE(star->getLetter(0), nullptr);
  // The star is gold through the colour of its letter sprite; its text colour is still the
  // label's, as the loop has just checked.
  EXPECT_EQ(star->getLetter(0)->getColor(), tovix2d::Color3B(255, 250, 20));

  // Drawing again replaces the old drawing; removing empties it.
  Utils::addGameMessage(label.get(), 0, 0, 1);
  // The same node is reused, so repeated drawing does not pile up nodes under the label. Removing
  // later empties this node but does not detach it.
  EXPECT_EQ(drawing(*label), node);
  EXPECT_EQ(node->getChildren().size(), 1u);
  Utils::removeGameMessage(label.get());
  EXPECT_TRUE(node->getChildren().empty());
}

TEST_F(MenuUtilsGameMessageTest, NoLabelOrNoDrawingIsHarmless) {
  loadMessages({"A"});
  Utils::addGameMessage(nullptr, 0, 0, 0);
  Utils::removeGameMessage(nullptr);
  tovix2d::RefPtr<tovix2d::Label> label(tovix2d::Label::createWithTTF("x", kFontFile, 20));
  // This label has never been drawn on, so there is nothing to remove and its own text must
  // survive.
  Utils::removeGameMessage(label.get());
  EXPECT_EQ(label->getString(), "x");
  // An icon whose sheet is not loaded leaves its cell empty instead of failing.
  tovix2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
  loadMessages({"{u FF8D}A"});
  Utils::addGameMessage(label.get(), 0, 0, 0);
  ASSERT_NE(drawing(*label), nullptr);
  // Two cells were asked for and one child is there: the icon adds no node and only the A is
  // drawn.
  ASSERT_EQ(drawing(*label)->getChildren().size(), 1u);
}

// A label with a width keeps the message inside it: lines break between words (the space
// there is not drawn), a word longer than the width breaks where it reaches the edge, and a
// label without a width keeps each line whole.
TEST_F(MenuUtilsGameMessageTest, ALabelsWidthBreaksTheMessageBetweenWords) {
  // Message 0 can break at spaces. Message 1 is a single word too long for 150, so it has to break
  // inside the word.
  loadMessages({"Gather what this world hides.", "Mmmmmmmmmmmmmmmm"});
  const float widths[] = {0.0f, 150.0f};
  for (const float width : widths) {
    for (unsigned short number : {0, 1}) {
      SCOPED_TRACE("width " + std::to_string(width) + ", message " + std::to_string(number));
      tovix2d::RefPtr<tovix2d::Label> label(tovix2d::Label::createWithTTF("", kFontFile, 20));
      // A width of 0 leaves the label without dimensions, which is the case that must stay on one
      // line.
      if (width > 0.0f) {
        label->setDimensions(width, 0.0f);
        label->enableWrap(true);
      }
      const int drawn = Utils::addGameMessage(label.get(), 0, 0, number);
      tovix2d::Node* node = drawing(*label);
      ASSERT_NE(node, nullptr);
      // The key is the negated y, since lines go down from 0 to -h and on. The map then sorts them
      // from top to bottom, and letters are appended in child order.
      std::map<float, std::string> lines;  // by depth below the first line, top first
      float right = 0.0f;
      for (tovix2d::Node* c : node->getChildren()) {
        auto* letter = dynamic_cast<tovix2d::Label*>(c);
        ASSERT_NE(letter, nullptr);
        // A hidden letter stays among the children but is not seen, so it counts neither for the
        // line's text nor for its right edge.
        if (!letter->isVisible()) continue;
        lines[-c->getPositionY()] += letter->getString();
        const float left = c->getPositionX() - letter->getContentSize().width * letter->getAnchorPoint().x;
        // The right edge uses the width without outline, the same measure the pen advances by, so
        // an outline does not count as overflow.
        right = std::max(right, left + letterWidth(letter->getString().c_str()));
      }
      EXPECT_EQ(drawn, static_cast<int>(lines.size())) << "the lines drawn are told";
      if (width == 0.0f) {
        EXPECT_EQ(lines.size(), 1u) << "no width: one line";
        continue;
      }
      EXPECT_GT(lines.size(), 1u);
      // The half unit leaves room for rounding in the summed letter widths.
      EXPECT_LE(right, width + 0.5f) << "a letter passes the label's width";
      if (number == 0) {
        std::vector<std::string> got;
        for (const auto& l : lines) got.push_back(l.second);
        for (const std::string& l : got) {
          EXPECT_NE(l.front(), ' ') << "a line starts with the space it broke at: " << l;
        }
        // Joining the lines with one space gives the sentence back only if every break replaced
        // exactly one space and no word was split. Message 1 is left out because it breaks inside
        // its word.
        std::string joined;
        for (const std::string& l : got) joined += (joined.empty() ? "" : " ") + l;
        EXPECT_EQ(joined, "Gather what this world hides.") << "words stay whole";
      }
    }
  }
}

// In a centred label of a given width the letters keep their spaces and each line stands in the
// middle of that width, as a plain label would show it.
TEST_F(MenuUtilsGameMessageTest, ACentredLabelKeepsItsSpacesAndCentresItsLine) {
  loadMessages({"Set White"});
  tovix2d::RefPtr<tovix2d::Label> label(tovix2d::Label::createWithTTF("", kFontFile, 20));
  label->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  label->setAlignment(tovix2d::TextHAlignment::CENTER, tovix2d::TextVAlignment::CENTER);
  label->setDimensions(300.0f, 0.0f);
  label->enableWrap(true);
  ASSERT_EQ(Utils::addGameMessage(label.get(), 0, 0, 0), 1);
  std::vector<float> left, right;
  for (tovix2d::Node* c : drawing(*label)->getChildren()) {
    // The cast is to a reference, so a child that is not a label throws and fails the test.
    auto& letter = dynamic_cast<tovix2d::Label&>(*c);
    const float l = c->getPositionX() - letter.getContentSize().width * c->getAnchorPoint().x;
    left.push_back(l);
    right.push_back(l + letterWidth(letter.getString().c_str()));
  }
  // Nine children for nine characters: the space has a cell of its own.
  ASSERT_EQ(left.size(), 9u);
  for (std::size_t i = 1; i < left.size(); ++i) EXPECT_GE(left[i] + 0.01f, right[i - 1]) << "letter " << i << " overlaps";
  // Letter 2 is the t, 3 the space and 4 the W, so this is the gap between the words. It must be
  // wider than an i.
  EXPECT_GT(left[4] - right[2], letterWidth("i")) << "the space stays between the words";
  // The left margin is compared with the right one, 300 less the end of the last letter; equal
  // margins mean a centred line.
  EXPECT_NEAR(left.front(), 300.0f - right.back(), 1.0f) << "the line stands in the middle";
}

// A node base with the frame "frame" (300 x 200) holding the bar node "bar" (8 wide at x 290).
class TextOwner : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return ""; }
  static tovix2d::RefPtr<TextOwner> make() {
    auto* owner = new TextOwner();
    // The new object goes to the autorelease pool, and the returned RefPtr is what holds it for
    // the test.
    owner->autorelease();
    tovix2d::Node* frame = tovix2d::Node::create();
    frame->setName("frame");
    frame->setContentSize(tovix2d::Size(300, 200));
    tovix2d::Node* bar = tovix2d::Node::create();
    bar->setName("bar");
    bar->setContentSize(tovix2d::Size(8, 200));
    bar->setPositionX(290);
    // The bar is a child of the frame, so its x of 290 is measured inside the frame.
    frame->addChild(bar);
    owner->addChild(frame);
    return tovix2d::RefPtr<TextOwner>(owner);
  }
};

class MenuUtilsScrollTextTest : public tovix2d::test::WidgetTest {
protected:
  // Builds a text of exactly the given size from lines of 100 bytes, each 99 letters and a line
  // feed. The last line may be cut: 9999 bytes end in a letter, 10000 in a line feed.
  static std::string lines(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += std::string(99, 'a') + "\n";
    text.resize(bytes);
    return text;
  }
  // Collects the text pieces of a view: labels that sit in a layout directly inside its inner
  // container. They come in child order, which runs from the bottom piece to the top one.
  static std::vector<tovix2d::Label*> labels(tovix2d::ui::ScrollView& view) {
    std::vector<tovix2d::Label*> found;
    for (tovix2d::Node* child : view.getInnerContainer()->getChildren()) {
      if (dynamic_cast<tovix2d::ui::Layout*>(child) == nullptr) continue;
      for (tovix2d::Node* l : child->getChildren()) {
        if (auto* label = dynamic_cast<tovix2d::Label*>(l)) found.push_back(label);
      }
    }
    return found;
  }
};

TEST_F(MenuUtilsScrollTextTest, LongTextsAreCutAtLineFeeds) {
  struct Case {
    std::size_t bytes;
    std::size_t pieces;
  };
  // A text of 10000 bytes still fits one label, while 25000 bytes need three.
  const Case cases[] = {{9999, 1}, {10000, 1}, {25000, 3}};
  for (const Case& c : cases) {
    tovix2d::RefPtr<TextOwner> owner = TextOwner::make();
    const std::string text = lines(c.bytes);
    // The last two arguments, 4 and 2, are the offsets of the text; they return in the label
    // positions checked below.
    tovix2d::ui::ScrollView* view =
        Utils::createScrollViewTextHelper(*owner, "frame", "bar", text, kFontFile, 10, 1, 0, 4, 2);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), owner->getChildByName("frame"));
    EXPECT_EQ(view->getContentSize(), tovix2d::Size(300, 200));
    // The bar is as wide as the bar node and stands where it does in the frame.
    EXPECT_FLOAT_EQ(view->getScrollBarWidth(), 8);
    // The x is the distance from the frame's right side, 300 - 290 = 10.
    EXPECT_EQ(view->getScrollBarPositionFromCornerForVertical(), tovix2d::Vec2(10, 5));
    const std::vector<tovix2d::Label*> found = labels(*view);
    ASSERT_EQ(found.size(), c.pieces) << c.bytes;
    // Nothing is lost but the line feeds the cuts dropped; the first piece ends at the top.
    std::string joined;
    // Walks backwards because the start of the text is in the last label found. One line feed is
    // put back at each seam, as the cut removed it.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
      if (!joined.empty()) joined += "\n";
      joined += (*it)->getString();
    }
    EXPECT_EQ(joined, text) << c.bytes;
    float height = 0;
    for (tovix2d::Label* l : found) {
      EXPECT_FLOAT_EQ(l->getPositionX(), 4);
      // Pieces are stacked from the bottom: each stands on the summed heights of those before it,
      // plus the offset of 2.
      EXPECT_FLOAT_EQ(l->getPositionY(), height + 2);
      height += l->getContentSize().height;
    }
    // The scrolled area is as high as the pieces together; the offset of 2 is not added to it.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, height);
  }
}

// A missing frame or bar node throws. A missing text file does not: it still gives a view with one
// label, which has no text.
TEST_F(MenuUtilsScrollTextTest, MissingNodesAreErrorsAndAMissingFileShowsNothing) {
  tovix2d::RefPtr<TextOwner> owner = TextOwner::make();
  EXPECT_THROW(Utils::createScrollViewTextHelper(*owner, "none", "bar", "x", kFontFile, 10, 1, 0, 0, 0),
               std::runtime_error);
  EXPECT_THROW(Utils::createScrollViewTextHelper(*owner, "frame", "none", "x", kFontFile, 10, 1, 0, 0, 0),
               std::runtime_error);
  writeFile("text/help.txt", std::string("first\nsecond"));
  tovix2d::ui::ScrollView* view =
      Utils::createScrollViewTextFileHelper(*owner, "frame", "bar", "text/help.txt", kFontFile, 10, 1, 0, 0, 0);
  ASSERT_EQ(labels(*view).size(), 1u);
  EXPECT_EQ(labels(*view)[0]->getString(), "first\nsecond");
  // The same owner is used again, so the labels are read from the view this call returned and not
  // searched for under the frame.
  view = Utils::createScrollViewTextFileHelper(*owner, "frame", "bar", "text/none.txt", kFontFile, 10, 1, 0, 0, 0);
  ASSERT_EQ(labels(*view).size(), 1u);
  EXPECT_EQ(labels(*view)[0]->getString(), "");
}

}  // namespace
