/*
 * Plays the bank menus by tapping rows and checks how gold moves between the pocket and the
 * deposit. openWindow() pushes the top menu and taps its row to reach the deposit or withdraw
 * window, move() taps an amount there and waits out the pause, and the labels, the window's
 * amounts and the save are compared. A window works on amounts of its own: the save changes with
 * the decision, while going back drops the moves. Tests that open several windows empty the
 * manager in between.
 */
#include "Corvane/Bank/Main.h"

#include <memory>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Bank/Deposit.h"
#include "Corvane/Bank/Withdrawal.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGamePlayer.h"
#include "MenuWidgetFixture.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Bank::Base;

class BankTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    // The sample data is built once for the whole suite, as the tests do not change it.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-bank-", {"scenes", "fonts", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    manager = Corvane::Menu::Manager::create();
    scene->addChild(manager.get());
  }
  void TearDown() override {
    manager->popAll();
    // Two frames let the manager work off the popped menus before it is taken out of the scene.
    step(2);
    manager->removeFromParent();
    manager = nullptr;
    // The decision test puts a field here. It is global, so it is dropped after each test.
    StaticInstance::mFieldMain.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  void settle() {
    // Waits for the manager to report state 7, for 60 frames at most, and then gives the menus two
    // more frames.
    for (int i = 0; i < 60 && manager->getState() != 7; ++i) step();
    step(2);
  }
  static void save(int gold, int deposit) {
    SynGame_SetGold(gold);
    SynGame_GetPlayerInfo()->deposit = deposit;
  }
  static int savedDeposit() { return SynGame_GetPlayerInfo()->deposit; }
  // The top menu, then the window of its row (0 deposit, 1 withdraw).
  Base& openWindow(unsigned row) {
    tovix2d::RefPtr<Corvane::Bank::Main> top = Corvane::Bank::Main::create();
    manager->push(top);
    settle();
    // The local RefPtr ends with this method, so m_top may be read while the manager still holds
    // the top menu, and no longer after popAll().
    m_top = top.get();
    choose(*top, row);
    settle();
    Base* window = dynamic_cast<Base*>(manager->getMenu(manager->getMenuCount() - 1));
    // The top menu is a Base too, so this check makes sure that the tap really opened a window
    // above it.
    EXPECT_NE(window, m_top);
    return *window;
  }
  // A row's tap, then the five frames of the pause.
  void move(Base& window, unsigned row) {
    choose(window, row);
    step(Base::kMoveDelay);
  }
  // A tap on the row, as the player makes it.
  void choose(Base& window, unsigned row) {
    // Goes through a real touch on the row's node, so a locked or paused list can refuse it.
    tapNode(*window.getChoice()->getItems()[row]->getRootNode());
    step();
  }
  static std::string shown(Base& w, const char* node) {
    return Tovix2dEx::child<tovix2d::Label>(w, node, "lab_value").getString();
  }
  // Takes any label colour other than white as grey.
  static bool grey(Base& w, unsigned row) {
    return Tovix2dEx::child(*w.getChoice()->getItems()[row]->getRootNode(), "lab_list_details").getColor() !=
           tovix2d::Color3B::WHITE;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  Base* m_top = nullptr;
};

TEST_F(BankTest, MovesAreCappedAtTheTopOfEitherAmount) {
  struct Case {
    const char* what;
    unsigned window;  // 0 deposit, 1 withdraw
    unsigned row;     // 0 all, 1 1,000, 2 10,000
    int gold, deposit;
    int goldAfter, depositAfter;
  };
  const Case cases[] = {
      {"deposit all into a nearly full deposit", 0, 0, 1500, 999999000, 501, 999999999},
      {"deposit 1,000 with 700 carried", 0, 1, 700, 0, 0, 700},
      {"deposit 10,000", 0, 2, 25000, 5, 15000, 10005},
      {"withdraw 10,000 into a nearly full pocket", 1, 2, 995000, 20000, 999999, 15001},
      {"withdraw all", 1, 0, 100, 3000, 3100, 0},
      {"withdraw 1,000 of 300", 1, 1, 0, 300, 300, 0},
  };
  // A move takes the smallest of the row's amount, what the source holds and the room left in the
  // target. With 999,999,000 saved there is room for 999, so 1,500 carried leaves 501. With
  // 995,000 carried there is room for 4,999, so withdrawing 10,000 takes 4,999 and leaves 15,001
  // of 20,000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save(c.gold, c.deposit);
    Base& w = openWindow(c.window);
    move(w, c.row);
    EXPECT_EQ(w.getGold(), c.goldAfter);
    EXPECT_EQ(w.getDeposit(), c.depositAfter);
    EXPECT_EQ(shown(w, "node_win_possession"), std::to_string(c.goldAfter));
    EXPECT_EQ(shown(w, "node_win_deposit"), std::to_string(c.depositAfter));
    // The window shows the new amounts while the save still holds the old ones.
    EXPECT_EQ(SynGame_GetGold(), c.gold) << "nothing written before the decision";
    manager->popAll();
    step(2);
  }
}

TEST_F(BankTest, RowsGreyAndIgnoreTapsWhileNothingCanMove) {
  save(1500, 999999000);
  Base& w = openWindow(0);
  EXPECT_FALSE(grey(w, 0));
  move(w, 0);
  EXPECT_TRUE(w.isLocked()) << "the deposit is full";
  for (unsigned row = 0; row < 3; ++row) EXPECT_TRUE(grey(w, row)) << row;
  // This row would move 1,000 if the lock let the tap through; 501 has to stay.
  move(w, 1);
  EXPECT_EQ(w.getGold(), 501) << "a paused list takes no tap";
  manager->popAll();
  step(2);

  save(0, 50);
  Base& empty = openWindow(0);
  EXPECT_TRUE(empty.isLocked()) << "no gold carried";
  EXPECT_TRUE(grey(empty, 0));
  manager->popAll();
  step(2);

  // Withdrawing: a full pocket or an empty deposit moves nothing.
  struct Case {
    int gold, deposit;
    bool locked;
  };
  // The last case is one below the pocket's limit of 999,999: room for a single coin is enough to
  // keep the rows open.
  for (const Case& c : {Case{999999, 50, true}, Case{10, 0, true}, Case{999998, 50, false}}) {
    SCOPED_TRACE(c.gold);
    save(c.gold, c.deposit);
    Base& out = openWindow(1);
    EXPECT_EQ(out.isLocked(), c.locked);
    EXPECT_EQ(grey(out, 0), c.locked);
    manager->popAll();
    step(2);
  }
}

TEST_F(BankTest, TapsWithinFiveFramesOfAMoveAreIgnored) {
  save(5000, 0);
  Base& w = openWindow(0);
  EXPECT_TRUE(w.m_ownTouchBlock) << "the window opens over a touch-blocking layer";
  for (unsigned row = 0; row < 3; ++row) {
    // Row 0 takes message 6, rows 1 and 2 take 4 and 5, so the texts do not follow the order of
    // the rows.
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*w.getChoice()->getItems()[row]->getRootNode(), "lab_list_details").getString(),
              Corvane::Ui::Utils::message(4, 6, static_cast<unsigned short>(row == 0 ? 6 : 3 + row)));
  }
  // Uses choose() and not move(), which would wait out the pause this test is about. choose()
  // itself steps one frame.
  choose(w, 1);
  EXPECT_EQ(w.getGold(), 4000);
  step(3);  // the fifth frame after the move
  choose(w, 1);
  EXPECT_EQ(w.getGold(), 4000) << "still paused";
  step(5);
  choose(w, 1);
  EXPECT_EQ(w.getGold(), 3000);
}

TEST_F(BankTest, BackDiscardsEveryMoveAndTheTopShowsTheSavedAmounts) {
  save(5000, 100);
  Base& w = openWindow(0);
  move(w, 1);
  move(w, 1);
  ASSERT_EQ(w.getGold(), 3000);
  ASSERT_NE(w.getBackButton(), nullptr);
  w.getBackButton()->onKeyBack();
  // Sixty frames give the window time to close. After that w must not be used, so the checks go to
  // the save and the top menu.
  step(60);
  ASSERT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(SynGame_GetGold(), 5000);
  EXPECT_EQ(savedDeposit(), 100);
  EXPECT_EQ(shown(*m_top, "node_win_possession"), "5000");
  EXPECT_EQ(shown(*m_top, "node_win_deposit"), "100");
  EXPECT_FALSE(Tovix2dEx::child(*m_top, "node_win_button").isVisible());
}

TEST_F(BankTest, DecisionWritesBothReservesAnAutoSaveAndGoesBackAlsoWithoutAMove) {
  struct Case {
    const char* what;
    bool moved;
    int gold, deposit;
  };
  // The second case shows that a decision without a move still reserves the auto-save, with the
  // amounts unchanged.
  for (const Case& c : {Case{"after a move", true, 4000, 1100}, Case{"without a move", false, 5000, 100}}) {
    SCOPED_TRACE(c.what);
    // A new field for each case, so a reserve left by the case before cannot pass for this one.
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    save(5000, 100);
    Base& w = openWindow(0);
    if (c.moved) move(w, 1);
    w.getDecisionButton()->onTap(Corvane::Menu::Button::CallbackInfo{});
    step(60);
    EXPECT_EQ(manager->getMenuCount(), 1) << "back to the top";
    EXPECT_EQ(SynGame_GetGold(), c.gold);
    EXPECT_EQ(savedDeposit(), c.deposit);
    EXPECT_TRUE(StaticInstance::mFieldMain->isReserveAutoSaveContinue());
    EXPECT_EQ(shown(*m_top, "node_win_possession"), std::to_string(c.gold));
    manager->popAll();
    step(2);
  }
}

TEST_F(BankTest, ADepositOutsideItsRangeIsHeldBeforeAnyMove) {
  save(999999, -5);
  Base& w = openWindow(0);
  EXPECT_EQ(w.getDeposit(), 0);
  move(w, 0);
  // The sum starts from the held 0; from the saved -5 it would be 999,994.
  EXPECT_EQ(w.getDeposit(), 999999);
  manager->popAll();
  step(2);

  // The largest int, on which adding any gold would overflow. The window holds it at 999,999,999
  // instead.
  save(999999, 2147483647);
  Base& full = openWindow(0);
  EXPECT_EQ(full.getDeposit(), 999999999);
  EXPECT_TRUE(full.isLocked()) << "held at the top, nothing goes in";
  move(full, 0);
  EXPECT_EQ(full.getGold(), 999999);
  manager->popAll();
  step(2);

  save(0, 2147483647);
  Base& out = openWindow(1);
  move(out, 0);
  // The withdrawal stops at the pocket's limit, and the rest is counted from the held deposit:
  // 999,999,999 - 999,999 = 999,000,000.
  EXPECT_EQ(out.getGold(), 999999);
  EXPECT_EQ(out.getDeposit(), 999999999 - 999999);
}

}  // namespace
