#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"

#include <string>
#include <vector>

#include "Corvane/Ui/Utils.h"
#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "MenuWidgetFixture.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/EquipEffectDataTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Blacksmith::Menu::Internal::Forge::WeaponPlate;
namespace Effect = Corvane::Blacksmith::Menu::Internal::Forge::Effect;

constexpr int kSword = 700;
constexpr int kPlainEffect = 4;   // no bonus
constexpr int kAttackEffect = 5;  // attack +4

const tovix2d::Color4B kGreen{tovix2d::Color3B::GREEN, 255};

class WeaponPlateTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-weapon-plate-", {"scenes", "fonts", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    m_items.assign(kItemIdNum, ITEMTBL_STRC{});
    m_items[kSword].category = 7;
    m_items[kSword].equip_attack = 10;
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
    romgen::EquipEffectDataTblWriter effects;
    romgen::EquipEffectRow attack;
    attack.kind = 1;
    attack.target = 1;
    attack.value = 4;
    effects.set(kAttackEffect, attack);
    m_effects = effects.bytes();
    EquipEffect_SetData(m_effects.data());
    plate = WeaponPlate::create();
    scene->addChild(plate.get());
  }
  void TearDown() override {
    plate->removeFromParent();
    plate = nullptr;
    Item_ReleaseItemTbl();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  unsigned piece(int grade, std::vector<uint8_t> added) {
    const unsigned uid = SynGame_AddEquip(kSword, grade, true);
    EQUIP_INFO* e = SynGame_GetEquipInfo(uid);
    for (size_t i = 0; i < added.size(); ++i) e->effect[i] = added[i];
    return uid;
  }
  tovix2d::Label& label(const char* row, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*plate, row), name);
  }
  bool visible(const char* row, const char* name = nullptr) {
    tovix2d::Node& r = Tovix2dEx::child(*plate, row);
    return name == nullptr ? r.isVisible() : Tovix2dEx::child(r, name).isVisible();
  }
  bool starShown(const char* name) { return Tovix2dEx::child(*plate, name).isVisible(); }
  static std::string placeholder() { return Corvane::Ui::Utils::message(4, 40, 27); }

  tovix2d::RefPtr<WeaponPlate> plate;
  std::vector<ITEMTBL_STRC> m_items;
  std::vector<unsigned char> m_effects;
};

TEST_F(WeaponPlateTest, UidWithoutRecordLeavesThePlateAsItWas) {
  Tovix2dEx::child<tovix2d::Label>(*plate, "lab_name").setString("before");
  plate->setWeapon(42, 0, false);
  plate->setWeapon(0, 0, false);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*plate, "lab_name").getString(), "before");
}

TEST_F(WeaponPlateTest, GradeZeroShowsEmptyStarsAndOnePlaceholderRow) {
  plate->setWeapon(piece(0, {}), 0, false);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*plate, "lab_name").getString(),
            Corvane::Ui::Utils::getItemName(kSword));
  for (const char* s : {"lab_star_01", "lab_star_02", "lab_star_03"}) EXPECT_FALSE(starShown(s)) << s;
  for (const char* s : {"lab_star_none_01", "lab_star_none_02", "lab_star_none_03"}) EXPECT_TRUE(starShown(s)) << s;
  EXPECT_TRUE(visible("node_add01"));
  EXPECT_EQ(label("node_add01", "lab_add_name").getString(), placeholder());
  EXPECT_FALSE(visible("node_add02"));
  EXPECT_FALSE(visible("node_add03"));
  EXPECT_EQ(label("node_basic01", "lab_basic_name").getString(), placeholder()) << "no innate effect";
  EXPECT_FALSE(visible("node_basic02"));
  EXPECT_EQ(label("node_win_attack", "lab_number_offense02").getString(), "10");
  EXPECT_TRUE(visible("node_win_attack", "spr_arrow_up"));
  EXPECT_FALSE(visible("node_win_attack", "spr_arrow_down"));
  EXPECT_FALSE(visible("node_win_defense", "spr_arrow_up")) << "a zero bonus shows no arrow";
  EXPECT_FALSE(visible("node_win_defense", "spr_arrow_down"));
  EXPECT_FALSE(visible("node_icon_weapon", "spr_icon_e"));
}

TEST_F(WeaponPlateTest, GradeLimitsTheAddedRowsAndTheNameCountsTheEffects) {
  m_items[kSword].value_min = kPlainEffect;
  plate->setWeapon(piece(3, {kPlainEffect, 0, kAttackEffect}), 0, false);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*plate, "lab_name").getString(),
            Corvane::Ui::Utils::getItemName(kSword) + "+2");
  EXPECT_EQ(label("node_add02", "lab_add_name").getString(), Effect::getEquipEffectName(kAttackEffect))
      << "slots listed without their gaps";
  EXPECT_EQ(label("node_basic01", "lab_basic_name").getString(), Effect::getEquipEffectName(kPlainEffect));
  EXPECT_FALSE(visible("node_basic02"));

  const unsigned monster = SynGame_AddMonster(1, 0);
  const unsigned two = piece(2, {kPlainEffect});
  SynGame_SetEquip(monster, two);
  plate->setWeapon(two, 0, false);
  EXPECT_TRUE(starShown("lab_star_02"));
  EXPECT_FALSE(starShown("lab_star_03"));
  EXPECT_TRUE(starShown("lab_star_none_03"));
  EXPECT_EQ(label("node_add01", "lab_add_name").getString(), Effect::getEquipEffectName(kPlainEffect));
  EXPECT_TRUE(visible("node_add02"));
  EXPECT_EQ(label("node_add02", "lab_add_name").getString(), placeholder());
  EXPECT_FALSE(visible("node_add03"));
  EXPECT_TRUE(visible("node_icon_weapon", "spr_icon_e")) << "worn";
}

TEST_F(WeaponPlateTest, PreviewTurnsOnlyRisingValuesAndTheNewRowGreen) {
  const unsigned uid = piece(1, {});
  plate->setWeapon(uid, kAttackEffect, true);
  tovix2d::Label& attack = label("node_win_attack", "lab_number_offense02");
  EXPECT_EQ(attack.getString(), "17") << "10, grade 3 and the previewed 4";
  EXPECT_EQ(attack.getTextColor(), kGreen);
  EXPECT_EQ(label("node_win_defense", "lab_number_defense02").getTextColor(), tovix2d::Color4B::WHITE);
  tovix2d::Label& row = label("node_add01", "lab_add_name");
  EXPECT_EQ(row.getString(), Effect::getEquipEffectName(kAttackEffect));
  EXPECT_EQ(row.getTextColor(), kGreen);
  EXPECT_EQ(SynGame_GetEquipInfo(uid)->effect[0], 0) << "a preview writes nothing";

  plate->setWeapon(uid, 0, false);
  EXPECT_EQ(attack.getString(), "13");
  EXPECT_EQ(attack.getTextColor(), tovix2d::Color4B::WHITE);
  EXPECT_EQ(row.getTextColor(), tovix2d::Color4B::WHITE);
}

}  // namespace
