#include "Corvane/Menu/MonsterStatus/FamilyTree.h"

#include <string>
#include <vector>

#include "Corvane/Ui/Utils.h"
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
  ASSERT_FALSE(unknown.empty());
  for (const auto& [group, label] : std::vector<std::pair<const char*, const char*>>{
           {"node_father", "lab_father_name"}, {"node_father", "lab_tribe_name02"},
           {"node_mother", "lab_ｍather_name"}, {"node_mother", "lab_tribe_name01"}}) {
    EXPECT_EQ(text(Tovix2dEx::child(root, group), label), unknown) << label;
    EXPECT_FALSE(shown(Tovix2dEx::child(root, group), "spr_icon_tribe")) << group;
  }
  for (const char* icon : {"spr_icon_tribe01", "spr_icon_tribe02", "spr_icon_tribe03", "spr_icon_tribe04"}) {
    EXPECT_FALSE(shown(root, icon)) << icon;
  }
  for (const char* slot : {"node_current", "node_parent2_father", "node_parent1_g_mother"}) {
    EXPECT_NE(Tovix2dEx::findChild(Tovix2dEx::child(root, slot), "monster_plate"), nullptr) << slot;
  }
}

// Names are read within their fields, also when they fill them without an end code.
TEST_F(FamilyTreeTest, KnownParentsShowNamesKindsAndIcons) {
  std::unique_ptr<FamilyTree> page = FamilyTree::create();
  MONSTER_INFO m = monster(kMixed);
  const std::vector<unsigned char> child = Corvane::Ui::Utils::utf8toMes("Kit");
  std::memcpy(m.name, child.data(), std::min(child.size(), sizeof(m.name)));
  const std::vector<unsigned char> a = Corvane::Ui::Utils::utf8toMes("A");
  ASSERT_GE(a.size(), 3u);
  const size_t unit = a.size() - 2;
  for (size_t i = 0; i + unit <= sizeof(m.family.name_papa); i += unit) std::memcpy(m.family.name_papa + i, a.data(), unit);
  m.family.kind_papa = kMixed;
  m.family.kind_mama = kPlain;
  m.family.kind_grandmama[1] = kPlain;
  page->setup(m);
  tovix2d::Node& root = *page->getRootNode();
  EXPECT_EQ(text(Tovix2dEx::child(root, "node_child"), "lab_child_name"), "Kit");
  const std::string father = text(Tovix2dEx::child(root, "node_father"), "lab_father_name");
  EXPECT_FALSE(father.empty());
  EXPECT_LE(father.size(), sizeof(m.family.name_papa));
  EXPECT_EQ(father.find_first_not_of('A'), std::string::npos) << father;
  EXPECT_EQ(text(Tovix2dEx::child(root, "node_mother"), "lab_tribe_name01"), Corvane::Ui::Utils::getMonsterName(kPlain));
  EXPECT_TRUE(shown(Tovix2dEx::child(root, "node_mother"), "spr_icon_tribe"));
  EXPECT_TRUE(shown(root, "spr_icon_tribe01")) << "mother's mother";
  EXPECT_FALSE(shown(root, "spr_icon_tribe04")) << "father's father";
}

// Each known grandparent lights the icon of its own place in the tree.
TEST_F(FamilyTreeTest, EachGrandparentHasItsOwnPlace) {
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
    for (int i = 0; i < 2; ++i) m.family.kind_grandpapa[i] = m.family.kind_grandmama[i] = 0;
    (c.grandfather ? m.family.kind_grandpapa : m.family.kind_grandmama)[c.line] = kPlain;
    page->setup(m);
    for (const char* icon : icons) EXPECT_EQ(shown(*page->getRootNode(), icon), std::string(icon) == c.icon) << icon;
  }
}

}  // namespace
