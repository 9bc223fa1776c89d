/*
 * Drives the monster and the player name entries with typed text, button taps and the back key,
 * and checks the names they hand back. Monster tests build their entry with monsterEntry, whose
 * finish callback appends to names; a null name is stored as nullopt, so a finish without a name
 * differs from no finish at all. The player test keeps its own result list in each pass of its
 * loop. An entry starts with its keyboard open, so a test closes it and runs a frame before it
 * taps a button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/NameEditMonster.h"
#include "Corvane/Menu/Input/NameEditPlayer.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"

namespace {

// The entry's own node of that name, not one of the compact status it holds.
tovix2d::Node* ownChild(tovix2d::Node& node, const std::string& name) {
  // Searches depth first, a child's whole subtree before its next sibling. The skip comes before
  // both the name check and the descent, so nothing inside the compact status can match.
  for (tovix2d::Node* c : node.getChildren()) {
    if (c->getName() == "node_status_mini") continue;
    if (c->getName() == name) return c;
    if (tovix2d::Node* found = ownChild(*c, name)) return found;
  }
  return nullptr;
}

using Corvane::Menu::Input::NameEditMonster;
using Corvane::Menu::Input::NameEditPlayer;
using Corvane::Menu::Input::SingleTextInput;

// The name entry menus over the sample scenes, fonts and messages.
class NameEditTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    // A fatal failure inside the helper would only leave the helper; the wrapper makes the suite
    // setup stop here as well.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-name-edit-", {"scenes", "fonts", "param", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    ConnectMessageHooks();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the resident messages go before the base fixture is torn down.
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  NameEditMonster& monsterEntry(unsigned uid, bool cancelable) {
    NameEditMonster::Config config;
    config.monsterIndex = uid;
    config.showStatus = true;
    config.cancelable = cancelable;
    // The pointer is turned into a copy at once, so names stays valid after the callback returns.
    config.finish = [this](const NameEditMonster::Name* name) {
      names.push_back(name != nullptr ? std::optional<NameEditMonster::Name>(*name) : std::nullopt);
    };
    // The member holds its own reference, so the returned reference stays good after the entry
    // leaves the scene, until the member is reset or the next call replaces it.
    monster = NameEditMonster::create(config);
    scene->addChild(monster.get());
    monster->start();
    return *monster;
  }
  static Corvane::Menu::Input::NameEditBox& box(SingleTextInput& input) { return *input.getEditBox(); }
  // Replaces the whole text, since an entry opens with an offered name already in the box. The
  // closing frame lets the end of editing be reported; until then the buttons do not answer.
  void typeInto(SingleTextInput& input, const std::string& text) {
    auto& b = box(input);
    while (!b.getText().empty()) b.deleteBackward();
    b.insertText(text);
    b.closeKeyboard();
    frame();
  }
  // Builds the expected array: the encoded text with its end code, then zeros. The copy has no
  // bound, so the encoded text must fit into a Name.
  static NameEditMonster::Name padded(const std::u16string& text) {
    NameEditMonster::Name name{};
    const std::vector<unsigned char> codes = Corvane::Ui::Utils::utf16toMes(text);
    std::copy(codes.begin(), codes.end(), name.begin());
    return name;
  }
  // Looks below node_win_name_input first, because node_edit_box has a label called lab_search_id
  // too.
  std::string caption(tovix2d::Node& menu) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(menu, "node_win_name_input"), "lab_search_id").getString();
  }

  tovix2d::RefPtr<NameEditMonster> monster;
  std::vector<std::optional<NameEditMonster::Name>> names;
};

TEST_F(NameEditTest, AMonsterWithoutANameIsOfferedItsKindName) {
  const unsigned uid = SynGame_AddMonster(1, 0);
  ASSERT_NE(uid, 0u);
  NameEditMonster& menu = monsterEntry(uid, true);
  SingleTextInput& input = *menu.getTextInput();
  // The offered name loses the ninth letter of Puddlewig, while the caption below keeps the kind
  // name whole.
  EXPECT_EQ(input.getDefaultText(), "Puddlewi");  // cut to the eight characters
  EXPECT_EQ(caption(menu), "Name Puddlewig:");
  EXPECT_TRUE(box(input).isEditing());
  EXPECT_EQ(menu.m_openEffect, 3);
  EXPECT_EQ(menu.m_closeEffect, 1);
  EXPECT_TRUE(menu.m_keepLowerVisible);
  EXPECT_TRUE(menu.m_ownTouchBlock);
  ASSERT_NE(menu.getStatusPage(), nullptr);
}

// The offered name is drawn in the input line, in a font that can be read, while the keyboard is
// open and after it closes.
TEST_F(NameEditTest, TheOfferedNameIsShownInTheInputLine) {
  NameEditMonster& menu = monsterEntry(SynGame_AddMonster(1, 0), true);
  frame();
  Corvane::Menu::Input::NameEditBox& b = box(*menu.getTextInput());
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "keyboard open" : "keyboard closed");
    tovix2d::Label* text = b.getTextLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Puddlewi");
    EXPECT_GE(b.getFontSize(), 8.0f);
    bool shown = true;
    // A node can be visible itself and still not be drawn because a parent is hidden, so the whole
    // chain up to the root is checked.
    for (tovix2d::Node* n = text; n != nullptr; n = n->getParent()) shown = shown && n->isVisible();
    EXPECT_TRUE(shown);
    // Closing at the end of the first pass is what makes the second pass see the closed keyboard.
    b.closeKeyboard();
    frame();
  }
}

TEST_F(NameEditTest, MonsterEntryHidesTheOlderScreenParts) {
  NameEditMonster& menu = monsterEntry(SynGame_AddMonster(1, 0), true);
  for (const char* name : {"spr_window01", "node_page_view", "node_edit_box", "node_btn_pager_l", "node_btn_pager_r"}) {
    tovix2d::Node* node = ownChild(menu, name);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_FALSE(node->isVisible()) << name;
  }
  // These are looked up inside the old box, because names such as node_btn_decision and
  // lab_search_id also occur in the new input window.
  tovix2d::Node& old = Tovix2dEx::child(menu, "node_edit_box");
  for (const char* name : {"lab_monster_name01", "lab_monster_name02", "lab_search_id", "lab_input_name",
                           "node_btn_decision"}) {
    EXPECT_FALSE(Tovix2dEx::child(old, name).isVisible()) << name;
  }
}

TEST_F(NameEditTest, DecidingTheUntouchedStoredNameGivesIt) {
  const unsigned uid = SynGame_AddMonster(1, 0);
  // The whole padded array is compared at the end, so reading the stored codes into text and
  // encoding them again must lose nothing and leave zeros behind the end code.
  const NameEditMonster::Name stored = padded(u"Bobo");
  SynGame_SetMonsterName(uid, stored.data());
  NameEditMonster& menu = monsterEntry(uid, true);
  EXPECT_EQ(menu.getTextInput()->getDefaultText(), "Bobo");
  box(*menu.getTextInput()).closeKeyboard();
  frame();
  tapNode(Tovix2dEx::child(menu, "node_win_name_input", "node_btn_decision"));
  ASSERT_EQ(names.size(), 1u);
  ASSERT_TRUE(names[0].has_value());
  EXPECT_EQ(*names[0], stored);
}

// A menu laid under another one must not take a decide meant for the one on top.
TEST_F(NameEditTest, ADisabledEntryIgnoresItsButtonsUntilEnabledAgain) {
  NameEditMonster& menu = monsterEntry(SynGame_AddMonster(1, 0), true);
  box(*menu.getTextInput()).closeKeyboard();
  frame();
  tovix2d::Node& decide = Tovix2dEx::child(menu, "node_win_name_input", "node_btn_decision");
  menu.enable(false);
  EXPECT_FALSE(menu.isEnable());
  tapNode(decide);
  EXPECT_TRUE(names.empty());
  menu.enable(true);
  tapNode(decide);
  // Exactly one result shows that the tap made while disabled was dropped and not kept for later.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(names[0].has_value());
}

// An owner that only looks at the stored name may leave the callback out.
TEST_F(NameEditTest, ReturningWithoutAFinishCallbackIsHarmless) {
  NameEditMonster::Config config;
  config.monsterIndex = SynGame_AddMonster(1, 0);
  config.cancelable = true;
  monster = NameEditMonster::create(config);
  scene->addChild(monster.get());
  monster->start();
  box(*monster->getTextInput()).closeKeyboard();
  frame();
  EXPECT_NO_THROW(tapNode(Tovix2dEx::child(*monster, "node_win_name_input", "node_btn_return")));
  // The monster had no name before, so a zero first code means that returning wrote nothing.
  EXPECT_EQ(SynGame_GetMonsterInfo(config.monsterIndex)->name[0], 0);
}

TEST_F(NameEditTest, AnEightCharacterNameComesBackZeroPadded) {
  NameEditMonster& menu = monsterEntry(SynGame_AddMonster(1, 0), false);
  typeInto(*menu.getTextInput(), "ABCDEFGHIJ");
  // An entry that is not cancelable is decided with the centre button. Ten letters were typed and
  // eight are expected.
  tapNode(Tovix2dEx::child(menu, "node_win_name_input", "node_btn_decision_center"));
  ASSERT_EQ(names.size(), 1u);
  ASSERT_TRUE(names[0].has_value());
  EXPECT_EQ(*names[0], padded(u"ABCDEFGH"));
}

TEST_F(NameEditTest, CodesBeyondTheNameWidthAreCutAtAWholeCharacter) {
  NameEditMonster& menu = monsterEntry(SynGame_AddMonster(1, 0), false);
  // A keyboard that ignores the limit.
  box(*menu.getTextInput()).setMaxLength(0);
  typeInto(*menu.getTextInput(), std::string(40, 'K'));
  tapNode(Tovix2dEx::child(menu, "node_win_name_input", "node_btn_decision_center"));
  ASSERT_EQ(names.size(), 1u);
  ASSERT_TRUE(names[0].has_value());
  const NameEditMonster::Name& got = *names[0];
  const std::vector<unsigned char> codes = Corvane::Ui::Utils::utf16toMes(u"K");
  ASSERT_EQ(codes.size(), 3u);  // one byte and the end code
  // Forty letters at one byte each do not fit. Indexes 0 to 25 hold the letter and 26 and 27 the
  // two-byte end code, so the cut leaves room for a complete end code.
  for (std::size_t i = 0; i < 26; ++i) EXPECT_EQ(got[i], codes[0]) << i;
  EXPECT_EQ(got[26], 0xE3);
  EXPECT_EQ(got[27], 0x1B);
}

TEST_F(NameEditTest, ReturningOrTheBackKeyLeavesTheNameAlone) {
  for (bool backKey : {false, true}) {
    // Both passes share the fixture's list, so the first pass's result must go before the size is
    // checked again.
    names.clear();
    const unsigned uid = SynGame_AddMonster(1, 0);
    NameEditMonster& menu = monsterEntry(uid, true);
    typeInto(*menu.getTextInput(), "Zed");
    if (backKey) {
      pressBackKey();
      frame();
    } else {
      tapNode(Tovix2dEx::child(menu, "node_win_name_input", "node_btn_return"));
    }
    ASSERT_EQ(names.size(), 1u) << backKey;
    EXPECT_FALSE(names[0].has_value()) << backKey;
    EXPECT_EQ(SynGame_GetMonsterInfo(uid)->name[0], 0) << backKey;
    // The menu is taken off the scene while the member still holds it; after the reset the
    // reference must not be used.
    menu.removeFromParent();
    monster = nullptr;
  }
}

TEST_F(NameEditTest, PlayerEntryPicksItsDefaultAndClosesAfterEitherEnd) {
  struct Case {
    int32_t character;
    bool decide;
    std::string defaultName;
  };
  // Character 0 is offered Rowan. Both 1 and 7 are offered Wren, so a number other than 0 or 1
  // also gets a default.
  const Case cases[] = {{0, true, "Rowan"}, {1, false, "Wren"}, {7, true, "Wren"}};
  for (const Case& c : cases) {
    std::vector<std::optional<SingleTextInput::ResultInfo>> results;
    NameEditPlayer::Config config;
    config.character = c.character;
    config.finish = [&](const std::optional<SingleTextInput::ResultInfo>& r) { results.push_back(r); };
    tovix2d::RefPtr<NameEditPlayer> menu = NameEditPlayer::create(config);
    scene->addChild(menu.get());
    menu->start();
    EXPECT_EQ(menu->getTextInput()->getDefaultText(), c.defaultName);
    EXPECT_EQ(caption(*menu), "Name yourself:");
    EXPECT_EQ(menu->m_openEffect, 0);
    EXPECT_EQ(menu->m_closeEffect, 0);
    EXPECT_FALSE(menu->m_keepLowerVisible);
    EXPECT_TRUE(menu->m_ownTouchBlock);
    EXPECT_EQ(box(*menu->getTextInput()).getMaxLength(), 8);
    EXPECT_FALSE(Tovix2dEx::child(*menu, "spr_window01").isVisible());
    // Unlike the monster entry, this one keeps the older caption label visible while hiding the
    // window sprite.
    EXPECT_TRUE(Tovix2dEx::child(*menu, "node_edit_box", "lab_search_id").isVisible());
    // The player's name is not skipped with the back key.
    pressBackKey();
    frame();
    EXPECT_TRUE(results.empty());
    box(*menu->getTextInput()).closeKeyboard();
    frame();
    tapNode(Tovix2dEx::child(*menu, "node_win_name_input", c.decide ? "node_btn_decision" : "node_btn_return"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].has_value(), c.decide);
    if (c.decide) {
      EXPECT_EQ(results[0]->text, c.defaultName);
    }
    // Checked for both buttons: deciding and returning each leave the menu closing.
    EXPECT_EQ(menu->getProc(), Corvane::Menu::Base::Close);
    menu->removeFromParent();
  }
}

}  // namespace
