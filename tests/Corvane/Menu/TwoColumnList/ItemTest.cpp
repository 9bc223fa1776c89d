/*
 * Drives one list row through its setters and reads the node tree back by name to check which
 * layout is shown and what its labels, icons and colours say. The base fixture builds the sample
 * data once per suite and hangs a fresh row under a holder node in the scene; derived fixtures add
 * an item table, a monster wearing a weapon, sprite frames or a zeroed save with key data. Tests
 * write records straight into the global game tables, then call a setter with the record's id.
 * Tables must therefore be in place before a setter runs, and fixtures that install an item table
 * release it before the base tear-down. The key icon lookup at the end is tested without a row.
 */
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Field/Menu/Door/KeyName.h"
#include "Corvane/Ui/Utils.h"
#include "Battle/ActionOrder.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/KeyName.h"
#include "GameData/KeyTable.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameKey.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrame.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "Tovix2dEx/creator/CreatorReader.h"

namespace {

using Row = Corvane::Menu::TwoColumnList::Item::Basic;

class TwoColumnRowTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    // A fatal assertion inside a helper only returns from that helper. The wrapper carries the
    // failure up, so set-up stops here too.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-two-column-", {"scenes", "fonts", "param", "messages", "keys"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    ConnectMessageHooks();
    row = Row::create();
    ASSERT_NE(row, nullptr);
    holder = tovix2d::Node::create();
    holder->setPosition(100, 500);
    holder->addChild(row->getTopNode());
    scene->addChild(holder);
    // By now the row's top node is already part of the scene, through the holder.
    row->setup();
  }
  void TearDown() override {
    // Undoes SetUp backwards: the nodes leave the scene while the row still exists, then the row
    // goes, and the resident messages are released after both.
    holder->removeFromParent();
    row.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // Looks a name up inside one layout only. Names such as "lab_item_number" and "node_icon_item"
  // occur in both the item and the shop layout, so a search from the top node would be ambiguous.
  tovix2d::Node& in(Row::eType layout, const std::string& name) {
    return Tovix2dEx::child(*row->getLayout(layout), name);
  }
  std::string text(Row::eType layout, const std::string& name) {
    return Tovix2dEx::child<tovix2d::Label>(*row->getLayout(layout), name).getString();
  }
  // Any tint other than pure white counts as grey, so the tests don't depend on the exact shade.
  static bool gray(const tovix2d::Node& n) { return n.getColor() != tovix2d::Color3B::WHITE; }
  // A kept weapon piece with that many filled effect slots.
  static unsigned keepWeapon(int filled) {
    // Uses the first entry of the global equipment array and resets it whole, so no effect of an
    // earlier call survives. With filled = 2 the effects become 10 and 11, and the rest stay zero.
    EQUIP_INFO& piece = SynGame_GetAllEquipInfo()[0];
    piece = EQUIP_INFO{};
    piece.uid = 77;
    piece.item_id = 1;
    for (int i = 0; i < filled; ++i) piece.effect[i] = static_cast<uint8_t>(10 + i);
    return piece.uid;
  }

  std::shared_ptr<Row> row;
  tovix2d::Node* holder = nullptr;
};

TEST_F(TwoColumnRowTest, OneLayoutShowsAtATime) {
  for (int t = 0; t < Row::TypeNum; ++t) {
    row->setType(static_cast<Row::eType>(t));
    // Checks every pairing, so a layout left visible by the previous type fails as surely as one
    // that is not shown.
    for (int u = 0; u < Row::TypeNum; ++u) EXPECT_EQ(row->getLayout(static_cast<Row::eType>(u))->isVisible(), t == u) << t;
  }
  std::string centre = "Centre";
  // No setType call comes before the text setters: each has to bring up its own layout and hide
  // the one shown before.
  row->setTextCenter(centre);
  EXPECT_TRUE(row->getLayout(Row::Center)->isVisible());
  EXPECT_EQ(text(Row::Center, "lab_index"), "Centre");
  row->setTextSkill("Spark", 12, 1);
  EXPECT_TRUE(row->getLayout(Row::Skill)->isVisible());
  EXPECT_FALSE(row->getLayout(Row::Center)->isVisible());
  EXPECT_EQ(text(Row::Skill, "lab_index01"), "Spark");
  EXPECT_EQ(text(Row::Skill, "lab_number"), "12");
  EXPECT_FALSE(in(Row::Skill, "node_weapon").isVisible());
}

TEST_F(TwoColumnRowTest, CentreGreyOutFollowsTheLastState) {
  std::string centre = "Centre";
  row->setTextCenter(centre);
  tovix2d::Node& index = in(Row::Center, "lab_index");
  row->setGrayOutCenter(true);
  // A copy of the colour after the first call. The second call must give the same value, which
  // fails if greying darkens the current colour again instead of setting a fixed one.
  const tovix2d::Color3B once = index.getColor();
  row->setGrayOutCenter(true);
  EXPECT_TRUE(gray(index));
  EXPECT_EQ(index.getColor(), once);
  row->setGrayOutCenter(false);
  EXPECT_FALSE(gray(index));
}

TEST_F(TwoColumnRowTest, ShopCountsPricesAndSelling) {
  struct Case {
    int count;
    std::string have;
  };
  // Zero and -1 differ: zero units gives a text of its own, while -1 leaves the count label empty.
  // The price of 120 and its unit are expected in all three cases.
  const Case cases[] = {{0, "Not owned"}, {-1, ""}, {7, "Owned: 7"}};
  for (const Case& c : cases) {
    row->setShop(1, c.count, 120, false, false);
    EXPECT_TRUE(row->getLayout(Row::Shop)->isVisible());
    EXPECT_EQ(text(Row::Shop, "lab_item_have"), c.have) << c.count;
    EXPECT_EQ(text(Row::Shop, "lab_item_number"), "120");
    EXPECT_TRUE(in(Row::Shop, "lab_item_unit").isVisible());
  }
  // An item without record is not sellable.
  row->setShop(30000, 1, 120, false, true);
  EXPECT_EQ(text(Row::Shop, "lab_item_number"), "Cannot be sold");
  EXPECT_FALSE(in(Row::Shop, "lab_item_unit").isVisible());
}

TEST_F(TwoColumnRowTest, WeaponNamesCountTheirFilledEffectSlots) {
  struct Case {
    int filled;
    std::string suffix;
  };
  // The suffix is the number of non-zero effects, not the grade. No suffix at all is expected for
  // zero, rather than " +0".
  const Case cases[] = {{0, ""}, {1, " +1"}, {2, " +2"}, {3, " +3"}};
  for (const Case& c : cases) {
    const unsigned uid = keepWeapon(c.filled);
    row->setWeaponWithGrade(0, uid, 1, 500, false, true);
    const std::string name = Tovix2dEx::child<tovix2d::Label>(in(Row::Weapon, "node_weapon_01"), "lab_weapon_name").getString();
    ASSERT_GE(name.size(), c.suffix.size());
    // Only the end of the name is compared, so the weapon's name in the sample data may change.
    // For two filled slots the last three characters must be " +2".
    EXPECT_EQ(name.substr(name.size() - c.suffix.size()), c.suffix) << c.filled;
    // An empty suffix matches the end of any name, so the check above proves nothing for zero
    // slots. This one makes sure that no " +" appears anywhere.
    if (c.filled == 0) {
      EXPECT_EQ(name.find(" +"), std::string::npos);
    }
  }
}

// Weapons offered to a kind-1 monster, which may wear weapon types 0, 1, 3, 4 and 6.
class WeaponOfferTest : public TwoColumnRowTest {
protected:
  // These are item ids and also indexes into items, so a new one has to stay below that array's
  // size of 8.
  static constexpr int kWorn = 1, kWeaker = 2, kStronger = 3, kFan = 4;
  void SetUp() override {
    TwoColumnRowTest::SetUp();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    // Measured against the worn attack of 20, the weaker weapon is 8 below and the stronger one 8
    // above. The fourth has type 2, which is not among the types this monster may wear.
    const struct {
      int id, type, attack;
    } weapons[] = {{kWorn, 0, 20}, {kWeaker, 0, 12}, {kStronger, 1, 28}, {kFan, 2, 14}};
    for (const auto& w : weapons) {
      items[w.id].category = 7;
      items[w.id].category1 = static_cast<uint8_t>(w.type);
      items[w.id].equip_attack = static_cast<uint16_t>(w.attack);
    }
    // The table is handed over by address, and tests go on editing items afterwards and expect the
    // setters to see it. The array must stay where it is until TearDown releases the table.
    Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
    uid = SynGame_AddMonster(1, 0);
    MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
    // The worn piece sits in the monster's own record, not in the global equipment array. Its uid
    // 70 is what a piece offered to the row is compared with.
    m.prm.equip_info = EQUIP_INFO{};
    m.prm.equip_info.uid = 70;
    m.prm.equip_info.item_id = kWorn;
  }
  void TearDown() override {
    Item_ReleaseItemTbl();
    EnmyKind_ReleaseEnmyKindTbl();
    TwoColumnRowTest::TearDown();
  }
  std::array<ITEMTBL_STRC, 8> items{};
  unsigned uid = 0;
};

TEST_F(WeaponOfferTest, TheAttackChangeShowsInItsColour) {
  EQUIP_INFO& offered = SynGame_GetAllEquipInfo()[0];
  struct Case {
    int itemId;
    bool valueShown;
    std::string value;
    tovix2d::Color3B colour;
    bool cannotEquip;
  };
  // The value is the size of the difference, and the colour gives its direction: 12 against 20
  // shows "8" in red, 28 against 20 shows "8" in green. An equal attack shows neither value nor
  // arrow, and neither does a type that can't be worn.
  const Case cases[] = {
      {kWorn, false, "", {}, false},              // no change
      {kWeaker, true, "8", {255, 0, 0}, false},   // weaker
      {kStronger, true, "8", {0, 255, 0}, false}, // stronger
      {kFan, false, "", {}, true},                // a type the kind cannot wear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    offered = EQUIP_INFO{};
    // Differs from the worn uid 70 on purpose. Even in the first case, where both pieces are the
    // same item, the offered one is not the one being worn.
    offered.uid = 77;
    offered.item_id = static_cast<uint16_t>(c.itemId);
    row->setWeapon(uid, c.itemId, offered.uid);
    tovix2d::Node& second = in(Row::Weapon, "node_weapon_02");
    auto& value = Tovix2dEx::child<tovix2d::Label>(second, "lab_value");
    EXPECT_TRUE(row->getLayout(Row::Weapon)->isVisible());
    EXPECT_EQ(value.isVisible(), c.valueShown);
    EXPECT_EQ(Tovix2dEx::child(second, "spr_icon_arrow").isVisible(), c.valueShown);
    if (c.valueShown) {
      EXPECT_EQ(value.getString(), c.value);
      EXPECT_EQ(value.getTextColor(), tovix2d::Color4B(c.colour, 255));
    }
    // In setWeapon this label carries the refusal, so it may show only for the type the monster
    // cannot wear. setWeaponWithGrade puts the attack in the same label.
    EXPECT_EQ(Tovix2dEx::child(second, "lab_text").isVisible(), c.cannotEquip);
    EXPECT_EQ(gray(in(Row::Weapon, "node_weapon_01")), c.cannotEquip);
    EXPECT_FALSE(Tovix2dEx::child(second, "lab_value_g").isVisible());
    EXPECT_FALSE(in(Row::Weapon, "spr_icon_e").isVisible()) << "nobody wears the offered piece";
  }
}

TEST_F(WeaponOfferTest, TheMarkShowsWhoWearsThePiece) {
  // A second monster of the same kind wears piece 71, so the mark can be tested for a wearer other
  // than the monster the row is for.
  const unsigned other = SynGame_AddMonster(1, 0);
  SynGame_GetMonsterInfo(other)->prm.equip_info.uid = 71;
  SynGame_GetMonsterInfo(other)->prm.equip_info.item_id = kWeaker;
  tovix2d::Node& mark = in(Row::Weapon, "spr_icon_e");
  row->setWeapon(uid, kWorn, 70);
  EXPECT_TRUE(mark.isVisible());
  row->setWeapon(uid, kWeaker, 71);
  EXPECT_TRUE(mark.isVisible());
  // Same item as the call before, but piece 72 is worn by nobody. The mark thus follows the uid of
  // the piece and not its item id, and it has to be cleared again after having been shown.
  row->setWeapon(uid, kWeaker, 72);
  EXPECT_FALSE(mark.isVisible());
  EXPECT_THROW(row->setWeapon(999, kWeaker, 72), std::exception) << "the monster must be kept";
}

TEST_F(TwoColumnRowTest, GradeStars) {
  struct Case {
    int grade;
    std::vector<bool> filled;
  };
  // Grade 2 fills the first two stars and leaves the third empty. A grade above three fills all
  // three, and so does -1.
  const Case cases[] = {{0, {false, false, false}}, {2, {true, true, false}}, {5, {true, true, true}}, {-1, {true, true, true}}};
  tovix2d::Node& special = in(Row::Weapon, "node_icon_special");
  for (const Case& c : cases) {
    row->setWeaponWithGrade_Star(c.grade);
    for (int k = 1; k <= 3; ++k) {
      const std::string n = std::to_string(k);
      // Each position has a filled and an empty sprite, and exactly one of the two must be
      // visible.
      EXPECT_EQ(Tovix2dEx::child(special, "spr_icon_star_0" + n).isVisible(), c.filled[k - 1]) << c.grade << k;
      EXPECT_EQ(Tovix2dEx::child(special, "spr_icon_star_none_0" + n).isVisible(), !c.filled[k - 1]) << c.grade << k;
    }
  }
}

TEST_F(TwoColumnRowTest, AnUnknownPieceLeavesTheWeaponLayoutUnfilled) {
  // No equipment record has uid 4242. The call still switches to the weapon layout, but returns
  // without filling it and without throwing, unlike setWeapon with an unknown monster.
  row->setWeaponWithGrade(0, 4242, 1, 10, true, false);
  EXPECT_TRUE(row->getLayout(Row::Weapon)->isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(in(Row::Weapon, "node_weapon_01"), "lab_weapon_name").getString(), "");
}

TEST_F(TwoColumnRowTest, SelectingHidesTheNewBadgeUnlessKept) {
  // Hiding a badge that was never shown must not create one. The icon exists only after the first
  // request to show it, so callers have to expect null from getNewIcon.
  row->setVisibleNewIcon(false);
  EXPECT_EQ(row->getNewIcon(), nullptr);
  row->setVisibleNewIcon(true);
  ASSERT_NE(row->getNewIcon(), nullptr);
  row->setDisableDeleteNew_OnSelect(true);
  row->select(true);
  EXPECT_TRUE(row->getNewIcon()->isVisible());
  // Unselects first, so that the next select(true) is a new selection and not a repeat of the one
  // above.
  row->select(false);
  row->setDisableDeleteNew_OnSelect(false);
  row->select(true);
  EXPECT_FALSE(row->getNewIcon()->isVisible());
}

TEST_F(TwoColumnRowTest, GreyOutAllGreysEveryLayout) {
  // The tint has to reach every layout node, hidden ones included, because only one of them is
  // visible at a time.
  row->setGrayOutAll(true);
  for (int t = 0; t < Row::TypeNum; ++t) EXPECT_TRUE(gray(*row->getLayout(static_cast<Row::eType>(t)))) << t;
  row->setGrayOutAll(false);
  for (int t = 0; t < Row::TypeNum; ++t) EXPECT_FALSE(gray(*row->getLayout(static_cast<Row::eType>(t)))) << t;
}

TEST_F(TwoColumnRowTest, SkillGreyOutCoversTheWholeLine) {
  row->setTextSkill("Spark", 12, 1);
  // Everything that makes up the visible line, icon and colon included. A part left out of the
  // greying would stand out white beside the others.
  const char* parts[] = {"node_icon", "lab_index01", "lab_index02", "lab_colon", "lab_number"};
  row->setGrayOutSKill(true);
  for (const char* name : parts) EXPECT_TRUE(gray(in(Row::Skill, name))) << name;
  row->setGrayOutSKill(false);
  for (const char* name : parts) EXPECT_FALSE(gray(in(Row::Skill, name))) << name;
}

// The icon a row shows under "node_icon_item": every icon name gets a frame of its own.
class ItemIconTest : public TwoColumnRowTest {
protected:
  void SetUp() override {
    TwoColumnRowTest::SetUp();
    // Sized before the table is set, because a later resize could move the storage the table
    // points to. The highest id used in these tests is 484.
    items.resize(500);
    Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  }
  void TearDown() override {
    // The frame cache is shared by the whole process, so frames left in it would be found by tests
    // that run later.
    for (const std::string& name : registered) tovix2d::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    Item_ReleaseItemTbl();
    TwoColumnRowTest::TearDown();
  }
  void registerFrame(const std::string& name) {
    // The cache is keyed by the reader's form of the name, while the frame keeps the plain name as
    // its texture file name. That lets shown() report which icon was picked. The key is what
    // TearDown needs for removal.
    const std::string key = creator::CreatorReader::frameFileName(name);
    tovix2d::RefPtr<tovix2d::SpriteFrame> frame(tovix2d::SpriteFrame::create(name, tovix2d::Rect(0, 0, 4, 4)));
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), key);
    registered.push_back(key);
  }
  std::string shown(Row::eType layout) {
    // A missing sprite or frame gives "-", which matches no icon name. The comparison then fails
    // with a readable value instead of dereferencing null.
    auto* icon = Tovix2dEx::findChild<tovix2d::Sprite>(in(layout, "node_icon_item"), "spr_addsprite");
    if (icon == nullptr || icon->getSpriteFrame() == nullptr) return "-";
    return icon->getSpriteFrame()->getTextureFilename();
  }
  std::vector<ITEMTBL_STRC> items;
  std::vector<std::string> registered;
};

TEST_F(ItemIconTest, ItemAndShopRowsPickTheIconOfTheirKind) {
  namespace Icon = Corvane::Menu::Utils::Icon;
  using Corvane::Menu::Utils::getWeaponIconPath;
  items[484].category = 0;  // kind 5, yet the key item
  // The character '2', not the number. Items 323 and 406 get the same value yet expect a bronze
  // and a platinum key, so the difference between them comes from the id.
  items[323].effect_kind = '2';
  items[406].effect_kind = '2';
  items[20].category = 16;  // kind 7: a stone
  items[20].category1 = 2;
  items[21].category = 7;  // kind 6: a weapon
  items[21].category1 = 1;
  items[22].category = 11;  // kind 3
  // Item rows and shop rows may disagree: the three keys have their own icons in item rows but the
  // general one in the shop, and weapon 21 shows its weapon type only in the shop. Stones and meat
  // look the same in both.
  struct Case {
    int itemId;
    std::string item, shop;
  } cases[] = {
      {484, Icon::getKeyName(Icon::eKeyFiles::Key), Icon::getItemName(Icon::eItemFiles::Other)},
      {323, Icon::getKeyName(Icon::eKeyFiles::Bronze), Icon::getItemName(Icon::eItemFiles::Other)},
      {406, Icon::getKeyName(Icon::eKeyFiles::Platinum), Icon::getItemName(Icon::eItemFiles::Other)},
      {20, Icon::getStoneName(Icon::eStoneFiles::Green), Icon::getStoneName(Icon::eStoneFiles::Green)},
      {21, Icon::getItemName(Icon::eItemFiles::Other2), getWeaponIconPath(1)},
      {22, Icon::getItemName(Icon::eItemFiles::Meat), Icon::getItemName(Icon::eItemFiles::Meat)},
  };
  // All frames are registered before the first row asks for one, so a wrongly picked icon shows up
  // under its own name where it is one of these.
  for (const Case& c : cases) {
    registerFrame(c.item);
    registerFrame(c.shop);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    // The previous round ended on the shop layout, so the item layout is brought back before it is
    // filled. setShop switches by itself.
    row->setType(Row::ItemType);
    row->setItem(c.itemId, 3);
    EXPECT_EQ(shown(Row::ItemType), c.item);
    EXPECT_EQ(text(Row::ItemType, "lab_item_number"), "3");
    row->setShop(c.itemId, 1, 10, false, false);
    EXPECT_EQ(shown(Row::Shop), c.shop);
  }
}

// Skill rows mark actions of name-icon code 23 with the third technique icon, all others with the fourth.
TEST_F(ItemIconTest, SkillRowsMarkTheirTechnique) {
  registerFrame("icon_technique_03.png");
  registerFrame("icon_technique_04.png");
  struct Case {
    int code;
    const char* icon;
  };
  for (const Case c : {Case{23, "icon_technique_03.png"}, Case{22, "icon_technique_04.png"}}) {
    // Searches for an action with the wanted code instead of fixing an id, so the sample actions
    // may be reordered. If none has it, the loop stops at 512 and the assertion below reports
    // that.
    int action = 8;
    while (action < 512 && GetActionNameIcon(action) != c.code) ++action;
    ASSERT_LT(action, 512) << "the sample actions have one of code " << c.code;
    row->setTextSkill("Spark", 4, action);
    // Skill rows keep their icon under "node_icon", so shown(), which looks under
    // "node_icon_item", can't be used here.
    auto* icon = Tovix2dEx::findChild<tovix2d::Sprite>(in(Row::Skill, "node_icon"), "spr_addsprite");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->getSpriteFrame(), nullptr);
    EXPECT_EQ(icon->getSpriteFrame()->getTextureFilename(), c.icon) << c.code;
  }
}

TEST_F(WeaponOfferTest, GradedPiecesShowPriceOrAttack) {
  items[kStronger].discard_flag = 1;  // sellable
  EQUIP_INFO& piece = SynGame_GetAllEquipInfo()[0];
  piece = EQUIP_INFO{};
  piece.uid = 77;
  piece.item_id = kStronger;
  // Asking for the price wins over the attack: the first case requests the colour difference too,
  // but gets neither value nor arrow. Without the price, the attack is green with an arrow when
  // the difference is wanted, and plain white without an arrow when it is not.
  struct Case {
    bool showPrice, colourDiff;
    bool priceShown, valueShown, arrowShown;
    tovix2d::Color3B colour;
  } cases[] = {
      {true, true, true, false, false, {}},
      {false, true, false, true, true, {0, 255, 0}},
      {false, false, false, true, false, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    // Packs both flags into one number for the failure trace: the three cases print 3, 1 and 0.
    SCOPED_TRACE(c.showPrice * 2 + c.colourDiff);
    row->setWeaponWithGrade(0, piece.uid, 1, 640, c.showPrice, c.colourDiff);
    tovix2d::Node& second = in(Row::Weapon, "node_weapon_02");
    auto& value = Tovix2dEx::child<tovix2d::Label>(second, "lab_text");
    EXPECT_FALSE(Tovix2dEx::child(second, "lab_value").isVisible());
    EXPECT_EQ(Tovix2dEx::child(second, "lab_value_g").isVisible(), c.priceShown);
    if (c.priceShown) {
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(second, "lab_value_g").getString(), "640");
    }
    EXPECT_EQ(value.isVisible(), c.valueShown);
    EXPECT_EQ(Tovix2dEx::child(second, "spr_icon_arrow").isVisible(), c.arrowShown);
    if (c.valueShown) {
      // The wording of the attack text is left open; it only has to be there.
      EXPECT_NE(value.getString(), "");
      EXPECT_EQ(value.getTextColor(), tovix2d::Color4B(c.colour, 255));
    }
    EXPECT_FALSE(in(Row::Weapon, "spr_icon_e").isVisible()) << "nobody wears the piece";
  }
  // A piece that cannot be sold shows no price.
  items[kStronger].discard_flag = 0;
  // Same arguments as the first case above, so the cleared discard_flag alone takes the price and
  // its unit away.
  row->setWeaponWithGrade(0, piece.uid, 1, 640, true, true);
  EXPECT_FALSE(Tovix2dEx::child(in(Row::Weapon, "node_weapon_02"), "lab_value_g").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(in(Row::Weapon, "node_weapon_02"), "lab_g").isVisible());
  // The monster the list is for wears that weapon.
  piece.item_id = kWorn;
  // The piece still has uid 77 while the monster wears uid 70, so the mark can't come from
  // matching uids here. It is the item id that the two share, unlike in setWeapon.
  row->setWeaponWithGrade(uid, piece.uid, 1, 640, false, true);
  EXPECT_TRUE(in(Row::Weapon, "spr_icon_e").isVisible());
}

class KeyRowTest : public TwoColumnRowTest {
protected:
  void SetUp() override {
    TwoColumnRowTest::SetUp();
    // Clears the whole save, so keys added by an earlier test can't be found or counted. The cast
    // to void* tells the compiler that overwriting the raw bytes is intended.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    ASSERT_TRUE(Key::ReadAllData());
    row->setType(Row::Key);
  }
  // Expected texts are named by file and number within message group 21, so the tests don't depend
  // on the sample wording.
  static std::string msg(int file, int number) {
    return Corvane::Ui::Utils::message(21, static_cast<unsigned char>(file), static_cast<unsigned short>(number));
  }
  // Goes through the game's own message encoding, so the result can be compared with the UTF-8
  // text of a label.
  static std::string utf8(const std::u16string& text) {
    return Corvane::Ui::Utils::mesToUtf8(Corvane::Ui::Utils::utf16toMes(text).data());
  }
  // Folds visibility and text into one value per line: a hidden line reads "-" whatever text it
  // still holds. One comparison then covers all three labels.
  std::array<std::string, 3> lines() {
    std::array<std::string, 3> out;
    const char* names[] = {"lab_key_name_01", "lab_key_name_02", "lab_key_name_03"};
    for (int i = 0; i < 3; ++i) out[i] = in(Row::Key, names[i]).isVisible() ? text(Row::Key, names[i]) : "-";
    return out;
  }
};

TEST_F(KeyRowTest, EachKeyTypeShowsItsLinesAndMarks) {
  const unsigned scenario = SynGame_AddKey(Key::kScenario, 0);
  SynGame_GetKeyInfo(scenario)->scenario.world_id = 1;
  const unsigned special = SynGame_AddKey(Key::kSpecial, 0);
  SynGame_GetKeyInfo(special)->special.special_key_id = 1;
  // Cleared, yet plain keys show no star.
  SynGame_SetKeyClearFlag(scenario);
  SynGame_SetKeyClearFlag(special);
  // The one cleared key that does show a star. It also has a level set, so the star and both level
  // labels are expected together.
  const unsigned network = SynGame_AddKey(Key::kNetwork, 0);
  SynGame_GetKeyInfo(network)->network.key_name_id = 1;
  SynGame_SetNetworkKeyLevel(network, 5);
  SynGame_SetKeyClearFlag(network);
  // Also a network key, but with a non-zero vivedudiz_type it takes other texts. It is neither
  // cleared nor given a level, so it has no star, yet the level labels still show.
  const unsigned trial = SynGame_AddKey(Key::kNetwork, 0);
  SynGame_GetKeyInfo(trial)->network.vivedudiz_type = 1;
  const unsigned ending = SynGame_AddKey(Key::kEndContents, 0);

  struct Case {
    unsigned uid;
    std::array<std::string, 3> lines;  // "-" hidden
    bool star, level;
  } cases[] = {
      {scenario, {msg(2, 1), "-", "-"}, false, false},
      {special, {msg(22, 1), msg(22, 13), "-"}, false, false},
      {network, {msg(22, 24), msg(22, 30), "-"}, true, true},
      {trial, {msg(22, 37), msg(22, 42), "-"}, false, true},
      {ending, {"-", msg(22, 46), "-"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    row->setKey(c.uid);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_TRUE(in(Row::Key, "spr_icon_key").isVisible());
    EXPECT_EQ(in(Row::Key, "lab_star").isVisible(), c.star);
    EXPECT_EQ(in(Row::Key, "lab_level").isVisible(), c.level);
    EXPECT_EQ(in(Row::Key, "lab_value").isVisible(), c.level);
  }
  EXPECT_THROW(row->setKey(4242), std::exception) << "the key must be kept";
}

TEST_F(KeyRowTest, LevelValueLeavesOutTheLeadOfTheLevelText) {
  const unsigned network = SynGame_AddKey(Key::kNetwork, 0);
  SynGame_SetNetworkKeyLevel(network, 7);
  row->setKey(network);
  // Zero-filled, so the text is terminated wherever the level string ends.
  char16_t level[64] = {};
  Key::MakeKeyLevelString(level, SynGame_GetKeyInfo(network), 0);
  const std::string full = utf8(level);
  // Makes sure that something remains after the two leading bytes are cut off; otherwise an empty
  // label would pass the comparison below.
  ASSERT_GT(full.size(), 2u);
  // substr counts bytes of UTF-8, not characters, so the lead is taken to be two bytes long.
  EXPECT_EQ(text(Row::Key, "lab_value"), full.substr(2));
  // The comparison above only relates two derived texts. This one ties the label to the level of 7
  // that was actually set.
  EXPECT_NE(text(Row::Key, "lab_value").find('7'), std::string::npos);
}

TEST_F(KeyRowTest, CustomKeyNamesItsKeywordsAndArea) {
  const unsigned custom = SynGame_AddKey(Key::kCustom, 2);
  KEY_INFO& key = *SynGame_GetKeyInfo(custom);
  key.custom.first_keyword_id = 1;
  key.custom.second_keyword_id = 2;
  row->setKey(custom);
  // The area is worked out from the key's keywords by the calculator, so no area id has to be
  // fixed here. A result of -1 means there is none, and the third line is then hidden.
  FieldCustomKeyCalculator calc(3);
  calc.Init(&key, false);
  const int area = calc.GetUseAreaDataId();
  // The first line is the bare first keyword. The second keyword and the area name each get a
  // further message appended.
  const std::array<std::string, 3> expected = {
      utf8(Key::GetTrophyKeyword(0, 1)), utf8(Key::GetTrophyKeyword(1, 2)) + msg(0, 18),
      area == -1 ? "-" : msg(21, area) + msg(0, 19)};
  EXPECT_EQ(lines(), expected);
  // If the keyword lookup returned nothing, both sides could be empty and still match.
  EXPECT_FALSE(expected[0].empty());
  EXPECT_TRUE(in(Row::Key, "lab_level").isVisible());
}

TEST(KeyIconTest, IconFollowsTheKindOfKey) {
  using Corvane::Field::Menu::Door::getKeyIconPath;
  // A network key changes its icon when vivedudiz_type is non-zero, and a custom key follows its
  // material. Material 9, which has no icon of its own, and type 0 both fall back to bronze.
  struct Case {
    int type, material, vivedudiz;
    const char* icon;
  } cases[] = {
      {Key::kScenario, 0, 0, "icon_item_key_story.png"},   {Key::kSpecial, 0, 0, "icon_item_key_special.png"},
      {Key::kEndContents, 0, 0, "icon_item_key_special.png"}, {Key::kNetwork, 0, 0, "icon_item_key_delivery.png"},
      {Key::kNetwork, 0, 2, "icon_item_key_trial.png"},    {Key::kCustom, 0, 0, "icon_item_key_bronze.png"},
      {Key::kCustom, 1, 0, "icon_item_key_silver.png"},    {Key::kCustom, 3, 0, "icon_item_key_platinum.png"},
      {Key::kCustom, 9, 0, "icon_item_key_bronze.png"},    {0, 0, 0, "icon_item_key_bronze.png"},
  };
  for (const Case& c : cases) {
    KEY_INFO key{};
    key.uid = 1;
    key.type = static_cast<uint8_t>(c.type);
    key.material = static_cast<uint8_t>(c.material);
    key.network.vivedudiz_type = static_cast<uint8_t>(c.vivedudiz);
    // The function returns a C string, so the characters have to be compared and not the pointers.
    EXPECT_STREQ(getKeyIconPath(&key), c.icon) << c.type << "/" << c.material;
  }
}

}  // namespace
