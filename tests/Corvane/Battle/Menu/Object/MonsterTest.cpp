/*
 * Builds a battle monster plate inside a test scene and checks what it shows and how it reacts for
 * an ally, an enemy, a missing monster and a damaged scene file. The fixture places one holder
 * node in the scene, lets the plate build its nodes there and then hands it a monster, after which
 * the tests look up nodes by name in the plate's own tree. The last test rewrites a scene file of
 * the sample data, so it has to put the old bytes back before it ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Object/HpMpBar.h"
#include "Corvane/Battle/Menu/Object/Monster.h"
#include "Corvane/Menu/MonsterPlateFixture.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/SceneFileWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Battle::Menu::Object::HpMpBar;
using Corvane::Battle::Menu::Object::Monster;

// A battle monster of kind 1 on a side, hand-over slot included.
struct Fighter {
  // The monster points at the info inside the same object, so a copied Fighter would still refer
  // to the first one's info. Side 0 is the player's and side 1 the enemy's. HP is 30 of 120 and MP
  // 8 of 40.
  explicit Fighter(int side) {
    info.kind = 1;
    info.uid = 77;
    mns.info = &info;
    mns.side = static_cast<uint8_t>(side);
    mns.exist = 1;
    mns.prm.hpmax = 120;
    mns.prm.hp = 30;
    mns.prm.mpmax = 40;
    mns.prm.mp = 8;
  }
  BTLMNSINFO info{};
  BTLMNS mns{};
};

class BattleMonsterPlateTest : public MonsterPlateTest {
protected:
  // A test that never calls make has no place to remove.
  void TearDown() override {
    if (place) place->removeFromParent();
    place = nullptr;
    MonsterPlateTest::TearDown();
  }
  // The node overload of setup builds the plate, and only then can the monster overload fill it.
  // With a null monster the second step is left out, which gives a test a built but unfilled
  // plate.
  Monster& make(const BTLMNS* m) {
    place = tovix2d::Node::create();
    place->setPosition(375, 667);
    scene->addChild(place.get());
    plate = Monster::create();
    plate->setup(place.get());
    if (m != nullptr) {
      EXPECT_TRUE(plate->setup(m));
    }
    return *plate;
  }
  tovix2d::Node& node(const char* name) { return Tovix2dEx::child(plate->nodeTree(), name); }
  bool shown(const char* name) { return node(name).isVisible(); }

  tovix2d::RefPtr<tovix2d::Node> place;
  tovix2d::RefPtr<Monster> plate;
};

TEST_F(BattleMonsterPlateTest, AnEnemyPlateShowsNoGaugesNorTacticsEvenAfterSetHp) {
  Fighter enemy(1);
  Monster& m = make(&enemy.mns);
  // Giving the values after setup shows that a later HP or MP change does not bring the gauges
  // back on an enemy plate.
  m.setHp(30, 120);
  m.setMp(8, 40);
  EXPECT_TRUE(shown("spr_plate_enemy"));
  EXPECT_FALSE(shown("spr_plate_player"));
  for (const char* n : {"lab_hp03", "node_hp_bar", "lab_mp03", "node_mp_bar", "spr_icon_strategy"}) {
    EXPECT_FALSE(shown(n)) << n;
  }
}

// Both sides' plates carry the monster's size mark, as every other plate does.
TEST_F(BattleMonsterPlateTest, EitherSidesPlateShowsTheSizeMark) {
  for (int side : {0, 1}) {
    Fighter fighter(side);
    Monster& m = make(&fighter.mns);
    ASSERT_NE(m.getMonsterPlate(), nullptr);
    EXPECT_TRUE(Tovix2dEx::child(m.getMonsterPlate()->sizeNode(), "spr_icon_size").isVisible()) << "side " << side;
    // Each round builds a new plate, so the old one leaves the scene first.
    place->removeFromParent();
  }
}

TEST_F(BattleMonsterPlateTest, APlayerPlateShowsItsGaugesWithOneBarEach) {
  Fighter ally(0);
  Monster& m = make(&ally.mns);
  EXPECT_TRUE(shown("spr_plate_player"));
  EXPECT_FALSE(shown("spr_plate_enemy"));
  EXPECT_NE(m.getMonsterPlate(), nullptr);
  m.setHp(30, 120);
  // A second call must reuse the bar made by the first, which the child count of one below proves.
  // The node_empty scale is the missing part: 60 of 120 HP leaves 0.5.
  m.setHp(60, 120);
  m.setMp(8, 40);
  ASSERT_EQ(node("node_hp_bar").getChildrenCount(), 1u);
  ASSERT_EQ(node("node_mp_bar").getChildrenCount(), 1u);
  auto* hp = dynamic_cast<HpMpBar*>(node("node_hp_bar").getChildren().at(0));
  auto* mp = dynamic_cast<HpMpBar*>(node("node_mp_bar").getChildren().at(0));
  ASSERT_NE(hp, nullptr);
  ASSERT_NE(mp, nullptr);
  EXPECT_EQ(hp->type(), HpMpBar::Hp);
  EXPECT_EQ(mp->type(), HpMpBar::Mp);
  EXPECT_FLOAT_EQ(Tovix2dEx::child(hp->nodeTree(), "node_empty").getScaleX(), 0.5f);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(plate->nodeTree(), "lab_mp03").getString(), "8");
  for (const char* n : {"lab_hp03", "node_hp_bar", "lab_mp03", "node_mp_bar"}) EXPECT_TRUE(shown(n)) << n;
  m.setTactics(2);
  EXPECT_TRUE(shown("spr_icon_strategy"));
  // No tactics at all hides the icon again.
  m.setTactics(std::nullopt);
  EXPECT_FALSE(shown("spr_icon_strategy"));
}

TEST_F(BattleMonsterPlateTest, ATapReachesTheCallbackOnlyWhileTapsAreOn) {
  Fighter ally(0);
  Monster& m = make(&ally.mns);
  frame();
  int taps = 0;
  tapNode(m.getMonsterPlate()->touchNode());  // no callback yet
  m.setTapCallback([&taps] { ++taps; });
  tapNode(m.getMonsterPlate()->touchNode());  // taps off
  EXPECT_EQ(taps, 0);
  m.setTapEnable(true);
  tapNode(m.getMonsterPlate()->touchNode());
  EXPECT_EQ(taps, 1);
}

TEST_F(BattleMonsterPlateTest, NoMonsterBuildsNothing) {
  Monster& m = make(nullptr);
  // Both overloads take a pointer, so the cast is what selects the monster one.
  EXPECT_FALSE(m.setup(static_cast<const BTLMNS*>(nullptr)));
  EXPECT_EQ(m.getMonsterPlate(), nullptr);
  EXPECT_EQ(node("node_monster_e01").getChildrenCount(), 0u);
}

TEST_F(BattleMonsterPlateTest, ASceneWithoutTheTacticsIconFailsAtSetUp) {
  const std::filesystem::path file = s_root / "2D/scene/battle_menu/kz_icon_monster_set.ccreator";
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::vector<char> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(
      "{ version: \"1.0\", root: { object_type: \"Node\", object: { name: \"kz_icon_monster_set\" }, children: [ "
      "{ object_type: \"Node\", object: { name: \"node_root\" }, children: [ "
      "{ object_type: \"Node\", object: { name: \"node_icon_strategy\" }, children: [] } ] } ] } }",
      "plate without icon");
  // The unnamed stream is closed at the end of the statement, so the bytes are on disk before the
  // cache is purged and the next load reads them. The icon's parent node is there, but without
  // children.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  tovix2d::RefPtr<Monster> broken = Monster::create();
  EXPECT_ANY_THROW(broken->setup(static_cast<tovix2d::Node*>(nullptr)));
  // The sample data is shared by the suite, so the old scene goes back and the cache is purged
  // once more, or later plates would load the cut one.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(original.data(), static_cast<std::streamsize>(original.size()));
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
}

}  // namespace
