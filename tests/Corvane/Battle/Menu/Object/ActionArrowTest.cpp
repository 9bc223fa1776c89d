/*
 * Checks the lines drawn from an actor to its targets: which pieces they consist of, where the
 * heads sit, and how tick() reveals and bobs them. The fixture builds a bare node tree with known
 * heights, so that expected positions can be worked out by hand. A test places plates with add(),
 * draws for an actor index and reads the result back through pieces(), often by way of path() or
 * heads(). Positions count as they are at the moment of drawing, so plates and level nodes must be
 * in place before the draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvane/Battle/Menu/Object/ActionArrow.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/Texture2D.h"

namespace {

using Corvane::Battle::Menu::Object::ActionArrow;

// A layout with "node_start" at y 600, "node_end" at y 900, the allies' lanes at 560 - 10 i
// and the enemies' at 700 + 10 i; plates are points on the screen.
class ActionArrowTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-action-arrows-", {"scenes", "fonts", "textures"}, &s_root));
  }

  // The named nodes go in before create(), so the tree is complete when the widget is made. The
  // ally lane follows the actor's index: actor 1 gets 560 - 10 = 550.
  void SetUp() override {
    MenuWidgetTest::SetUp();
    root = tovix2d::Node::create();
    scene->addChild(root.get());
    add("node_arrow", 0, 0);
    add("node_start", 0, 600);
    add("node_end", 0, 900);
    for (int i = 0; i < 4; ++i) {
      add("node_arrow_party0" + std::to_string(i + 1), 0, 560.0f - 10.0f * static_cast<float>(i));
      add("node_arrow_enemy0" + std::to_string(i + 1), 0, 700.0f + 10.0f * static_cast<float>(i));
    }
    arrows = ActionArrow::create(root.get());
  }
  // The widget is let go before its root leaves the scene, and the base class tears down last.
  void TearDown() override {
    arrows = nullptr;
    root->removeFromParent();
    MenuWidgetTest::TearDown();
  }
  tovix2d::Node* add(const std::string& name, float x, float y) {
    tovix2d::Node* n = tovix2d::Node::create();
    n->setName(name);
    n->setPosition(x, y);
    root->addChild(n);
    return n;
  }
  // Each piece as the short name of its texture ("i01", "l03", "a"), runs of one texture once.
  std::vector<std::string> path(int actor) const {
    std::vector<std::string> out;
    for (const auto& p : arrows->pieces(actor)) {
      const auto* s = dynamic_cast<const tovix2d::Sprite*>(p.get());
      std::string file = s != nullptr && s->getTexture() != nullptr ? s->getTexture()->getPath() : "?";
      // Cuts off the directory, the 14 characters of "icon_bt_arrow_" and then the extension, so
      // "icon_bt_arrow_i01.png" becomes "i01". A piece without a texture is "?", where the cut
      // position lies past the end; substr then throws and the test fails.
      file = file.substr(file.rfind("icon_bt_arrow_") + 14);
      file = file.substr(0, file.find('.'));
      // Heads are not merged, so two in a row still count as two.
      if (out.empty() || out.back() != file || file == "a") out.push_back(file);
    }
    return out;
  }
  std::vector<const tovix2d::Node*> heads(int actor) const {
    std::vector<const tovix2d::Node*> out;
    for (const auto& p : arrows->pieces(actor)) {
      if (p->getName() == "head") out.push_back(p.get());
    }
    return out;
  }

  tovix2d::RefPtr<tovix2d::Node> root;
  tovix2d::RefPtr<ActionArrow> arrows;
};

TEST_F(ActionArrowTest, OneTargetDrawsStemCornerLaneCornerDropAndHead) {
  tovix2d::Node* actor = add("plate_a", 243.2f, 100);
  tovix2d::Node* target = add("plate_t", 400, 1000);
  const int slots[] = {0};
  // The stem runs 43.2 left of the actor, at 243.2 - 43.2 = 200, and actor 1's lane at 550 lies
  // below the start level of 600.
  arrows->drawLines(1, *actor, 0, 1, slots, &target);
  EXPECT_EQ(path(1), (std::vector<std::string>{"i01", "l01", "i02", "l03", "i01", "a"}));
  const auto h = heads(1);
  ASSERT_EQ(h.size(), 1u);
  EXPECT_FLOAT_EQ(h[0]->getPositionX(), 400.0f);
  EXPECT_FLOAT_EQ(h[0]->getPositionY(), 600.0f);
  EXPECT_EQ(h[0]->getRotation(), 0.0f);  // the lane lies below: pointing up
  // Drawing leaves the pieces hidden; it is tick() that reveals them.
  for (const auto& p : arrows->pieces(1)) EXPECT_FALSE(p->isVisible());
  // Clearing must both empty the list and detach the nodes from "node_arrow".
  arrows->clearLines(1);
  EXPECT_TRUE(arrows->pieces(1).empty());
  EXPECT_EQ(root->getChildByName("node_arrow")->getChildrenCount(), 0u);
}

// Junction bits: 1 up, 2 down, 4 left, 8 right; the stem starts 43.2 left of the actor's centre.
TEST_F(ActionArrowTest, SeveralTargetsBranchFromOneStemWithTheirJunctions) {
  struct Case {
    const char* name;
    std::vector<float> targetXs;
    std::vector<std::string> junctions;
  };
  // The stem's junction comes first, then one for each target in the order given. With the stem at
  // 500, targets at 300, 700 and 900 give 14 (2+4+8) at the stem, 9 (1+8) at the left end, 13
  // (1+4+8) where the lane passes on, and 5 (1+4) at the right end.
  const Case cases[] = {
      {"left, right, further right", {300, 700, 900}, {"junction 14", "junction 9", "junction 13", "junction 5"}},
      {"right, then left", {800, 200}, {"junction 14", "junction 5", "junction 9"}},
      {"two to the right", {700, 900}, {"junction 10", "junction 13", "junction 5"}},
      {"straight below the stem", {500}, {"junction 6", "junction 5"}},
  };
  tovix2d::Node* actor = add("plate_a", 543.2f, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<tovix2d::Node*> targets;
    for (float x : c.targetXs) targets.push_back(add("plate_t", x, 1000));
    const std::vector<int> slots(targets.size(), 0);
    // Nothing clears actor 1 between the cases, so the exact comparison below also requires a new
    // draw to replace the pieces of the one before.
    arrows->drawLines(1, *actor, 0, static_cast<int>(targets.size()), slots.data(), targets.data());
    std::vector<std::string> junctions;
    for (const auto& p : arrows->pieces(1)) {
      if (p->getName().rfind("junction", 0) == 0) junctions.push_back(p->getName());
    }
    EXPECT_EQ(junctions, c.junctions);
    // The stem runs from the start level (600) down to the lane (550): 32, then 18.
    const auto& pieces = arrows->pieces(1);
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_FLOAT_EQ(pieces[0]->getPositionX(), 500.0f);
    EXPECT_FLOAT_EQ(pieces[0]->getPositionY(), 600.0f);
    EXPECT_FLOAT_EQ(pieces[0]->getScaleY(), 32.0f / 13.5f);
    EXPECT_FLOAT_EQ(pieces[1]->getScaleY(), 18.0f / 13.5f);
    // The low bits of a tag tell how far along the line a piece starts: 0 for the first stem
    // piece, 32 for the second, 32 + 18 = 50 for the junction.
    EXPECT_EQ(pieces[1]->getTag(), 32);
    EXPECT_EQ(pieces[2]->getTag(), 50) << "the stem's junction starts where the stem ends";
    // Junctions and heads carry names, so an unnamed piece in this place is a lane run.
    if (pieces.size() > 3 && pieces[3]->getName().empty()) {
      EXPECT_EQ(pieces[3]->getTag(), 50) << "every lane run starts where the stem ends";
    }
    // Every head bobs.
    const auto h = heads(1);
    ASSERT_EQ(h.size(), c.targetXs.size());
    std::vector<float> before;
    for (const tovix2d::Node* head : h) before.push_back(head->getPositionY());
    arrows->tick();
    for (size_t i = 0; i < h.size(); ++i) EXPECT_FLOAT_EQ(h[i]->getPositionY(), before[i] + 1.0f) << "head " << i;
    for (tovix2d::Node* t : targets) t->removeFromParent();
  }
}

TEST_F(ActionArrowTest, FourAlliesToOneTargetSpaceTheirHeads) {
  tovix2d::Node* target = add("plate_t", 400, 1000);
  const int slots[] = {0};
  for (int a = 0; a < 4; ++a) {
    tovix2d::Node* actor = add("plate_" + std::to_string(a), 100.0f + 150.0f * static_cast<float>(a), 100);
    arrows->drawLines(a, *actor, 1, 1, slots, &target);
  }
  for (int a = 0; a < 4; ++a) {
    const auto h = heads(a);
    ASSERT_EQ(h.size(), 1u) << a;
    // Heads on a shared target stand 21.6 apart by actor index, with actor 1 on the target's
    // centre: 378.4, 400, 421.6 and 443.2.
    EXPECT_NEAR(h[0]->getPositionX(), 400.0f + 21.6f * static_cast<float>(a - 1), 1e-3) << a;
    EXPECT_FLOAT_EQ(h[0]->getPositionY(), 900.0f) << a;
    EXPECT_EQ(h[0]->getRotation(), 0.0f) << a;  // enemy lanes lie below "node_end"
  }
  const tovix2d::Color3B colours[] = {{255, 60, 50}, {60, 130, 255}, {0, 180, 40}, {255, 140, 210}};
  for (int a = 0; a < 4; ++a) EXPECT_EQ(arrows->pieces(a).front()->getColor(), colours[a]) << a;
}

// Heads bob by one unit, -1, 0, +1 for five ticks each; a head pointing down moves the other way.
TEST_F(ActionArrowTest, HeadsBobEveryFiveTicksOppositeWaysByDirection) {
  tovix2d::Node* actor = add("plate_a", 243.2f, 100);
  tovix2d::Node* below = add("plate_b", 400, 1000);
  const int slots[] = {0};
  arrows->drawLines(1, *actor, 0, 1, slots, &below);  // lane below the target: points up
  tovix2d::Node* above = add("plate_c", 600, 1000);
  // Moves the start level below actor 2's lane (560 - 20 = 540), which turns its head round. The
  // lines of actor 1 are already drawn and keep their direction.
  root->getChildByName("node_start")->setPositionY(500);
  arrows->drawLines(2, *actor, 0, 1, slots, &above);  // lane above the target: points down
  const tovix2d::Node* up = heads(1).at(0);
  const tovix2d::Node* down = heads(2).at(0);
  ASSERT_EQ(up->getRotation(), 0.0f);
  ASSERT_EQ(down->getRotation(), 180.0f);
  const float upY = up->getPositionY();
  const float downY = down->getPositionY();
  // The first run of -1 lasts four ticks instead of five, and tick 15 begins the next cycle.
  // Offsets count from the resting height and do not add up: at tick 10 the upward head is at upY
  // - 1.
  const float expected[] = {-1, -1, -1, -1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, -1};
  for (size_t i = 0; i < std::size(expected); ++i) {
    arrows->tick();
    EXPECT_FLOAT_EQ(up->getPositionY(), upY - expected[i]) << "tick " << i + 1;
    EXPECT_FLOAT_EQ(down->getPositionY(), downY + expected[i]) << "tick " << i + 1;
  }
}

TEST_F(ActionArrowTest, LinesRevealSixtyATickAndNothingPast960Shows) {
  tovix2d::Node* actor = add("plate_a", 243.2f, 100);
  tovix2d::Node* target = add("plate_t", 1400, 1000);  // a lane run of 1200
  const int slots[] = {0};
  arrows->drawScoutLines(1, *actor, 0, 1, slots, &target);
  // Checks both ways: a piece within the limit must be visible and one beyond it hidden. The mask
  // keeps the low eleven bits of the tag, which hold the distance.
  auto shown = [this](int limit) {
    for (const auto& p : arrows->pieces(1)) {
      const bool expected = (p->getTag() & 0x7FF) <= limit;
      if (p->isVisible() != expected) return false;
    }
    return true;
  };
  arrows->tick();
  EXPECT_TRUE(shown(0));
  arrows->tick();
  EXPECT_TRUE(shown(60));
  // The first tick reveals distance 0 and each later one 60 more, so 42 ticks would reach 41 * 60
  // = 2460 if the limit did not stop at 960.
  for (int i = 0; i < 40; ++i) arrows->tick();
  EXPECT_TRUE(shown(960));
  // Makes sure the line really is longer than the limit; otherwise the check above would pass with
  // nothing held back.
  bool someHidden = false;
  for (const auto& p : arrows->pieces(1)) someHidden |= !p->isVisible();
  EXPECT_TRUE(someHidden);
  // A scout line has the scouting colour.
  EXPECT_EQ(arrows->pieces(1).front()->getColor(), tovix2d::Color3B(255, 220, 30));
}

TEST_F(ActionArrowTest, GreyingTintsTheDrawnPiecesAndRestoresTheirColours) {
  tovix2d::Node* actor = add("plate_a", 243.2f, 100);
  tovix2d::Node* target = add("plate_t", 400, 1000);
  const int slots[] = {0};
  arrows->drawLines(0, *actor, 0, 1, slots, &target);
  const tovix2d::Color3B red(255, 60, 50);
  arrows->setGray(true);
  // Greying must leave a piece's own colour alone and change only the displayed one, so that
  // ungreying has the original to return to.
  for (const auto& p : arrows->pieces(0)) {
    EXPECT_EQ(p->getColor(), red);
    EXPECT_NE(p->getDisplayedColor(), red);
  }
  arrows->setGray(false);
  for (const auto& p : arrows->pieces(0)) EXPECT_EQ(p->getDisplayedColor(), red);
}

TEST_F(ActionArrowTest, AnActorOrSideOutOfRangeIsAProgrammingError) {
  tovix2d::Node* actor = add("plate_a", 243.2f, 100);
  EXPECT_THROW(arrows->clearLines(4), std::out_of_range);
  // Sides are 0 and 1. With a count of 0 and null arrays, the side is the one argument under test.
  EXPECT_THROW(arrows->drawLines(0, *actor, 2, 0, nullptr, nullptr), std::out_of_range);
}

}  // namespace
