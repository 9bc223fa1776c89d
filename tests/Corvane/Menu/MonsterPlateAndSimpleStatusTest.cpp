#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"

#include <array>
#include <string>
#include <vector>

#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/PartyRank.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "MonsterPlateFixture.h"
#include "tovix2d/2d/Label.h"

namespace {

using Status = Corvane::Menu::MonsterPlateAndSimpleStatus;

constexpr int kSword = 1;  // weapon type 0, which every sample kind may wear
constexpr int kAxe = 2;    // weapon type 3
constexpr int kHerb = 3;   // no weapon
constexpr int kBlade = 4;  // weapon type 0, stronger than the sword
constexpr int kKnife = 5;  // weapon type 0, weaker than the sword

class SimpleStatusTest : public MonsterPlateTest {
protected:
  void SetUp() override {
    MonsterPlateTest::SetUp();
    m_items = {};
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
  void TearDown() override {
    Item_ReleaseItemTbl();
    MonsterPlateTest::TearDown();
  }

  static MONSTER_INFO& armed(int weapon) {
    MONSTER_INFO& m = keep(0, 7, 1);
    m.prm.equip_info.uid = 70;
    m.prm.equip_info.item_id = static_cast<uint16_t>(weapon);
    return m;
  }
  static int attackWithoutEquipment(const MONSTER_INFO& m) {
    MONSTER_PARAM p{};
    Corvane::Menu::Utils::convertShowMonsterParameter(m, p, false);
    return p.attack;
  }
  static std::string text(tovix2d::Node& node) { return dynamic_cast<tovix2d::Label&>(node).getString(); }

  std::array<ITEMTBL_STRC, 8> m_items{};
};

TEST_F(SimpleStatusTest, TapRightAfterLongPressDoesNothing) {
  keep(0, 7, 1);
  auto panel = Status::create(Status::HpMp);
  addToScene(*panel);
  std::vector<uint32_t> taps, presses;
  panel->setTapCallback([&](uint32_t uid) { taps.push_back(uid); });
  panel->setLongPressCallback([&](uint32_t uid) { presses.push_back(uid); });
  panel->setMonsterInfo(7u);
  frame();
  const tovix2d::Vec2 p = middle(panel->touchAreaNode());
  down(1, p);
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
  crikit::clearCalls();
  tapNode(panel->touchAreaNode());
  EXPECT_EQ(taps.size(), 2u) << "a greyed panel still answers";
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Ng)}));
  EXPECT_THROW(panel->setMonsterInfo(999u), std::exception);
}

TEST_F(SimpleStatusTest, WeaponCompareWithTheEquippedWeapon) {
  MONSTER_INFO& m = armed(kSword);
  auto panel = Status::create(Status::WeaponCompare);
  panel->setCompareItem(kSword);
  panel->setMonsterInfo(m);
  tovix2d::Node& status = at(*panel, "node_weapon_status");
  EXPECT_TRUE(status.isVisible());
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
  EXPECT_FALSE(status.isVisible());
  EXPECT_TRUE(at(at(*panel, "node_weapon"), "lab_index").isVisible());
}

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
  MONSTER_INFO& m = keep(0, 7, 1);
  auto panel = Status::create(Status::Weapon);
  panel->setMonsterInfo(m);
  tovix2d::Node& weapon = at(*panel, "node_weapon");
  EXPECT_TRUE(at(weapon, "lab_index").isVisible());
  EXPECT_FALSE(at(weapon, "node_weapon_status").isVisible());
  EXPECT_FALSE(at(weapon, "lab_weapon_name").isVisible());
}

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

TEST_F(MonsterPlateTest, PartyRankByPower) {
  auto rank = Corvane::Menu::PartyRank::create();
  tovix2d::Node& plain = at(*rank, "party_rank");
  tovix2d::Node& max = at(*rank, "party_rank_max");
  auto& label = dynamic_cast<tovix2d::Label&>(at(plain, "lab_star"));
  const tovix2d::Color4B star(255, 240, 73, 255);
  struct Case {
    int power;
    int message;  // 0: the max display
    bool starColour;
  };
  for (const Case& c : {Case{0, 35, false}, Case{1, 36, true}, Case{-5, 36, true}, Case{3999, 36, true},
                        Case{4000, 37, true}, Case{73999, 42, true}, Case{74000, 0, true}}) {
    rank->setPower(c.power);
    EXPECT_EQ(max.isVisible(), c.message == 0) << c.power;
    EXPECT_EQ(plain.isVisible(), c.message != 0) << c.power;
    if (c.message == 0) continue;
    EXPECT_EQ(label.getString(), Corvane::Ui::Utils::message(4, 2, static_cast<unsigned short>(c.message))) << c.power;
    EXPECT_EQ(label.getTextColor() == star, c.starColour) << c.power;
  }
}

}  // namespace
