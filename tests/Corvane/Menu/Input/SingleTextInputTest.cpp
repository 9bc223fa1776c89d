/*
 * Tests the single line text input and its edit box: what the typed text turns into, which
 * controls answer at which moment, and what the caller receives. In most tests make sets up an
 * input whose callback appends to results, type runs one editing from opening the keyboard to its
 * report, and a tapped button or the back key then finishes the input. An empty optional in
 * results means that the user returned or that there was no text to decide. The list lives as long
 * as the fixture and make does not clear it, so tests that build several inputs clear it or count
 * across them.
 */
#include "Corvane/Menu/Input/SingleTextInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Common/TapEffect.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Menu::Input::NameEditBox;
using Corvane::Menu::Input::SingleTextInput;
namespace Se = Corvane::Menu::Se;

// A character the game font has and one it lacks.
const std::string kKnown = "A";
const std::string kUnknown = "\xE2\x98\x83";     // U+2603
const std::string kQuestion = "\xEF\xBC\x9F";    // U+FF1F
const std::string kIdeoSpace = "\xE3\x80\x80";   // U+3000

class SingleTextInputTest : public MenuWidgetTest {
protected:
  // Replaces the held input but does not take the former one off the scene; a test that calls this
  // again removes the old one first. The backKey flag only goes into the config, and tests that
  // want the key also call enableBackKey.
  SingleTextInput& make(bool cancelable, bool allowBlank, const std::string& defaultText, bool backKey = false) {
    SingleTextInput::Config config;
    config.maxLength = 8;
    config.allowBlank = allowBlank;
    config.useBackKey = backKey;
    input = SingleTextInput::create(config);
    input->setup(scene, "caption", defaultText, [this](const std::optional<SingleTextInput::ResultInfo>& r) {
      results.push_back(r);
    });
    input->setCancelable(cancelable);
    return *input;
  }
  NameEditBox& box() { return *input->getEditBox(); }
  // Opens the keyboard, types, closes it and lets the report come.
  void type(const std::string& text, bool clearFirst = true) {
    input->openKeyboard();
    // Without clearing, the new text goes behind what the box already holds, which at first is the
    // default text.
    if (clearFirst) {
      while (!box().getText().empty()) box().deleteBackward();
    }
    if (!text.empty()) box().insertText(text);
    box().closeKeyboard();
    // The end of editing is reported a frame after the keyboard closes. Without this frame the
    // replacement of the text would not be done and the buttons would still be off.
    frame();
  }
  tovix2d::Node& node(const std::string& name) { return Tovix2dEx::child(*input, name); }
  // Counts every start since the sound player was last made fresh, so the numbers add up over
  // several inputs in one test.
  int sounds(Se::eID id) const {
    int n = 0;
    for (uint32_t s : soundkit::startedIds()) n += s == Se::getSeId(id) ? 1 : 0;
    return n;
  }

  tovix2d::RefPtr<SingleTextInput> input;
  std::vector<std::optional<SingleTextInput::ResultInfo>> results;
};

TEST_F(SingleTextInputTest, WhatTheFontLacksBecomesAFullwidthQuestionMarkEverywhere) {
  // Checks the premise first: 0xFFFF is the id of a character the font lacks. If the font gained
  // the second character, the test would stop here instead of failing further down.
  ASSERT_NE(Corvane::Ui::Utils::getMojiId(u'A'), 0xFFFF);
  ASSERT_EQ(Corvane::Ui::Utils::getMojiId(u'\u2603'), 0xFFFF);
  make(true, false, "Def");
  type(kKnown + kUnknown);
  EXPECT_EQ(box().getText(), kKnown + kQuestion);
  // The replacement must reach the box's text, its game codes and the reported result alike, so
  // each is compared.
  EXPECT_EQ(box().getResultByOriginalCode(), Corvane::Ui::Utils::utf16toMes(u"A\uFF1F"));
  tapNode(node("node_btn_decision"));
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].has_value());
  EXPECT_EQ(results[0]->text, kKnown + kQuestion);
  EXPECT_EQ(results[0]->gameCode, Corvane::Ui::Utils::utf16toMes(u"A\uFF1F"));
  EXPECT_EQ(sounds(Se::Decide), 1);
}

TEST_F(SingleTextInputTest, EmptyOrBlankTextFallsBackToTheDefault) {
  struct Case {
    bool allowBlank;
    std::string typed;
    std::string expected;
  };
  const Case cases[] = {
      {false, "", "Def"},
      {false, kIdeoSpace + kIdeoSpace, "Def"},
      {false, "  ", "Def"},
      {true, kIdeoSpace + kIdeoSpace, kIdeoSpace + kIdeoSpace},
      {true, "", "Def"},
      {false, "B" + kIdeoSpace, "B" + kIdeoSpace},
  };
  // Allowing blanks keeps a text of two wide spaces but not an empty one, which still becomes
  // "Def". A single letter is enough to keep the text as typed, including a wide space behind it.
  for (const Case& c : cases) {
    make(false, c.allowBlank, "Def");
    type(c.typed);
    EXPECT_EQ(box().getText(), c.expected) << c.typed;
    EXPECT_EQ(box().getEditedString(), c.expected) << c.typed;
    input->removeFromParent();
  }
}

TEST_F(SingleTextInputTest, CancelableWithEmptyDefaultLeavesOnlyReturn) {
  // With no default there is nothing to fall back to, so after an empty editing decide stays
  // silent and only return gives an answer, an empty one.
  make(true, false, "");
  input->openKeyboard();
  box().closeKeyboard();
  frame();
  tapNode(node("node_btn_decision"));
  EXPECT_TRUE(results.empty());
  tapNode(node("node_btn_return"));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].has_value());
  EXPECT_EQ(sounds(Se::Cancel), 1);
}

// Only a cancelable input that refuses blanks takes decide away after an empty editing; elsewhere
// decide still answers, with no result.
TEST_F(SingleTextInputTest, AnEmptyEditingKeepsDecideWhereBlanksAreAllowedOrNothingElseRemains) {
  struct Case {
    bool cancelable;
    bool allowBlank;
    const char* button;
    bool answers;
  };
  const Case cases[] = {
      {true, false, "node_btn_decision", false},
      {true, true, "node_btn_decision", true},
      {false, false, "node_btn_decision_center", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.allowBlank ? ", blanks allowed" : ""));
    results.clear();
    make(c.cancelable, c.allowBlank, "");
    type("");
    // Inputs that are not cancelable are tapped on the centre button, since that is the one they
    // show.
    tapNode(node(c.button));
    ASSERT_EQ(results.size(), c.answers ? 1u : 0u);
    if (c.answers) {
      EXPECT_FALSE(results[0].has_value());
    }
    input->removeFromParent();
  }
}

// While the keyboard is up its buttons are off: the text is decided only once editing ended.
TEST_F(SingleTextInputTest, WhileTypingTheButtonsDoNotAnswer) {
  struct Case {
    bool cancelable;
    std::vector<const char*> buttons;
    bool returned;
  };
  const Case cases[] = {
      {true, {"node_btn_decision", "node_btn_return"}, false},
      {false, {"node_btn_decision_center"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancelable ? "cancelable" : "not cancelable");
    results.clear();
    make(c.cancelable, false, "Def");
    input->openKeyboard();
    // Nothing was cleared, so the letter follows the default and the decided text is "DefQ".
    box().insertText("Q");
    for (const char* b : c.buttons) tapNode(node(b));
    EXPECT_TRUE(results.empty());
    box().closeKeyboard();
    frame();
    // The first button in each row must be a decide button, because it is the one expected to give
    // the text once editing has ended.
    tapNode(node(c.buttons.front()));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].has_value());
    EXPECT_EQ(results[0]->text, "DefQ");
    input->removeFromParent();
  }
}

TEST_F(SingleTextInputTest, DecidingTheUntouchedDefaultDecidesIt) {
  make(false, false, "Def");
  EXPECT_FALSE(node("node_btn_decision").isVisible());
  EXPECT_TRUE(node("node_btn_decision_center").isVisible());
  // The keyboard was never opened here, so the default must be decidable from the start, without
  // an editing.
  tapNode(node("node_btn_decision_center"));
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].has_value());
  EXPECT_EQ(results[0]->text, "Def");
  EXPECT_EQ(results[0]->gameCode, Corvane::Ui::Utils::utf16toMes(u"Def"));
  EXPECT_EQ(sounds(Se::Decide), 1);
  // The first finish pauses the buttons.
  tapNode(node("node_btn_decision_center"));
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(SingleTextInputTest, DecidingWithNothingEnteredGivesNoResult) {
  make(false, false, "");
  tapNode(node("node_btn_decision_center"));
  ASSERT_EQ(results.size(), 1u);
  // Deciding still finishes the input, with one call of the callback and an empty optional in
  // place of an empty text.
  EXPECT_FALSE(results[0].has_value());
}

TEST_F(SingleTextInputTest, ATapInsideTheCentreButtonDecidesAfterTwoQuietSeconds) {
  Corvane::Common::TapEffect* effect = Corvane::Common::TapEffect::create();
  scene->addChild(effect, 2000);
  make(false, false, "Def");
  // Driven as an owner's frame would drive it, before the tap effect forgets the tap.
  int owner = 0;
  // Each frame counts as 1/30 second for the input. The address of owner is only the key under
  // which the callback is scheduled and later removed.
  director->getScheduler()->schedulePerFrame([this](float) { input->update(1.0f / 30); }, &owner, 0, false);
  // The tap effect hears only fingers on the screen.
  input->setPosition(input->getPosition() + tovix2d::Vec2(375, 667) - middle(node("node_btn_decision_center")));
  const tovix2d::Vec2 p = middle(node("node_btn_decision_center"));
  const auto tapArea = [&] {
    down(2, p);
    frame();
    up(2, p);
    frames(2);
  };
  // The button itself takes no touch here: only the tap-through can decide.
  input->pause(true);
  // Thirty frames of 1/30 second make one second, short of the two that are needed, so the tap
  // that follows must not decide.
  frames(30);
  tapArea();
  EXPECT_TRUE(results.empty());
  // Nor while typing, when the centre button is off, however long it has been quiet.
  input->openKeyboard();
  frames(70);
  tapArea();
  EXPECT_TRUE(results.empty());
  box().closeKeyboard();
  // Seventy frames make about 2.3 seconds. With the keyboard closed the same wait and the same tap
  // now decide, which shows that the earlier refusals came from the short wait and from the
  // typing.
  frames(70);
  tapArea();
  // Removed before the test ends, because the scheduler would otherwise keep a callback tied to
  // this fixture and to a local variable's address.
  director->getScheduler()->unscheduleUpdate(&owner);
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].has_value());
  EXPECT_EQ(results[0]->text, "Def");
}

TEST_F(SingleTextInputTest, DefaultTextIsCutToTheMaximumLengthAndCaptionShows) {
  make(true, false, "ABCDEFGHIJ");
  EXPECT_EQ(input->getDefaultText(), "ABCDEFGH");
  EXPECT_EQ(box().getText(), "ABCDEFGH");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*input, "lab_search_id").getString(), "caption");
  EXPECT_FALSE(node("lab_monster_name01").isVisible());
  EXPECT_FALSE(node("lab_monster_name02").isVisible());
  // The box hangs under the label, so moving or hiding the label takes the box with it.
  EXPECT_EQ(box().getParent(), &node("lab_input_name"));
  EXPECT_EQ(box().getInputFlag(), tovix2d::ui::EditBox::InputFlag::LOWERCASE_ALL_CHARACTERS)
      << "the keyboard starts in lower case";
}

// The typed text stands in the input line, not on its lower edge: the box's middle is the
// line's middle.
TEST_F(SingleTextInputTest, TheTypedTextStandsInTheMiddleOfTheInputLine) {
  make(true, false, "AB");
  const tovix2d::Size& b = box().getContentSize();
  // Box and line have different parents, so both middles are converted to world space before they
  // are compared.
  const tovix2d::Vec2 text = box().convertToWorldSpace(tovix2d::Vec2(b.width / 2, b.height / 2));
  tovix2d::Node& line = node("node_input_name");
  const tovix2d::Size& l = line.getContentSize();
  const tovix2d::Vec2 middle = line.convertToWorldSpace(tovix2d::Vec2(l.width / 2, l.height / 2));
  EXPECT_NEAR(text.x, middle.x, 1.0f);
  EXPECT_NEAR(text.y, middle.y, 1.0f);
}

// The input line opens the keyboard and the box takes the label's place and colours; the
// keyboard's mode is the caller's only when it asks for one.
TEST_F(SingleTextInputTest, TheInputLineOpensTheKeyboardInTheLabelsLook) {
  struct Case {
    bool useInputMode;
    int32_t inputMode;
    int32_t expected;
  };
  // Without useInputMode the requested 2 is ignored and the box uses 6; with it, 2 and 3 are
  // passed through unchanged.
  const Case cases[] = {{false, 2, 6}, {true, 2, 2}, {true, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputMode);
    SingleTextInput::Config config;
    config.maxLength = 9;
    config.useInputMode = c.useInputMode;
    config.inputMode = c.inputMode;
    input = SingleTextInput::create(config);
    // Read before setup, so the box is compared with the label's colour as the layout defines it.
    const tovix2d::Color4B colour = Tovix2dEx::child<tovix2d::Label>(*input, "lab_input_name").getTextColor();
    input->setup(scene, "caption", "Def", [this](const std::optional<SingleTextInput::ResultInfo>& r) {
      results.push_back(r);
    });
    EXPECT_EQ(static_cast<int32_t>(box().getInputMode()), c.expected);
    EXPECT_EQ(static_cast<int32_t>(box().getReturnType()), 1) << "the done key";
    tovix2d::Label& label = Tovix2dEx::child<tovix2d::Label>(*input, "lab_input_name");
    EXPECT_EQ(label.getString(), "") << "the box, not the label, shows the text";
    EXPECT_EQ(box().getFontColor(), colour);
    EXPECT_FALSE(box().isEditing());
    tapNode(node("node_input_name"));
    EXPECT_TRUE(box().isEditing());
    box().closeKeyboard();
    frame();
    input->removeFromParent();
  }
}

TEST_F(SingleTextInputTest, ANarrowLabelShrinksTheFont) {
  tovix2d::Label* label = tovix2d::Label::create();
  label->setTTFConfig(tovix2d::TTFConfig("2D/font/TBUDRGothicH.ttf", 28.0f));
  label->setDimensions(160, 30);
  scene->addChild(label);
  NameEditBox::Config config;
  config.maxLength = 8;
  config.label = label;
  NameEditBox* box = NameEditBox::create(config);
  ASSERT_NE(box, nullptr);
  // The width is shared among the allowed characters: 160 / 8 - 0.1 gives 19.9, below the label's
  // own 28, so eight full characters fit into the line.
  EXPECT_FLOAT_EQ(box->getFontSize(), 160.0f / 8 - 0.1f);
  EXPECT_EQ(box->getContentSize().height, label->getContentSize().height + 5);
  EXPECT_EQ(box->getParent(), label);
  config.label = nullptr;
  // The box takes its size, font and parent from the label, so without one create gives null.
  EXPECT_EQ(NameEditBox::create(config), nullptr);
}

TEST_F(SingleTextInputTest, EditingReportsAndTheReturnComesAFrameLater) {
  make(true, false, "Def");
  std::vector<NameEditBox::EditStatus> seen;
  box().setCallback([&](NameEditBox::EditStatus s) { seen.push_back(s); });
  input->openKeyboard();
  box().insertText("Z");
  box().pressReturnKey();
  // Compared before a frame has run: pressing return has not been reported yet, only the opening
  // and the typed letter.
  EXPECT_EQ(seen, (std::vector<NameEditBox::EditStatus>{NameEditBox::EditStatus::Began,
                                                         NameEditBox::EditStatus::Changed}));
  frame();
  EXPECT_EQ(seen.back(), NameEditBox::EditStatus::Returned);
  frame();
  // A further frame adds nothing, so the return is reported once and not on every frame.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SingleTextInputTest, TheBackKeyReturnsWhenCancelableAndDecidesOtherwise) {
  make(true, false, "Def", true);
  input->enableBackKey();
  type("Q");
  pressBackKey();
  frame();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].has_value());
  EXPECT_EQ(sounds(Se::Cancel), 1);
  // The first press finished the input, so the second must add no result.
  pressBackKey();
  frame();
  EXPECT_EQ(results.size(), 1u);
  input->removeFromParent();

  results.clear();
  make(false, false, "Def", true);
  input->enableBackKey();
  type("Q");
  pressBackKey();
  frame();
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].has_value());
  EXPECT_EQ(results[0]->text, "Q");
  // The first half only played the cancel sound, so this count belongs to the second input alone.
  EXPECT_EQ(sounds(Se::Decide), 1);
  // The first finish takes the back key away too.
  pressBackKey();
  frame();
  EXPECT_EQ(results.size(), 1u);
}

// The input ranks lowest for the back key: a close button keeps it even when enabled before it.
TEST_F(SingleTextInputTest, TheBackKeyGoesToACloseButtonFirst) {
  tovix2d::RefPtr<Corvane::Menu::Button::Close> close = Corvane::Menu::Button::Close::create();
  close->setup();
  close->setCallbackMenuClose();
  // Enabled before the input on purpose: if the order of enabling decided, the input would take
  // the key and results would not be empty.
  close->enable(true);
  make(true, false, "Def", true);
  input->enableBackKey();
  pressBackKey();
  frame();
  EXPECT_EQ(close->getProc(), Corvane::Menu::Base::Close);
  EXPECT_TRUE(results.empty());
}

TEST_F(SingleTextInputTest, OpenWindowAndSilentDecideSounds) {
  make(true, false, "Def");
  input->setDecideSoundOpenWindow();
  type("Q");
  tapNode(node("node_btn_decision"));
  // The window sound takes the place of the decide sound and is not played on top of it.
  EXPECT_EQ(sounds(Se::OpenWindow), 1);
  EXPECT_EQ(sounds(Se::Decide), 0);
  input->removeFromParent();
  make(true, false, "Def");
  input->setDecideSoundNone();
  type("Q");
  // Forgets the sounds started so far, the first input's window sound among them, so that an empty
  // list below speaks for this tap alone.
  soundkit::freshSoundPlayer();
  tapNode(node("node_btn_decision"));
  // One result from each input, as the list was not cleared between them; the silent decide still
  // reports.
  EXPECT_EQ(results.size(), 2u);
  EXPECT_TRUE(soundkit::startedIds().empty());
}

}  // namespace
