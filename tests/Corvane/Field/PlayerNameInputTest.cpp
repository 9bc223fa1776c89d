/*
 * Drives the hero's name input through a real menu manager, from opening the screen to the bytes
 * kept in the game data. The manager runs the screen while the input object follows it, so both
 * have to be updated each frame. Text goes in through the edit box and buttons are tapped by node
 * name; the result is read back with SynGame_GetPlayerName.
 */
#include "Corvane/Field/PlayerNameInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Menu/MenuWidgetFixture.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/NameEditPlayer.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGamePlayer.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Field::PlayerNameInput;
using Corvane::Menu::Input::NameEditPlayer;

// The field's hero name input over the sample scenes and messages, on a menu stack of its own.
class PlayerNameInputTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-player-name-", {"scenes", "fonts", "param", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    manager = Corvane::Menu::Manager::create();
    scene->addChild(manager.get());
  }
  void TearDown() override {
    // The input goes first because it was created from a raw pointer to the manager. The menus are
    // popped while the manager is still in the scene.
    input.reset();
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
      // Runs after the manager, so the input sees the screen's state of the same frame. The check
      // lets step() run before open() has made an input.
      if (input) input->update();
    }
  }
  // Until the screen runs on top.
  void open() {
    input = PlayerNameInput::create(manager.get());
    ASSERT_NE(input, nullptr);
    // Gives up after 60 steps, so a menu that never gets ready cannot hang the test.
    for (int i = 0; i < 60 && manager->getState() != 7; ++i) step();
    step(2);
    ASSERT_NE(screen(), nullptr);
    input->start();
  }
  // Null when the stack is empty or another menu is at index 0, so the tests also read null as
  // "the screen has closed".
  NameEditPlayer* screen() const {
    return manager->getMenuCount() > 0 ? dynamic_cast<NameEditPlayer*>(manager->getMenu(0)) : nullptr;
  }
  void type(const std::string& text) {
    Corvane::Menu::Input::NameEditBox& box = *screen()->getTextInput()->getEditBox();
    while (!box.getText().empty()) box.deleteBackward();
    box.insertText(text);
    box.closeKeyboard();
    frame();
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  std::unique_ptr<PlayerNameInput> input;
};

TEST_F(PlayerNameInputTest, NoManagerGivesNoInput) { EXPECT_EQ(PlayerNameInput::create(nullptr), nullptr); }

TEST_F(PlayerNameInputTest, StoresTheNameAndEndsOnlyAfterTheScreenHasLeft) {
  ASSERT_NO_FATAL_FAILURE(open());
  // The field's input offers the hero's own default name, not the one of the title's choice.
  std::string hero;
  std::string other;
  const int length = screen()->getTextInput()->getEditBox()->getMaxLength();
  Corvane::Ui::Utils::extractMessage(hero, Corvane::Ui::Utils::message(4, 11, 12), length);
  Corvane::Ui::Utils::extractMessage(other, Corvane::Ui::Utils::message(4, 11, 11), length);
  // With equal names the next check would pass whichever default the screen offers.
  ASSERT_NE(hero, other) << "the sample messages tell the two apart";
  EXPECT_EQ(screen()->getTextInput()->getDefaultText(), hero);
  type("Ivo");
  tapNode(Tovix2dEx::child(*screen(), "node_win_name_input", "node_btn_decision"));
  EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(SynGame_GetPlayerName()), "Ivo");
  int frames = 0;
  bool sawWaiting = false;
  // Written out instead of using step(), because the return value of update() ends the loop. The
  // limit of 100 frames stops an input that never ends, and isEnd() below tells the two exits
  // apart.
  while (input->update() && frames < 100) {
    sawWaiting = sawWaiting || (input->getState() == PlayerNameInput::WaitEnd && screen() != nullptr);
    frame();
    manager->update();
    ++frames;
  }
  EXPECT_TRUE(input->isEnd());
  EXPECT_TRUE(sawWaiting) << "the name was stored while the screen was still closing";
  EXPECT_EQ(screen(), nullptr);
}

TEST_F(PlayerNameInputTest, LongNameIsCutAtAWholeCharacterWithItsEndCodeAndZeroPadded) {
  ASSERT_NO_FATAL_FAILURE(open());
  // A keyboard that ignores the limit.
  screen()->getTextInput()->getEditBox()->setMaxLength(0);
  // Forty letters cannot fit into 28 bytes, even at one byte each.
  type(std::string(40, 'W'));
  tapNode(Tovix2dEx::child(*screen(), "node_win_name_input", "node_btn_decision"));
  const unsigned char* name = SynGame_GetPlayerName();
  int end = -1;
  for (int i = 0; i + 1 < 28; ++i) {
    if (name[i] == 0xE3 && name[i + 1] == 0x1B) {
      end = i;
      break;
    }
  }
  ASSERT_GE(end, 0) << "the end code lies inside the field";
  // Starts behind the two bytes of the end code: with end at 24, bytes 26 and 27 must be zero.
  for (int i = end + 2; i < 28; ++i) EXPECT_EQ(name[i], 0) << i;
}

TEST_F(PlayerNameInputTest, FinishWithoutAResultChangesNothing) {
  unsigned char before[28] = {};
  // Copied before the screen opens, so a change made by opening it would be noticed too.
  std::memcpy(before, SynGame_GetPlayerName(), sizeof before);
  ASSERT_NO_FATAL_FAILURE(open());
  screen()->getTextInput()->getEditBox()->closeKeyboard();
  frame();
  tapNode(Tovix2dEx::child(*screen(), "node_win_name_input", "node_btn_return"));
  step(30);
  EXPECT_EQ(screen(), nullptr) << "the screen closed";
  EXPECT_EQ(input->getState(), PlayerNameInput::Input);
  EXPECT_EQ(std::memcmp(before, SynGame_GetPlayerName(), sizeof before), 0);
}

}  // namespace
