/*
 * Tests how a party panel spreads its members over a four-place and a three-place row and which of
 * them stay shown. make() builds the party with a factory that records each member, and setup()
 * then hangs the members on the named nodes of the panel. The tests read the result from the
 * members' parents, so no picture or status data is needed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Corvane/Battle/Menu/Member.h"
#include "Corvane/Battle/Menu/Party.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Battle::Menu::Member;
using Corvane::Battle::Menu::Party;

// A plate that only counts its set-ups.
class CountingMember final : public Member {
public:
  void setTapEnable(bool) override {}
  // The count tells apart a member that was hung on a place from one whose place was missing.
  void onSetup() override { ++setups; }
  int setups = 0;
};

const std::array<std::string, 4> kFour = {"node_ms_a01", "node_ms_a02", "node_ms_a03", "node_ms_a04"};
const std::array<std::string, 3> kThree = {"node_ms_b01", "node_ms_b02", "node_ms_b03"};

class PartyTest : public MenuWidgetTest {
protected:
  // The seven places are bare named nodes, made before any party looks for them.
  void SetUp() override {
    MenuWidgetTest::SetUp();
    panel = tovix2d::Node::create();
    scene->addChild(panel.get());
    for (const std::string& n : kFour) place(n);
    for (const std::string& n : kThree) place(n);
  }
  // The party goes first, because dropping it takes its members off places that must still exist.
  void TearDown() override {
    party.reset();
    panel->removeFromParent();
    MenuWidgetTest::TearDown();
  }
  void place(const std::string& name) {
    tovix2d::Node* n = tovix2d::Node::create();
    n->setName(name);
    panel->addChild(n);
  }
  // The made list keeps a reference to each member, so tests can still inspect members after the
  // party is gone.
  void make() {
    party = Party::create([this] {
      tovix2d::RefPtr<CountingMember> m = Tovix2dEx::createNode<CountingMember>();
      made.push_back(m);
      return m.get();
    });
  }
  // The places whose member is shown.
  std::vector<std::string> shownPlaces() const {
    std::vector<std::string> out;
    for (const auto& m : made) {
      // Members without a parent are left out, since there is no place to name.
      if (m->isVisible() && m->getParent() != nullptr) out.push_back(m->getParent()->getName());
    }
    return out;
  }

  tovix2d::RefPtr<tovix2d::Node> panel;
  std::vector<tovix2d::RefPtr<CountingMember>> made;
  std::shared_ptr<Party> party;
};

// Counts 1 and 3 use the three-place row, 2 and 4 the four-place row, so the free places split
// evenly. Two members in four places leave (4 - 2) / 2 = 1 free on each side and start at a02.
TEST_F(PartyTest, TheOccupiedSlotsAreCentredInTheRowOfTheirCount) {
  struct Case {
    unsigned count;
    std::vector<std::string> places;  // of monster slots 0, 1, ...
  };
  const Case cases[] = {
      {1, {"node_ms_b02"}},
      {2, {"node_ms_a02", "node_ms_a03"}},
      {3, {"node_ms_b01", "node_ms_b02", "node_ms_b03"}},
      {4, {"node_ms_a01", "node_ms_a02", "node_ms_a03", "node_ms_a04"}},
  };
  for (const Case& c : cases) {
    made.clear();
    make();
    ASSERT_EQ(made.size(), 7u);
    party->setup(panel.get(), c.count, kFour, kThree);
    // Each of the seven members is set up once, including those that end up hidden.
    for (const auto& m : made) EXPECT_EQ(m->setups, 1);
    std::vector<std::string> bySlot;
    for (int slot = 0; slot < 4; ++slot) {
      if (Member* m = party->getMember(slot)) bySlot.push_back(m->getParent()->getName());
    }
    EXPECT_EQ(bySlot, c.places) << c.count;
    EXPECT_EQ(party->getMember(-1), nullptr);
    // Slots are numbered from 0, so the count itself is the first index past the end.
    EXPECT_EQ(party->getMember(static_cast<int>(c.count)), nullptr);
    std::vector<std::string> expected = c.places;
    EXPECT_EQ(shownPlaces(), expected) << c.count;
  }
}

TEST_F(PartyTest, ACountOfZeroShowsNothingAndKeepsVisibility) {
  make();
  party->setup(panel.get(), 0, kFour, kThree);
  EXPECT_EQ(party->getMember(0), nullptr);
  // A count of zero ends without hiding anything, so "shows nothing" means that no slot has a
  // member.
  for (const auto& m : made) EXPECT_TRUE(m->isVisible());
}

TEST_F(PartyTest, AMissingPlaceLeavesItsMemberWithoutParent) {
  // The place must be gone before setup() looks for it; a party of one would use exactly this
  // node.
  Tovix2dEx::child(*panel, "node_ms_b02").removeFromParent();
  make();
  party->setup(panel.get(), 1, kFour, kThree);
  Member* middle = party->getMember(0);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->getParent(), nullptr);
  // Index 1 is the middle of the three-place row, so that row's members are the first ones made.
  // Without a place the member is not set up either, yet it can still be fetched by slot.
  EXPECT_EQ(made[1]->setups, 0);
}

TEST_F(PartyTest, DroppingThePanelTakesItsMembersOffTheirPlaces) {
  make();
  party->setup(panel.get(), 4, kFour, kThree);
  party.reset();
  // The members are still alive through the made list, so their missing parent comes from the
  // party letting go and not from their own end.
  for (const auto& m : made) EXPECT_EQ(m->getParent(), nullptr);
}

TEST_F(PartyTest, DisablingAMemberDarkensItsPlaceUnlessTheColourIsKept) {
  make();
  party->setup(panel.get(), 1, kFour, kThree);
  Member& m = *party->getMember(0);
  tovix2d::Node& place = *m.getParent();
  const tovix2d::Color3B white(255, 255, 255);
  m.setEnable(false, true);
  EXPECT_EQ(place.getColor(), white);
  // The member is already disabled here; the call must still darken the place, as the earlier one
  // kept the colour.
  m.setEnable(false, false);
  EXPECT_NE(place.getColor(), white);
  m.setEnable(true, false);
  EXPECT_EQ(place.getColor(), white);
}

}  // namespace
