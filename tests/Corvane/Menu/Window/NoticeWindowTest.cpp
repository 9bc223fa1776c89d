/*
 * Opens notice boxes on the front layer and checks their layout, their buttons and how they share
 * the back key. open() creates a box whose callback records the pressed button and whether the box
 * was still shown at that moment; the fixture keeps a reference, so a box can be examined after it
 * has closed. A press runs the callback at once, locks the box, and closes it once the pressed
 * node has stopped moving, so tests run a few frames before they expect it to be gone. Layout is
 * measured in world space for a design size of 750 by 1334.
 */
#include "Corvane/Menu/Window/NoticeWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Se.h"
#include "GameData/SynGamePlayer.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::Window::NoticeWindow;
namespace Se = Corvane::Menu::Se;

class NoticeWindowTest : public MenuWidgetTest {
protected:
  // Boxes that a test has already closed are closed again here, which is harmless because a
  // repeated close() does not run the close callback a second time.
  void TearDown() override {
    for (auto& w : windows) w->close();
    windows.clear();
    MenuWidgetTest::TearDown();
  }
  // The last two arguments passed on are the player icon, off here, and the dark layer, on. The
  // returned reference is valid only while the window list holds the box, so it must not be used
  // after windows.clear().
  NoticeWindow& open(std::vector<NoticeWindow::eButton> buttons, NoticeWindow::eType type = NoticeWindow::Standard) {
    windows.push_back(NoticeWindow::createAndAddToFront2DLayer(type, std::move(buttons), false, true));
    NoticeWindow& w = *windows.back();
    w.setCallback([this](NoticeWindow& window, NoticeWindow::eButton b) {
      pressed.push_back(b);
      shownAtPress.push_back(window.getParent() != nullptr);
    });
    return w;
  }
  static tovix2d::Node& node(NoticeWindow& w, const std::string& name) { return Tovix2dEx::child(w, name); }
  // The numbered layout has its own button group with the same button names, so a button is looked
  // up below node_button_set. The close button lies outside that group and has to be found with
  // node().
  static tovix2d::Node& button(NoticeWindow& w, const std::string& name) {
    return Tovix2dEx::child(w, "node_button_set", name);
  }

  std::vector<tovix2d::RefPtr<NoticeWindow>> windows;
  std::vector<NoticeWindow::eButton> pressed;
  // Runs parallel to the pressed list: entry i tells whether the box still had a parent when press
  // i was reported.
  std::vector<bool> shownAtPress;
};

// The title line sits on the window's upper edge, above the text, and the button set on its lower
// edge, for a short text and for one that makes the window grow.
TEST_F(NoticeWindowTest, TitleLineTopsTheWindowAndTheButtonsSitOnItsLowerEdge) {
  struct Case {
    NoticeWindow::eType type;
    const char* group;
    std::string text;
  };
  // The middle row uses the numbered layout, whose buttons live in a different group, and six
  // lines, which is enough to make the window grow.
  const Case cases[] = {
      {NoticeWindow::WithIndex, "node_button_set", "One line"},
      {NoticeWindow::WithIndexAndNumber, "node_button_set_02", "1\n2\n3\n4\n5\n6"},
      {NoticeWindow::Standard, "node_button_set", "Two\nlines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NoticeWindow& w = open({NoticeWindow::Yes, NoticeWindow::No}, c.type);
    w.setIndexText("Title");
    w.setText(c.text);
    frame();
    const tovix2d::Node& window = node(w, "spr_win_modal");
    // The lower left corner in world space. For a window 400 high and centred at y 667 it lies at
    // 467, so the title is expected at 867 and the buttons at 467.
    const tovix2d::Vec2 low = window.convertToWorldSpace(tovix2d::Vec2(0, 0));
    const tovix2d::Size size = window.getContentSize();
    const tovix2d::Vec2 mid = middle(window);
    EXPECT_NEAR(mid.x, 375.0f, 1.0f);
    EXPECT_NEAR(mid.y, 667.0f, 1.0f);
    const tovix2d::Vec2 title = middle(node(w, "node_modal_index"));
    const tovix2d::Vec2 text = middle(node(w, "lab_text"));
    const tovix2d::Vec2 buttons = middle(node(w, c.group));
    EXPECT_NEAR(title.x, mid.x, 1.0f);
    EXPECT_NEAR(title.y, low.y + size.height, 1.0f) << "on the upper edge";
    EXPECT_GT(title.y, text.y) << "above the text";
    EXPECT_NEAR(buttons.x, mid.x, 1.0f);
    EXPECT_NEAR(buttons.y, low.y, 1.0f) << "on the lower edge";
  }
}

TEST_F(NoticeWindowTest, BackKeyPressesTheFirstShownButtonOfItsOrder) {
  using B = NoticeWindow;
  struct Case {
    std::vector<NoticeWindow::eButton> buttons;
    NoticeWindow::eButton expected;
  };
  // Taken together the rows fix the whole order: CancelCenter, Cancel, Retry, Next, Close, No,
  // Yes, Decision. The order in which a box lists its buttons plays no part: {Decision, Yes, Next,
  // Close} gives Next, {No, Close} gives Close.
  const Case cases[] = {
      {{B::Yes, B::No}, B::No},
      {{B::Decision, B::Close}, B::Close},
      {{B::Decision}, B::Decision},
      {{B::Decision, B::Yes, B::No, B::Close, B::Next, B::Retry, B::Cancel, B::CancelCenter}, B::CancelCenter},
      {{B::Decision, B::Cancel, B::Retry}, B::Cancel},
      {{B::Yes, B::No, B::Retry, B::Next}, B::Retry},
      {{B::Decision, B::Yes, B::Next, B::Close}, B::Next},
      {{B::Decision, B::Yes}, B::Yes},
      {{B::No, B::Close}, B::Close},
  };
  for (const Case& c : cases) {
    pressed.clear();
    NoticeWindow& w = open(c.buttons);
    pressBackKey();
    frame();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], c.expected);
    // Closed at once instead of waiting for the feedback, so the next row's key press meets only
    // its own box.
    w.close();
    windows.clear();
  }
}

TEST_F(NoticeWindowTest, BackKeySkipsHiddenButtonsAndDoesNothingWithNoneShown) {
  NoticeWindow& w = open({NoticeWindow::Yes, NoticeWindow::No});
  // No ranks before yes and would take the key; once hidden it is passed over and yes is pressed.
  w.setVisibleButton(NoticeWindow::No, false);
  pressBackKey();
  frame();
  ASSERT_EQ(pressed, std::vector<NoticeWindow::eButton>{NoticeWindow::Yes});

  pressed.clear();
  NoticeWindow& empty = open({});
  pressBackKey();
  frame();
  EXPECT_TRUE(pressed.empty());
  EXPECT_NE(empty.getParent(), nullptr) << "a box without buttons waits for its owner";
}

TEST_F(NoticeWindowTest, OnlyTheCloseButtonHidesTheButtonGroup) {
  NoticeWindow& w = open({NoticeWindow::Close});
  // The close button sits outside the group, so a box with nothing else hides the group and still
  // shows its button.
  EXPECT_FALSE(node(w, "node_button_set").isVisible());
  EXPECT_TRUE(node(w, "btn_modal_close_01").isVisible());
  EXPECT_FALSE(node(w, "node_modal_index").isVisible());

  NoticeWindow& indexed = open({NoticeWindow::Yes}, NoticeWindow::WithIndexAndNumber);
  EXPECT_FALSE(node(indexed, "node_button_set").isVisible());
  EXPECT_TRUE(node(indexed, "node_button_set_02").isVisible());
  EXPECT_TRUE(node(indexed, "node_modal_index").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(indexed, "node_button_set_02", "node_btn_yes").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(indexed, "node_button_set_02", "node_btn_no").isVisible());
  indexed.setNumberText("12");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(indexed, "lab_number").getString(), "12");
}

TEST_F(NoticeWindowTest, FiveLineFeedsGrowTheBoxByThreeLineHeights) {
  NoticeWindow& w = open({NoticeWindow::Decision});
  tovix2d::Node& sprite = node(w, "spr_win_modal");
  auto& text = Tovix2dEx::child<tovix2d::Label>(w, "lab_text");
  // All three are read before the first setText(), because each row is measured against the
  // untouched box.
  const float baseHeight = sprite.getContentSize().height;
  const float baseY = text.getPositionY();
  const float line = text.getLineHeight();
  // With a line height of zero every expected growth would be zero and the rows would prove
  // nothing.
  ASSERT_GT(line, 0.0f);
  struct Case {
    const char* text;
    float lines;  // growth in line heights
  };
  // Growth follows the number of lines, where a feed at the very end opens no line of its own. Up
  // to four lines nothing changes; from five on the box grows by lines minus 3. So "a" to "e" with
  // a feed after each is five lines and gives 2, while "1" to "6" has as many feeds but six lines
  // and gives 3.
  const Case cases[] = {
      {"one", 0}, {"a\nb\nc\nd", 0}, {"a\nb\nc\nd\n", 0}, {"a\nb\nc\nd\ne\n", 2}, {"a\nb\nc\nd\ne\n\n", 3}, {"1\n2\n3\n4\n5\n6", 3},
  };
  for (const Case& c : cases) {
    w.setText(c.text);
    // Computed from the base height each time, so the rows also show that growth does not add up:
    // a growth of 2 followed by one of 3 gives 3, not 5.
    const float h = baseHeight + line * c.lines;
    EXPECT_FLOAT_EQ(sprite.getContentSize().height, h) << c.text;
    // The text moves up by half the growth, for instance by one and a half line heights when the
    // box grows by three.
    EXPECT_FLOAT_EQ(text.getPositionY(), baseY + line * c.lines / 2) << c.text;
    const float ay = sprite.getAnchorPoint().y;
    // The anchor splits the height into a part above and a part below the origin. With h 400 and
    // an anchor of 0.5 the title goes to 200 and the buttons to -200, which are the two edges.
    EXPECT_FLOAT_EQ(node(w, "node_modal_index").getPositionY(), h * (1 - ay));
    EXPECT_FLOAT_EQ(node(w, "node_button_set").getPositionY(), -(h * ay));
  }
}

// A text longer than the window is wide wraps inside it: the window grows by the lines the wrap
// adds as by those line feeds start, and every letter lies inside the window, above its buttons.
TEST_F(NoticeWindowTest, ALongTextWrapsInsideTheWindowAndGrowsItByItsLines) {
  // The blank at the end keeps the words apart when the sentence is repeated.
  const std::string sentence = "The save data could not be read, so a new save was made in its place. ";
  struct Case {
    std::string text;
    int minLines;  // at least this many laid-out lines
  };
  const Case cases[] = {
      {"Short", 1},
      {sentence + sentence, 3},
      {sentence + sentence + sentence + sentence, 5},
      {"First\n" + sentence + sentence + sentence + "\nLast", 6},
      {std::string(120, 'W'), 3},  // one word longer than a line breaks where it reaches the edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NoticeWindow& w = open({NoticeWindow::Yes, NoticeWindow::No});
    const tovix2d::Node& sprite = node(w, "spr_win_modal");
    auto& label = Tovix2dEx::child<tovix2d::Label>(w, "lab_text");
    const float baseHeight = sprite.getContentSize().height;
    w.setText(c.text);
    frame();
    const int lines = label.getStringNumLines();
    EXPECT_GE(lines, c.minLines);
    // The same rule as for line feeds, now with the lines the label has laid out: 4 lines add
    // nothing, 5 add 2 line heights, 6 add 3.
    const float grown = lines >= 5 ? label.getLineHeight() * static_cast<float>(lines - 3) : 0.0f;
    EXPECT_FLOAT_EQ(sprite.getContentSize().height, baseHeight + grown) << lines << " lines";
    const tovix2d::Rect window = worldBox(sprite);
    const tovix2d::Rect yes = worldBox(button(w, "node_btn_yes"));
    int letters = 0;
    for (const tovix2d::Label::LetterInfo& l : label.getLetterInfos()) {
      // Blanks and letters that are not drawn have no box worth testing. What remains is counted,
      // and the count is compared with the text below.
      if (!l.valid || !l.visible || l.character == U' ') continue;
      ++letters;
      const tovix2d::Vec2 low = label.convertToWorldSpace(l.rect.origin);
      const tovix2d::Vec2 high = label.convertToWorldSpace(tovix2d::Vec2(l.rect.getMaxX(), l.rect.getMaxY()));
      EXPECT_GE(low.x, window.getMinX()) << "line " << l.lineIndex;
      EXPECT_LE(high.x, window.getMaxX()) << "line " << l.lineIndex;
      EXPECT_LE(high.y, window.getMaxY()) << "line " << l.lineIndex;
      // Measured against the top of the yes button and not the window's lower edge, because the
      // buttons sit astride that edge and reach into the window.
      EXPECT_GE(low.y, yes.getMaxY()) << "line " << l.lineIndex << " reaches the buttons";
    }
    // Counting bytes works because the texts are plain ASCII, one byte per letter. The row of 120
    // W must give 120 letters; a label that cut its text to fit would give fewer and fail here,
    // even if all it kept lay inside.
    EXPECT_EQ(letters, static_cast<int>(std::count_if(c.text.begin(), c.text.end(), [](char ch) {
                return ch != ' ' && ch != '\n';
              }))) << "no letter is cut";
    w.close();
    windows.clear();
  }
}

TEST_F(NoticeWindowTest, APressCallsBackWhileShownPlaysItsSoundAndClosesAfterTheFeedback) {
  bool closed = false;
  NoticeWindow& w = open({NoticeWindow::Yes, NoticeWindow::No});
  w.setCallbackClose([&closed] { closed = true; });
  // Emptied after open(), so the record holds only what the tap starts.
  crikit::clearCalls();
  tapNode(button(w, "node_btn_no"));
  ASSERT_EQ(pressed, std::vector<NoticeWindow::eButton>{NoticeWindow::No});
  // The callback runs before the box is taken off its layer, so an owner may still read from the
  // box inside it.
  EXPECT_TRUE(shownAtPress[0]);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Cancel)});
  tapNode(button(w, "node_btn_yes"));
  EXPECT_EQ(pressed.size(), 1u) << "after a press no button reacts";
  frames(3);
  EXPECT_EQ(w.getParent(), nullptr) << "gone once the 0.05 s feedback has ended";
  EXPECT_TRUE(closed);
}

// After a press neither another button nor the back key reacts, the box stays while the pressed
// node still moves, and its close callback runs once however often it is closed.
TEST_F(NoticeWindowTest, APressLocksTheBoxUntilItCloses) {
  int closes = 0;
  NoticeWindow& w = open({NoticeWindow::Yes, NoticeWindow::No});
  w.setCallbackClose([&closes] { ++closes; });
  tovix2d::Node& no = button(w, "node_btn_no");
  tapNode(no);
  ASSERT_EQ(pressed, std::vector<NoticeWindow::eButton>{NoticeWindow::No});
  // Gives the pressed node a one-second action, far longer than the feedback. The box waits for
  // the node to come to rest, so it must outlast the usual few frames.
  no.runAction(tovix2d::DelayTime::create(1.0f));
  tapNode(button(w, "node_btn_yes"));
  pressBackKey();
  frame();
  EXPECT_EQ(pressed.size(), 1u);
  EXPECT_NE(w.getParent(), nullptr) << "kept while the pressed node moves";
  // 32 frames are enough for the one-second action to end, and with it the reason to stay.
  frames(32);
  EXPECT_EQ(w.getParent(), nullptr);
  // The box has closed by itself already; this second close must leave the counter at 1.
  w.close();
  EXPECT_EQ(closes, 1);
}

// Asked for the player's icon, the box shows the hero's portrait, whichever hero it is.
TEST_F(NoticeWindowTest, ThePlayerIconIsTheHerosPortrait) {
  struct Case {
    signed char hero;
    const char* scene;
  };
  const Case cases[] = {{1, "2D/scene/icon_chara_anim/kz_icon_anim_vus.ccreator"},
                        {0, "2D/scene/icon_chara_anim/kz_icon_anim_eyo.ccreator"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // Set before the box is created, since the portrait scene is chosen while the box is being
    // made.
    SynGame_SetPlayerType(c.hero);
    windows.push_back(NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true));
    tovix2d::Node& slot = node(*windows.back(), "node_icon_chara_anim");
    ASSERT_EQ(slot.getChildren().size(), 1u);
    // The slot's child is a scene loaded by file name, and that name is what tells the two
    // portraits apart.
    auto* chara = dynamic_cast<Tovix2dEx::CreatorHelper*>(slot.getChildren().front());
    ASSERT_NE(chara, nullptr);
    EXPECT_EQ(chara->initializationParameter().fileName, c.scene);
  }
}

// Without the dark layer the window holds its scene directly.
TEST_F(NoticeWindowTest, ABoxWithoutTheDarkLayerHoldsItsSceneItself) {
  for (const bool dark : {true, false}) {
    SCOPED_TRACE(dark);
    windows.push_back(NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, false, dark));
    NoticeWindow& w = *windows.back();
    const tovix2d::Node* parent = node(w, Tovix2dEx::CreatorHelper::nodeTreeName()).getParent();
    // Both directions in one check: with the dark layer the scene's parent must be another node,
    // without it the parent must be the window.
    EXPECT_EQ(parent == &w, !dark);
  }
}

// The device's back key on a back button does what its tap does: the cancel sound, the button
// off for touches, Back; then the close button below it in rank plays the close sound and sets Close.
TEST_F(NoticeWindowTest, BackAndCloseButtonsAnswerTheBackKeyLikeTheirTap) {
  namespace Button = Corvane::Menu::Button;
  tovix2d::RefPtr<Button::Close> close = Button::Close::create();
  close->setup();
  close->setCallbackMenuClose();
  // The close button is enabled before the back button and so is also listening at the first key
  // press; it must stay untouched then.
  close->enable(true);
  tovix2d::RefPtr<Button::Back> back = Button::Back::create();
  back->setup();
  back->setCallbackMenuBack();
  back->enable(true);
  crikit::clearCalls();
  pressBackKey();
  frame();
  EXPECT_EQ(back->getProc(), Corvane::Menu::Base::Back);
  EXPECT_NE(close->getProc(), Corvane::Menu::Base::Close);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Cancel)});
  int taps = 0;
  int behindTouches = 0;
  // Registered only now, after the key press, so a count of 0 shows that the button has stopped
  // reacting and not that the key was reported as a tap.
  back->registTouchCallback([&taps](const Button::CallbackInfo&) { ++taps; });
  tovix2d::Node* behind = tovix2d::Node::create();
  // Covers the whole design area, so a touch that the back button let through would be counted
  // here wherever it landed.
  behind->setContentSize({750, 1334});
  StaticInstance::mSceneRenderTree->getHudLayer()->addChild(behind);
  Tovix2dEx::EventListenerTouchOneByOne::create(*behind, 0)->setCallbackBegan(
      [&behindTouches](tovix2d::Touch*, tovix2d::Node*) { ++behindTouches; });
  // Added after the full-size node, which places the button in front of it.
  StaticInstance::mSceneRenderTree->getHudLayer()->addChild(back.get());
  tapNode(Tovix2dEx::child(*back, "node_return"));
  EXPECT_EQ(taps, 0) << "a pressed back button takes no touch";
  EXPECT_EQ(behindTouches, 0) << "nor does what lies behind it";
  back->removeFromParent();
  behind->removeFromParent();
  crikit::clearCalls();
  // The back button has had its press and no longer takes the key, so the same key now reaches the
  // close button.
  pressBackKey();
  frame();
  EXPECT_EQ(close->getProc(), Corvane::Menu::Base::Close);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Close)});
}

// Each button's own sound by default, and one given in its place.
TEST_F(NoticeWindowTest, EachButtonPlaysItsSound) {
  using B = NoticeWindow;
  struct Case {
    NoticeWindow::eButton button;
    const char* node;
    Se::eID sound;
  };
  const Case cases[] = {
      {B::Decision, "node_btn_decision", Se::Decide}, {B::Yes, "node_btn_yes", Se::Decide},
      {B::No, "node_btn_no", Se::Cancel},             {B::Close, "btn_modal_close_01", Se::Close},
      {B::Next, "node_btn_next", Se::Decide},         {B::Retry, "node_btn_retry", Se::Close},
      {B::Cancel, "node_btn_cancel", Se::Decide},     {B::CancelCenter, "node_btn_cancel_center", Se::Decide},
  };
  // The first pass checks the built-in sounds; the second gives every button the same foreign
  // sound, which none of them has by default, so a leftover default would show.
  for (const bool own : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.node);
      NoticeWindow& w = open({c.button});
      if (own) w.setButtonSe(c.button, Se::Equip);
      crikit::clearCalls();
      // The close button is the one that isn't below the button group.
      tapNode(c.button == B::Close ? node(w, c.node) : button(w, c.node));
      EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(own ? Se::Equip : c.sound)});
    }
  }
}

// The index line shows for both indexed layouts; the number only the second one has.
TEST_F(NoticeWindowTest, IndexLineAndNumberFollowTheType) {
  struct Case {
    NoticeWindow::eType type;
    bool index;
    const char* number;
  };
  const Case cases[] = {{NoticeWindow::Standard, false, ""},
                        {NoticeWindow::WithIndex, true, ""},
                        {NoticeWindow::WithIndexAndNumber, true, "12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    NoticeWindow& w = open({NoticeWindow::Yes}, c.type);
    // Emptied first, so whatever the label holds afterwards comes from setNumberText(). For the
    // two layouts without a number the call must change nothing.
    Tovix2dEx::child<tovix2d::Label>(w, "lab_number").setString("");
    w.setNumberText("12");
    EXPECT_EQ(node(w, "node_modal_index").isVisible(), c.index);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(w, "lab_number").getString(), c.number);
  }
}

// A message box keeps the back key from a window's back button, even one enabled after it.
TEST_F(NoticeWindowTest, TheBoxTakesTheBackKeyFromAWindowsBackButton) {
  open({NoticeWindow::Yes, NoticeWindow::No});
  tovix2d::RefPtr<Corvane::Menu::Button::Back> back = Corvane::Menu::Button::Back::create();
  back->setup();
  back->setCallbackMenuBack();
  // Enabled after the box has opened, so a rule of latest first would hand the key to this button.
  // The box answers with no instead, and the button's state stays as it was.
  back->enable(true);
  pressBackKey();
  frame();
  EXPECT_EQ(pressed, std::vector<NoticeWindow::eButton>{NoticeWindow::No});
  EXPECT_NE(back->getProc(), Corvane::Menu::Base::Back);
}

// Placed by its parent's position, offset by how far the window exceeds the design size.
TEST_F(NoticeWindowTest, ABoxOverAParentSitsAtItsPositionShiftedByTheExtraWindow) {
  // 250 wider and 100 higher than 750 by 1334. Half of that is added to the parent's position:
  // (10, 20) becomes (135, 70).
  view->setDesignResolutionSize(1000, 1434, tovix2d::ResolutionPolicy::EXACT_FIT);
  tovix2d::Node* parent = tovix2d::Node::create();
  parent->setPosition(10, 20);
  windows.push_back(NoticeWindow::createAndAddToParentNodde(*parent, NoticeWindow::Standard, {}, false, true));
  const tovix2d::Node& tree = node(*windows.back(), Tovix2dEx::CreatorHelper::nodeTreeName());
  EXPECT_EQ(tree.getPosition(), tovix2d::Vec2(10 + 125, 20 + 50));
  EXPECT_NE(windows.back()->getParent(), parent) << "still on the front layer";
  // Restores the size that the fixed positions in the other tests are based on.
  view->setDesignResolutionSize(750, 1334, tovix2d::ResolutionPolicy::EXACT_FIT);
}

TEST_F(NoticeWindowTest, DisabledButtonSoundsPlayNothing) {
  NoticeWindow& w = open({NoticeWindow::Yes, NoticeWindow::No});
  // Only the sound goes: the press is still reported to the callback.
  w.disableButtonSe();
  crikit::clearCalls();
  tapNode(button(w, "node_btn_no"));
  EXPECT_EQ(pressed.size(), 1u);
  EXPECT_TRUE(soundkit::startedIds().empty());
}

TEST_F(NoticeWindowTest, TwoBoxesHandTheBackKeyBackToTheEarlierOne) {
  NoticeWindow& first = open({NoticeWindow::Yes, NoticeWindow::No});
  NoticeWindow& second = open({NoticeWindow::Decision});
  pressBackKey();
  frame();
  EXPECT_EQ(pressed, std::vector<NoticeWindow::eButton>{NoticeWindow::Decision});
  // Lets the feedback of the pressed box end, so that it closes and gives up the back key.
  frames(3);
  EXPECT_EQ(second.getParent(), nullptr);
  pressBackKey();
  frame();
  EXPECT_EQ(pressed, (std::vector<NoticeWindow::eButton>{NoticeWindow::Decision, NoticeWindow::No}))
      << "the earlier box answers once the later one has gone";

  pressed.clear();
  NoticeWindow& third = open({NoticeWindow::Yes});
  NoticeWindow& fourth = open({NoticeWindow::Decision});
  // Here the earlier box goes while the later one stays, the reverse of the case above. Closing it
  // must release only its own claim on the key.
  third.close();
  pressBackKey();
  frame();
  EXPECT_EQ(pressed, std::vector<NoticeWindow::eButton>{NoticeWindow::Decision}) << "closing the earlier one keeps it";
  (void)fourth;
  (void)first;
}

TEST_F(NoticeWindowTest, ACloserClosesItsWindowWhenDropped) {
  NoticeWindow& w = open({});
  {
    auto closer = w.createCloser();
    EXPECT_NE(w.getParent(), nullptr);
  }
  EXPECT_EQ(w.getParent(), nullptr);
}

TEST_F(NoticeWindowTest, DelayHidesTheDarkenedWindowUntilItHasPassed) {
  NoticeWindow& w = open({NoticeWindow::Decision});
  // With the dark layer on, the parent of the scene's root is that layer, and the delay acts on it
  // and on its children.
  tovix2d::Node* layer = Tovix2dEx::child(w, Tovix2dEx::CreatorHelper::nodeTreeName()).getParent();
  const uint8_t opacity = layer->getOpacity();
  // A layer that was transparent from the start would make the comparisons with 0 meaningless.
  ASSERT_GT(opacity, 0);
  w.setDelay(1.0f);
  EXPECT_EQ(layer->getOpacity(), 0);
  for (tovix2d::Node* c : layer->getChildren()) EXPECT_FALSE(c->isVisible());
  // 28 frames fall just short of the one second and 32 just past it, which brackets the moment of
  // appearing without depending on the exact frame.
  frames(28);
  EXPECT_EQ(layer->getOpacity(), 0);
  frames(4);
  EXPECT_EQ(layer->getOpacity(), opacity);
  for (tovix2d::Node* c : layer->getChildren()) EXPECT_TRUE(c->isVisible());
}

TEST_F(NoticeWindowTest, ButtonsOutsideTheWindowAreProgrammingErrors) {
  NoticeWindow& w = open({NoticeWindow::Yes});
  // A button that exists as a kind but was not asked for in this box is refused just like the
  // value 8, which lies past the eight kinds.
  EXPECT_THROW(w.setEnableButton(NoticeWindow::No, false), std::out_of_range);
  EXPECT_THROW(w.setButtonSe(static_cast<NoticeWindow::eButton>(8), 0), std::out_of_range);
  w.setEnableButton(NoticeWindow::Yes, false);
  tapNode(button(w, "node_btn_yes"));
  EXPECT_TRUE(pressed.empty());
  // The grey tint is how a disabled button shows its state; the tap before it has already been
  // ignored.
  EXPECT_EQ(button(w, "node_btn_yes").getColor(), tovix2d::Color3B(130, 130, 130));
}

TEST_F(NoticeWindowTest, TheHelperMakesATaggedBoxBehindItsSiblingsWithItsText) {
  // Cleared before the box is made, because the open sound is started during creation.
  crikit::clearCalls();
  windows.push_back(Corvane::Menu::Utils::createNoticeWindowHelper(NoticeWindow::Standard, {NoticeWindow::Decision},
                                                                   "Saved.", true));
  NoticeWindow& w = *windows.back();
  EXPECT_EQ(w.getTag(), 16772641);
  // Siblings have z-order 0 unless told otherwise, so -1 puts the box behind them and the 1 set by
  // moveToFront() puts it before them.
  EXPECT_EQ(w.getLocalZOrder(), -1);
  w.moveToFront();
  EXPECT_EQ(w.getLocalZOrder(), 1);
  w.moveToBack();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(w, "lab_text").getString(), "Saved.");
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::OpenWindow)});
  EXPECT_NE(w.getParent(), nullptr);
}

}  // namespace
