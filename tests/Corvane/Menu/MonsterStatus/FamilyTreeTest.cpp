/*
 * Fills the family part of a monster record, hands it to the family tree page and reads the
 * resulting labels, tribe icons and plates. Kinds of zero or below stand for unknown ancestors and
 * must give question texts or pictures in place of names. Several tests tell the father's line
 * from the mother's, as index 0 and 1 of the grandparent arrays belong to different places on the
 * page. The plate test also needs the sample textures, because it compares the pictures
 * themselves.
 */
#include "Corvane/Menu/MonsterStatus/FamilyTree.h"

#include <string>
#include <vector>

#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Sprite.h"
#include "StatusPagesFixture.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;
using FamilyTreeTest = StatusPagesTest;

TEST_F(FamilyTreeTest, UnknownAncestorsShowQuestionsAndNoIcons) {
  std::unique_ptr<FamilyTree> page = FamilyTree::create();
  MONSTER_INFO m = monster(kMixed);
  m.family.kind_papa = 0;
  m.family.kind_mama = -3;  // below zero counts as unknown too
  page->setup(m);
  tovix2d::Node& root = *page->getRootNode();
  const std::string unknown = Corvane::Ui::Utils::message(4, 89, 11);
  // An empty message would equal an empty label, and the comparisons below would then prove
  // nothing.
  ASSERT_FALSE(unknown.empty());
  // The first letter of "ｍather" is a full-width character that belongs to the node's name; an
  // ordinary m would look for a different node. The tribe labels are numbered 02 for the father
  // and 01 for the mother.
  for (const auto& [group, label] : std::vector<std::pair<const char*, const char*>>{
           {"node_father", "lab_father_name"}, {"node_father", "lab_tribe_name02"},
           {"node_mother", "lab_ｍather_name"}, {"node_mother", "lab_tribe_name01"}}) {
    EXPECT_EQ(text(Tovix2dEx::child(root, group), label), unknown) << label;
    EXPECT_FALSE(shown(Tovix2dEx::child(root, group), "spr_icon_tribe")) << group;
  }
  for (const char* icon : {"spr_icon_tribe01", "spr_icon_tribe02", "spr_icon_tribe03", "spr_icon_tribe04"}) {
    EXPECT_FALSE(shown(root, icon)) << icon;
  }
  // The plate is there even for an unknown ancestor. findChild returns a pointer that can be
  // tested against null, so a missing plate is reported as a failed expectation.
  for (const char* slot : {"node_current", "node_parent2_father", "node_parent1_g_mother"}) {
    EXPECT_NE(Tovix2dEx::findChild(Tovix2dEx::child(root, slot), "monster_plate"), nullptr) << slot;
  }
}

// Names are read within their fields, also when they fill them without an end code.
TEST_F(FamilyTreeTest, KnownParentsShowNamesKindsAndIcons) {
  std::unique_ptr<FamilyTree> page = FamilyTree::create();
  MONSTER_INFO m = monster(kMixed);
  const std::vector<unsigned char> child = Corvane::Ui::Utils::utf8toMes("Kit");
  // The copy is limited to the field, so a longer encoded name could not run into the members
  // behind it.
  std::memcpy(m.name, child.data(), std::min(child.size(), sizeof(m.name)));
  const std::vector<unsigned char> a = Corvane::Ui::Utils::utf8toMes("A");
  // At least one byte must remain after the two end bytes are taken off. With a unit of 0 the fill
  // loop below would never advance, and with fewer than two bytes the unsigned subtraction would
  // wrap.
  ASSERT_GE(a.size(), 3u);
  const size_t unit = a.size() - 2;
  // Repeats the letter without its end code for as long as a whole unit fits, so nothing inside
  // the field tells the reader to stop.
  for (size_t i = 0; i + unit <= sizeof(m.family.name_papa); i += unit) std::memcpy(m.family.name_papa + i, a.data(), unit);
  m.family.kind_papa = kMixed;
  m.family.kind_mama = kPlain;
  // Index 1 is the mother's line, so this is the mother's mother and lights icon 01.
  m.family.kind_grandmama[1] = kPlain;
  page->setup(m);
  tovix2d::Node& root = *page->getRootNode();
  EXPECT_EQ(text(Tovix2dEx::child(root, "node_child"), "lab_child_name"), "Kit");
  const std::string father = text(Tovix2dEx::child(root, "node_father"), "lab_father_name");
  EXPECT_FALSE(father.empty());
  // Each A takes one byte in the result and at least one in the field, so a longer text would mean
  // that the read went past the field. Any other letter in it would mean the same.
  EXPECT_LE(father.size(), sizeof(m.family.name_papa));
  EXPECT_EQ(father.find_first_not_of('A'), std::string::npos) << father;
  EXPECT_EQ(text(Tovix2dEx::child(root, "node_mother"), "lab_tribe_name01"), Corvane::Ui::Utils::getMonsterName(kPlain));
  EXPECT_TRUE(shown(Tovix2dEx::child(root, "node_mother"), "spr_icon_tribe"));
  EXPECT_TRUE(shown(root, "spr_icon_tribe01")) << "mother's mother";
  EXPECT_FALSE(shown(root, "spr_icon_tribe04")) << "father's father";
}

// Each known grandparent lights the icon of its own place in the tree.
TEST_F(FamilyTreeTest, EachGrandparentHasItsOwnPlace) {
  // The page is reused for all four cases, so each setup must also put out the icon lit by the
  // previous one.
  std::unique_ptr<FamilyTree> page = FamilyTree::create();
  const char* const icons[] = {"spr_icon_tribe01", "spr_icon_tribe02", "spr_icon_tribe03", "spr_icon_tribe04"};
  struct Case {
    const char* who;
    bool grandfather;
    int line;  // 0 the father's parents, 1 the mother's
    const char* icon;
  };
  const Case cases[] = {{"mother's mother", false, 1, "spr_icon_tribe01"},
                        {"mother's father", true, 1, "spr_icon_tribe02"},
                        {"father's mother", false, 0, "spr_icon_tribe03"},
                        {"father's father", true, 0, "spr_icon_tribe04"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    MONSTER_INFO m = monster(kMixed);
    // Clears all four grandparents first, leaving the one set next as the only one known.
    for (int i = 0; i < 2; ++i) m.family.kind_grandpapa[i] = m.family.kind_grandmama[i] = 0;
    (c.grandfather ? m.family.kind_grandpapa : m.family.kind_grandmama)[c.line] = kPlain;
    page->setup(m);
    for (const char* icon : icons) EXPECT_EQ(shown(*page->getRootNode(), icon), std::string(icon) == c.icon) << icon;
  }
}

// Each slot's plate shows its own ancestor, a question mark where it is unknown, no size mark and
// no enemy frame.
TEST_F(FamilyTreeTest, EachPlateShowsItsOwnAncestor) {
  std::filesystem::path root;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-status-pages-", {"textures"}, &root));
  // Made after the sample textures and held in a local variable, so the pack exists through every
  // picture lookup below.
  const auto pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
  std::unique_ptr<FamilyTree> page = FamilyTree::create();
  MONSTER_INFO m = monster(kMixed);
  // Every known ancestor gets a different kind, so two swapped slots would show the wrong
  // pictures. The mother's mother stays unknown to cover the question mark.
  m.family.kind_papa = 3;
  m.family.kind_mama = 4;
  m.family.kind_grandpapa[0] = 5;
  m.family.kind_grandpapa[1] = 6;
  m.family.kind_grandmama[0] = 7;
  m.family.kind_grandmama[1] = 0;
  page->setup(m);
  struct Case {
    const char* slot;
    const char* icon;
  };
  // The picture number is the kind in four digits: the father's kind 3 gives 0003. Slots with
  // parent2 belong to the father's side and those with parent1 to the mother's, so
  // kind_grandpapa[1] = 6 is expected in node_parent1_g_father.
  const Case cases[] = {{"node_current", "icon_monster_0002.png"},
                        {"node_parent2_father", "icon_monster_0003.png"},
                        {"node_parent1_mother", "icon_monster_0004.png"},
                        {"node_parent2_g_father", "icon_monster_0005.png"},
                        {"node_parent1_g_father", "icon_monster_0006.png"},
                        {"node_parent2_g_mother", "icon_monster_0007.png"},
                        {"node_parent1_g_mother", "icon_monster_question_m.png"}};
  tovix2d::RefPtr<tovix2d::Sprite> enemy(tovix2d::Sprite::create());
  Corvane::Ui::Utils::changeSprite(*enemy, "icon_monster_frame_red.png");
  // The check further down expects this frame not to be displayed, which would mean little if the
  // picture had failed to load.
  ASSERT_NE(enemy->getSpriteFrame(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    tovix2d::RefPtr<tovix2d::Sprite> expected(tovix2d::Sprite::create());
    Corvane::Ui::Utils::changeSprite(*expected, c.icon);
    ASSERT_NE(expected->getSpriteFrame(), nullptr);
    tovix2d::Node& plate = Tovix2dEx::child(Tovix2dEx::child(*page->getRootNode(), c.slot), "monster_plate");
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(plate, "addtion_icon_sprite_node");
    // Compares the displayed frame, since the plate's sprite and the expected one are separate
    // objects.
    EXPECT_TRUE(icon.isFrameDisplayed(expected->getSpriteFrame()));
    EXPECT_FALSE(Tovix2dEx::child<tovix2d::Sprite>(plate, "spr_icon_monster_flame02").isFrameDisplayed(enemy->getSpriteFrame()));
    for (const char* size : {"spr_icon_size_s02", "spr_icon_size_m02", "spr_icon_size_g02", "spr_icon_size_t02"}) {
      EXPECT_FALSE(shown(plate, size)) << size;
    }
  }
  EXPECT_EQ(text(Tovix2dEx::child(*page->getRootNode(), "node_father"), "lab_tribe_name02"),
            Corvane::Ui::Utils::getMonsterName(3));
}

}  // namespace
