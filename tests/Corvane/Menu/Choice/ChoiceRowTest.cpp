/*
 * Checks the menu's list rows, TwoTap, LibraryTwoTap and the one-tap Basic, on node trees placed
 * in a test scene. Each test gets its row from place(), calls its methods and then reads the nodes
 * behind it: visibility, text, colour, position and texture. Whether a two-tap row's button shows
 * or reacts depends on several states together: whether it is in use, whether the row is selected,
 * and whether the row is enabled or paused. Fades need frames to pass, so tests that tap after a
 * selection step 12 frames first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Icon/New.h"
#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrame.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/renderer/Texture2D.h"

namespace {

using Corvane::Menu::Choice::Item::LibraryTwoTap;
using Corvane::Menu::Choice::Item::TwoTap;
namespace Choice = Corvane::Menu::Choice;

class ChoiceRowTest : public MenuWidgetTest {
protected:
  void TearDown() override {
    // The test's own pointer to the row is already gone here, but the row's nodes are still in the
    // scene; they leave it before the base class's own teardown.
    for (auto& n : holders) n->removeFromParent();
    holders.clear();
    MenuWidgetTest::TearDown();
  }
  // The row's tree in the scene, set up.
  template <class Row>
  std::shared_ptr<Row> place() {
    std::shared_ptr<Row> row = Row::create();
    tovix2d::Node* holder = tovix2d::Node::create();
    // The row's nodes join the scene before setup() runs. Every holder sits at this same spot, so
    // rows placed by one test overlap.
    holder->setPosition(100, 500);
    holder->addChild(row->getTopNode());
    scene->addChild(holder);
    holders.push_back(tovix2d::RefPtr<tovix2d::Node>(holder));
    row->setup();
    return row;
  }
  std::vector<tovix2d::RefPtr<tovix2d::Node>> holders;
};

TEST_F(ChoiceRowTest, ATwoTapRowHidesItsPartsAtSetUpAndShowsItsButtonsWhenSelected) {
  auto row = place<TwoTap>();
  for (int i = 0; i < TwoTap::kNodeNum; ++i) {
    const auto n = static_cast<TwoTap::eNODE>(i);
    ASSERT_NE(row->getNode(n), nullptr) << i;
    // The set-up hides all but the keep and second cancel buttons, which the sample row's file
    // hides until a screen shows them.
    EXPECT_FALSE(row->isVisible(n)) << i;
  }
  tovix2d::Node& strip = Tovix2dEx::child(*row->getRootNode(), "node_select");
  EXPECT_FALSE(strip.isVisible());

  // Details is left out on purpose: the selection below shows only the buttons marked as in use
  // here.
  row->setBtn(TwoTap::Decision, true);
  row->setBtn(TwoTap::Cancel, true);
  row->select(true);
  EXPECT_TRUE(row->isVisible(TwoTap::BtnDecision));
  EXPECT_TRUE(row->isVisible(TwoTap::BtnCancel));
  EXPECT_FALSE(row->isVisible(TwoTap::BtnDetails));
  for (int b = 0; b < TwoTap::kBtnNum; ++b) {
    // Selecting sets every button to Execute, Details included, although that one stays hidden:
    // use decides what shows, selection decides what reacts.
    EXPECT_TRUE(row->getButtonInfo(static_cast<TwoTap::eBTN>(b)).button->isBehaviorExecute()) << b;
  }
  frames(12);
  EXPECT_TRUE(strip.isVisible());
  EXPECT_EQ(strip.getOpacity(), 255) << "faded in";
  row->select(false);
  EXPECT_FALSE(row->isVisible(TwoTap::BtnDecision));
  EXPECT_FALSE(row->isVisible(TwoTap::BtnCancel));
  for (int b = 0; b < TwoTap::kBtnNum; ++b) {
    EXPECT_FALSE(row->getButtonInfo(static_cast<TwoTap::eBTN>(b)).button->isBehaviorExecute()) << b;
  }
  EXPECT_EQ(row->getNode(TwoTap::BtnDecision)->getColor(), tovix2d::Color3B(130, 130, 130));
  EXPECT_EQ(row->getNode(TwoTap::CheckBox)->getColor(), tovix2d::Color3B::WHITE) << "the check box never greys";

  // The star label has the star colours from the set-up on.
  tovix2d::Label* reference = tovix2d::Label::create();
  // A label coloured by the same helper gives the expected value, so the test still holds when the
  // colours are changed.
  Corvane::Menu::Utils::setStarLavelColor(*reference, Corvane::Menu::Utils::eStarColorType::Normal);
  EXPECT_EQ(static_cast<tovix2d::Label*>(row->getNode(TwoTap::Star))->getTextColor(), reference->getTextColor());
}

// The keep and second cancel buttons keep the visibility the row's file gives them.
TEST_F(ChoiceRowTest, TheKeepAndSecondCancelButtonsKeepTheirFilesVisibility) {
  auto first = place<TwoTap>();
  // getResource() gives the tree that further rows are built from, so changing it through the
  // first row shows in the second.
  tovix2d::Node* keep = Tovix2dEx::findChild(*first->getResource(), "node_btn_keep");
  tovix2d::Node* cancel = Tovix2dEx::findChild(*first->getResource(), "node_btn_cancel_02");
  ASSERT_NE(keep, nullptr);
  ASSERT_NE(cancel, nullptr);
  const bool keepWas = keep->isVisible();
  const bool cancelWas = cancel->isVisible();
  keep->setVisible(true);
  cancel->setVisible(true);
  auto row = place<TwoTap>();
  // Put back as soon as the second row is built; that row has its own nodes by then and keeps what
  // it took over.
  keep->setVisible(keepWas);
  cancel->setVisible(cancelWas);
  EXPECT_TRUE(row->isVisible(TwoTap::BtnKeep));
  EXPECT_TRUE(row->isVisible(TwoTap::BtnCancel02));
  EXPECT_FALSE(row->isVisible(TwoTap::BtnDecision));
}

// Kinds 1, 2 and 3 put the title 8 units right of the male icon, the female icon or the check box.
TEST_F(ChoiceRowTest, ATitleRightOfTheMaleIconMovesOnlyTheFirstTime) {
  struct Case {
    int kind;
    TwoTap::eNODE reference;
  };
  for (const Case c : {Case{1, TwoTap::IconMale}, Case{2, TwoTap::IconFemale}, Case{3, TwoTap::CheckBox}}) {
    SCOPED_TRACE(c.kind);
    auto row = place<TwoTap>();
    tovix2d::Node& icon = *row->getNode(c.reference);
    // Shifted by 10, 20 or 30 units first, so a title placed from a fixed position instead of the
    // node's own would miss.
    icon.setPositionX(icon.getPositionX() + 10.0f * static_cast<float>(c.kind));
    tovix2d::Node& label = *row->getNode(TwoTap::TitleRightOfIcon);
    row->setTitleRightOfIcon("Puddlewig", c.kind);
    // Compared in world coordinates, since positions of nodes under different parents don't share
    // an origin.
    const float labelX = label.convertToWorldSpace(tovix2d::Vec2::ZERO).x;
    const float iconX = icon.convertToWorldSpace(tovix2d::Vec2::ZERO).x;
    EXPECT_NEAR(labelX, iconX + icon.getContentSize().width + 8.0f, 0.01f);
    const float x = label.getPositionX();
    // The second call may change only the text. Adding the offset to the label's current position
    // would push it on by the icon's width plus 8 each time.
    row->setTitleRightOfIcon("Mossback", c.kind);
    EXPECT_EQ(label.getPositionX(), x);
    EXPECT_EQ(static_cast<tovix2d::Label&>(label).getString(), "Mossback");
  }
}

// The title left of the decision button sits by the template's right title, every time.
TEST_F(ChoiceRowTest, ATitleLeftOfTheButtonSitsByTheTemplatesRightTitle) {
  auto row = place<TwoTap>();
  const float sceneX = Tovix2dEx::findChild(*row->getResource(), "lab_list_details_03")->getPositionX();
  const float button = row->getNode(TwoTap::BtnDecision)->getContentSize().width;
  // Twice, because the position is worked out from the template and not from where the title is
  // now. With a template x of 300 and a button 80 wide it is 300 - 80 + 12 = 232 both times;
  // worked out from the title's own position it would be 164 after the second call.
  for (int i = 0; i < 2; ++i) {
    row->setTitleLeftOfBtn("Keep");
    EXPECT_FLOAT_EQ(row->getNode(TwoTap::TitleLeftOfBtn)->getPositionX(), sceneX - button + 12.0f) << i;
  }
}

TEST_F(ChoiceRowTest, TheCheckBoxSwapsTheTwoLinkedButtons) {
  auto row = place<TwoTap>();
  row->setBtn(TwoTap::Decision, true);
  // Checked takes the first button out of use and puts the second in; unchecked does the reverse.
  // Both change at once, with no selection needed.
  row->updateButtonAndCheckBoxLinked(true, TwoTap::Decision, TwoTap::Cancel);
  EXPECT_TRUE(row->isVisible(TwoTap::CheckMark));
  EXPECT_FALSE(row->isBtn(TwoTap::Decision));
  EXPECT_FALSE(row->isVisible(TwoTap::BtnDecision));
  EXPECT_TRUE(row->isBtn(TwoTap::Cancel));
  EXPECT_TRUE(row->isVisible(TwoTap::BtnCancel));
  row->updateButtonAndCheckBoxLinked(false, TwoTap::Decision, TwoTap::Cancel);
  EXPECT_FALSE(row->isVisible(TwoTap::CheckMark));
  EXPECT_TRUE(row->isBtn(TwoTap::Decision));
  EXPECT_FALSE(row->isBtn(TwoTap::Cancel));
  EXPECT_FALSE(row->isVisible(TwoTap::BtnCancel));
  EXPECT_THROW(row->changeButtonText(static_cast<TwoTap::eBTN>(7), "x.png"), std::out_of_range);
}

TEST_F(ChoiceRowTest, TheCheckBoxCallbackWantsATouchInsideAndNoCheckBoxButton) {
  auto row = place<TwoTap>();
  int calls = 0;
  row->setCheckBox();
  // The callback belongs to the row, and a tap counts only if it falls within the check box and
  // the box isn't itself in use as a button.
  row->setCheckBoxCallbackTapIsContains([&calls](TwoTap*) { ++calls; });
  tapNode(*row->getNode(TwoTap::CheckBox));
  EXPECT_EQ(calls, 1);
  tovix2d::Node& title = *row->getNode(TwoTap::TitleCenter);
  tapNode(title);
  EXPECT_EQ(calls, 1) << "outside the check box";
  row->setBtn(TwoTap::Check, true);
  tapNode(*row->getNode(TwoTap::CheckBox));
  EXPECT_EQ(calls, 1) << "the check box is a button now";
}

TEST_F(ChoiceRowTest, TheNewIconIsMadeOnceAndOnlyWhenShown) {
  auto row = place<TwoTap>();
  tovix2d::Node& slot = *row->getNode(TwoTap::IconNew);
  row->setVisible(TwoTap::IconNew, false);
  // Hiding an icon that was never made must not make one.
  EXPECT_TRUE(slot.getChildren().empty());
  row->setVisible(TwoTap::IconNew, true);
  row->setVisible(TwoTap::IconNew, true);
  // Two shows, one child: the second finds the icon made by the first.
  ASSERT_EQ(slot.getChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<Corvane::Menu::Icon::New*>(slot.getChildren().front()), nullptr);
}

// The row's node and button calls reach the nodes and buttons they name.
TEST_F(ChoiceRowTest, TwoTapRowCallsReachTheirNodesAndButtons) {
  auto row = place<TwoTap>();
  for (int b = 0; b < TwoTap::kBtnNum; ++b) {
    EXPECT_EQ(row->getButtonInfo(static_cast<TwoTap::eBTN>(b)).button->getTag(), b) << "tagged with its index";
  }
  struct Title {
    void (TwoTap::*set)(const std::string&);
    TwoTap::eNODE node;
  };
  for (const Title t : {Title{&TwoTap::setTitleCenter, TwoTap::TitleCenter},
                        Title{&TwoTap::setTitleLeft, TwoTap::TitleLeft},
                        Title{&TwoTap::setTitleRight, TwoTap::TitleRight}}) {
    SCOPED_TRACE(static_cast<int>(t.node));
    ((*row).*t.set)("Brambletoe");
    // Titles are hidden by the set-up, so setting the text must also show them.
    EXPECT_TRUE(row->isVisible(t.node));
    EXPECT_EQ(static_cast<tovix2d::Label*>(row->getNode(t.node))->getString(), "Brambletoe");
  }
  row->setColorGray(TwoTap::TitleLeft, true);
  EXPECT_EQ(row->getNode(TwoTap::TitleLeft)->getColor(), tovix2d::Color3B(130, 130, 130));
  EXPECT_EQ(row->getNode(TwoTap::TitleCenter)->getColor(), tovix2d::Color3B::WHITE);
  row->setColorGray(TwoTap::TitleLeft, false);
  EXPECT_EQ(row->getNode(TwoTap::TitleLeft)->getColor(), tovix2d::Color3B::WHITE);
  row->setLabelColor(TwoTap::TitleCenter, tovix2d::Color4B(10, 20, 30, 255));
  // The text colour is separate from the node colour that setColorGray() changes, which is why a
  // different getter is used here.
  EXPECT_EQ(static_cast<tovix2d::Label*>(row->getNode(TwoTap::TitleCenter))->getTextColor(),
            tovix2d::Color4B(10, 20, 30, 255));
  EXPECT_THROW(row->setLabelColor(TwoTap::CheckMarkNode, tovix2d::Color4B::WHITE), std::exception) << "not a label";
  row->setCheckBox();
  EXPECT_TRUE(row->isVisible(TwoTap::CheckMarkNode));
  EXPECT_TRUE(row->isVisible(TwoTap::CheckBox));
  EXPECT_FALSE(row->isVisible(TwoTap::CheckMark)) << "the mark waits for a check";

  // The "new" icon also goes under "node_new".
  tovix2d::Node& newSlot = *row->getNode(TwoTap::New);
  row->setVisible(TwoTap::New, true);
  EXPECT_TRUE(row->isVisible(TwoTap::New));
  ASSERT_EQ(newSlot.getChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<Corvane::Menu::Icon::New*>(newSlot.getChildren().front()), nullptr);

  tovix2d::RefPtr<tovix2d::Texture2D> picture = tovix2d::adoptRef(new tovix2d::Texture2D());
  ASSERT_TRUE(picture->initWithSize(16, 16, tovix2d::Texture2D::PixelFormat::RGBA8888));
  // Registers a 16 by 16 picture under a known frame name. The checks below compare texture
  // pointers, so no image file is needed.
  tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(
      tovix2d::SpriteFrame::createWithTexture(picture.get(), tovix2d::Rect(0, 0, 16, 16)), "caption_pick.png");
  auto* female = static_cast<tovix2d::Sprite*>(row->getNode(TwoTap::IconFemale));
  const tovix2d::Texture2D* femaleWas = female->getTexture();
  row->setGeneralIcon("caption_pick.png");
  EXPECT_EQ(static_cast<tovix2d::Sprite*>(row->getNode(TwoTap::IconMale))->getTexture(), picture.get());
  EXPECT_EQ(female->getTexture(), femaleWas) << "the general icon is the male icon's node";

  // The decision button's caption sits under its focus node, the others' under the button.
  for (const TwoTap::eBTN b : {TwoTap::Decision, TwoTap::Details}) {
    SCOPED_TRACE(static_cast<int>(b));
    // A button's info holds the index of its node, which links the button enum to the node enum.
    tovix2d::Node& node = *row->getNode(static_cast<TwoTap::eNODE>(row->getButtonInfo(b).node));
    row->changeButtonText(b, "caption_pick.png");
    auto* caption = Tovix2dEx::findChild<tovix2d::Sprite>(node, "spr_txt");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getTexture(), picture.get());
  }
  // The frame cache is one shared instance, so the name would otherwise stay registered for later
  // tests.
  tovix2d::SpriteFrameCache::getInstance()->removeSpriteFrameByName("caption_pick.png");

  // Only the buttons in use follow the row's enabling; input-only keeps them looking enabled.
  row->setBtn(TwoTap::Decision, true);
  struct Enable {
    bool on;
    bool inputOnly;
    Corvane::Menu::Button::eBehavior used;
    Corvane::Menu::Button::eBehavior unused;
  };
  namespace Btn = Corvane::Menu::Button;
  // Enabling sets both kinds of button to Execute. Disabling input only gives DisableInput to a
  // button in use, but one not in use gets Disable in either mode. The cases alternate off and on,
  // so each enabling has a disabling to undo.
  for (const Enable e : {Enable{false, true, Btn::DisableInput, Btn::Disable},
                         Enable{true, true, Btn::Execute, Btn::Execute},
                         Enable{false, false, Btn::Disable, Btn::Disable},
                         Enable{true, false, Btn::Execute, Btn::Execute}}) {
    SCOPED_TRACE(testing::Message() << e.on << e.inputOnly);
    row->setEnable(e.on, e.inputOnly);
    EXPECT_EQ(row->getButtonInfo(TwoTap::Decision).button->getBehavior(), e.used);
    EXPECT_EQ(row->getButtonInfo(TwoTap::Details).button->getBehavior(), e.unused);
  }
  row->setAllBtnEnableInput(false);
  for (int b = 0; b < TwoTap::kBtnNum; ++b) {
    // This call reaches the unused buttons as well: Details goes to DisableInput, where
    // setEnable(false, true) gave it Disable.
    EXPECT_EQ(row->getButtonInfo(static_cast<TwoTap::eBTN>(b)).button->getBehavior(),
              Corvane::Menu::Button::DisableInput)
        << b;
  }
}

// A paused row pauses the buttons in use: their taps wait until it goes on.
TEST_F(ChoiceRowTest, APausedTwoTapRowTakesNoButtonTap) {
  auto row = place<TwoTap>();
  int taps = 0;
  row->setBtn(TwoTap::Decision, true);
  row->setCallbackTap(TwoTap::Decision, [&taps](const Corvane::Menu::Button::CallbackInfo&) { ++taps; });
  row->select(true);
  frames(12);
  row->setPause(true);
  tapNode(*row->getNode(TwoTap::BtnDecision));
  EXPECT_EQ(taps, 0) << "paused";
  row->setPause(false);
  tapNode(*row->getNode(TwoTap::BtnDecision));
  // 1 and not 2: the tap made during the pause is dropped, not delivered on resuming.
  EXPECT_EQ(taps, 1);
}

TEST_F(ChoiceRowTest, ALibraryRowShowsTheButtonOfItsCheckState) {
  auto row = place<LibraryTwoTap>();
  // Relies on the enum order: the values from CheckMarkNode to Icon01 are parts that the set-up
  // hides. A new value placed inside this span has to be hidden at set-up too.
  for (int i = LibraryTwoTap::CheckMarkNode; i <= LibraryTwoTap::Icon01; ++i) {
    EXPECT_FALSE(row->isVisible(static_cast<LibraryTwoTap::eNODE>(i))) << i;
  }
  row->select(true);
  EXPECT_FALSE(row->isVisible(LibraryTwoTap::BtnDecision));
  EXPECT_FALSE(row->isVisible(LibraryTwoTap::BtnCancel));
  row->setBtnVisible(LibraryTwoTap::Cancel, true);
  EXPECT_FALSE(row->isVisible(LibraryTwoTap::BtnCancel)) << "a button not in use stays hidden";
  row->select(false);
  // false is the unchecked state, which puts Decision in use; true below puts Cancel in use and
  // shows the mark. The row is deselected around each change, so the checks look at what the next
  // selection shows.
  row->updateButtonListItem(false);
  row->select(true);
  EXPECT_TRUE(row->isVisible(LibraryTwoTap::BtnDecision));
  EXPECT_FALSE(row->isVisible(LibraryTwoTap::BtnCancel));
  row->select(false);
  row->updateButtonListItem(true);
  row->select(true);
  EXPECT_FALSE(row->isVisible(LibraryTwoTap::BtnDecision));
  EXPECT_TRUE(row->isVisible(LibraryTwoTap::BtnCancel));
  EXPECT_TRUE(row->isVisible(LibraryTwoTap::CheckMark));
  row->resetButtonStat();
  EXPECT_TRUE(row->isBtn(LibraryTwoTap::Decision));
  // The reset goes back to Decision being in use, yet shows no button: use and visibility are
  // separate states.
  EXPECT_FALSE(row->isVisible(LibraryTwoTap::BtnCancel));
  EXPECT_FALSE(row->isVisible(LibraryTwoTap::CheckMark));
  row->updateButtonListItem(false);
  ASSERT_TRUE(row->isVisible(LibraryTwoTap::BtnDecision));
  row->resetButtonStat();
  EXPECT_FALSE(row->isVisible(LibraryTwoTap::BtnDecision)) << "shown again only by the next selection";
}

// The buttons tap with their own ids and only on the selected row; the check box keeps its look,
// and a row's first tap selects it while the second decides.
TEST_F(ChoiceRowTest, ALibraryRowsButtonsTakeTheirTapsOnlyWhileSelected) {
  auto row = place<LibraryTwoTap>();
  std::vector<int> tags;
  auto record = [&tags](const Corvane::Menu::Button::CallbackInfo& info) { tags.push_back(info.tag); };
  // Registers for the buttons without naming one, and the tap on Decision below arrives through
  // it; the check box gets its own call.
  row->setCallbackTap(record);
  row->setCallbackTap(LibraryTwoTap::Check, record);
  row->setCheckBox();
  // Puts Decision in use; without it the selection would show no such button to tap.
  row->updateButtonListItem(false);
  row->select(false);
  frames(12);
  tovix2d::Node& box = *row->getNode(LibraryTwoTap::CheckBox);
  EXPECT_EQ(box.getColor(), tovix2d::Color3B::WHITE) << "the check box never greys with the row";
  tapNode(box);
  EXPECT_TRUE(tags.empty()) << "not selected";
  row->select(true);
  frames(12);
  tapNode(box);
  tapNode(*row->getNode(LibraryTwoTap::BtnDecision));
  // The tags are the button ids in tap order: Check is 2 and Decision is 0. The tap on the
  // unselected row added nothing.
  EXPECT_EQ(tags, (std::vector<int>{2, 0}));

  // Input only keeps the decision button looking enabled.
  tovix2d::Node& decision = *row->getNode(LibraryTwoTap::BtnDecision);
  row->setEnable(false, true);
  EXPECT_EQ(decision.getColor(), tovix2d::Color3B::WHITE);
  row->setEnable(false, false);
  EXPECT_EQ(decision.getColor(), tovix2d::Color3B(130, 130, 130));
  row->setEnable(true, false);

  int selects = 0, decides = 0;
  row->select(false);
  // The request carries the wanted state; only requests to select are counted, so one to deselect
  // wouldn't show.
  row->setCallbackOnSelectRequest([&selects](bool on) { selects += on ? 1 : 0; });
  row->setCallbackOnDecideRequest([&decides] { ++decides; });
  frames(12);
  // The picture's spot, away from the buttons of a selected row.
  tovix2d::Node& spot = *row->getNode(LibraryTwoTap::Icon01);
  // Icon01 is hidden since the set-up and serves only as a place on the row to tap.
  tapNode(spot);
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(decides, 0) << "the first tap only selects";
  // The tap only sent a request; the test carries it out itself so that the next tap meets a
  // selected row.
  row->select(true);
  frames(12);
  tapNode(spot);
  EXPECT_EQ(decides, 1);
  EXPECT_EQ(selects, 1);
}

TEST_F(ChoiceRowTest, ALibraryTitlePlacedAfterItsPictureAndBackBesideItsSceneSpot) {
  auto row = place<LibraryTwoTap>();
  tovix2d::Node& title = *row->getNode(LibraryTwoTap::Title);
  const float sceneX = title.getPositionX();
  tovix2d::Node& picture = *row->getNode(LibraryTwoTap::Icon01);
  // Fixes the width that the literal 48 below is built from: 40 for the picture plus a gap of 8.
  ASSERT_FLOAT_EQ(picture.getContentSize().width, 40.0f);
  row->setTitleRightOfIcon("Frostling", 2);
  EXPECT_NEAR(title.convertToWorldSpace(tovix2d::Vec2::ZERO).x - picture.convertToWorldSpace(tovix2d::Vec2::ZERO).x,
              48.0f, 0.01f);
  row->adjustLabelPosition();
  // The title starts again from its scene spot, even after the call above moved it. The offset is
  // 8 plus the width of whatever is shown in front: 8 alone, then 8 + 40 = 48 with the picture,
  // then the check box's width on top.
  EXPECT_FLOAT_EQ(title.getPositionX(), sceneX + 8.0f) << "check box and picture hidden";
  row->setVisible(LibraryTwoTap::Icon01, true);
  row->adjustLabelPosition();
  EXPECT_FLOAT_EQ(title.getPositionX(), sceneX + 48.0f);
  row->setCheckBox();
  row->adjustLabelPosition();
  EXPECT_FLOAT_EQ(title.getPositionX(),
                  sceneX + 48.0f + row->getNode(LibraryTwoTap::CheckBox)->getContentSize().width)
      << "after the check box and the picture";
  tovix2d::Node& box = *row->getNode(LibraryTwoTap::CheckBox);
  // The numbering here differs from the two-tap row's: 1 is the check box and 2 the picture, where
  // TwoTap has the check box as 3.
  row->setTitleRightOfIcon("Frostling", 1);
  EXPECT_NEAR(title.convertToWorldSpace(tovix2d::Vec2::ZERO).x - box.convertToWorldSpace(tovix2d::Vec2::ZERO).x,
              box.getContentSize().width + 8.0f, 0.01f)
      << "anchor 1 is the check box";
  // Indexes outside the button or node list throw instead of reading beyond it.
  EXPECT_THROW(row->changeButtonText(static_cast<LibraryTwoTap::eBTN>(3), "x.png"), std::out_of_range);
  EXPECT_THROW(row->isVisible(static_cast<LibraryTwoTap::eNODE>(8)), std::out_of_range);
}

TEST_F(ChoiceRowTest, OneTapRowTypesChangeTheSkillArea) {
  auto row = place<Choice::Item::Basic>();
  EXPECT_FALSE(row->getSkillNodeParent().isVisible());
  EXPECT_TRUE(row->getTitleLabel()->isVisible());
  tovix2d::Label& index = row->getSkillIndexLabel();
  const float x = index.getPositionX();
  // The text comes first because setType() measures the index label: "12" shifts it left by the
  // width of those two digits.
  row->setLeftAndRightTitle("12", "3");
  row->setVisibleStarIcon(true);
  row->setType(Choice::Item::Basic::SkillPointYellow);
  EXPECT_FALSE(Tovix2dEx::child(*row->getRootNode(), "lab_star").isVisible()) << "the skill area has no star";
  EXPECT_TRUE(row->getSkillNodeParent().isVisible());
  EXPECT_FALSE(row->getTitleLabel()->isVisible());
  EXPECT_FALSE(row->getSkillDetailsLabel().isVisible());
  EXPECT_FALSE(row->getSkillColonLabel().isVisible());
  EXPECT_EQ(row->getSkillPointLabel().getColor(), tovix2d::Color3B::YELLOW);
  EXPECT_EQ(index.getHorizontalAlignment(), tovix2d::TextHAlignment::LEFT);
  EXPECT_EQ(index.getAnchorPoint(), tovix2d::Vec2(0.0f, 0.5f));
  EXPECT_FLOAT_EQ(index.getPositionX(), x - index.getContentSize().width);
  row->setType(Choice::Item::Basic::Title);
  EXPECT_FALSE(row->getSkillNodeParent().isVisible());
  // Going back to Title hides the skill area but leaves the alignment and colour it was given, so
  // a row turned to skills again starts from them.
  EXPECT_EQ(index.getHorizontalAlignment(), tovix2d::TextHAlignment::LEFT) << "not undone";
  EXPECT_EQ(row->getSkillPointLabel().getColor(), tovix2d::Color3B::YELLOW);

  tovix2d::Node* icon = tovix2d::Node::create();
  // A plain node serves as the skill icon, as the colouring goes to whatever the icon parent
  // holds.
  row->getSkillIconParentNode().addChild(icon);
  row->setSkillLabelColor(Choice::Item::Basic::Gray);
  EXPECT_EQ(row->getSkillDetailsLabel().getColor(), tovix2d::Color3B(130, 130, 130));
  EXPECT_EQ(icon->getColor(), tovix2d::Color3B(130, 130, 130)) << "the icon greys with the labels";
  row->setSkillLabelColor(Choice::Item::Basic::Yellow);
  EXPECT_EQ(row->getSkillDetailsLabel().getColor(), tovix2d::Color3B::YELLOW);
  EXPECT_EQ(icon->getColor(), tovix2d::Color3B::WHITE) << "the icon keeps its own colours";
  row->setSkillLabelColor(Choice::Item::Basic::Gray);
  EXPECT_EQ(row->getSkillDetailsLabel().getColor(), tovix2d::Color3B(130, 130, 130));

  tovix2d::Node& newSlot = Tovix2dEx::child(*row->getRootNode(), "node_new");
  row->setVisibleNewIcon(false);
  EXPECT_TRUE(newSlot.getChildren().empty());
  row->setVisibleNewIcon(true);
  EXPECT_EQ(newSlot.getChildren().size(), 1u);
  // The arguments are the index, the skill id, whether it is an action, and the points: 2 and 9
  // turn up in the labels.
  row->setSkill(2, 5, false, 9);
  // The slot held the node added above, so setSkill() empties it even when it puts nothing in its
  // place.
  EXPECT_TRUE(row->getSkillIconParentNode().getChildren().empty()) << "a trait has no icon";
  EXPECT_EQ(row->getSkillPointLabel().getString(), "9");
  EXPECT_EQ(row->getSkillIndexLabel().getString(), "2");
  EXPECT_TRUE(row->isEnable());
}

// What a one-tap row's content calls put on its labels, icons and button.
TEST_F(ChoiceRowTest, OneTapRowContentReachesItsLabelsAndIcons) {
  auto row = place<Choice::Item::Basic>();
  EXPECT_FALSE(Tovix2dEx::child(*row->getRootNode(), "lab_star").isVisible()) << "hidden at set-up";
  row->setVisibleStarIcon(true);
  EXPECT_TRUE(Tovix2dEx::child(*row->getRootNode(), "lab_star").isVisible());
  tovix2d::Label* bright = tovix2d::Label::create();
  Corvane::Menu::Utils::setStarLavelColor(*bright, Corvane::Menu::Utils::eStarColorType::Bright);
  row->setStarColor(Corvane::Menu::Utils::eStarColorType::Bright);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*row->getRootNode(), "lab_star").getTextColor(), bright->getTextColor());
  row->setTitleGrayOut(true);
  EXPECT_EQ(row->getTitleLabel()->getColor(), tovix2d::Color3B(130, 130, 130));
  row->setTitleGrayOut(false);
  EXPECT_EQ(row->getTitleLabel()->getColor(), tovix2d::Color3B::WHITE);
  row->setLeftAndRightTitle("12", "3");
  EXPECT_EQ(row->getSkillIndexLabel().getString(), "12");
  EXPECT_EQ(row->getSkillPointLabel().getString(), "3");

  // Action 258 has the first technique mark.
  row->setSkill(4, 258, true, 7);
  tovix2d::Node& icons = row->getSkillIconParentNode();
  ASSERT_EQ(icons.getChildren().size(), 1u) << "an action shows its technique mark";
  EXPECT_EQ(icons.getChildren().front()->getName(), "spr_addsprite");
  EXPECT_EQ(row->getSkillIndexLabel().getString(), "4");
  EXPECT_EQ(row->getSkillPointLabel().getString(), "7");

  struct Case {
    Choice::Item::Basic::eSkillLabelColor color;
    tovix2d::Color3B labels;
    tovix2d::Color3B icon;
  };
  const tovix2d::Color3B gray(130, 130, 130);
  // Normal comes once after Gray and once after Yellow, so it has to undo both.
  const Case cases[] = {
      {Choice::Item::Basic::Gray, gray, gray},
      {Choice::Item::Basic::Normal, tovix2d::Color3B::WHITE, tovix2d::Color3B::WHITE},
      {Choice::Item::Basic::Yellow, tovix2d::Color3B::YELLOW, tovix2d::Color3B::WHITE},
      {Choice::Item::Basic::Normal, tovix2d::Color3B::WHITE, tovix2d::Color3B::WHITE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.color));
    row->setSkillLabelColor(c.color);
    for (tovix2d::Label* l : {&row->getSkillDetailsLabel(), &row->getSkillIndexLabel(), &row->getSkillColonLabel(),
                              &row->getSkillPointLabel()}) {
      EXPECT_EQ(l->getColor(), c.labels) << l->getName();
    }
    EXPECT_EQ(icons.getChildren().front()->getColor(), c.icon);
  }

  tovix2d::Node& newSlot = Tovix2dEx::child(*row->getRootNode(), "node_new");
  row->setVisibleNewIcon(true);
  ASSERT_EQ(newSlot.getChildren().size(), 1u);
  EXPECT_TRUE(newSlot.getChildren().front()->isVisible());
  row->setVisibleNewIcon(false);
  // Hiding keeps the child, so the next show has nothing to build. A slot never shown stays empty
  // instead.
  ASSERT_EQ(newSlot.getChildren().size(), 1u);
  EXPECT_FALSE(newSlot.getChildren().front()->isVisible()) << "the made icon hides";

  row->setFontSizeAndLineHeight(19, 27);
  EXPECT_EQ(row->getTitleLabel()->getTTFConfig().fontSize, 19);
  EXPECT_FLOAT_EQ(row->getTitleLabel()->getLineHeight(), 27.0f);

  EXPECT_TRUE(row->isEnable());
  row->setEnable(false, false);
  EXPECT_FALSE(row->isEnable()) << "a disabled row";
  row->setEnable(true, false);
  EXPECT_TRUE(row->isEnable());
}

}  // namespace
