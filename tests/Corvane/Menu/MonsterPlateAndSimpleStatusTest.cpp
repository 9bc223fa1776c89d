/*
 * Drives the status panel variants and the party rank display over sample data, and compares their
 * named nodes with values written into the save. A status test fills monster record 0, creates a
 * variant, sets a candidate item where one matters, then hands over the monster, from which the
 * panel fills its labels, icons and marks. The record and the item table are shared state that the
 * panel reads again on updateMonster, so tests edit them in place. Touch tests also add the panel
 * to the scene and run frames before they count taps and sounds.
 */
#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/PartyRank.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SaveData.h"
#include "MonsterPlateFixture.h"
#include "Script/SynMsg.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/Texture2D.h"

namespace {

using Status = Corvane::Menu::MonsterPlateAndSimpleStatus;

constexpr int kSword = 1;  // weapon type 0, which every sample kind may wear
constexpr int kAxe = 2;    // weapon type 3
constexpr int kHerb = 3;   // no weapon
constexpr int kBlade = 4;  // weapon type 0, stronger than the sword
constexpr int kKnife = 5;  // weapon type 0, weaker than the sword

// Adds an item table and the resident messages to the plate fixture. Both are loaded anew for each
// test, so a test may change item rows without affecting the next one.
class SimpleStatusTest : public MonsterPlateTest {
protected:
  // The message files too: the panels' fixed texts and the item names.
  static void SetUpTestSuite() {
    // A fatal assertion inside the helper only leaves the helper. The wrapper turns it into a
    // failure here as well, so a broken data build is reported at its source.
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-simple-status-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }

  // The base goes first because it prepares the screen, the kind table and the sheets. Messages
  // and items come on top of that.
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    m_items = {};
    // The four weapons share category 7, and category1 carries the weapon type. The kind rows of
    // the base fixture hold weaponTypes 0x01, with which type 0 can be worn and type 3 cannot.
    // Rows not set here stay zero, among them row 0, which stands for no item.
    m_items[kSword].category = 7;
    m_items[kSword].category1 = 0;
    m_items[kSword].equip_attack = 20;
    m_items[kAxe].category = 7;
    m_items[kAxe].category1 = 3;
    m_items[kAxe].equip_attack = 35;
    m_items[kHerb].category = 1;
    m_items[kBlade].category = 7;
    m_items[kBlade].category1 = 0;
    m_items[kBlade].equip_attack = 30;
    m_items[kKnife].category = 7;
    m_items[kKnife].category1 = 0;
    m_items[kKnife].equip_attack = 10;
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
  }
  // Undoes SetUp in reverse order. The item table is released while m_items still exists, since
  // the table refers to that array.
  void TearDown() override {
    Item_ReleaseItemTbl();
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }

  // Goes through keep, which zeroes record 0, so a second call drops whatever a test had set there
  // and every returned reference names the same record. Equipment uid 70 is what a test must give
  // an equipment entry to attach effects to this weapon.
  static MONSTER_INFO& armed(int weapon) {
    MONSTER_INFO& m = keep(0, 7, 1);
    m.prm.equip_info.uid = 70;
    m.prm.equip_info.item_id = static_cast<uint16_t>(weapon);
    return m;
  }
  // Asks the game's own conversion for the attack with equipment left out, so expectations are
  // built as this base plus a weapon's value. With the sword, for example, that is base + 20,
  // whatever the conversion makes of the raw attack.
  static int attackWithoutEquipment(const MONSTER_INFO& m) {
    MONSTER_PARAM p{};
    Corvane::Menu::Utils::convertShowMonsterParameter(m, p, false);
    return p.attack;
  }
  // The cast to a reference throws when the node is not a label, so a wrong node fails the test
  // and cannot pass as empty text.
  static std::string text(tovix2d::Node& node) { return dynamic_cast<tovix2d::Label&>(node).getString(); }
  // A picture of the resident sheets, or one read from its own file.
  static bool drawn(tovix2d::Node& node, const std::string& file) {
    // A sheet picture is recognised by its sprite frame. Otherwise the texture's path must end in
    // the file name, because the directory before it depends on where the sample data was built.
    if (shows(node, file)) return true;
    auto* sprite = dynamic_cast<tovix2d::Sprite*>(&node);
    if (sprite == nullptr || sprite->getTexture() == nullptr) return false;
    const std::string& path = sprite->getTexture()->getPath();
    // The length test has to come first: sizes are unsigned, so a path shorter than the name would
    // make the subtraction wrap to a huge offset.
    return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
  }

  // Indexed by item id, so ids must stay below 8; the highest one used is kBlade + 2 = 6. Rows
  // edited after SetUp still take effect, which the text test relies on.
  std::array<ITEMTBL_STRC, 8> m_items{};
};

// A finger held long enough fires the long press and uses up the touch: the release that follows
// must not count as a tap. A later, separate tap works again.
TEST_F(SimpleStatusTest, TapRightAfterLongPressDoesNothing) {
  keep(0, 7, 1);
  auto panel = Status::create(Status::HpMp);
  addToScene(*panel);
  std::vector<uint32_t> taps, presses;
  panel->setTapCallback([&](uint32_t uid) { taps.push_back(uid); });
  panel->setLongPressCallback([&](uint32_t uid) { presses.push_back(uid); });
  // The unsigned argument picks the overload that finds the record by uid, here the one kept
  // above.
  panel->setMonsterInfo(7u);
  frame();
  const tovix2d::Vec2 p = middle(panel->touchAreaNode());
  down(1, p);
  // Holds the finger down for 20 frames, long enough for the press to fire before the release.
  frames(20);
  up(1, p);
  frame();
  EXPECT_EQ(presses, (std::vector<uint32_t>{7}));
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Decide)})) << "no tap sound either";
  crikit::clearCalls();
  tapNode(panel->touchAreaNode());
  EXPECT_EQ(taps, (std::vector<uint32_t>{7}));
  panel->setGrayOut(true);
  // Started sounds pile up until cleared. Without this the list checked below would still hold
  // those of the previous tap.
  crikit::clearCalls();
  tapNode(panel->touchAreaNode());
  EXPECT_EQ(taps.size(), 2u) << "a greyed panel still answers";
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Ng)}));
  // No record carries uid 999. An unknown uid throws, so callers must pass the uid of a kept
  // monster.
  EXPECT_THROW(panel->setMonsterInfo(999u), std::exception);
}

// One panel is taken through four candidates: the worn sword itself, a stronger and a weaker
// weapon, and one the kind cannot wear. Since the nodes are fetched once and then reused, this
// also shows that marks from the previous candidate are cleared.
TEST_F(SimpleStatusTest, WeaponCompareWithTheEquippedWeapon) {
  MONSTER_INFO& m = armed(kSword);
  auto panel = Status::create(Status::WeaponCompare);
  // Set before the monster, because handing over the monster already draws the comparison.
  panel->setCompareItem(kSword);
  panel->setMonsterInfo(m);
  tovix2d::Node& status = at(*panel, "node_weapon_status");
  EXPECT_TRUE(status.isVisible());
  // Candidate and worn weapon are the same item, so the mark shows and the value 20 stays white.
  EXPECT_TRUE(at(status, "lab_e").isVisible());
  auto& value = dynamic_cast<tovix2d::Label&>(at(status, "lab_value"));
  EXPECT_EQ(value.getString(), "20");
  EXPECT_EQ(value.getTextColor(), tovix2d::Color4B(255, 255, 255, 255));
  EXPECT_FALSE(at(at(*panel, "node_weapon"), "lab_index").isVisible());

  // Against the sword worn: a stronger candidate in green, a weaker in red, without the mark.
  struct Case {
    int candidate;
    const char* value;
    bool greener;
  };
  // The sword gives 20, so 30 must lean to green and 10 to red. Comparing the channels leaves the
  // exact shade open, yet white fails both cases because its channels are equal.
  for (const Case& c : {Case{kBlade, "30", true}, Case{kKnife, "10", false}}) {
    panel->setCompareItem(c.candidate);
    panel->updateMonster();
    EXPECT_EQ(value.getString(), c.value);
    const tovix2d::Color4B colour = value.getTextColor();
    EXPECT_EQ(colour.g > colour.r, c.greener) << c.value;
    EXPECT_EQ(colour.r > colour.g, !c.greener) << c.value;
    EXPECT_FALSE(at(status, "lab_e").isVisible()) << c.value;
  }

  panel->setCompareItem(kAxe);  // a type the kind may not wear
  panel->updateMonster();
  // The axe is type 3, outside the kind's 0x01. The value block gives way to the index line, so
  // exactly one of the two is visible.
  EXPECT_FALSE(status.isVisible());
  EXPECT_TRUE(at(at(*panel, "node_weapon"), "lab_index").isVisible());
}

// A herb has nothing to compare, so neither plate shows an arrow or the centre line. The attack
// plate falls back to the monster's present attack, sword included, while the equip plate hides
// its number.
TEST_F(SimpleStatusTest, ShopPlatesWithANonWeapon) {
  MONSTER_INFO& m = armed(kSword);
  for (const Status::eType type : {Status::ShopAttack, Status::ShopEquip}) {
    auto panel = Status::create(type);
    panel->setCompareItem(kHerb);
    panel->setMonsterInfo(m);
    const bool attack = type == Status::ShopAttack;
    EXPECT_EQ(at(*panel, "lab_value").isVisible(), attack) << type;
    EXPECT_FALSE(at(*panel, "spr_icon_arrow").isVisible());
    EXPECT_FALSE(at(*panel, "lab_center").isVisible());
    if (attack) {
      EXPECT_EQ(text(at(*panel, "lab_value")), std::to_string(attackWithoutEquipment(m) + 20));
    }
  }
}

TEST_F(SimpleStatusTest, WeaponPanelWithoutWeaponShowsTheIndexLine) {
  // The record comes zeroed from keep, so its equipment item id is 0 and the panel has no weapon
  // to name.
  MONSTER_INFO& m = keep(0, 7, 1);
  auto panel = Status::create(Status::Weapon);
  panel->setMonsterInfo(m);
  tovix2d::Node& weapon = at(*panel, "node_weapon");
  EXPECT_TRUE(at(weapon, "lab_index").isVisible());
  EXPECT_FALSE(at(weapon, "node_weapon_status").isVisible());
  EXPECT_FALSE(at(weapon, "lab_weapon_name").isVisible());
}

// The tactics value is used directly as the message number, so 2 shows message 2. A value past the
// known ones must give empty text and no icon, also when the panel showed a valid one before.
TEST_F(SimpleStatusTest, TacticsBeyondTheTableShowNothing) {
  MONSTER_INFO& m = keep(0, 7, 1);
  auto panel = Status::create(Status::Strategy);
  m.prm.tactics = 2;
  panel->setMonsterInfo(m);
  EXPECT_EQ(text(at(*panel, "lab_strategy")), Corvane::Ui::Utils::message(0, 0, 2));
  EXPECT_TRUE(at(*panel, "spr_icon").isVisible());
  m.prm.tactics = 9;  // damaged save
  panel->updateMonster();
  EXPECT_EQ(text(at(*panel, "lab_strategy")), "");
  EXPECT_FALSE(at(*panel, "spr_icon").isVisible());
}

// The dead look follows the record at the time of the call: the same resetGrayscale shows the
// death background while death is 1 and removes it once the field is back to 0.
TEST_F(SimpleStatusTest, DeadMonsterKeepsItsDeathState) {
  MONSTER_INFO& m = keep(0, 7, 1);
  m.prm.death = 1;
  auto panel = Status::create(Status::FieldMenu);
  panel->setMonsterInfo(m);
  EXPECT_FALSE(panel->isAlive());
  panel->resetGrayscale(7);
  EXPECT_TRUE(at(panel->plate()->sizeNode(), "spr_bg_death").isVisible());
  m.prm.death = 0;
  panel->resetGrayscale(7);
  EXPECT_FALSE(at(panel->plate()->sizeNode(), "spr_bg_death").isVisible());
  EXPECT_TRUE(panel->isAlive());
}

// What each variant writes: a cell is a node path under the panel and the text it holds.
TEST_F(SimpleStatusTest, EachVariantFillsItsOwnTexts) {
  // Each stat gets a different number, so a label filled from the wrong field shows up. HP 40 and
  // MP 12 also differ from their maxima of 50 and 20.
  MONSTER_INFO& m = armed(kSword);
  m.prm.hp = 40;
  m.prm.mp = 12;
  m.prm.defense = 22;
  m.prm.quick = 17;
  m.prm.wise = 9;
  m.prm.skill_point = 5;
  m.prm.next_exp = 321;
  m.prm.tactics = 3;
  // The skill sits in the third slot with empty ones before it, so the lookup must not stop at the
  // first empty slot.
  m.skill[2].id = 77;
  const std::vector<unsigned char> name = Corvane::Ui::Utils::utf8toMes("Pebble");
  // Copies at most one byte less than the field holds. The record was zeroed, so the last byte
  // remains as terminator even for a name that fills the field.
  std::copy_n(name.begin(), std::min(name.size(), sizeof(m.name) - 1), m.name);
  // Uid 70 ties this entry to the weapon given by armed. Two effect slots are filled with a gap
  // between them, and the name ends in +2: filled slots are counted, since a sum would give 7 and
  // the last position 3.
  EQUIP_INFO& sword = SynGame_GetGameData()->equip[0];
  sword.uid = 70;
  sword.item_id = kSword;
  sword.effect[0] = 3;
  sword.effect[2] = 4;
  // For an item of category 1, equip_attack holds the skill it teaches. 77 matches the monster's
  // skill and leads to message 9; 78 matches none and leads to message 10.
  m_items[kHerb].equip_attack = 77;   // teaches a skill the monster knows
  m_items[kBlade + 2].equip_attack = 78;  // one it does not know
  m_items[kBlade + 2].category = 1;
  const int attack = attackWithoutEquipment(m);
  // The expected texts must differ from each other or be non-empty. If the sample messages made
  // them equal, a panel showing the wrong line would still pass.
  ASSERT_NE(Corvane::Ui::Utils::getItemName(kSword), Corvane::Ui::Utils::getItemName(kBlade));
  ASSERT_NE(Corvane::Ui::Utils::message(4, 38, 9), Corvane::Ui::Utils::message(4, 38, 10));
  ASSERT_NE(Corvane::Ui::Utils::message(4, 42, 66), "");
  ASSERT_NE(Corvane::Ui::Utils::message(0, 0, 3), Corvane::Ui::Utils::message(0, 0, 2));
  struct Case {
    Status::eType type;
    int compare;
    std::vector<std::string> path;
    std::string text;
  };
  const auto num = [](int v) { return std::to_string(v); };
  // The weapon panel splits the attack: the bare value in one label, the sword's 20 in another.
  // The seed panel shows the sum. The shop plates replace the sword, so the blade gives bare + 30,
  // not bare + 20 + 30. A compare value of 0 means no candidate.
  const Case cases[] = {
      {Status::HpMp, 0, {"lab_name"}, "Pebble"},
      {Status::HpMp, 0, {"node_hp_mp", "node_hp", "lab_number01"}, "40"},
      {Status::HpMp, 0, {"node_hp_mp", "node_hp", "lab_number02"}, "50"},
      {Status::HpMp, 0, {"node_hp_mp", "node_mp", "lab_number01"}, "12"},
      {Status::HpMp, 0, {"node_hp_mp", "node_mp", "lab_number02"}, "20"},
      {Status::Weapon, 0, {"node_weapon", "lab_value"}, num(attack)},
      {Status::Weapon, 0, {"node_weapon", "node_weapon_status", "lab_value"}, "20"},
      {Status::Weapon, 0, {"node_weapon", "lab_weapon_name"}, Corvane::Ui::Utils::getItemName(kSword) + " +2"},
      {Status::WeaponCompare, kBlade, {"node_weapon", "lab_weapon_name"}, Corvane::Ui::Utils::getItemName(kSword)},
      {Status::WeaponCompare, kAxe, {"node_weapon", "lab_index"}, Corvane::Ui::Utils::message(4, 42, 66)},
      {Status::SkillPoint, 0, {"lab_name"}, "Pebble"},
      {Status::SkillPoint, 0, {"lab_skill_point"}, "5"},
      {Status::Level, 0, {"lab_level_number"}, "10"},
      {Status::Strategy, 0, {"lab_strategy"}, Corvane::Ui::Utils::message(0, 0, 3)},
      {Status::SkillRemember, kHerb, {"lab_remember"}, Corvane::Ui::Utils::message(4, 38, 9)},
      {Status::SkillRemember, kBlade + 2, {"lab_remember"}, Corvane::Ui::Utils::message(4, 38, 10)},
      {Status::SeedAttack, 0, {"lab_value"}, num(attack + 20)},
      {Status::SeedDefense, 0, {"lab_value"}, "22"},
      {Status::SeedQuick, 0, {"lab_value"}, "17"},
      {Status::SeedWise, 0, {"lab_value"}, "9"},
      {Status::SeedWise, 0, {"lab_name"}, "Pebble"},
      {Status::FieldMenu, 0, {"lab_name"}, "Pebble"},
      {Status::FieldMenu, 0, {"lab_level_number"}, "10"},
      {Status::FieldMenu, 0, {"lab_hp_number"}, "40"},
      {Status::FieldMenu, 0, {"lab_mp_number"}, "12"},
      {Status::FieldMenu, 0, {"lab_next_level_number"}, "321"},
      {Status::Farm, 0, {"lab_name"}, "Pebble"},
      {Status::Farm, 0, {"lab_value_level"}, "10"},
      {Status::Farm, 0, {"lab_strategy"}, Corvane::Ui::Utils::message(0, 0, 3)},
      {Status::ShopAttack, kBlade, {"lab_value"}, num(attack + 30)},
      {Status::ShopEquip, kKnife, {"lab_value"}, num(attack + 10)},
      {Status::ShopEquip, kKnife, {"lab_name"}, "Pebble"},
  };
  for (const Case& c : cases) {
    auto panel = Status::create(c.type);
    panel->setCompareItem(c.compare);
    panel->setMonsterInfo(m);
    tovix2d::Node* node = panel.get();
    // Narrows the search step by step, because names repeat within a panel: lab_value under
    // node_weapon is the attack, while the one under node_weapon_status is the weapon's own value.
    for (const std::string& step : c.path) node = &at(*node, step);
    EXPECT_EQ(text(*node), c.text) << c.type << " " << c.path.back();
  }
}

// The pictures and marks each variant sets beside its texts.
TEST_F(SimpleStatusTest, EachVariantDrawsItsPicturesAndMarks) {
  MONSTER_INFO& m = armed(kSword);
  m.prm.mp = 5;
  // The candidate goes in before the monster here too, so the returned panel is already drawn for
  // both.
  const auto panelOf = [&](Status::eType type, int compare) {
    auto panel = Status::create(type);
    panel->setCompareItem(compare);
    panel->setMonsterInfo(m);
    return panel;
  };
  {
    // Bars: full HP, a quarter of the MP.
    auto panel = panelOf(Status::HpMp, 0);
    tovix2d::Node& hp = at(at(at(*panel, "node_hp_mp"), "node_hp"), "node_bar");
    tovix2d::Node& mp = at(at(at(*panel, "node_hp_mp"), "node_mp"), "node_bar");
    // The node covers the missing part of the bar, so its scale is one minus the filled share: 1 -
    // 50/50 = 0 for HP and 1 - 5/20 = 0.75 for MP.
    EXPECT_FLOAT_EQ(at(hp, "node_empty").getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(at(mp, "node_empty").getScaleX(), 0.75f);
    auto field = panelOf(Status::FieldMenu, 0);
    EXPECT_FLOAT_EQ(at(at(*field, "node_mp_bar"), "node_empty").getScaleX(), 0.75f);
  }
  {
    // This rewrites the record that m refers to and puts MP back to 20, so the bars have to be
    // checked before it. The axe is worn although the kind may not wear it; the icon goes by the
    // weapon alone.
    MONSTER_INFO& axeman = armed(kAxe);
    auto panel = Status::create(Status::Weapon);
    panel->setMonsterInfo(axeman);
    EXPECT_TRUE(drawn(at(at(*panel, "node_weapon"), "spr_icon_weapon"), "icon_weapon_hammer_status.png"))
        << "the icon of weapon type 3";
    // The shop cases below compare against the sword, so it must be worn again.
    armed(kSword);
  }
  struct Seed {
    Status::eType type;
    const char* icon;
  };
  for (const Seed& s : {Seed{Status::SeedAttack, "icon_status_01.png"}, Seed{Status::SeedDefense, "icon_status_02.png"},
                        Seed{Status::SeedQuick, "icon_status_03.png"}, Seed{Status::SeedWise, "icon_status_04.png"}}) {
    auto panel = panelOf(s.type, 0);
    // The outer spr_icon is a holder, and the picture that changes is the child of the same name.
    EXPECT_TRUE(shows(at(at(*panel, "spr_icon"), "spr_icon"), s.icon)) << s.type;
  }

  // The shop against the sword worn: a stronger weapon points up, a weaker down, the worn one
  // has no arrow and its mark; a weapon the kind may not wear shows only the centre line.
  struct Shop {
    int compare;
    const char* arrow;  // null: no arrow
    bool worn;
    bool centre;
  };
  for (const Shop& s : {Shop{kBlade, "icon_arrow_up.png", false, false}, Shop{kKnife, "icon_arrow_down.png", false, false},
                        Shop{kSword, nullptr, true, false}, Shop{kAxe, nullptr, false, true}}) {
    auto panel = panelOf(Status::ShopEquip, s.compare);
    tovix2d::Node& arrow = at(*panel, "spr_icon_arrow");
    EXPECT_EQ(arrow.isVisible(), s.arrow != nullptr) << s.compare;
    if (s.arrow != nullptr) {
      EXPECT_TRUE(shows(arrow, s.arrow)) << s.compare;
    }
    EXPECT_EQ(at(*panel, "lab_e").isVisible(), s.worn) << s.compare;
    EXPECT_EQ(at(*panel, "lab_center").isVisible(), s.centre) << s.compare;
    // The centre line replaces the number and its status icon, so these are visible exactly when
    // the line is not.
    EXPECT_EQ(at(*panel, "lab_value").isVisible(), !s.centre) << s.compare;
    EXPECT_EQ(at(*panel, "spr_icon_status").isVisible(), !s.centre) << s.compare;
  }

  // The small panel shows the nodes of its variant only.
  struct Small {
    Status::eType type;
    bool skillPoint, strategy, valuePlate, icon, remember;
  };
  for (const Small& s : {Small{Status::SkillPoint, true, false, true, false, false},
                         Small{Status::Level, false, false, false, false, false},
                         Small{Status::Strategy, false, true, false, true, false},
                         Small{Status::SkillRemember, false, false, false, false, true}}) {
    // Before a plate is in, whose marks share the panel's names.
    auto panel = Status::create(s.type);
    EXPECT_EQ(at(*panel, "lab_skill_point").isVisible(), s.skillPoint) << s.type;
    EXPECT_EQ(at(*panel, "lab_strategy").isVisible(), s.strategy) << s.type;
    EXPECT_EQ(at(*panel, "spr_value_plate").isVisible(), s.valuePlate) << s.type;
    EXPECT_EQ(at(*panel, "spr_icon").isVisible(), s.icon) << s.type;
    EXPECT_EQ(at(*panel, "node_remember").isVisible(), s.remember) << s.type;
    // The level panel has none of the five nodes above, so its own set is checked to tell it from
    // a blank panel.
    if (s.type == Status::Level) {
      EXPECT_TRUE(at(*panel, "node_level_set").isVisible());
    }
  }

  // The plate in the panel: its size and status marks asked for, its own touch off.
  auto panel = panelOf(Status::HpMp, 0);
  EXPECT_TRUE(at(panel->plate()->sizeNode(), "spr_icon_size").isVisible());
  EXPECT_FALSE(panel->plate()->isEnableDrag());
}

// Lock reasons of the panel's listener, and the tap sound it was given.
TEST_F(SimpleStatusTest, TouchLocksAndTheTapSound) {
  // Touch lock and pause are separate reasons to ignore a tap, and both must be lifted before the
  // panel answers. Both sit on the listener that comes with a plate, which is why the lock set
  // before the first monster has no effect.
  keep(0, 7, 1);
  auto panel = Status::create(Status::Level);
  addToScene(*panel);
  std::vector<uint32_t> taps;
  panel->setTapCallback([&](uint32_t uid) { taps.push_back(uid); });
  panel->setTouchEnabled(false);  // before any plate: nothing to lock
  panel->setTouchSe(Corvane::Menu::Se::Select);
  panel->setMonsterInfo(7u);
  frame();
  tapNode(panel->touchAreaNode());
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Select)}));
  panel->setTouchEnabled(false);
  frames(15);
  tapNode(panel->touchAreaNode());
  EXPECT_EQ(taps.size(), 1u) << "locked";
  panel->setTouchEnabled(true);
  // The touch lock was lifted just before, so the pause alone is what stops this tap.
  panel->enablePause(true);
  frames(15);
  tapNode(panel->touchAreaNode());
  EXPECT_EQ(taps.size(), 1u) << "paused";
  panel->enablePause(false);
  frames(15);
  tapNode(panel->touchAreaNode());
  EXPECT_EQ(taps.size(), 2u);
  panel->setTouchEnabled(false);
  panel->enablePause(true);
  panel->enablePause(false);
  frames(15);
  tapNode(panel->touchAreaNode());
  EXPECT_EQ(taps.size(), 2u) << "lifting the pause leaves the touch lock on";
  // The lock is in force when the monster is set again. The panel gets a new listener with its
  // plate, so a caller that wants the lock kept must set it again afterwards.
  panel->setTouchEnabled(false);
  panel->setMonsterInfo(7u);
  frames(15);
  tapNode(panel->touchAreaNode());
  EXPECT_EQ(taps.size(), 3u) << "a new plate's listener starts unlocked";
}

// Over the sample messages, whose rank lines differ from each other.
using PartyRankTest = SimpleStatusTest;

// Walks the power over the edges of the ranks: 3999 still gives message 36 and 4000 gives 37;
// 73999 gives 42 and 74000 switches to the max display. Any non-zero value below 4000, even -5,
// counts as the first rank, and 0 alone keeps the plain colour.
TEST_F(PartyRankTest, PartyRankByPower) {
  auto rank = Corvane::Menu::PartyRank::create();
  tovix2d::Node& plain = at(*rank, "party_rank");
  tovix2d::Node& max = at(*rank, "party_rank_max");
  auto& label = dynamic_cast<tovix2d::Label&>(at(plain, "lab_star"));
  const tovix2d::Color4B star(255, 240, 73, 255);
  ASSERT_NE(Corvane::Ui::Utils::message(4, 2, 36), Corvane::Ui::Utils::message(4, 2, 37));
  // A new panel stands at power 0, its max display already in the star colour.
  EXPECT_TRUE(plain.isVisible());
  EXPECT_EQ(label.getString(), Corvane::Ui::Utils::message(4, 2, 35));
  EXPECT_NE(label.getTextColor(), star);
  for (const char* name : {"lab_star_front", "lab_star_back"}) {
    EXPECT_EQ(dynamic_cast<tovix2d::Label&>(at(max, name)).getTextColor(), star) << name;
  }
  struct Case {
    int power;
    int message;  // 0: the max display
    bool starColour;
  };
  // The list ends with 0 again, after the max display, to show that the plain label comes back
  // with its first text and colour.
  for (const Case& c : {Case{0, 35, false}, Case{1, 36, true}, Case{-5, 36, true}, Case{3999, 36, true},
                        Case{4000, 37, true}, Case{18000, 40, true}, Case{73999, 42, true}, Case{74000, 0, true},
                        Case{0, 35, false}}) {
    rank->setPower(c.power);
    EXPECT_EQ(max.isVisible(), c.message == 0) << c.power;
    EXPECT_EQ(plain.isVisible(), c.message != 0) << c.power;
    // At the maximum the plain label is hidden, so its text and colour carry no meaning.
    if (c.message == 0) continue;
    EXPECT_EQ(label.getString(), Corvane::Ui::Utils::message(4, 2, static_cast<unsigned short>(c.message))) << c.power;
    EXPECT_EQ(label.getTextColor() == star, c.starColour) << c.power;
  }
}

}  // namespace
