#include "Corvane/Menu/MonsterPlateEasy.h"

#include <set>
#include <string>
#include <vector>

#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterSlot.h"
#include "MonsterPlateFixture.h"

namespace {

using Corvane::Menu::MonsterPlateInfo;

constexpr uint16_t kLargeTrait = 29;  // makes a monster large whatever its kind

TEST_F(MonsterPlateTest, LightPlateTakesTheKindSizeTheFullPlateTheTraitOne) {
  MONSTER_INFO& m = keep(0, 1, 1);
  m.optional_feat.newFeat = kLargeTrait;
  auto light = Corvane::Menu::MonsterPlateEasy::create(MonsterPlateInfo(m, nullptr));
  auto full = Corvane::Menu::MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  EXPECT_EQ(light->sizeNode().getName(), "node_s");
  EXPECT_EQ(full->sizeNode().getName(), "node_g");
}

TEST_F(MonsterPlateTest, LightPlateHibernationTakesThePartyPlace) {
  MONSTER_INFO& m = keep(0, 1, 1);
  m.sleep_flg = 1;
  auto light = Corvane::Menu::MonsterPlateEasy::create(MonsterPlateInfo(m, nullptr));
  tovix2d::Node& mark = at(light->sizeNode(), "spr_icon_party_standby");
  light->setVisiblePartyStandbyIcon(true);
  EXPECT_FALSE(mark.isVisible()) << "neither in party nor on standby";
  EXPECT_TRUE(light->updateHibernateIcon(true));
  EXPECT_TRUE(mark.isVisible());
  EXPECT_TRUE(shows(mark, "icon_status_hibernate.png"));
  int taps = 0;
  light->setTouchCallback([&](Corvane::Menu::MonsterPlateEasy&) { ++taps; });
  addToScene(*light);
  frame();
  tapNode(light->sizeNode());
  EXPECT_EQ(taps, 1) << "a new light plate reacts at once";
  light->enableTouch(false);
  tapNode(light->sizeNode());
  EXPECT_EQ(taps, 1);
}

TEST_F(MonsterPlateTest, FixedSizePlateIconAndSizeIcons) {
  auto plate = Corvane::Menu::MonsterPlateFixedSize::create();
  const char* const icons[] = {"spr_icon_size_s02", "spr_icon_size_m02", "spr_icon_size_g02", "spr_icon_size_t02"};
  auto shownSizes = [&] {
    std::vector<int> out;
    for (int s = 0; s < 4; ++s) {
      if (at(*plate, icons[s]).isVisible()) out.push_back(s);
    }
    return out;
  };
  tovix2d::Node& holder = at(*plate, "node_monster02");
  EXPECT_EQ(holder.getChildrenCount(), 1u) << "kind 1 at creation";
  EXPECT_EQ(shownSizes(), (std::vector<int>{0}));
  struct Case {
    int kind;
    std::size_t icons;
    std::vector<int> sizes;
  };
  for (const Case& c : {Case{0, 0, {}}, Case{2, 1, {1}}, Case{4, 1, {3}}, Case{2048, 1, {}}, Case{3000, 1, {}}}) {
    plate->setKind(c.kind, nullptr, false, false);
    EXPECT_EQ(holder.getChildrenCount(), c.icons) << c.kind;
    EXPECT_EQ(shownSizes(), c.sizes) << c.kind;
  }
  MONSTER_INFO& m = keep(0, 1, 1);
  m.optional_feat.newFeat = kLargeTrait;
  m.step = 1;
  plate->setKind(1, &m, false, false);
  EXPECT_EQ(shownSizes(), (std::vector<int>{2})) << "a record's traits count";
  EXPECT_TRUE(shows(at(*plate, "spr_icon_monster_flame02"), "icon_monster_frame_03.png"));
  m.step = 9;  // damaged save
  plate->setKind(1, &m, false, true);
  EXPECT_TRUE(shows(at(*plate, "spr_icon_monster_flame02"), "icon_monster_frame_red.png"));
  EXPECT_TRUE(shows(at(*plate, "spr_icon_monster_bg02"), "icon_monster_bg_02.png"));
  plate->setVisibleSizeIcon(false);
  EXPECT_TRUE(shownSizes().empty());
}

TEST_F(MonsterPlateTest, SlotStripShowsEachMembersSlots) {
  auto strip = Corvane::Menu::MonsterSlot::create();
  const std::set<std::string> empties = {"spr_slot_1_empty", "spr_slot_2_empty", "spr_slot_3_empty", "spr_slot_4_empty"};
  auto shown = [&] {
    std::set<std::string> out;
    Tovix2dEx::foreachChild<tovix2d::Sprite>(*strip, [&](tovix2d::Sprite& s) {
      if (s.isVisible()) out.insert(s.getName());
      return false;
    });
    return out;
  };
  auto with = [&](std::set<std::string> more) {
    more.insert(empties.begin(), empties.end());
    return more;
  };
  struct Case {
    std::vector<int> sizes;
    std::set<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{}, empties},
      {{1, 0}, with({"spr_slot_1_m", "spr_slot_1_connect_m", "spr_slot_2_m", "spr_slot_3_s"})},
      {{3},
       with({"spr_slot_1_t", "spr_slot_2_t", "spr_slot_3_t", "spr_slot_4_t", "spr_slot_1_connect_t", "spr_slot_2_connect_t",
             "spr_slot_3_connect_t"})},
      // A class beyond the strip's words (damaged data) marks nothing but still takes its slot.
      {{7, 0}, with({"spr_slot_2_s"})},
  };
  for (const Case& c : cases) {
    strip->set(c.sizes);
    EXPECT_EQ(shown(), c.expected) << c.sizes.size();
  }
  keep(0, 1, 2);
  keep(1, 2, 1);
  strip->set(std::vector<const MONSTER_INFO*>{&SynGame_GetAllMonsterInfo()[0], &SynGame_GetAllMonsterInfo()[1]});
  EXPECT_EQ(shown(), with({"spr_slot_1_m", "spr_slot_1_connect_m", "spr_slot_2_m", "spr_slot_3_s"}));
}

}  // namespace
