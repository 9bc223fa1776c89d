/*
 * Tests the number picker by pressing its buttons and the back key and checking the value, the
 * labels, the sounds and the three callbacks. Data takes the lower bound, the upper bound, the
 * current value, the start value and an extra number whose meaning depends on the window type. The
 * fixture builds a window, records what its callbacks report and starts with a fresh sound player,
 * so that each sound count covers one window only. Holding time is measured in frames, and closing
 * by a button takes some frames after the tap, which is why many checks run frames first.
 */
#include "Corvane/Menu/NumericalSelectWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Utils.h"
#include "Battle/ItemTbl.h"
#include "GameData/Item.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "MenuWidgetFixture.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::Menu::Window::NoticeWindow;

using Corvane::Menu::NumericalSelectWindow;
using Data = NumericalSelectWindow::Data;
namespace Se = Corvane::Menu::Se;

class NumericalSelectWindowTest : public MenuWidgetTest {
protected:
  // The callbacks are hooked up before setData, so a change reported by setData itself would land
  // in changed; the tests expect none. The sound player is renewed last, which leaves out sounds
  // from building the window. The lists and the closed count are not reset here, so a test that
  // makes several windows clears what it checks.
  NumericalSelectWindow& make(NumericalSelectWindow::eType type, const Data& data) {
    window = NumericalSelectWindow::create(type);
    scene->addChild(window.get());
    window->setCallbackChanged([this](const Data& d) { changed.push_back(d.value); });
    window->setCallbackDecided([this](int32_t v) { decided.push_back(v); });
    window->setCallbackClosed([this] { ++closed; });
    window->setData(data);
    frame();
    soundkit::freshSoundPlayer();
    return *window;
  }
  tovix2d::Node& node(const std::string& name) { return Tovix2dEx::child(*window, name); }
  std::string text(const std::string& name) { return Tovix2dEx::child<tovix2d::Label>(*window, name).getString(); }
  // Anything but pure white counts as grey, whatever the exact tint.
  bool gray(const std::string& name) { return node(name).getColor() != tovix2d::Color3B::WHITE; }
  int sounds(Se::eID id) const {
    int n = 0;
    for (uint32_t s : soundkit::startedIds()) n += s == Se::getSeId(id) ? 1 : 0;
    return n;
  }
  // The length of the press decides how many steps it makes: two frames give a single step, longer
  // ones reach the repeats. The point is taken before the press, and the two frames at the end let
  // the release take effect before the next touch.
  void hold(const std::string& name, int frameCount) {
    const tovix2d::Vec2 p = middle(node(name));
    down(1, p);
    frames(frameCount);
    up(1, p);
    frames(2);
  }

  // Keeps the window alive after it leaves the scene, so its data can still be read.
  tovix2d::RefPtr<NumericalSelectWindow> window;
  std::vector<int32_t> changed;
  std::vector<int32_t> decided;
  int closed = 0;
};

// The value 5 is already the upper bound. The button is grey but still answers, and a press of 30
// frames, long enough for repeats, must not repeat the sound. A second press sounds again, so the
// limit is per touch.
TEST_F(NumericalSelectWindowTest, HoldingAtTheBoundPlaysNgOncePerTouch) {
  make(NumericalSelectWindow::Owned, Data(0, 5, 5, 0, 9));

  EXPECT_TRUE(gray("node_btn_up01"));
  hold("node_btn_up01", 30);
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_TRUE(changed.empty());
  hold("node_btn_up01", 30);
  EXPECT_EQ(sounds(Se::Ng), 2);
}

TEST_F(NumericalSelectWindowTest, HoldingRepeatsUpToTheBound) {
  make(NumericalSelectWindow::Owned, Data(0, 5, 1, 0, 9));
  // Two frames are too short for a repeat, so the value goes from 1 to 2 and no further.
  hold("node_btn_up01", 2);
  EXPECT_EQ(changed, std::vector<int32_t>{2});
  EXPECT_EQ(sounds(Se::NumericalSelect), 1);
  // Held: after half a second every twelfth of one, and it stops at max.
  hold("node_btn_up01", 40);
  EXPECT_EQ(window->getData().value, 5);
  EXPECT_EQ(changed, (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_EQ(text("lab_value"), "5");
  // In an Owned window this is the extra number less the value: 9 - 5 = 4.
  EXPECT_EQ(text("lab_skill_point_after"), "4");
  // The big button steps by ten, but only 5 are left above the lower bound, so the value stops at
  // 0 and does not become -5.
  hold("node_btn_down02", 2);
  EXPECT_EQ(window->getData().value, 0);
  EXPECT_TRUE(gray("node_btn_down01"));
  EXPECT_TRUE(gray("node_btn_down02"));
  EXPECT_FALSE(gray("node_btn_up02"));
}

// One step when the touch begins, the next only after half a second, then twelve a second.
TEST_F(NumericalSelectWindowTest, HoldingWaitsHalfASecondThenRepeatsTwelveASecond) {
  // Each window starts at 0, so the value is one step for the touch plus the repeats: none after
  // 14 frames, one after 16 and three after 24.
  struct Case {
    int frames;
    int32_t value;
  } cases[] = {{14, 1}, {16, 2}, {24, 4}};  // the listener waits whole frames between repeats
  for (const Case& c : cases) {
    make(NumericalSelectWindow::Owned, Data(0, 100, 0, 0, 9));
    hold("node_btn_up01", c.frames);
    EXPECT_EQ(window->getData().value, c.value) << c.frames << " frames";
    window->removeFromParent();
  }
}

TEST_F(NumericalSelectWindowTest, WithoutStepCallbacksTheBigButtonsStepByTen) {
  make(NumericalSelectWindow::Owned, Data(0, 100, 30, 0, 200));
  hold("node_btn_up02", 2);
  EXPECT_EQ(window->getData().value, 40);
  hold("node_btn_down02", 2);
  hold("node_btn_down02", 2);
  EXPECT_EQ(window->getData().value, 20);
  // Each press reports its own result, so the value 30 between the two downward presses appears
  // too.
  EXPECT_EQ(changed, (std::vector<int32_t>{40, 30, 20}));
}

TEST_F(NumericalSelectWindowTest, AStepOfZeroLeavesTheValueAndSoundsNg) {
  make(NumericalSelectWindow::SkillPoint, Data(0, 50, 3, 3, 20));
  // A step callback replaces the fixed step of ten for the big up button. A result of 0 is treated
  // like a bound: no change, only the Ng sound.
  window->setCallbackStepUp([](const Data&) { return 0; });
  hold("node_btn_up02", 2);
  EXPECT_EQ(window->getData().value, 3);
  EXPECT_EQ(sounds(Se::Ng), 1);
  // The callback receives the current data, here with 20 as the extra number, so the value goes
  // from 3 to 3 + 20 = 23.
  window->setCallbackStepUp([](const Data& d) { return d.extra; });
  hold("node_btn_up02", 2);
  EXPECT_EQ(window->getData().value, 23);
}

// Value and start value are both 3, so there is nothing to decide. The button is grey, and the
// window neither reports a value nor closes.
TEST_F(NumericalSelectWindowTest, DecidingTheStartValueOnlySoundsNg) {
  make(NumericalSelectWindow::SkillPoint, Data(0, 50, 3, 3, 20));
  EXPECT_TRUE(gray("node_btn_right"));
  tapNode(node("node_btn_right"));
  frames(5);
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_TRUE(decided.empty());
  EXPECT_EQ(closed, 0);
}

TEST_F(NumericalSelectWindowTest, DecideSoundsByTypeAndClosesAfterTheRelease) {
  struct Case {
    NumericalSelectWindow::eType type;
    Se::eID sound;
  };
  const Case cases[] = {{NumericalSelectWindow::SkillPoint, Se::SkillSet},
                        {NumericalSelectWindow::Owned, Se::Decide},
                        {NumericalSelectWindow::Price, Se::MoneyClink}};
  for (const Case& c : cases) {
    // The lists belong to the fixture and would otherwise carry the result of the previous type
    // into this round.
    decided.clear();
    closed = 0;
    make(c.type, Data(0, 10, 4, 0, 5));
    tapNode(node("node_btn_right"));
    // Checked before any further frame is run: the decided value arrives with the tap, while the
    // closed callback is only looked for after ten frames.
    EXPECT_EQ(decided, std::vector<int32_t>{4}) << c.type;
    EXPECT_EQ(sounds(c.sound), 1) << c.type;
    frames(10);
    EXPECT_EQ(closed, 1) << c.type;
    // Disabled now.
    tapNode(node("node_btn_right"));
    EXPECT_EQ(decided.size(), 1u) << c.type;
    window->removeFromParent();
  }
}

TEST_F(NumericalSelectWindowTest, WithoutAutoDisableADecideLeavesItOpen) {
  make(NumericalSelectWindow::SkillPoint, Data(0, 10, 4, 0, 5));
  // Without automatic disabling a decide reports its value and the window stays usable, so the
  // same value can be decided twice. The left button closes it as usual.
  window->setAutoDisable(false);
  tapNode(node("node_btn_right"));
  frames(10);
  tapNode(node("node_btn_right"));
  frames(10);
  EXPECT_EQ(decided, (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(closed, 0);
  tapNode(node("node_btn_left"));
  EXPECT_EQ(sounds(Se::Close), 1);
  // The sound comes with the tap, the closed callback only in the frames that follow.
  EXPECT_EQ(closed, 0);
  frames(10);
  EXPECT_EQ(closed, 1);
}

TEST_F(NumericalSelectWindowTest, LabelsAndHiddenPartsFollowTheType) {
  // For skill points the extra number is what can be spent, and only the points above the start
  // value cost anything: 20 - (7 - 3) = 16.
  make(NumericalSelectWindow::SkillPoint, Data(0, 50, 7, 3, 20));
  EXPECT_EQ(text("lab_skill_point_before"), "20");
  EXPECT_EQ(text("lab_skill_point_after"), "16");
  EXPECT_EQ(text("lab_skill_point"), "7");
  EXPECT_FALSE(node("node_mini_header02").isVisible());
  EXPECT_FALSE(node("node_lab_set03").isVisible());
  window->removeFromParent();

  // Here the start value of 1 plays no part: 9 - 4 = 5 remain. The gold label multiplies value and
  // extra number, 4 * 9 = 36.
  make(NumericalSelectWindow::Owned, Data(0, 9, 4, 1, 9));
  EXPECT_EQ(text("lab_skill_point_before"), "9");
  EXPECT_EQ(text("lab_skill_point_after"), "5");
  EXPECT_EQ(text("lab_value"), "4");
  EXPECT_EQ(text("lab_value_gold"), "36");
  EXPECT_FALSE(node("node_mini_header01").isVisible());
  EXPECT_FALSE(node("node_lab_set02").isVisible());
  EXPECT_FALSE(node("lab_skill_point").isVisible());
  EXPECT_TRUE(node("node_mini_header02").isVisible());
  EXPECT_TRUE(node("node_lab_set01").isVisible());
  EXPECT_TRUE(node("node_lab_set03").isVisible());
  window->removeFromParent();

  // 50 * 30000 is 1500000, which the label caps at 999999.
  make(NumericalSelectWindow::Price, Data(0, 99, 50, 0, 30000));
  EXPECT_EQ(text("lab_value"), "50");
  EXPECT_EQ(text("lab_value_gold"), "999999");
  EXPECT_FALSE(node("node_lab_set01").isVisible());
  EXPECT_TRUE(node("node_mini_header02").isVisible());
  // 99 times 2^30 does not fit into 32 bits and would wrap to a negative number there, so the cap
  // must hold without such a wrap.
  window->setData(Data(0, 99, 99, 0, 1 << 30));
  EXPECT_EQ(text("lab_value_gold"), "999999");
  // A smaller price after a capped one shows its real product again, 3 * 12 = 36.
  window->setData(Data(0, 99, 3, 0, 12));
  EXPECT_EQ(text("lab_value_gold"), "36");
}

// A stone shows the stone of its first category, any other item the icon of its kind.
TEST_F(NumericalSelectWindowTest, TheItemHeaderShowsTheIconOfTheItemsKind) {
  namespace Icon = Corvane::Menu::Utils::Icon;
  std::filesystem::path root;
  // An assertion in the helper would only leave the helper, so the wrapper is needed to end this
  // test as well.
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-menu-widgets-", {"textures"}, &root));
  // Not read again, but kept alive to the end of the test while the icons are looked up by name.
  const auto pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  items[30].category = 16;  // kind 7, a stone
  // Both items have the same first category, so the icon tells which field was used: the stone
  // takes 2 from category1, the other item takes 3 from its kind.
  items[30].category1 = 2;
  items[31].category = 11;  // kind 3
  items[31].category1 = 2;
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  struct Case {
    int item;
    std::string icon;
  } cases[] = {{30, Icon::getStoneName(static_cast<Icon::eStoneFiles>(2))},
               {31, Icon::getItemName(static_cast<Icon::eItemFiles>(3))}};
  for (const Case& c : cases) {
    make(NumericalSelectWindow::Owned, Data(0, 9, 1, 0, 9));
    window->setItem(c.item);
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(node("node_mini_header02"), "spr_icon_item");
    tovix2d::SpriteFrame* frame = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.icon);
    // Without this check a name that is not in the cache could compare null with null and pass.
    ASSERT_NE(frame, nullptr) << c.icon;
    EXPECT_EQ(icon.getSpriteFrame(), frame) << c.item << " " << c.icon;
    window->removeFromParent();
  }
  // The table is global, so it is released before the test ends and while the local items still
  // exist.
  Item_ReleaseItemTbl();
}

// With both bounds at 2 no step is possible in either direction. The right button stays white
// because the value 2 still differs from the start value 0.
TEST_F(NumericalSelectWindowTest, EqualBoundsGreyAllFourSteps) {
  make(NumericalSelectWindow::Owned, Data(2, 2, 2, 0, 9));
  for (const char* name : {"node_btn_up01", "node_btn_down01", "node_btn_up02", "node_btn_down02"}) {
    EXPECT_TRUE(gray(name)) << name;
  }
  EXPECT_FALSE(gray("node_btn_left"));
  EXPECT_FALSE(gray("node_btn_right"));
}

// The back key does nothing until it is enabled. Then it closes within one frame, without the wait
// that a tapped button has, and afterwards neither a tap nor another back key has an effect.
TEST_F(NumericalSelectWindowTest, TheBackKeyClosesAtOnceOnceEnabled) {
  make(NumericalSelectWindow::Owned, Data(0, 10, 4, 0, 5));
  pressBackKey();
  frame();
  EXPECT_EQ(closed, 0);
  window->enableBackKey(true);
  pressBackKey();
  frame();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(sounds(Se::Close), 1);
  tapNode(node("node_btn_right"));
  EXPECT_TRUE(decided.empty());
  pressBackKey();
  frame();
  EXPECT_EQ(closed, 1);
}

// A back key while a close or a decide still plays its release ends in the one closed callback.
TEST_F(NumericalSelectWindowTest, TheBackKeyDuringTheReleaseClosesOnlyOnce) {
  // Both buttons are tried, because each of them starts a release during which the back key is
  // still on.
  for (const char* button : {"node_btn_left", "node_btn_right"}) {
    closed = 0;
    make(NumericalSelectWindow::Owned, Data(0, 10, 4, 0, 5));
    window->enableBackKey(true);
    tapNode(node(button));
    pressBackKey();
    frames(10);
    EXPECT_EQ(closed, 1) << button;
    window->removeFromParent();
  }
}

// Between the two in rank: over a window's back button, under a message box.
TEST_F(NumericalSelectWindowTest, TheBackKeyRanksOverBackButtonsAndUnderMessageBoxes) {
  tovix2d::RefPtr<Corvane::Menu::Button::Back> back = Corvane::Menu::Button::Back::create();
  back->setup();
  back->setCallbackMenuBack();
  make(NumericalSelectWindow::Owned, Data(0, 10, 4, 0, 5));
  window->enableBackKey(true);
  // Enabled after the window on purpose: if the latest one simply won, the back button would take
  // the key.
  back->enable(true);
  pressBackKey();
  frame();
  EXPECT_EQ(closed, 1) << "the picker, not the back button enabled after it";
  EXPECT_NE(back->getProc(), Corvane::Menu::Base::Back);

  closed = 0;
  std::vector<NoticeWindow::eButton> pressed;
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
  box->setCallback([&pressed](NoticeWindow&, NoticeWindow::eButton b) { pressed.push_back(b); });
  // The other way round, the window is made and enabled after the box, and the box still gets the
  // key. Rank decides in both halves, not the order of enabling.
  make(NumericalSelectWindow::Owned, Data(0, 10, 4, 0, 5));
  window->enableBackKey(true);
  pressBackKey();
  frame();
  EXPECT_EQ(pressed, std::vector<NoticeWindow::eButton>{NoticeWindow::Decision}) << "the box made before it";
  EXPECT_EQ(closed, 0);
  box->close();
}

TEST_F(NumericalSelectWindowTest, ADisabledWindowIgnoresTouches) {
  make(NumericalSelectWindow::Owned, Data(0, 10, 4, 0, 5));
  window->enable(false);
  // The same press is made twice, first without effect and then, after enabling, as one step from
  // 4 to 5.
  hold("node_btn_up01", 2);
  tapNode(node("node_btn_right"));
  EXPECT_EQ(window->getData().value, 4);
  EXPECT_TRUE(decided.empty());
  window->enable(true);
  hold("node_btn_up01", 2);
  EXPECT_EQ(window->getData().value, 5);
}

}  // namespace
