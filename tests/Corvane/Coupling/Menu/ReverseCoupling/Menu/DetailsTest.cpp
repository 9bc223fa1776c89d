/*
 * Drives the recipe details panel of reverse breeding through its show, hide and button calls and
 * reads the result back from the node tree. A recipe joins a child, four grandparents and a flag
 * telling whether all of them are known; the panel spreads it over its child detail and four
 * grandparent plates. The fixture owns the sample records and logs both callbacks into m_heard in
 * the order they fire. Kind 3 is left unmet on purpose, so each shown recipe has one plate in its
 * unknown state.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Menu/Details.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Coupling/BreedingScreenFixture.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Menu/GrandSiresPlate.h"
#include "Base/Exception.h"
#include "GameData/SynGameLibrary.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

namespace RC = Corvane::Coupling::Menu::ReverseCoupling;
using RC::Menu::Details;
using RC::Menu::GrandSiresPlate;
using Corvane::Ui::Utils::message;

std::string text(tovix2d::Node& parent, const char* name) { return Tovix2dEx::child<tovix2d::Label>(parent, name).getString(); }
bool visible(tovix2d::Node& parent, const char* name) { return Tovix2dEx::child(parent, name).isVisible(); }
// The callback overwrites found at each label and also returns it, so the result relies on the
// walk ending at the first true. Hidden labels do not count, even with the right text.
bool shownLabel(tovix2d::Node& tree, const std::string& text) {
  bool found = false;
  Tovix2dEx::foreachChild<tovix2d::Label>(tree, [&](tovix2d::Label& l) {
    found = l.isVisible() && l.getString() == text;
    return found;
  });
  return found;
}

// A recipe of sample kinds: child 12 from grandparents 1, 2, 3 and 11. The player has met
// every kind but 3.
class DetailsTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    // Has to follow the base set-up and come before any show, because the plates choose between
    // name and question mark by these records.
    for (int kind : {1, 2, 11, 12}) SynGame_SetMonsterEncountRecord(kind);
    m_child = sample(12);
    for (int k = 0; k < 4; ++k) m_grand[static_cast<size_t>(k)] = sample(kKinds[k]);
    m_panel = Details::create();
    m_panel->setPosition(375, 667);
    scene->addChild(m_panel.get());
    // Both callbacks write to members of the fixture, so the panel must not be tapped after the
    // fixture is gone.
    m_panel->setCloseCallback([this] { m_heard.push_back("close"); });
    m_panel->setDecideCallback([this](RC::COUPLING_INFO c) {
      m_heard.push_back("decide");
      m_decided = c;
    });
  }
  void TearDown() override {
    // The panel leaves the scene and is released before the base class takes its own part down.
    m_panel->removeFromParent();
    m_panel = nullptr;
    BreedingScreenTest::TearDown();
  }

  // Keeps the record in m_samples and hands out a bare pointer. The vector holds unique_ptrs, so
  // its growth moves the owners but not the records, and earlier pointers stay valid.
  const MONSTER_INFO* sample(int kind) {
    m_samples.push_back(Corvane::Coupling::Menu::Coupling::MonsterInfo::makeMonsterInfo(static_cast<short>(kind)));
    return m_samples.back().get();
  }
  // allKnown is set by the caller and not worked out from the encounter records, so a test can
  // show the same grandparents with the decision allowed or barred.
  RC::COUPLING_INFO recipe(bool allKnown) const {
    RC::COUPLING_INFO c;
    c.child = m_child;
    c.all_known = allKnown;
    for (int k = 0; k < 4; ++k) c.grand_sires[k] = m_grand[static_cast<size_t>(k)];
    return c;
  }
  // The panel's own buttons, not those of the child detail plate inside it.
  static tovix2d::Node& button(Details& panel, const char* name) {
    // Button names repeat inside the child detail plate. Going through node_button_set directly
    // under node_root picks the right ones.
    return Tovix2dEx::child(VOP_REF_OF_THROW(Tovix2dEx::child(panel, "node_root").getChildByName("node_button_set")), name);
  }
  tovix2d::Node& button(const char* name) { return button(*m_panel, name); }

  // In plate order: plate k shows kKinds[k], so the unmet kind 3 sits on plate 2.
  static constexpr int kKinds[4] = {1, 2, 3, 11};
  std::vector<std::unique_ptr<MONSTER_INFO>> m_samples;
  const MONSTER_INFO* m_child = nullptr;
  std::array<const MONSTER_INFO*, 4> m_grand{};
  tovix2d::RefPtr<Details> m_panel;
  std::vector<std::string> m_heard;
  RC::COUPLING_INFO m_decided;
};

// A plate made alone and a plate inside a fresh panel start differently: the first with kind 1 and
// its name, the second with kind 2047, the unknown text and no family icon.
TEST_F(DetailsTest, AFreshPlateShowsKindOneAndThePanelStartsWithQuestionMarks) {
  auto plate = GrandSiresPlate::create();
  EXPECT_EQ(plate->getKind(), 1);
  EXPECT_TRUE(visible(*plate, "lab_name02"));
  EXPECT_TRUE(visible(*plate, "spr_icon_family_01"));
  EXPECT_FALSE(visible(*plate, "lab_name01"));
  EXPECT_EQ(text(*plate, "lab_name02"), Corvane::Ui::Utils::getMonsterName(1));
  for (int k = 0; k < Details::kPlateNum; ++k) {
    GrandSiresPlate& p = m_panel->getPlate(k);
    EXPECT_EQ(p.getKind(), 2047) << k;
    EXPECT_TRUE(visible(p, "lab_name01")) << k;
    EXPECT_FALSE(visible(p, "spr_icon_family_01")) << k;
    EXPECT_EQ(text(p, "lab_name01"), message(18, 0, 20)) << k;
  }
}

TEST_F(DetailsTest, GrandparentsShowTheirKindsAndTheUnmetOneAsUnknown) {
  // The size before any show is the reference, since changing the icon's image could also change
  // its size.
  const tovix2d::Size iconSize =
      Tovix2dEx::child<tovix2d::Sprite>(m_panel->getPlate(0), "spr_icon_family_01").getContentSize();
  // Shown twice: each show replaces the plates instead of adding to them.
  m_panel->show(recipe(true));
  m_panel->show(recipe(true));
  EXPECT_TRUE(m_panel->isVisible());
  // The child is shown in the detail (no grandparent is of its kind).
  EXPECT_TRUE(shownLabel(*m_panel, Corvane::Ui::Utils::getMonsterName(12)));
  for (int k = 0; k < Details::kPlateNum; ++k) {
    SCOPED_TRACE(kKinds[k]);
    GrandSiresPlate& p = m_panel->getPlate(k);
    // The family icon of the kind, in the icon's own size.
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(p, "spr_icon_family_01");
    // A scratch sprite loads the expected family icon through the same helper, giving a texture
    // and an origin to compare with.
    tovix2d::RefPtr<tovix2d::Sprite> probe(tovix2d::Sprite::create());
    Corvane::Ui::Utils::changeSprite(*probe, Corvane::Menu::Utils::getMNSTypeIconPath(kKinds[k]));
    EXPECT_EQ(icon.getTexture(), probe->getTexture());
    EXPECT_EQ(icon.getTextureRect().origin, probe->getTextureRect().origin);
    EXPECT_TRUE(icon.getContentSize().equals(iconSize));
    // The plate itself: the question icon for the unmet kind, never greyed.
    ASSERT_EQ(Tovix2dEx::child(p, "node_monster_plate").getChildrenCount(), 1u);
    auto* plate = dynamic_cast<Corvane::Menu::MonsterPlate*>(Tovix2dEx::child(p, "node_monster_plate").getChildren().at(0));
    ASSERT_NE(plate, nullptr);
    tovix2d::Node* drawn = Tovix2dEx::child(plate->sizeNode(), "node_monster01").getChildByName("addtion_icon_sprite_node");
    ASSERT_NE(drawn, nullptr);
    auto* drawnSprite = dynamic_cast<tovix2d::Sprite*>(drawn);
    ASSERT_NE(drawnSprite, nullptr);
    tovix2d::SpriteFrame* question = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon_monster_question_m.png");
    ASSERT_NE(question, nullptr);
    // True for kind 3 alone: the other three must not carry the question frame.
    EXPECT_EQ(drawnSprite->getSpriteFrame() == question, kKinds[k] == 3);
    EXPECT_NE(Tovix2dEx::child(plate->sizeNode(), "node_monster01").getColor(), Corvane::Menu::Utils::kColorGray);
    EXPECT_EQ(p.getKind(), kKinds[k]);
    EXPECT_EQ(p.getRecord(), m_grand[static_cast<size_t>(k)]);
    const bool unknown = kKinds[k] == 3;
    EXPECT_EQ(visible(p, "lab_name01"), unknown);
    EXPECT_EQ(visible(p, "lab_name02"), !unknown);
    EXPECT_EQ(visible(p, "spr_icon_family_01"), !unknown);
    if (unknown) {
      EXPECT_EQ(text(p, "lab_value_rank"), message(18, 0, 18));
      EXPECT_EQ(text(p, "lab_name01"), message(18, 0, 20));
    } else {
      EXPECT_EQ(text(p, "lab_value_rank"), Corvane::Coupling::Menu::Coupling::MonsterInfo(m_grand[static_cast<size_t>(k)]).getRankString(true));
      EXPECT_EQ(text(p, "lab_name02"), Corvane::Ui::Utils::getMonsterName(kKinds[k]));
      // The family icon stands just left of the name.
      tovix2d::Node& name = Tovix2dEx::child(p, "lab_name02");
      // Both positions are taken as centres. The name's left edge lies half its width left of its
      // centre, and the icon's centre half an icon further, so the two touch without overlapping.
      EXPECT_FLOAT_EQ(icon.getPositionX(),
                      name.getPositionX() - name.getContentSize().width / 2 - icon.getContentSize().width / 2);
    }
    EXPECT_EQ(Tovix2dEx::child(p, "node_monster_plate").getChildrenCount(), 1u);
  }
}

TEST_F(DetailsTest, OnlyARecipeOfKnownGrandparentsCanBeDecided) {
  struct Case {
    bool allKnown;
    std::vector<std::string> heard;
  };
  // The same two taps are made in both cases. With an unknown grandparent the decision tap leaves
  // no trace and just the close is heard; otherwise both are heard, in tap order.
  for (const Case& c : {Case{false, {"close"}}, Case{true, {"decide", "close"}}}) {
    SCOPED_TRACE(c.allKnown);
    m_heard.clear();
    // Emptied so that a recipe left from an earlier round cannot satisfy the checks below.
    m_decided = RC::COUPLING_INFO{};
    m_panel->show(recipe(c.allKnown));
    tapNode(button("node_btn_decision"));
    tapNode(button("node_btn_close"));
    EXPECT_EQ(m_heard, c.heard);
    if (!c.allKnown) continue;
    // Exactly the shown recipe, not another of the same child.
    EXPECT_EQ(m_decided.child, m_child);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m_decided.grand_sires[k], m_grand[static_cast<size_t>(k)]);
  }
  // Hiding also forgets the recipe: child and grandparents read as null afterwards.
  m_panel->hide();
  EXPECT_FALSE(m_panel->isVisible());
  EXPECT_EQ(m_panel->getInfo().child, nullptr);
  EXPECT_EQ(m_panel->getInfo().grand_sires[0], nullptr);
}

// A panel without callbacks must take taps on both buttons without trying to call an empty
// function.
TEST_F(DetailsTest, ButtonsWithoutActionsOnlySound) {
  auto panel = Details::create();
  panel->setPosition(375, 667);
  scene->addChild(panel.get());
  // Both panels stand at the same position. The fixture's panel has callbacks, so it is hidden to
  // keep it from answering taps meant for the new one.
  m_panel->setVisible(false);
  panel->show(recipe(true));
  tapNode(button(*panel, "node_btn_decision"));
  tapNode(button(*panel, "node_btn_close"));
  EXPECT_TRUE(m_heard.empty());
  panel->removeFromParent();
}

}  // namespace
