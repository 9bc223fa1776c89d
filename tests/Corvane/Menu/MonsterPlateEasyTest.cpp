/*
 * Checks the smaller monster widgets: the light plate, the fixed-size plate and the strip of party
 * slots. Tests fill monster records through the fixture, build a widget from a record, a kind
 * number or a list of sizes, and look at which named nodes are visible and what they draw. Widgets
 * are then given new data, because marks, locks and grey-outs of the earlier state must be either
 * cleared or carried over. Taps need the plate in the scene and a frame run first.
 */
#include "Corvane/Menu/MonsterPlateEasy.h"

#include <set>
#include <string>
#include <vector>

#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterSlot.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Battle/BtlMns.h"
#include "MonsterPlateFixture.h"

namespace {

using Corvane::Menu::MonsterPlateInfo;

constexpr uint16_t kLargeTrait = 29;  // makes a monster large whatever its kind

// Kind 1 is small, but the trait makes this monster large. The light plate looks at the kind and
// picks node_s, the full plate counts the trait and picks node_g, and the slot size is 2, the
// class of large. The two plates may therefore differ for one monster.
TEST_F(MonsterPlateTest, LightPlateTakesTheKindSizeTheFullPlateTheTraitOne) {
  MONSTER_INFO& m = keep(0, 1, 1);
  m.optional_feat.newFeat = kLargeTrait;
  auto light = Corvane::Menu::MonsterPlateEasy::create(MonsterPlateInfo(m, nullptr));
  auto full = Corvane::Menu::MonsterPlate::create(MonsterPlateInfo(m, nullptr));
  EXPECT_EQ(light->sizeNode().getName(), "node_s");
  EXPECT_EQ(full->sizeNode().getName(), "node_g");
  EXPECT_EQ(MonsterPlateInfo(m, nullptr).slotSize(), 2) << "a value's slot size counts the trait";
}

// The light plate's frame colour and picture, its player background and its sex icon follow the
// record and the side; a question shows the small layout; a grey-out outlives a change of monster.
TEST_F(MonsterPlateTest, LightPlateFrameBackgroundAndSexFollowTheRecord) {
  struct Case {
    const char* what;
    int side;  // -1: no battle monster
    uint8_t step, sex;
    std::vector<int> colour;
    bool player;
  };
  const Case cases[] = {
      {"kept", -1, 0, 0, {255, 209, 90}, true},
      {"ally standby", 2, 1, 1, {200, 255, 255}, true},
      {"enemy party", 1, 0, 2, {255, 170, 160}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MONSTER_INFO& m = keep(0, 1, 2);
    m.step = c.step;
    m.sex = c.sex;
    BTLMNS bm{};
    bm.exist = 1;
    // The battle monster is passed on only when the case has a side; the -1 is turned into 0 so
    // that the unused value still fits the unsigned field.
    bm.side = static_cast<uint8_t>(c.side < 0 ? 0 : c.side);
    // The plate is declared after the battle monster it was given, so it is destroyed first and
    // the pointer stays valid throughout its life.
    auto light = Corvane::Menu::MonsterPlateEasy::create(MonsterPlateInfo(m, c.side < 0 ? nullptr : &bm));
    tovix2d::Node& node = light->sizeNode();
    EXPECT_EQ(node.getName(), "node_m");
    const tovix2d::Color3B colour = at(node, "spr_icon_monster_frame01").getColor();
    EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b}), c.colour);
    EXPECT_TRUE(shows(at(node, "spr_icon_monster_frame01"),
                      Corvane::Menu::CommonMonsterPlate::monsterFrameFileName(c.step)));
    EXPECT_EQ(at(node, "spr_bg_player").isVisible(), c.player);
    tovix2d::RefPtr<tovix2d::Sprite> sex(tovix2d::Sprite::create());
    Corvane::Ui::Utils::changeSprite(*sex, Corvane::Menu::Utils::getGenderIconPath(c.sex));
    // The expected icon is made by the same helper and compared by sprite frame. If the helper
    // found no picture, both sides could be null and compare equal, so that is ruled out first.
    ASSERT_NE(sex->getSpriteFrame(), nullptr);
    EXPECT_EQ(dynamic_cast<tovix2d::Sprite&>(at(node, "spr_icon_gender")).getSpriteFrame(), sex->getSpriteFrame());
  }

  // Uses record 1 and kind 4, which is giant, so the plate starts in the largest layout and has to
  // leave it for the question.
  MONSTER_INFO& giant = keep(1, 2, 4);
  auto plate = Corvane::Menu::MonsterPlateEasy::create(MonsterPlateInfo(giant, nullptr));
  EXPECT_EQ(plate->sizeNode().getName(), "node_t");
  // Set before the change of monster on purpose: the layout shown afterwards is a different node,
  // which has to receive the grey-out anew.
  plate->setGrayOut(true);
  plate->resetMonsterPlateInfo(MonsterPlateInfo(giant, nullptr), true);
  EXPECT_EQ(plate->sizeNode().getName(), "node_s") << "a question shows the small layout";
  EXPECT_TRUE(at(*plate, "node_s").isVisible());
  EXPECT_FALSE(at(*plate, "node_t").isVisible());
  // White means no tint. Any other colour proves the grey-out without fixing its shade.
  EXPECT_NE(at(plate->sizeNode(), "node_monster01").getColor(), tovix2d::Color3B(255, 255, 255))
      << "the grey-out is applied to the new layout";
}

// A tap plays the decide sound; a pause and a touch lock are separate reasons.
TEST_F(MonsterPlateTest, LightPlateTapSoundsAndItsLocksAreSeparate) {
  MONSTER_INFO& m = keep(0, 1, 1);
  auto light = Corvane::Menu::MonsterPlateEasy::create(MonsterPlateInfo(m, nullptr));
  int taps = 0;
  light->setTouchCallback([&](Corvane::Menu::MonsterPlateEasy&) { ++taps; });
  addToScene(*light);
  frame();
  // Drops sounds recorded while the plate was set up, so the list below holds those of the tap.
  crikit::clearCalls();
  tapNode(light->sizeNode());
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Decide)}));
  light->enablePause(true);
  // Allowing touches must not end the pause, so the next tap still counts for nothing.
  light->enableTouch(true);
  frames(20);
  tapNode(light->sizeNode());
  EXPECT_EQ(taps, 1) << "still paused";
  light->enablePause(false);
  frames(20);
  tapNode(light->sizeNode());
  EXPECT_EQ(taps, 2);
  // Another monster of another size: the taps follow its layout.
  MONSTER_INFO& giant = keep(1, 2, 4);
  light->resetMonsterPlateInfo(MonsterPlateInfo(giant, nullptr));
  // Stops here if the layout did not change; the tap below is aimed at this node and would
  // otherwise prove nothing about the giant one.
  ASSERT_EQ(light->sizeNode().getName(), "node_t");
  frames(20);
  tapNode(light->sizeNode());
  EXPECT_EQ(taps, 3);
}

// Hibernation has no node of its own. It borrows the party/standby mark and swaps its picture, so
// the mark is hidden for a monster in neither group until the hibernate update turns it on.
TEST_F(MonsterPlateTest, LightPlateHibernationTakesThePartyPlace) {
  MONSTER_INFO& m = keep(0, 1, 1);
  m.sleep_flg = 1;
  auto light = Corvane::Menu::MonsterPlateEasy::create(MonsterPlateInfo(m, nullptr));
  tovix2d::Node& mark = at(light->sizeNode(), "spr_icon_party_standby");
  light->setVisiblePartyStandbyIcon(true);
  EXPECT_FALSE(mark.isVisible()) << "neither in party nor on standby";
  // The return value tells whether the icon is shown, which is the case here because sleep_flg is
  // set.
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
  // The position in this list is the size class: 0 small, 1 medium, 2 large, 3 giant.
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
  // Kind 0 clears both the icon and the size mark. Kinds 2 and 4 give classes 1 and 3. For 2048
  // and 3000 there is no size to show, but an icon is still placed. The count never passes 1, so a
  // new icon replaces the old one.
  for (const Case& c : {Case{0, 0, {}}, Case{2, 1, {1}}, Case{4, 1, {3}}, Case{2048, 1, {}}, Case{3000, 1, {}}}) {
    plate->setKind(c.kind, nullptr, false, false);
    EXPECT_EQ(holder.getChildrenCount(), c.icons) << c.kind;
    EXPECT_EQ(shownSizes(), c.sizes) << c.kind;
  }
  MONSTER_INFO& m = keep(0, 1, 1);
  m.optional_feat.newFeat = kLargeTrait;
  m.step = 1;
  // With a record given, its trait outweighs the small size of kind 1, and its step chooses the
  // frame picture.
  plate->setKind(1, &m, false, false);
  EXPECT_EQ(shownSizes(), (std::vector<int>{2})) << "a record's traits count";
  EXPECT_TRUE(shows(at(*plate, "spr_icon_monster_flame02"), "icon_monster_frame_03.png"));
  m.step = 9;  // damaged save
  // Step 9 has no frame picture of its own. With the last flag set, the plate shows the red frame
  // and the second background.
  plate->setKind(1, &m, false, true);
  EXPECT_TRUE(shows(at(*plate, "spr_icon_monster_flame02"), "icon_monster_frame_red.png"));
  EXPECT_TRUE(shows(at(*plate, "spr_icon_monster_bg02"), "icon_monster_bg_02.png"));
  plate->setVisibleSizeIcon(false);
  EXPECT_TRUE(shownSizes().empty());
  // A question shows the question icon in place of the kind's.
  for (bool question : {false, true}) {
    plate->setKind(2, nullptr, question, false);
    tovix2d::RefPtr<tovix2d::Sprite> expected =
        Corvane::Ui::Utils::createSprite(Corvane::Menu::CommonMonsterPlate::monsterIconFileName(2, 0, question, false));
    ASSERT_NE(expected.get(), nullptr);
    // Must hold before the first child is read, since front() on an empty list is undefined.
    ASSERT_EQ(holder.getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<tovix2d::Sprite&>(*holder.getChildren().front()).getSpriteFrame(), expected->getSpriteFrame())
        << question;
  }
  plate->setVisibleFrame(false);
  EXPECT_FALSE(at(*plate, "spr_icon_monster_flame02").isVisible());
  plate->setVisibleFrame(true);
  EXPECT_TRUE(at(*plate, "spr_icon_monster_flame02").isVisible());
}

// A monster of class n fills n + 1 slots, and a connector joins each pair of neighbouring slots it
// fills. The four empty slot pictures stay visible underneath in every case.
TEST_F(MonsterPlateTest, SlotStripShowsEachMembersSlots) {
  auto strip = Corvane::Menu::MonsterSlot::create();
  const std::set<std::string> empties = {"spr_slot_1_empty", "spr_slot_2_empty", "spr_slot_3_empty", "spr_slot_4_empty"};
  auto shown = [&] {
    std::set<std::string> out;
    // Returning false keeps the walk going, so the set holds the names of the visible sprites
    // throughout the strip.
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
  // Sizes 1 and 0 take slots 1 to 2 and slot 3, with one connector. Size 3 takes the four slots
  // with three connectors. The unknown class 7 takes a single slot without a mark, so the small
  // monster after it lands in slot 2.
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
    // The same strip is reused, so marks left over from the previous case would show up as extra
    // names.
    strip->set(c.sizes);
    EXPECT_EQ(shown(), c.expected) << c.sizes.size();
  }
  keep(0, 1, 2);
  keep(1, 2, 1);
  // The overload for records works out the sizes itself: kinds 2 and 1 are classes 1 and 0, so the
  // result equals that of the second case above.
  strip->set(std::vector<const MONSTER_INFO*>{&SynGame_GetAllMonsterInfo()[0], &SynGame_GetAllMonsterInfo()[1]});
  EXPECT_EQ(shown(), with({"spr_slot_1_m", "spr_slot_1_connect_m", "spr_slot_2_m", "spr_slot_3_s"}));
}

}  // namespace
