#include "Corvane/Menu/MonsterStatus/Crest.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/MonsterStatus/Weapon.h"

#include <string>

#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameEquip.h"
#include "StatusPagesFixture.h"
#include "Tovix2dEx/Animation/AnimationManager.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;
using Corvane::Ui::Utils::message;

class PanelTest : public StatusPagesTest {
protected:
  // The rank prefab as another scene holds it.
  tovix2d::RefPtr<Rank> makeRank(const MONSTER_INFO* info) {
    prefab = tovix2d::Node::create();
    tovix2d::Node* normal = tovix2d::Node::create();
    normal->setName("rank");
    tovix2d::Label* value = tovix2d::Label::create();
    value->setName("lab_value");
    value->setString("scene");
    normal->addChild(value);
    prefab->addChild(normal);
    for (const char* name : {"rank_max", "lab_star"}) {
      tovix2d::Node* n = tovix2d::Node::create();
      n->setName(name);
      prefab->addChild(n);
    }
    manager = creator::AnimationManager::create();
    Rank::InitializationParameter parameter(*prefab, *manager);
    return info != nullptr ? Rank::create(parameter, *info) : Rank::create(parameter);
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
  for (const Case& c : {Case{0, 0, d, false}, Case{0, 5, d + "+5", false}, Case{0, 100, message(4, 5, 6) /* plus 50 raises rank 3 to 6 */ + "+" + message(4, 5, 9), false},
                        Case{1, 5, "", true}, Case{1, 100, "", true}}) {
    SCOPED_TRACE(c.plus);
    MONSTER_INFO m = monster(kMixed);
    m.step = static_cast<uint8_t>(c.step);
    m.couple_plus = static_cast<uint8_t>(c.plus);
    rank->setup(m);
    EXPECT_EQ(shown(*rank, "rank"), !c.star);
    EXPECT_EQ(shown(*rank, "rank_max"), c.star);
    EXPECT_EQ(shown(*rank, "lab_star"), c.star);
    if (!c.star) {
      EXPECT_EQ(text(*rank, "lab_value"), c.value);
    }
  }
  MONSTER_INFO m = monster(kMixed);
  tovix2d::RefPtr<Rank> shownAtOnce = makeRank(&m);
  EXPECT_EQ(text(*shownAtOnce, "lab_value"), d);
}

TEST_F(PanelTest, WeaponCountsItsAddedEffectsAndZeroHides) {
  tovix2d::RefPtr<Weapon> weapon = Weapon::create();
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
    for (size_t i = 0; i < std::size(piece.effect); ++i) piece.effect[i] = i < c.effects ? 4 : 0;
    weapon->setup(1, 77);
    EXPECT_EQ(text(*weapon, "lab_weapon_name03"), c.shown) << c.effects;
  }
  weapon->setup(0, 77);
  EXPECT_FALSE(weapon->isVisible());

  tovix2d::RefPtr<Crest> crest = Crest::create();
  crest->setup(5);
  EXPECT_TRUE(crest->isVisible());
  EXPECT_EQ(text(*crest, "lab_stone_name03"), Corvane::Ui::Utils::getItemName(5));
  crest->setup(0);
  EXPECT_FALSE(crest->isVisible());
}

}  // namespace
