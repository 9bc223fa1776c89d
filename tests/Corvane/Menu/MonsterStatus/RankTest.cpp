/*
 * Checks three small panels: the rank text with its plus value or star, the weapon name with its
 * count of added effects, and the crest's stone. The rank panel is built around nodes made by
 * hand, while the weapon and crest panels create their own. Those two read an item table that the
 * test installs first, and their pictures need the sample textures and the resident pack before
 * any lookup. Each panel is set up repeatedly, so leftovers from an earlier setup would show.
 */
#include "Corvane/Menu/MonsterStatus/Crest.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/MonsterStatus/Weapon.h"

#include <string>

#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameEquip.h"
#include "StatusPagesFixture.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "romgen/ItemTblWriter.h"
#include "tovix2d/2d/Sprite.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;
using Corvane::Ui::Utils::message;

// Holds the prefab and the animation manager as members, so both outlive makeRank and stay
// available while the returned panel is used. A second call replaces them.
class PanelTest : public StatusPagesTest {
protected:
  // The rank prefab as another scene holds it.
  tovix2d::RefPtr<Rank> makeRank(const MONSTER_INFO* info) {
    prefab = tovix2d::Node::create();
    tovix2d::Node* normal = tovix2d::Node::create();
    normal->setName("rank");
    tovix2d::Label* value = tovix2d::Label::create();
    value->setName("lab_value");
    // A text that no rank produces, so the test can see that creating the panel without a record
    // leaves the label alone.
    value->setString("scene");
    normal->addChild(value);
    prefab->addChild(normal);
    // Plain nodes are enough here, because only the visibility of these two is ever read.
    for (const char* name : {"rank_max", "lab_star"}) {
      tovix2d::Node* n = tovix2d::Node::create();
      n->setName(name);
      prefab->addChild(n);
    }
    manager = creator::AnimationManager::create();
    Rank::InitializationParameter parameter(*prefab, *manager);
    return info != nullptr ? Rank::create(parameter, *info) : Rank::create(parameter);
  }
  void TearDown() override {
    // The item table is shared by the whole program. Releasing it here keeps it from the next
    // test, even when a failed ASSERT leaves the body early.
    Item_ReleaseItemTbl();
    StatusPagesTest::TearDown();
  }
  tovix2d::RefPtr<tovix2d::Node> prefab;
  tovix2d::RefPtr<creator::AnimationManager> manager;
};

TEST_F(PanelTest, RankShowsItsTextWithThePlusOrTheStar) {
  tovix2d::RefPtr<Rank> rank = makeRank(nullptr);
  EXPECT_EQ(text(*rank, "lab_value"), "scene") << "nothing shown before setup";
  const std::string d = message(4, 5, 3);  // kind 2 is of rank 3
  ASSERT_FALSE(d.empty());
  struct Case {
    int step;
    int plus;
    std::string value;
    bool star;
  };
  // Up to 99 the plus value is printed as a number; at 100 a second rank text takes its place
  // after the plus sign. Step 1 shows the star whatever the plus value is, so 5 and 100 look alike
  // there.
  for (const Case& c : {Case{0, 0, d, false}, Case{0, 5, d + "+5", false}, Case{0, 99, message(4, 5, 6) + "+99", false}, Case{0, 100, message(4, 5, 6) /* plus 50 raises rank 3 to 6 */ + "+" + message(4, 5, 9), false},
                        Case{1, 5, "", true}, Case{1, 100, "", true}}) {
    SCOPED_TRACE(c.plus);
    MONSTER_INFO m = monster(kMixed);
    m.step = static_cast<uint8_t>(c.step);
    m.couple_plus = static_cast<uint8_t>(c.plus);
    rank->setup(m);
    EXPECT_EQ(shown(*rank, "rank"), !c.star);
    EXPECT_EQ(shown(*rank, "rank_max"), c.star);
    EXPECT_EQ(shown(*rank, "lab_star"), c.star);
    // With the star the whole rank node is hidden, so the text inside it is not compared.
    if (!c.star) {
      EXPECT_EQ(text(*rank, "lab_value"), c.value);
    }
  }
  MONSTER_INFO m = monster(kMixed);
  // The overload that takes a record must show it without a separate setup call.
  tovix2d::RefPtr<Rank> shownAtOnce = makeRank(&m);
  EXPECT_EQ(text(*shownAtOnce, "lab_value"), d);
}

// A sprite showing the named picture, to compare with.
tovix2d::RefPtr<tovix2d::Sprite> pictureOf(const std::string& name) {
  tovix2d::RefPtr<tovix2d::Sprite> sprite(tovix2d::Sprite::create());
  Corvane::Ui::Utils::changeSprite(*sprite, name);
  return sprite;
}

TEST_F(PanelTest, WeaponCountsItsAddedEffectsAndZeroHides) {
  // Item 1 a weapon of type 3, item 5 a stone of colour 2: the pictures follow the second category.
  romgen::ItemTblWriter items(8);
  romgen::ItemRow sword;
  sword.category = 7;
  sword.category1 = 3;
  items.set(1, sword);
  romgen::ItemRow stone;
  stone.category = 16;
  stone.category1 = 2;
  items.set(5, stone);
  const std::vector<unsigned char> table = items.bytes();
  // The rows begin 8 bytes into the image; the second 8 is the number of items, the same as given
  // to the writer. The table vector lives to the end of the test, so the pointer stays valid for
  // all lookups.
  Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(table.data() + 8), 8);
  // The weapon pictures are single files, the stones frames of the resident sheets.
  std::filesystem::path root;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-status-pages-", {"textures"}, &root));
  const auto pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
  namespace Icon = Corvane::Menu::Utils::Icon;
  tovix2d::Texture2D* const weaponPicture =
      pictureOf(Corvane::Menu::Utils::getWeaponIconMonsterSelectPath(3))->getTexture();
  ASSERT_NE(weaponPicture, nullptr);
  // The picture of type 3 must differ from that of type 0, or a panel that ignored the type would
  // pass as well.
  ASSERT_NE(weaponPicture, pictureOf(Corvane::Menu::Utils::getWeaponIconMonsterSelectPath(0))->getTexture());
  tovix2d::SpriteFrame* const stonePicture = pictureOf(Icon::getStoneName(Icon::eStoneFiles::Green))->getSpriteFrame();
  ASSERT_NE(stonePicture, nullptr);
  ASSERT_FALSE(pictureOf(Icon::getStoneName(Icon::eStoneFiles::Red))->isFrameDisplayed(stonePicture));

  tovix2d::RefPtr<Weapon> weapon = Weapon::create();
  // A reference into the shared equipment list, so later changes to piece reach the panel at its
  // next setup, which names the piece by uid 77.
  EQUIP_INFO& piece = SynGame_GetAllEquipInfo()[0];
  piece = EQUIP_INFO{};
  piece.uid = 77;
  piece.item_id = 1;
  weapon->setup(1, 77);
  EXPECT_TRUE(weapon->isVisible());
  const std::string name = Corvane::Ui::Utils::getItemName(1);
  EXPECT_EQ(text(*weapon, "lab_weapon_name03"), name);
  struct Case {
    size_t effects;
    std::string shown;
  };
  for (const Case& c : {Case{1, name + " +1"}, Case{3, name + " +3"}, Case{0, name}}) {
    // Only entries other than zero count: with c.effects = 3 the first three become 4, the rest 0,
    // and the name ends in " +3". The last case returns to none and must lose the suffix.
    for (size_t i = 0; i < std::size(piece.effect); ++i) piece.effect[i] = i < c.effects ? 4 : 0;
    weapon->setup(1, 77);
    EXPECT_EQ(text(*weapon, "lab_weapon_name03"), c.shown) << c.effects;
  }
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Sprite>(*weapon, "spr_icon_weapon").getTexture(), weaponPicture);
  // Item number 0 hides the panel even though a piece with uid 77 still exists.
  weapon->setup(0, 77);
  EXPECT_FALSE(weapon->isVisible());

  tovix2d::RefPtr<Crest> crest = Crest::create();
  crest->setup(5);
  EXPECT_TRUE(crest->isVisible());
  EXPECT_EQ(text(*crest, "lab_stone_name03"), Corvane::Ui::Utils::getItemName(5));
  EXPECT_TRUE(Tovix2dEx::child<tovix2d::Sprite>(*crest, "spr_icon_stone").isFrameDisplayed(stonePicture));
  crest->setup(0);
  EXPECT_FALSE(crest->isVisible());
}

}  // namespace
