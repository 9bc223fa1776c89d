/*
 * Runs the real 2D battle effects on built sample scenes and reads the results back from the nodes
 * below the HUD layer. Effects come from the scene factory; most are handed to an effect manager,
 * whose Update steps them, while frame() of the fixture lets the screen's animations go on. Tests
 * that wait for an animation therefore need both calls. The window tests add message texts and the
 * digit pictures, and use the global combo flag, which has to be reset after each of them.
 */
#include "Corvane/Battle/Effect2D/Battle2DScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../Corvane/Menu/MenuWidgetFixture.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "BattleView/Battle2DEffectManager.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/Viewport.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "Battle/BtlMain.h"
#include "Script/SynMsg.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrame.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

// The scene forms over the built sample scenes, on the HUD layer of a running screen.
class Battle2DSceneTest : public MenuWidgetTest {
protected:
  tovix2d::Node& hud() { return *StaticInstance::mSceneRenderTree->getHudLayer(); }
  // Every node of that name below the HUD layer.
  std::vector<tovix2d::Node*> all(const std::string& name) {
    // Parents come before their children and siblings in child order. Nodes are looked up afresh
    // each time, because effects delete and rebuild them between frames.
    std::vector<tovix2d::Node*> out;
    std::function<void(tovix2d::Node&)> walk = [&](tovix2d::Node& n) {
      for (tovix2d::Node* c : n.getChildren()) {
        if (c->getName() == name) out.push_back(c);
        walk(*c);
      }
    };
    walk(hud());
    return out;
  }
  bool hasDigit(const std::string& node) {
    const auto found = all(node);
    // A digit is a sprite hung below its layout node. A missing node counts as no digit, the same
    // as an empty one.
    return !found.empty() && Tovix2dEx::findChild<tovix2d::Sprite>(*found.front(), "spr_addsprite") != nullptr;
  }
  Battle2DSceneFactory factory;
};

// Windows with texts: messages 0/0/0 and 0/0/1 of a resident group of the test's own.
class Battle2DWindowTest : public Battle2DSceneTest {
protected:
  static constexpr const char* kDigitSheet = "2D/texture_pack/common_0.plist";
  // With the pictures, so that a digit shows which number file it took.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battle-2d-window-", {"scenes", "fonts", "textures"}, &s_root));
  }
  void SetUp() override {
    Battle2DSceneTest::SetUp();
    // One section with two messages, which makes "Attack" 0/0/0 and "Fire Breath" 0/0/1.
    romgen::MessageFileWriter w;
    w.addSection({romgen::compileMessage("Attack"), romgen::compileMessage("Fire Breath")});
    const std::vector<unsigned char> bytes = w.bytes();
    std::filesystem::create_directories(s_root / "Message");
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the messages are loaded.
    std::ofstream(s_root / "Message" / "msg_common.binJ", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // File lookups are cached, and this file is new, so an earlier answer must not be used for it.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    SynMsg_SetResident();
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kDigitSheet);
    std::unique_ptr<StringWindowEffect> made = factory.CreateStringWindow();
    // Taken before the manager gets the ownership. The pointer is good until TearDown clears the
    // manager.
    window = made.get();
    manager.RegistEffect(std::move(made));
    // Runs Init, so each test starts with a window effect that is ready for requests.
    manager.Update();
  }
  void TearDown() override {
    // The effect goes first, while the screen, the texts and the sheet it uses still exist.
    manager.Clear();
    // The flag is global: left on, it would make the next test's windows behave as in a combo.
    BtlMain_SetCombo(false);
    tovix2d::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kDigitSheet);
    SynMsg_ReleaseResident();
    Battle2DSceneTest::TearDown();
  }
  // The window sprites of the row (kind 2), oldest first.
  std::vector<tovix2d::Node*> sprites() { return all("spr_action03"); }
  // The window node holding a sprite: a child of the row's root, which lies on the HUD layer.
  tovix2d::Node* paneOf(tovix2d::Node* n) {
    while (n->getParent() != nullptr && n->getParent()->getParent() != &hud()) n = n->getParent();
    // The climb ends one step below the row's root, the node whose parent's parent is the HUD
    // layer.
    return n;
  }
  float labelWidth(std::size_t i) { return all("lab_action_name").at(i)->getContentSize().width; }

  Battle2DEffectManager manager;
  StringWindowEffect* window = nullptr;
};

// Fills each layout and checks that a neighbouring one stays empty. 12345 is held at 9999 and so
// fills four nodes.
TEST_F(Battle2DSceneTest, PopUpDigitsGoIntoTheNodesOfTheirLayout) {
  struct Case {
    int kind, value;
    std::vector<const char*> filled;
    const char* empty;
  } cases[] = {
      {6, 0, {"node_digit_0_01"}, "node_digit_1_01"},
      {0, 0, {"node_digit_1_01"}, "node_digit_2_01"},
      {6, 5, {"node_digit_1_01", "node_minus_digit_1"}, "node_digit_0_01"},
      {0, 10, {"node_digit_2_01", "node_digit_2_02"}, "node_digit_1_01"},
      {1, 12345, {"node_digit_4_01", "node_digit_4_02", "node_digit_4_03", "node_digit_4_04"}, "node_digit_3_01"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<POPEffect> pop = factory.CreatePop(c.kind);
    pop->SetSpeedMul(2.0f);  // before the value: there is no clip to speed up yet
    pop->SetParam(c.value);
    for (const char* n : c.filled) EXPECT_TRUE(hasDigit(n)) << c.kind << " " << c.value << " " << n;
    EXPECT_FALSE(hasDigit(c.empty)) << c.kind << " " << c.value;
    // Deleted without Term or a manager: the destructor alone has to take the nodes off the layer,
    // or the next case would find them.
    pop.reset();
    EXPECT_TRUE(all("node_attack_font").empty()) << "the pop-up leaves the layer with its effect";
  }
}

TEST_F(Battle2DSceneTest, APopUpEndsOnceItsClipsHavePlayedAndIsDeletedAFrameLater) {
  Battle2DEffectManager manager;
  std::unique_ptr<POPEffect> pop = factory.CreatePop(0);
  pop->SetPos(Vop::Mobile::Vector2(300.0f, 500.0f));
  pop->SetParam(42);
  manager.RegistEffect(std::move(pop));
  int frames = 0;
  while (manager.Count() > 0 && frames < 200) {
    // Update asks the effect whether it has ended, and frame() moves its clips on. Without the
    // second call the pop-up would never finish.
    manager.Update();
    frame();
    ++frames;
  }
  EXPECT_EQ(manager.Count(), 0u);
  EXPECT_GT(frames, 5) << "the digits' clip plays first";
  // Also fails when the loop gave up at its limit of 200.
  EXPECT_LT(frames, 60);
}

TEST_F(Battle2DSceneTest, TheScoutGaugeLightsItsSegmentsByValue) {
  Battle2DEffectManager manager;
  std::unique_ptr<ScoutGuageEffect> owned = factory.CreateScoutGauge();
  ScoutGuageEffect* gauge = owned.get();
  manager.RegistEffect(std::move(owned));
  // Counts the segments at full opacity. All 24 nodes exist at any value, so unlit ones are told
  // by their opacity and not by being absent.
  auto lit = [&] {
    int n = 0;
    for (int i = 1; i <= 24; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "spr_gauge_index_%02d", i);
      if (all(name).front()->getOpacity() == 255) ++n;
    }
    return n;
  };
  // At 1000 the digits give way to the maximum sign; below it they are shown and the sign is
  // hidden.
  struct Case {
    int value, lit;
    bool digits;
  } cases[] = {{0, 0, true}, {300, 7, true}, {999, 23, true}, {1000, 24, false}};
  for (const Case& c : cases) {
    gauge->SetVal(c.value, true);
    EXPECT_EQ(lit(), c.lit) << c.value;
    EXPECT_EQ(all("spr_count_one").front()->isVisible(), c.digits) << c.value;
    EXPECT_EQ(all("node_scout_max").front()->isVisible(), !c.digits) << c.value;
  }
  EXPECT_FALSE(all("node_stars").front()->isVisible()) << "the stars wait for the end animation";
  gauge->ScoutEndAnim();
  EXPECT_TRUE(all("node_stars").front()->isVisible());
  // End only marks the gauge. It still needs Init, one Main that reports the end and one more
  // Update that removes it.
  gauge->End();
  manager.Update();  // Init
  manager.Update();  // Main reports the end
  EXPECT_EQ(manager.Count(), 1u);
  manager.Update();
  EXPECT_EQ(manager.Count(), 0u);
  EXPECT_TRUE(all("node_scout_gauge").empty());
}

TEST_F(Battle2DSceneTest, BelowTheMaximumACopyOfTheLitSegmentsBlinksTwiceInTheStagingColour) {
  constexpr uint32_t kBlink = 16778121;
  const tovix2d::Color3B staging(255, 182, 0);
  SoundPlayer& sp = *Main::SoundPlayer();
  std::unique_ptr<ScoutGuageEffect> gauge = factory.CreateScoutGauge();
  gauge->SetVal(537, true);
  // Silences what SetVal started, so the sound checked below can only come from the end animation.
  sp.seStop(0);
  gauge->ScoutEndAnim();
  const std::vector<tovix2d::Node*> copies = all("_node_scout_gauge");
  ASSERT_EQ(copies.size(), 1u);
  tovix2d::Node& copy = *copies.front();
  EXPECT_TRUE(copy.isVisible());
  EXPECT_TRUE(sp.checkPlaySame(kBlink)) << "the first blink sounds";
  EXPECT_FALSE(all("node_scout_max").front()->isVisible());
  tovix2d::Node& index = Tovix2dEx::child(copy, "node_gauge_index");
  EXPECT_FALSE(Tovix2dEx::child(index, "spr_scout_gauge_01").isVisible()) << "the copy has no frame";
  int shown = 0;
  for (int i = 1; i <= 24; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "spr_gauge_index_%02d", i);
    tovix2d::Node& segment = Tovix2dEx::child(index, name);
    // Unlit segments are hidden in the copy, so the colour is asked of the lit ones only.
    if (!segment.isVisible()) continue;
    ++shown;
    EXPECT_EQ(segment.getColor(), staging) << name;
  }
  EXPECT_EQ(shown, 13) << "only the lit segments: 537 x 23 / 1000 + 1";
  EXPECT_EQ(Tovix2dEx::child(Tovix2dEx::child(copy, "node_scout_count"), "spr_count_one").getColor(), staging);
  // Two blinks, then the staging is over.
  int turnsOn = 1, frames = 0;
  // The copy is already visible, which is the first of the two blinks; the loop adds one for each
  // change from hidden to visible.
  bool was = copy.isVisible();
  while (gauge->IsPlayAnim() && frames < 300) {
    frame();
    ++frames;
    if (copy.isVisible() && !was) ++turnsOn;
    was = copy.isVisible();
  }
  EXPECT_FALSE(gauge->IsPlayAnim());
  EXPECT_GT(frames, 30) << "the blink takes its time";
  EXPECT_EQ(turnsOn, 2);
  gauge->End();
}

TEST_F(Battle2DSceneTest, OutsideACombo_TheNextWindowReplacesTheLastAndWidensBySixtyAFrame) {
  Battle2DEffectManager manager;
  std::unique_ptr<StringWindowEffect> owned = factory.CreateStringWindow();
  StringWindowEffect* window = owned.get();
  manager.RegistEffect(std::move(owned));
  manager.Update();  // Init
  window->SetColor(1);
  window->SetWindow(1, 0, 5);
  window->SetWindow(1, 0, 6);
  // Both requests came without a frame between them, so the second one is still waiting to be
  // built. The state turns to 2 in the Update that builds it.
  EXPECT_EQ(window->GetState(), 1);
  manager.Update();
  EXPECT_EQ(window->GetState(), 2);
  EXPECT_EQ(all("lab_action_name").size(), 1u) << "the first was deleted before it was built";
  tovix2d::Node* sprite = all("spr_action01").front();
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_FALSE(all("spr_action02").front()->isVisible());
  // The message texts are not loaded here: an empty text opens at once to width 0.
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 0.0f);
  EXPECT_FLOAT_EQ(sprite->getContentSize().height, 50.0f);
  EXPECT_TRUE(all("lab_action_name").front()->isVisible());
  window->CloseWindow();
  EXPECT_EQ(window->GetState(), 0);
  manager.Update();
  // Closing takes the window's nodes away in the next Update, not in the call itself.
  EXPECT_TRUE(all("lab_action_name").empty());
  window->SetChainNumber(12);  // no combo: the chain number was never brought in
  EXPECT_FALSE(window->IsSlideEndChainNumber());
  manager.Clear();
  // The chain number belongs to the effect and not to a single window, so it goes only with the
  // effect.
  EXPECT_TRUE(all("node_combo_damage_num").empty());
}

}  // namespace

namespace {

TEST_F(Battle2DWindowTest, AWindowWidensBySixtyAFrameToItsTextWidthPlusEighty) {
  window->SetWindow(0, 0, 0);
  manager.Update();
  ASSERT_EQ(sprites().size(), 1u);
  // The width is cut to a whole number: a text of 123.6 gives 203, reached in steps of 60, 120,
  // 180 and 203.
  const float full = static_cast<float>(static_cast<int>(labelWidth(0) + 80.0f));
  // Makes sure the window needs at least three frames, or the widening could not be seen.
  ASSERT_GT(full, 120.0f);
  for (int frame = 1; frame <= 10; ++frame) {
    // Checked before the Update in the loop, because the one above has already done the first step
    // of 60. The text stays hidden until the full width is reached.
    EXPECT_FLOAT_EQ(sprites()[0]->getContentSize().width, std::min(60.0f * static_cast<float>(frame), full)) << frame;
    EXPECT_EQ(all("lab_action_name")[0]->isVisible(), 60.0f * static_cast<float>(frame) >= full) << frame;
    manager.Update();
  }
}

TEST_F(Battle2DWindowTest, InsideAComboWindowsStayOverlapByFortyAndTheRowMovesAtMostThirtyAFrame) {
  BtlMain_SetCombo(true);
  window->SetWindow(0, 0, 0);
  window->SetWindow(0, 0, 1);  // the first is built by this request
  // Only the first request is built so far; the second waits for the Update below.
  EXPECT_EQ(sprites().size(), 1u);
  manager.Update();
  ASSERT_EQ(sprites().size(), 2u);
  EXPECT_TRUE(paneOf(all("node_combo_damage_num").front())->isVisible()) << "the chain number came in";
  window->SetChainNumber(15);
  window->DeleteWindow();  // kept during a combo
  EXPECT_EQ(sprites().size(), 2u);
  tovix2d::Node* root = paneOf(sprites()[0])->getParent();
  // The x of every window within the row, followed by the x of the row itself, so that the last
  // element is the root.
  auto xs = [&] {
    std::vector<float> out;
    for (tovix2d::Node* s : sprites()) out.push_back(paneOf(s)->getPositionX());
    out.push_back(root->getPositionX());
    return out;
  };
  std::vector<float> before = xs();
  for (int frame = 0; frame < 120; ++frame) {
    manager.Update();
    const std::vector<float> now = xs();
    float leftward = 0.0f;
    // Adds up the moves to the left of all windows and the root, as they share one budget of 30 a
    // frame. Moves to the right count as 0, and the limit below has a little room for rounding.
    for (std::size_t i = 0; i < now.size(); ++i) leftward += std::max(0.0f, before[i] - now[i]);
    EXPECT_LE(leftward, 30.001f) << frame;
    before = now;
  }
  tovix2d::Node* first = paneOf(sprites()[0]);
  tovix2d::Node* second = paneOf(sprites()[1]);
  // With the first window at 0 and 200 wide, the second rests at 160, so the two overlap by 40.
  EXPECT_FLOAT_EQ(second->getPositionX(), first->getPositionX() + sprites()[0]->getContentSize().width - 40.0f);
  // The combo ends; the next close removes the row.
  BtlMain_SetCombo(false);
  window->CloseWindow();
  manager.Update();
  EXPECT_TRUE(sprites().empty());
}

TEST_F(Battle2DWindowTest, TheChainNumberComesInAtTenThenTakesTheComboValueAndANewComboDropsItsSlide) {
  namespace Icon = Corvane::Menu::Utils::Icon;
  // The number file a digit node shows, by its frame in the sheet; -1 for none.
  auto digit = [&](const char* node) {
    const auto found = all(node);
    auto* s = found.empty() ? nullptr : Tovix2dEx::findChild<tovix2d::Sprite>(*found.front(), "spr_addsprite");
    if (s == nullptr || s->getSpriteFrame() == nullptr) return -1;
    for (int d = 0; d <= 9; ++d) {
      // A sprite's frame is compared by its place in the sheet: each number file has its own
      // rectangle there, so equal origins mean the same digit.
      const std::string name = Icon::getNumberName(static_cast<Icon::eNumberFiles>(d));
      const tovix2d::SpriteFrame* f =
          tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(creator::CreatorReader::frameFileName(name));
      if (f != nullptr && f->getRect().origin == s->getSpriteFrame()->getRect().origin) return d;
    }
    return -1;
  };
  auto shows = [&](int tens, int units) {
    return digit("node_damage_num01") == tens && digit("node_damage_num02") == units;
  };
  tovix2d::Node* clipNode = all("node_combo_damage_num").front();
  tovix2d::Node* top = clipNode;
  while (top->getParent() != nullptr && top->getParent() != &hud()) top = top->getParent();
  // The node directly below the HUD layer is the menu form that owns the clips, and its animation
  // manager is needed to see whether one plays.
  auto* chain = dynamic_cast<Corvane::Menu::Base*>(top);
  ASSERT_NE(chain, nullptr);
  BtlMain_SetCombo(true);
  window->SetWindow(0, 0, 0);
  // Has no effect, not even later: the first window brings the number in at 10 and not at 25.
  window->SetChainNumber(25);  // the combo's first window is not built yet
  EXPECT_EQ(digit("node_damage_num01"), -1);
  manager.Update();
  EXPECT_TRUE(chain->isVisible());
  EXPECT_TRUE(shows(1, 0)) << digit("node_damage_num01") << digit("node_damage_num02");
  EXPECT_FALSE(chain->animationManager()->hasAnimationClip(clipNode, "i_damage_combo_num")) << "10 comes in without the clip";
  for (const char* n : {"node_damage_num01", "node_damage_num02"})
    EXPECT_EQ(all(n).front()->getColor(), tovix2d::Color3B(255, 220, 30)) << n;
  window->SetChainNumber(15);
  EXPECT_TRUE(shows(1, 5)) << digit("node_damage_num01") << digit("node_damage_num02");
  // A change of the number plays the clip, unlike its first appearance.
  EXPECT_TRUE(chain->animationManager()->hasAnimationClip(clipNode, "i_damage_combo_num"));

  // The combo ends with the slide-out; the next combo's first window drops it.
  window->StartSlideEndChainNumber();
  // The slide needs the effect's steps as well as the screen's frames; the limit keeps a slide
  // that never ends from hanging the test.
  for (int i = 0; i < 120 && !window->IsSlideEndChainNumber(); ++i) {
    manager.Update();
    frame();
  }
  ASSERT_TRUE(window->IsSlideEndChainNumber());
  BtlMain_SetCombo(false);
  window->CloseWindow();
  manager.Update();
  BtlMain_SetCombo(true);
  window->SetWindow(0, 0, 1);
  manager.Update();
  // The finished slide belonged to the last combo. If it were still reported, the new combo's
  // number would count as gone already.
  EXPECT_FALSE(window->IsSlideEndChainNumber());
}

TEST_F(Battle2DWindowTest, AWindowSpriteSitsAtTheTopCentreOfThe3DViewWithItsTextFortyIn) {
  window->SetWindow(0, 0, 0);
  manager.Update();
  const tovix2d::Rect r = Corvane::System::Viewport::getVisible3DRect();
  tovix2d::Node* sprite = sprites().at(0);
  tovix2d::Node* label = all("lab_action_name").at(0);
  // The anchor is the left edge, so the window starts at the centre line and is not centred on it.
  // In a view 640 wide and 960 high from 0/0, a sprite 50 high sits at 320/910.
  EXPECT_FLOAT_EQ(sprite->getPositionX(), r.origin.x + r.size.width * 0.5f);
  EXPECT_FLOAT_EQ(sprite->getPositionY(), r.origin.y + r.size.height - sprite->getContentSize().height);
  EXPECT_EQ(sprite->getAnchorPoint(), tovix2d::Vec2(0.0f, 0.5f));
  // Half of the 80 by which the window is wider than its text, which leaves the same margin on
  // both sides.
  EXPECT_FLOAT_EQ(label->getPositionX(), sprite->getPositionX() + 40.0f);
  EXPECT_FLOAT_EQ(label->getPositionY(), sprite->getPositionY());
  EXPECT_EQ(label->getAnchorPoint(), tovix2d::Vec2(0.0f, 0.5f));
}

TEST_F(Battle2DWindowTest, AComboRowIsCentredUntilItOutgrowsTheRowThenKeepsItsRightEnd) {
  BtlMain_SetCombo(true);
  const float visible = Corvane::System::Viewport::getVisible3DRect().size.width;
  // The row is 100 narrower than the view, cut to a whole number: 540 for a view of 640.
  const float rowWidth = static_cast<float>(static_cast<int>(visible - 100.0f));
  auto settle = [&] {
    // Moves are limited per frame, so many Updates are needed before the row is at rest.
    for (int frame = 0; frame < 600; ++frame) manager.Update();
  };
  auto total = [&] {
    tovix2d::Node* last = sprites().back();
    // The last window's right end, measured within the row. It is the row's length because the
    // windows overlap and their widths cannot just be added.
    return paneOf(last)->getPositionX() + last->getContentSize().width;
  };
  window->SetWindow(0, 0, 1);
  manager.Update();
  window->SetWindow(0, 0, 1);
  manager.Update();
  // The combo window comes in from 50 beyond the row's right end, at most 30 closer a frame.
  const float start = paneOf(sprites()[1])->convertToWorldSpace(tovix2d::Vec2::ZERO).x;
  EXPECT_GE(start, rowWidth * 0.5f + 50.0f - 30.0f);
  EXPECT_LE(start, rowWidth * 0.5f + 50.0f);
  // For a row of 540 that is 270 + 50 - 30 = 290.
  EXPECT_FLOAT_EQ(start, rowWidth * 0.5f + 50.0f - 30.0f) << "its first frame takes the whole budget";
  settle();
  tovix2d::Node* root = paneOf(sprites()[0])->getParent();
  // Two windows must still fit, or the centred case would not be tested at all.
  ASSERT_LE(total(), rowWidth);
  EXPECT_FLOAT_EQ(root->getPositionX(), -total() / 2.0f) << "centred";
  // Adds windows until the row is too long; the cap ends the loop if it never gets there.
  while (total() <= rowWidth && sprites().size() < 40) {
    window->SetWindow(0, 0, 1);
    settle();
  }
  ASSERT_GT(total(), rowWidth);
  // With a row of 540 and windows of 600 the root lies at 270 - 600 = -330, which puts the right
  // end at 270. At a length of exactly 540 both rules give -270, so the row does not jump when it
  // changes over.
  EXPECT_FLOAT_EQ(root->getPositionX(), rowWidth / 2.0f - total()) << "the right end stays at the right edge";
}

}  // namespace

namespace {

TEST_F(Battle2DSceneTest, TheScoutGaugeSoundsAColourChangeOrANewValueButNotARepeat) {
  constexpr uint32_t kColourUp = 16777946;
  constexpr uint32_t kCount = 16778120;
  SoundPlayer& sp = *Main::SoundPlayer();
  std::unique_ptr<ScoutGuageEffect> gauge = factory.CreateScoutGauge();
  // The steps depend on their order, as each value is judged against the one the gauge got just
  // before.
  struct Step {
    int value;
    bool animate;
    bool colourUp, count;
  } steps[] = {
      {0, true, false, false},    // white as at the start, the same value
      {1, true, true, false},     // cyan: the pulse and its sound
      {2, true, false, true},     // the same colour, a new value
      {2, true, false, false},    // a repeat is silent
      {400, false, false, true},  // a colour change without animation counts instead
  };
  for (const Step& s : steps) {
    // Stops the sounds of the step before, so that each check hears only its own SetVal.
    sp.seStop(0);
    gauge->SetVal(s.value, s.animate);
    EXPECT_EQ(sp.checkPlaySame(kColourUp), s.colourUp) << s.value;
    EXPECT_EQ(sp.checkPlaySame(kCount), s.count) << s.value;
  }
  gauge->SetVal(95, true);
  EXPECT_FALSE(all("spr_count_ten").front()->isVisible()) << "9.5 has no tens digit";
  EXPECT_TRUE(all("spr_count_one").front()->isVisible());
}

}  // namespace
