/*
 * Checks the modal boxes, the button set and the help balloon by tapping their nodes and reading
 * back visibility, labels, button status and started sounds. show() puts a box into the scene and
 * keeps a reference to it, so a test can work with a plain reference until TearDown() removes them
 * all. The button tests separate three things: which buttons are requested, whether they react,
 * and what a tap leaves behind, be it a status, a sound or a callback. The back key test adds bare
 * registrations at lower levels to show which of them gets the key.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/Modal/Help.h"
#include "Base/Exception.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Menu/Window/Modal/Base.h"
#include "Corvane/Menu/Window/Modal/Infomation.h"
#include "Corvane/Menu/Window/Modal/NodeHelp.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Modal = Corvane::Menu::Window::Modal;
using Corvane::Menu::Modal::ButtonSet;
namespace Se = Corvane::Menu::Se;

class ModalTest : public MenuWidgetTest {
protected:
  // Boxes are detached before the list lets go of them, and both happen before the base class
  // tears down the scene they were added to.
  void TearDown() override {
    for (auto& n : nodes) n->removeFromParent();
    nodes.clear();
    MenuWidgetTest::TearDown();
  }
  // The returned reference outlives the smart pointer passed in, because the scene and the list
  // both hold the node. It is good until TearDown(). The list stores plain nodes, so boxes of
  // different classes can share it.
  template <class T>
  T& show(tovix2d::RefPtr<T> node) {
    scene->addChild(node.get());
    nodes.push_back(tovix2d::RefPtr<tovix2d::Node>(node.get()));
    return *node;
  }
  std::vector<tovix2d::RefPtr<tovix2d::Node>> nodes;
};

TEST_F(ModalTest, TheFirstTapWinsUntilTheStatusIsReset) {
  auto& modal = show(Modal::ButtonBase::create());
  modal.initNode(Modal::Base::WinModalHelp);
  modal.initBtnNode({Modal::ButtonBase::BtnYes, Modal::ButtonBase::BtnNo});
  EXPECT_EQ(modal.getBtnStatus(), Modal::ButtonBase::BtnNone);
  // The no button is tapped first and its status stays although yes is tapped after it. An owner
  // that polls the status therefore sees the first answer, however many taps came before it
  // looked.
  tapNode(Tovix2dEx::child(modal, "node_btn_no"));
  tapNode(Tovix2dEx::child(modal, "node_btn_yes"));
  EXPECT_EQ(modal.getBtnStatus(), Modal::ButtonBase::BtnNo);
  // Setting a mode also puts the status back to BtnNone, which makes the buttons answer again: the
  // same yes button that was ignored before is now taken.
  modal.setMode(0);
  EXPECT_EQ(modal.getBtnStatus(), Modal::ButtonBase::BtnNone);
  tapNode(Tovix2dEx::child(modal, "node_btn_yes"));
  EXPECT_EQ(modal.getBtnStatus(), Modal::ButtonBase::BtnYes);
  modal.setBtnStatus(Modal::ButtonBase::BtnNone);
  EXPECT_EQ(modal.getBtnStatus(), Modal::ButtonBase::BtnNone);
}

TEST_F(ModalTest, ButtonsAreReplacedByASecondRequestAndAnEmptyOneHidesThemAll) {
  auto& modal = show(Modal::ButtonBase::create());
  modal.initBtnNode({Modal::ButtonBase::BtnYes, Modal::ButtonBase::BtnNo});
  // A request is the whole set, not an addition: after {yes, no} and then {decision} the list
  // holds one node, not three.
  modal.initBtnNode({Modal::ButtonBase::BtnDecision});
  ASSERT_EQ(modal.getButtonNodes().size(), 1u);
  EXPECT_EQ(modal.getButtonNodes()[0]->getName(), "node_btn_decision");
  EXPECT_FALSE(Tovix2dEx::child(modal, "node_btn_yes").isVisible());
  modal.initBtnNode({});
  const char* names[] = {"node_btn_yes", "node_btn_no", "node_btn_decision", "node_btn_close", "btn_modal_close_01"};
  for (const char* n : names) EXPECT_FALSE(Tovix2dEx::child(modal, n).isVisible()) << n;
  EXPECT_TRUE(modal.getButtonNodes().empty());
  // The last request was empty, so no button is set up, and asking for a callback on one throws
  // instead of being ignored.
  EXPECT_THROW(modal.setCallbackTap(Modal::ButtonBase::BtnClose, nullptr), std::runtime_error) << "never set up";
}

TEST_F(ModalTest, OneBodyShowsAndHidingTouchesOnlyIt) {
  auto& modal = show(Modal::NodeHelpS::create());
  // No mode has been set yet, which reads as -1 and so differs from mode 0.
  EXPECT_EQ(modal.getMode(), -1);
  // The scene places its root from the origin, not by the screen-aspect rule.
  const tovix2d::Node& root = VOP_REF_OF_THROW(static_cast<const Corvane::Menu::Base&>(modal).getRootNode());
  EXPECT_EQ(root.getAnchorPoint(), tovix2d::Vec2::ZERO);
  EXPECT_EQ(root.getPosition(), tovix2d::Vec2(55, 467));
  const char* bodies[] = {"node_modal_std", "win_modal_help", "node_button_set", "node_help_s", "win_modal_index"};
  for (const char* b : bodies) {
    EXPECT_EQ(Tovix2dEx::child(modal, b).isVisible(), std::string(b) == "node_help_s") << b;
  }
  modal.setText("Tap to go on.");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*modal.getTopNode(), "lab_text").getString(), "Tap to go on.");
  // On this class setVisible() acts on the body and not on the modal node, so isVisible() of the
  // modal stays true and can't be used to ask whether the body is on show.
  modal.setVisible(false);
  EXPECT_FALSE(Tovix2dEx::child(modal, "node_help_s").isVisible());
  EXPECT_TRUE(modal.isVisible());
  EXPECT_THROW(modal.setMessage("lab_missing", "x"), std::runtime_error);
  // setMessage() looks for its label within the current top node, so the body is switched before
  // lab_index is written. An unknown body name leaves the top node null without throwing, while an
  // unknown label name throws.
  modal.setTopNode("win_modal_index");
  modal.setMessage("lab_index", "Index");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(modal, "win_modal_index", "lab_index").getString(), "Index");
  modal.setTopNode("no_such_body");
  EXPECT_EQ(modal.getTopNode(), nullptr);
}

TEST_F(ModalTest, TheHelpBodyLoopsItsSaveIconOnlyInModeTwo) {
  auto& help = show(Modal::NodeHelp::create());
  tovix2d::Node& icon = Tovix2dEx::child(help, "node_icon_save_vub");
  EXPECT_FALSE(icon.isVisible());
  help.setMode(2);
  EXPECT_TRUE(icon.isVisible());
  EXPECT_TRUE(help.animationManager()->hasAnimationClip(&icon, "w_icon_save_vub"));
  EXPECT_EQ(VOP_REF_OF_THROW(help.animationManager()->getAnimateClip(&icon, "w_icon_save_vub")).clip()->getWrapMode(),
            creator::AnimationClip::WrapMode::Loop);
  // 45 frames are more than the one second the clip lasts: elsewhere in these tests a one-second
  // delay is over within 32. A clip that played once would be gone by now.
  frames(45);
  EXPECT_TRUE(help.animationManager()->hasAnimationClip(&icon, "w_icon_save_vub")) << "still looping past its second";
  // Leaving mode 2 has to stop the clip as well as hide the icon; both are checked, since a hidden
  // icon could go on animating unseen.
  help.setMode(1);
  EXPECT_FALSE(icon.isVisible());
  EXPECT_FALSE(help.animationManager()->hasAnimationClip(&icon, "w_icon_save_vub"));
  help.setText("Saving...");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(help, "win_modal_help", "lab_text").getString(), "Saving...");
}

TEST_F(ModalTest, TheStandardBoxHasItsHeadingAndOneCloseButton) {
  auto& box = show(Modal::NodeModalStd::create());
  box.setHeader("Notice");
  box.setText("Body");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(box, "node_modal_std", "lab_header").getString(), "Notice");
  // This box needs no initBtnNode() call: its close button reacts as soon as it has been created.
  tapNode(Tovix2dEx::child(box, "btn_modal_close_01"));
  EXPECT_EQ(box.getBtnStatus(), Modal::ButtonBase::BtnModalClose);
}

TEST_F(ModalTest, TheConfirmationBoxShowsTheButtonsOfItsMode) {
  struct Case {
    Modal::Infomation::eMode mode;
    const char* frame;
    const char* hidden;
    std::vector<const char*> shown;
  };
  // The last entry of each shown list must be the button that is tapped again further down: no for
  // the yes/no box, decision for the other. A reordered list would break the expected tag.
  const Case cases[] = {
      {Modal::Infomation::YesNo, "node_win_button02", "node_win_button01", {"node_btn_yes", "node_btn_no"}},
      {Modal::Infomation::Decide, "node_win_button01", "node_win_button02", {"node_btn_decision"}},
  };
  for (const Case& c : cases) {
    auto& box = show(Modal::Infomation::create(c.mode));
    EXPECT_TRUE(Tovix2dEx::child(box, c.frame).isVisible());
    EXPECT_FALSE(Tovix2dEx::child(box, c.hidden).isVisible());
    // The values a new box starts with, the same for both modes.
    EXPECT_EQ(box.m_menuId, 0);
    EXPECT_EQ(box.m_closeTargetId, 0);
    EXPECT_EQ(box.m_backTargetId, 0);
    EXPECT_EQ(box.m_openEffect, 3);
    EXPECT_EQ(box.m_closeEffect, 3);
    EXPECT_TRUE(box.m_keepLowerVisible);
    EXPECT_TRUE(box.m_ownTouchBlock);
    EXPECT_FALSE(box.m_isPreset);
    EXPECT_FALSE(box.m_forceBackButton);
    std::vector<int> taps;
    for (const char* n : c.shown) {
      tovix2d::Node& b = Tovix2dEx::child(box, n);
      EXPECT_TRUE(b.isVisible()) << n;
      tapNode(b);
    }
    EXPECT_TRUE(taps.empty()) << "no callback before setCallbackTap";
    const auto first = c.mode == Modal::Infomation::YesNo ? Modal::Infomation::No : Modal::Infomation::Decision;
    box.setCallbackTap(first, [&taps](const Corvane::Menu::Button::CallbackInfo& i) { taps.push_back(i.tag); });
    tapNode(Tovix2dEx::child(box, c.shown.back()));
    // One entry proves two things: the taps made before the callback was set were not kept for
    // later, and they did not lock the button either.
    EXPECT_EQ(taps, std::vector<int>{first});
    box.setText("Really?");
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(box, "lab_text").getString(), "Really?");
    // Heading and text are separate labels, so the text is read once more to show that setIndex()
    // left it alone.
    box.setIndex("Confirm");
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(box, "lab_index").getString(), "Confirm");
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(box, "lab_text").getString(), "Really?");
  }
}

TEST_F(ModalTest, TheConfirmationBoxTakesTheBackKeyAtTheTopLevel) {
  auto& box = show(Modal::Infomation::create(Modal::Infomation::YesNo));
  int backs = 0;
  int lower = 0;
  // The box registers first and the two others after it, so its win comes from its level and not
  // from being the latest.
  box.setBackKeyCallback([&backs] { ++backs; });
  // A message window and a quantity picker below it; the later registration of a level takes it.
  auto window = Corvane::System::BackKeyCallback::create();
  window->set([&lower] { ++lower; }, 2);
  window->enable();
  auto picker = Corvane::System::BackKeyCallback::create();
  // Both lower registrations raise the same counter. After the box gives up the key, one press
  // makes it 1, not 2: a press reaches a single registration, here level 3 before level 2.
  picker->set([&lower] { ++lower; }, 3);
  picker->enable();
  pressBackKey();
  frame();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(lower, 0);
  box.removeBackKeyCallback();
  pressBackKey();
  frame();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(lower, 1) << "the picker's turn";
}

TEST_F(ModalTest, TheButtonSetChoosesCaptionsPlaysSoundsAndRefusesIndicesPastFour) {
  auto& set = show(ButtonSet::create());
  tovix2d::Node& decision = Tovix2dEx::child(set, "node_btn_decision");
  // Ok and Next share the node node_btn_decision and differ only in the caption sprite shown on
  // it, so the node's visibility alone does not tell which one was requested.
  set.setButtons({ButtonSet::Next});
  EXPECT_TRUE(decision.isVisible());
  EXPECT_FALSE(Tovix2dEx::child(set, "spr_txt_ok").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(set, "spr_txt_next").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(set, "node_btn_yes").isVisible());
  set.setButtons({ButtonSet::Yes, ButtonSet::No});
  EXPECT_FALSE(decision.isVisible());
  EXPECT_TRUE(Tovix2dEx::child(set, "node_btn_no").isVisible());
  set.setButtonVisible(false, ButtonSet::No);
  EXPECT_FALSE(Tovix2dEx::child(set, "node_btn_no").isVisible());
  set.setButtonVisible(true, ButtonSet::No);

  EXPECT_FALSE(set.isDisable()) << "no listener yet";
  // Even a null callback makes the button listen: the tap plays the cancel sound and then has
  // nobody to tell.
  set.setButtonCallback(ButtonSet::No, nullptr);
  crikit::clearCalls();
  tapNode(Tovix2dEx::child(set, "node_btn_no"));
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Cancel)}) << "a sound without a callback";
  std::vector<std::string> tapped;
  set.setButtonCallback(ButtonSet::Yes, [&tapped](tovix2d::Node& n) { tapped.push_back(n.getName()); });
  // One button switched off is enough for isDisable() to be true, although no is still usable.
  set.setButtonEnable(false, ButtonSet::Yes);
  EXPECT_TRUE(set.isDisable());
  tapNode(Tovix2dEx::child(set, "node_btn_yes"));
  EXPECT_TRUE(tapped.empty());
  set.setEnable(false);
  EXPECT_TRUE(set.isDisable());
  tapNode(Tovix2dEx::child(set, "node_btn_no"));
  tapNode(Tovix2dEx::child(set, "node_btn_yes"));
  EXPECT_TRUE(tapped.empty());
  // isDisable() turns false only when no listening button is off. Enabling no leaves yes off;
  // setEnable(true) then switches on both, including yes, which had been disabled on its own
  // before.
  set.setButtonEnable(true, ButtonSet::No);
  EXPECT_TRUE(set.isDisable()) << "yes is still off";
  set.setEnable(true);
  EXPECT_FALSE(set.isDisable());
  tapNode(Tovix2dEx::child(set, "node_btn_yes"));
  EXPECT_EQ(tapped, std::vector<std::string>{"node_btn_yes"});

  // The value lies past the set's four buttons, and each of the four setters rejects it with
  // std::out_of_range.
  const auto bad = static_cast<ButtonSet::eButton>(4);
  EXPECT_THROW(set.setSe(bad, 0), std::out_of_range);
  EXPECT_THROW(set.setButtonCallback(bad, nullptr), std::out_of_range);
  EXPECT_THROW(set.setButtonVisible(true, bad), std::out_of_range);
  EXPECT_THROW(set.setButtonEnable(true, bad), std::out_of_range);
}

TEST_F(ModalTest, EachButtonOfTheSetPlaysItsOwnSound) {
  struct Case {
    ButtonSet::eButton button;
    const char* node;
    Se::eID sound;
  };
  const Case cases[] = {
      {ButtonSet::Yes, "node_btn_yes", Se::Decide},
      {ButtonSet::No, "node_btn_no", Se::Cancel},
      {ButtonSet::Ok, "node_btn_decision", Se::Decide},
      {ButtonSet::Next, "node_btn_decision", Se::Decide},
  };
  for (const Case& c : cases) {
    auto& set = show(ButtonSet::create());
    set.setButtons({c.button});
    // Needed for the tap to be heard at all; the callback itself may be null, since only the sound
    // is checked.
    set.setButtonCallback(c.button, nullptr);
    crikit::clearCalls();
    tapNode(Tovix2dEx::child(set, c.node));
    EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(c.sound)}) << c.node;
    // The sound can be exchanged after the button has been set up: the second tap plays the close
    // sound alone, with no trace of the default.
    set.setSe(c.button, Se::Close);
    crikit::clearCalls();
    tapNode(Tovix2dEx::child(set, c.node));
    EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Close)}) << c.node << " after setSe";
  }
}

TEST_F(ModalTest, TheHelpBalloonCarriesThePortraitOfItsCharacter) {
  auto& help = show(Corvane::Menu::Modal::Help::create(Corvane::Menu::Icon::Drz));
  EXPECT_FALSE(Tovix2dEx::child(help, "node_icon_save_vub").isVisible());
  tovix2d::Node& slot = Tovix2dEx::child(help, "node_icon_chara_anim");
  ASSERT_EQ(slot.getChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<Corvane::Menu::Icon::Chara*>(slot.getChildren().front()), nullptr);
  auto& text = Tovix2dEx::child<tovix2d::Label>(help, "lab_text");
  // Hidden on purpose, so that the later check shows setText() making the label visible and not
  // merely leaving it so.
  text.setVisible(false);
  help.setText("Hello");
  EXPECT_EQ(text.getString(), "Hello");
  EXPECT_TRUE(text.isVisible());
  // The portrait inside the slot is hidden, so the child is asked and not the slot.
  help.setVisibleChara(false);
  EXPECT_FALSE(slot.getChildren().front()->isVisible());
}

}  // namespace
