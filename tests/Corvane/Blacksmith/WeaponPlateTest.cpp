/*
 * Gives the weapon plate equipment records and reads back the labels, colours and visibility of
 * its named child nodes. The fixture installs a small item table and effect table before it
 * creates the plate, and releases them after the plate is gone. A test adds a sword with piece(),
 * may edit the sword's item row, and then calls setWeapon with the uid, an effect to preview and a
 * preview flag. The expected texts come from the same message tables the plate draws on, so the
 * checks hold whatever the wording is.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"

#include <string>
#include <vector>

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "MenuWidgetFixture.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "romgen/EquipEffectDataTblWriter.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::Blacksmith::Menu::Internal::Forge::WeaponPlate;
namespace Effect = Corvane::Blacksmith::Menu::Internal::Forge::Effect;

// Row of the item table that the fixture fills in, and the item id given to every piece; it has to
// stay below kItemIdNum.
constexpr int kSword = 700;
// SetUp writes no row for this effect, so it has a name to show but changes no total.
constexpr int kPlainEffect = 4;   // no bonus
constexpr int kAttackEffect = 5;  // attack +4
constexpr int kDefenceEffect = 6;  // defence +4

// Text colours compare as four channels, so the three-channel green needs an explicit full alpha.
const tovix2d::Color4B kGreen{tovix2d::Color3B::GREEN, 255};

class WeaponPlateTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-weapon-plate-", {"scenes", "fonts", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    // One zeroed row for each item id. Zero in value_min and value_max means no innate effect,
    // which the placeholder checks rely on.
    m_items.assign(kItemIdNum, ITEMTBL_STRC{});
    m_items[kSword].category = 7;
    // The base of each attack total below: 10 alone at grade 0, 13 at grade 1, 16 at grade 2 and
    // 20 at grade 3, before added effects.
    m_items[kSword].equip_attack = 10;
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
    romgen::EquipEffectDataTblWriter effects;
    romgen::EquipEffectRow attack;
    attack.kind = 1;
    attack.target = 1;
    attack.value = 4;
    effects.set(kAttackEffect, attack);
    // Copied from the attack row, so the two effects differ in their target alone and both are
    // worth 4.
    romgen::EquipEffectRow defence = attack;
    defence.target = 2;
    effects.set(kDefenceEffect, defence);
    // Kept in a member because EquipEffect_SetData receives a bare pointer; the bytes have to
    // outlive this function.
    m_effects = effects.bytes();
    EquipEffect_SetData(m_effects.data());
    plate = WeaponPlate::create();
    scene->addChild(plate.get());
  }
  void TearDown() override {
    // Takes the plate out of the scene and then drops the fixture's own reference, while the
    // tables it was filled from are still installed.
    plate->removeFromParent();
    plate = nullptr;
    Item_ReleaseItemTbl();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // Adds a sword of the given grade and writes the effects into its slots in order, where 0 stands
  // for an empty slot. Slots past the end of the list keep what SynGame_AddEquip left there. The
  // loop does not check the list's length against the record; callers pass at most three effects.
  unsigned piece(int grade, std::vector<uint8_t> added) {
    const unsigned uid = SynGame_AddEquip(kSword, grade, true);
    EQUIP_INFO* e = SynGame_GetEquipInfo(uid);
    for (size_t i = 0; i < added.size(); ++i) e->effect[i] = added[i];
    return uid;
  }
  // Looks up the row first and then the label inside it, because names such as lab_add_name occur
  // once in each of several rows.
  tovix2d::Label& label(const char* row, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*plate, row), name);
  }
  // Without a name it reports the row itself; with one it reports that child, so a row and its
  // arrow are checked separately.
  bool visible(const char* row, const char* name = nullptr) {
    tovix2d::Node& r = Tovix2dEx::child(*plate, row);
    return name == nullptr ? r.isVisible() : Tovix2dEx::child(r, name).isVisible();
  }
  bool starShown(const char* name) { return Tovix2dEx::child(*plate, name).isVisible(); }
  static std::string placeholder() { return Corvane::Ui::Utils::message(4, 40, 27); }

  tovix2d::RefPtr<WeaponPlate> plate;
  // Tests change this row after SetUp and expect the plate to follow, so the item functions must
  // go on reading this memory. Resizing the vector would leave them with a stale pointer.
  std::vector<ITEMTBL_STRC> m_items;
  std::vector<unsigned char> m_effects;
};

// No equipment is added here, so neither 42 nor 0 has a record. The marker text would be
// overwritten if setWeapon went on to fill the labels.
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
  // Grade 0 still shows one added row, holding the placeholder, so the section is not left blank.
  EXPECT_TRUE(visible("node_add01"));
  EXPECT_EQ(label("node_add01", "lab_add_name").getString(), placeholder());
  EXPECT_FALSE(visible("node_add02"));
  EXPECT_FALSE(visible("node_add03"));
  EXPECT_EQ(label("node_basic01", "lab_basic_name").getString(), placeholder()) << "no innate effect";
  EXPECT_FALSE(visible("node_basic02"));
  EXPECT_EQ(label("node_win_attack", "lab_number_offense02").getString(), "10");
  // The arrow goes with the size of the bonus: attack is 10, so it points up, while defence is 0
  // and has none.
  EXPECT_TRUE(visible("node_win_attack", "spr_arrow_up"));
  EXPECT_FALSE(visible("node_win_attack", "spr_arrow_down"));
  EXPECT_FALSE(visible("node_win_defense", "spr_arrow_up")) << "a zero bonus shows no arrow";
  EXPECT_FALSE(visible("node_win_defense", "spr_arrow_down"));
  EXPECT_FALSE(visible("node_icon_weapon", "spr_icon_e"));
}

TEST_F(WeaponPlateTest, GradeLimitsTheAddedRowsAndTheNameCountsTheEffects) {
  // value_min holds the first innate effect. It is set before setWeapon, which reads the item row
  // when it fills the plate.
  m_items[kSword].value_min = kPlainEffect;
  // Slot 1 is empty between two effects. The name counts the two that are not zero, giving +2, and
  // the second row shows the effect from slot 2.
  plate->setWeapon(piece(3, {kPlainEffect, 0, kAttackEffect}), 0, false);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*plate, "lab_name").getString(),
            Corvane::Ui::Utils::getItemName(kSword) + "+2");
  EXPECT_EQ(label("node_add02", "lab_add_name").getString(), Effect::getEquipEffectName(kAttackEffect))
      << "slots listed without their gaps";
  EXPECT_EQ(label("node_basic01", "lab_basic_name").getString(), Effect::getEquipEffectName(kPlainEffect));
  EXPECT_FALSE(visible("node_basic02"));

  const unsigned monster = SynGame_AddMonster(1, 0);
  const unsigned two = piece(2, {kPlainEffect});
  // The worn mark depends on a monster holding this uid, so the sword is equipped before the plate
  // is filled.
  SynGame_SetEquip(monster, two);
  plate->setWeapon(two, 0, false);
  EXPECT_TRUE(starShown("lab_star_02"));
  EXPECT_FALSE(starShown("lab_star_03"));
  EXPECT_TRUE(starShown("lab_star_none_03"));
  EXPECT_EQ(label("node_add01", "lab_add_name").getString(), Effect::getEquipEffectName(kPlainEffect));
  // Grade 2 gives two rows: the first names the one effect, the second is a free slot with the
  // placeholder, and the third is hidden.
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

  // The same label references are read again after the second call: the plate refills its nodes,
  // and the green of the preview has to be set back to white. Without the previewed 4 the attack
  // is 10 + 3 = 13.
  plate->setWeapon(uid, 0, false);
  EXPECT_EQ(attack.getString(), "13");
  EXPECT_EQ(attack.getTextColor(), tovix2d::Color4B::WHITE);
  EXPECT_EQ(row.getTextColor(), tovix2d::Color4B::WHITE);
}

// Every bonus the tables can give is at least 0, so a row shows the up arrow or none.
TEST_F(WeaponPlateTest, PreviewArrowsFollowTheShownValueNotTheChange) {
  // Defence rises from 0 to 4: its up arrow shows; attack keeps its value and stays white.
  plate->setWeapon(piece(1, {}), kDefenceEffect, true);
  tovix2d::Label& defence = label("node_win_defense", "lab_number_defense02");
  EXPECT_EQ(defence.getString(), "4");
  EXPECT_EQ(defence.getTextColor(), kGreen);
  EXPECT_TRUE(visible("node_win_defense", "spr_arrow_up"));
  EXPECT_FALSE(visible("node_win_defense", "spr_arrow_down"));
  tovix2d::Label& attack = label("node_win_attack", "lab_number_offense02");
  // The 10 of the item and 3 for grade 1. The preview raises defence only, so attack stays white
  // yet keeps its up arrow, as the total is above 0.
  EXPECT_EQ(attack.getString(), "13");
  EXPECT_EQ(attack.getTextColor(), tovix2d::Color4B::WHITE);
  EXPECT_TRUE(visible("node_win_attack", "spr_arrow_up"));
  EXPECT_FALSE(visible("node_win_agility", "spr_arrow_up")) << "0 before and after";
}

// Filled stars up to the grade (three past it); the innate rows list the item's non-zero
// effects, the added rows as many as the grade has slots.
TEST_F(WeaponPlateTest, StarsAndRowsFollowTheGradeAndTheNonZeroEffects) {
  // One plate setup and what it should show. In these cases addedShown is the larger of the grade,
  // capped at three, and the number of added effects: grade 0 with two effects shows two rows.
  struct Case {
    int grade;
    std::vector<uint8_t> added;
    // Written to value_min and value_max. A zero in the first place is skipped, so {0,
    // kAttackEffect} shows the attack effect in the first row.
    uint8_t innate[2];
    int filled;
    // Texts of the visible innate rows from the top; with no innate effect this is a single
    // placeholder.
    std::vector<std::string> innateShown;
    int addedShown;
  };
  const std::string plain = Effect::getEquipEffectName(kPlainEffect);
  const std::string attack = Effect::getEquipEffectName(kAttackEffect);
  const Case cases[] = {
      {5, {}, {kPlainEffect, kAttackEffect}, 3, {plain, attack}, 3},
      {1, {kAttackEffect}, {0, kAttackEffect}, 1, {attack}, 1},
      {3, {kPlainEffect}, {kAttackEffect, 0}, 3, {attack}, 3},
      {0, {kPlainEffect, kAttackEffect}, {0, 0}, 0, {placeholder()}, 2},
  };
  const char* const filled[] = {"lab_star_01", "lab_star_02", "lab_star_03"};
  const char* const empty[] = {"lab_star_none_01", "lab_star_none_02", "lab_star_none_03"};
  const char* const innateRows[] = {"node_basic01", "node_basic02"};
  const char* const addedRows[] = {"node_add01", "node_add02", "node_add03"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    // The cases share one item row, so both effects are written each time, zeros included;
    // otherwise those of the previous case would remain.
    m_items[kSword].value_min = c.innate[0];
    m_items[kSword].value_max = c.innate[1];
    // The piece is added at a grade of 3 at most and its record is then overwritten, so the first
    // case presents the plate with a stored grade of 5.
    const unsigned uid = piece(c.grade > 3 ? 3 : c.grade, c.added);
    SynGame_GetEquipInfo(uid)->grade = static_cast<uint8_t>(c.grade);
    plate->setWeapon(uid, 0, false);
    for (int k = 0; k < 3; ++k) {
      // Each position has a filled and an empty star, and exactly one of the two is visible.
      EXPECT_EQ(starShown(filled[k]), k < c.filled) << k;
      EXPECT_EQ(starShown(empty[k]), k >= c.filled) << k;
    }
    for (int k = 0; k < 2; ++k) {
      const bool shown = k < static_cast<int>(c.innateShown.size());
      EXPECT_EQ(visible(innateRows[k]), shown) << k;
      if (shown) {
        EXPECT_EQ(label(innateRows[k], "lab_basic_name").getString(), c.innateShown[static_cast<size_t>(k)]) << k;
      }
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(visible(addedRows[k]), k < c.addedShown) << k;
      // The effect lists in the table have no gaps, so list index and row index agree; rows past
      // the list hold the placeholder.
      const std::string text = k < static_cast<int>(c.added.size())
                                   ? Effect::getEquipEffectName(c.added[static_cast<size_t>(k)])
                                   : placeholder();
      if (k < c.addedShown) {
        EXPECT_EQ(label(addedRows[k], "lab_add_name").getString(), text) << k;
      }
    }
  }
}

TEST_F(WeaponPlateTest, PreviewTakesTheFirstFreeSlotAndNothingWhenAllAreUsed) {
  const unsigned one = piece(2, {kPlainEffect});
  plate->setWeapon(one, kAttackEffect, true);
  tovix2d::Label& first = label("node_add01", "lab_add_name");
  tovix2d::Label& second = label("node_add02", "lab_add_name");
  EXPECT_EQ(first.getString(), Effect::getEquipEffectName(kPlainEffect));
  EXPECT_EQ(first.getTextColor(), tovix2d::Color4B::WHITE);
  EXPECT_EQ(second.getString(), Effect::getEquipEffectName(kAttackEffect));
  EXPECT_EQ(second.getTextColor(), kGreen);
  EXPECT_EQ(label("node_win_attack", "lab_number_offense02").getString(), "20") << "10, grade 6 and the previewed 4";

  // With the three slots taken the preview has nowhere to go. The total is again 20, but now from
  // 10 + 10 with no previewed 4, hence the white text.
  plate->setWeapon(piece(3, {kPlainEffect, kPlainEffect, kPlainEffect}), kAttackEffect, true);
  tovix2d::Label& attack = label("node_win_attack", "lab_number_offense02");
  EXPECT_EQ(attack.getString(), "20") << "10 and grade 10, nothing added";
  EXPECT_EQ(attack.getTextColor(), tovix2d::Color4B::WHITE);
  for (const char* row : {"node_add01", "node_add02", "node_add03"}) {
    EXPECT_EQ(label(row, "lab_add_name").getString(), Effect::getEquipEffectName(kPlainEffect)) << row;
    EXPECT_EQ(label(row, "lab_add_name").getTextColor(), tovix2d::Color4B::WHITE) << row;
  }
}

TEST_F(WeaponPlateTest, TheIconCarriesTheWeaponKindAndTheTitleItsEmptyStars) {
  m_items[kSword].category1 = 2;
  // The picture of the kind as the screens' packs would hold it.
  const std::string key = creator::CreatorReader::frameFileName(Corvane::Menu::Utils::getWeaponIconPath(2));
  tovix2d::RefPtr<tovix2d::SpriteFrame> frame(
      tovix2d::SpriteFrame::create(Corvane::Menu::Utils::getWeaponIconPath(2), tovix2d::Rect(0, 0, 4, 4)));
  // Registered under the key before setWeapon runs, so the plate can find the picture when it
  // looks the kind up.
  tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), key);
  tovix2d::Node& titleStars = Tovix2dEx::child(Tovix2dEx::child(*plate, "node_title_add"), "node_icon_star_none");
  // Hidden first, so that the later check proves setWeapon shows it.
  titleStars.setVisible(false);
  plate->setWeapon(piece(1, {}), 0, false);
  EXPECT_TRUE(titleStars.isVisible());

  tovix2d::Node& icon = Tovix2dEx::child(*plate, "node_icon_weapon");
  auto& weapon = Tovix2dEx::child<tovix2d::Sprite>(icon, "spr_icon_weapon");
  EXPECT_EQ(icon.getContentSize().width, weapon.getContentSize().width / 2);
  EXPECT_EQ(icon.getContentSize().height, 0);
  auto& kind = Tovix2dEx::child<tovix2d::Sprite>(weapon, "spr_addsprite");
  // Compares pointers: the sprite must use the very frame put in the cache.
  EXPECT_EQ(kind.getSpriteFrame(), frame.get());
  // The cache is shared by the whole process, so the entry is taken out again before other tests
  // run.
  tovix2d::SpriteFrameCache::getInstance()->removeSpriteFrameByName(key);
}

TEST_F(WeaponPlateTest, AnEffectIsNamedByItsOwnMessage) {
  for (int effect : {kPlainEffect, kAttackEffect}) {
    const std::string name = Corvane::Ui::Utils::message(3, 1, static_cast<unsigned short>(effect));
    // Stops here on an empty message, since two empty strings would pass the comparison below.
    ASSERT_FALSE(name.empty()) << effect;
    EXPECT_EQ(Effect::getEquipEffectName(effect), name) << effect;
  }
  EXPECT_NE(Effect::getEquipEffectName(kPlainEffect), Effect::getEquipEffectName(kAttackEffect));
}

TEST_F(WeaponPlateTest, OneAddedEffectEndsTheNameInPlusOne) {
  // The empty first slot does not count, so the suffix is +1 although the effect sits in the
  // second slot.
  plate->setWeapon(piece(2, {0, kAttackEffect}), 0, false);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*plate, "lab_name").getString(),
            Corvane::Ui::Utils::getItemName(kSword) + "+1");
}

}  // namespace
