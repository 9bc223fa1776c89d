/*
 * Drives the key door and its play choice as a player would: a menu goes onto a real manager, a
 * key is selected, the use button's handler is called, and the message box that opens is read and
 * tapped. The results are then looked up in the global save: the selected key, event flags, gold
 * and the key's own data. Clock, network error and save are process-wide state, so the fixture
 * resets the overrides after a test, and looping tests clear the save themselves. Menus and boxes
 * react over frames, so most checks need some steps between an action and its result.
 */
#include "Corvane/Field/Menu/Door/Top.h"

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "Corvane/Field/Menu/Door/Choice.h"
#include "Corvane/Field/Menu/Door/Detail/MenuFixedTime.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/EndContents/EndContents.h"
#include "Corvane/Field/Menu/Door/KeyList.h"
#include "Corvane/Field/Menu/Door/KeyName.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Item/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/Ui/Utils.h"
#include "EveryKeySave.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "MenuWidgetFixture.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Text/Utf16String.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/base/Date.h"

namespace Door = Corvane::Field::Menu::Door;
using Corvane::Menu::Window::NoticeWindow;
using Door::Top;

namespace {

// Unix seconds, 14 November 2023, 22:13:20 UTC. A fixed clock keeps key validity and restore
// prices the same on every run.
constexpr long kNow = 1700000000;

// The key door on a menu stack of its own over the sample data and a save with every key type.
class DoorTopTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    // The wrapper is needed because a fatal assertion inside a helper only returns from that
    // helper; this makes the suite's setup stop as well.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-key-door-", {"scenes", "fonts", "messages", "keys"}, &s_root));
  }
  void SetUp() override {
    // The base setup comes first because the scene that receives the manager below belongs to it.
    MenuWidgetTest::SetUp();
    setNow(kNow);
    SynMsg_SetResident();
    ConnectMessageHooks();
    manager = Corvane::Menu::Manager::create();
    scene->addChild(manager.get());
  }
  // The menus are popped and stepped while the manager still hangs in the scene, so their closing
  // can run. Only then are the references dropped and the process-wide overrides cleared, which
  // would otherwise reach the next test. The base goes last, since step() still needs its frame().
  void TearDown() override {
    manager->popAll();
    step(2);
    manager->removeFromParent();
    manager = nullptr;
    door = nullptr;
    Corvane::Network::Qen::setServiceErrorForTesting(std::nullopt);
    SynGame_SetCustomKeyFreeMode(false);
    SynGame_ResetSelectKey();
    SynMsg_ReleaseResident();
    tovix2d::Clock::setNowForTesting(std::nullopt);
    MenuWidgetTest::TearDown();
  }
  static void setNow(long t) { tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(t)); }
  // One step is a rendered frame followed by a manager update. Both are needed, as the test
  // advances the menu stack itself.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  // Steps until the manager reports state 7, but for at most 60 steps, so a door that never gets
  // there cannot hang the run. The two further steps let the opened door settle before it is used.
  Top& open() {
    door = Top::create();
    manager->push(door);
    for (int i = 0; i < 60 && manager->getState() != 7; ++i) step();
    step(2);
    return *door;
  }
  // Follows the door pointer, so open() must have run before this or selectKey() is used.
  Door::KeyList& list() { return *door->getKeyList(); }
  // Selects the row of the key, as a tap does.
  void selectKey(unsigned uid) {
    // Searches by uid because a key's row depends on the list's order. If the uid is missing,
    // FAIL() ends only this helper; the calling test goes on with the old selection.
    for (unsigned i = 0; i < list().getKeyNum(); ++i) {
      if (list().getKeyUid(i) == uid) {
        list().select(i, true);
        return;
      }
    }
    FAIL() << "key " << uid << " not listed";
  }
  // Searches the whole scene and not just the door, and gives null when no box is open, which some
  // tests check for directly.
  NoticeWindow* box() {
    NoticeWindow* found = nullptr;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&found](NoticeWindow& w) {
      found = &w;
      return true;
    });
    return found;
  }
  std::string boxText() {
    NoticeWindow* w = box();
    return w == nullptr ? std::string("(no box)") : Tovix2dEx::child<tovix2d::Label>(*w, "lab_text").getString();
  }
  // Taps a button of the open box by its node name, then steps ten times so that the callback and
  // whatever it opens are in place when the caller checks. Note the side effect: the detail pages
  // are hidden afterwards unless the door shows them again.
  void answer(const char* name) {
    NoticeWindow* w = box();
    ASSERT_NE(w, nullptr) << "a message box is open";
    // This scene has no front layer over the menus, and a paged detail view would take the
    // touch ahead of the box: hide it first.
    if (door && door->getPageControl()) door->getPageControl()->setVisible(false);
    tapNode(Tovix2dEx::child(*w, name));
    step(10);
  }
  // Counts the play choices on the stack, so that a test can tell "none opened" from "opened
  // twice".
  int choices() const {
    int n = 0;
    for (int32_t i = 0; i < manager->getMenuCount(); ++i) n += dynamic_cast<Door::Choice*>(manager->getMenu(i)) ? 1 : 0;
    return n;
  }
  // True only when all four flags are set. A scenario key sets 1800 alone, so this stays false for
  // it and that test reads the flags one by one.
  static bool entered() {
    for (int f : {617, 618, 1283, 1800}) {
      if (!SynGame_GetEvtBitFlg(f)) return false;
    }
    return true;
  }
  // Grey is recognised as any tint other than white, so the exact shade does not matter.
  bool useButtonGrey() { return Tovix2dEx::child(*door, "node_btn_used").getColor() != tovix2d::Color3B::WHITE; }
  // Takes the month as 1 to 12 and lowers it by one for getSecond(), so December goes in as 11.
  static std::time_t local(int y, int m, int d, int h) { return tovix2d::Time::getSecond(y, m - 1, d, h, 0, 0); }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  // Null until open() runs. It is a reference of its own and keeps the door alive after the
  // manager has popped it.
  tovix2d::RefPtr<Top> door;
};

// Moves the key's end of validity to 2 January 2000, 23:59:59, far behind any clock used here. The
// rest of the record stays as the save made it.
void expire(unsigned uid) {
  END_CONTENTS_KEY_DATA& d = SynGame_GetKeyInfo(uid)->endcontents;
  d.log_date = DATE_INFO{2000, 1, 2};
  d.log_time = TIME_INFO{23, 59, 59, 0};
}

// Selecting an expired key raises a box; confirming it fetches the server's time and renews the
// key up to the coming Sunday, 23:59:59. The event data must start afresh at the same time.
TEST_F(DoorTopTest, RenewalRunsToTheNextSundayAndDrawsTheWeek) {
  struct Case {
    const char* what;
    int y, m, d;
    DATE_INFO expected;
  };
  // With Sunday as day 0 the renewal adds 7 minus the weekday. Sunday 12 November gives 12 + 7 =
  // 19, Saturday the 11th gives 11 + 1 = 12, and Thursday 29 February 2024 gives three days, which
  // is 3 March. The two December rows end on either side of the new year.
  const Case cases[] = {
      {"Sunday gives a week", 2023, 11, 12, {2023, 11, 19}},
      {"Saturday gives the next day", 2023, 11, 11, {2023, 11, 12}},
      {"Wednesday over the year's end", 2023, 12, 27, {2023, 12, 31}},
      {"Sunday over the year's end", 2023, 12, 31, {2024, 1, 7}},
      {"leap day", 2024, 2, 29, {2024, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture and one global save, so the key and flags renewed by the
    // previous case must be wiped before a new save is built.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    const std::time_t server = local(c.y, c.m, c.d, 12);
    setNow(server);
    const EveryKeySave s = EveryKeySave::make();
    expire(s.postGame);
    // These start away from their expected end values (0, 0 and 1), so the checks below can only
    // pass if the renewal really resets them.
    SynGame_SetEvtBitFlg(850, 1);
    SynGame_SetEvtBitFlg(853, 1);
    SynGame_SetEvtNumFlg(32, 4);
    open();
    selectKey(s.postGame);
    // The state changes during the selection itself; the box is read only after a further step.
    EXPECT_EQ(door->getTimeCheckState(), Top::TimeExpired);
    step();
    EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 85, 0));
    answer("node_btn_decision");
    step(3);
    EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 85, 2));
    const END_CONTENTS_KEY_DATA& d = SynGame_GetKeyInfo(s.postGame)->endcontents;
    EXPECT_EQ(d.log_date.year, c.expected.year);
    EXPECT_EQ(d.log_date.month, c.expected.month);
    EXPECT_EQ(d.log_date.day, c.expected.day);
    EXPECT_EQ(d.log_time.hour, 23);
    EXPECT_EQ(d.log_time.minute, 59);
    EXPECT_EQ(d.log_time.second, 59);
    EXPECT_EQ(d.log_time.padding, 0);
    const auto& week = SynGame_GetGameData()->end_contents_dungeon;
    EXPECT_EQ(d.kind, 0) << "the new week starts at its first stage";
    // The key takes the seed of the week's first stage, so key and week data have to agree after
    // the renewal.
    EXPECT_EQ(d.rand_seed, week.stage_data[0].rand_seed);
    EXPECT_EQ(SynGame_GetEvtNumFlg(32), 1);
    EXPECT_EQ(SynGame_GetEvtBitFlg(850), 0);
    EXPECT_EQ(SynGame_GetEvtBitFlg(853), 0);
    // The boss follows from the moment of the server's answer, not from the new end date.
    EXPECT_EQ(SynGame_GetGameData()->end_contents_dungeon.boss_type,
              Corvane::EndContents::getBossTypeFromTime(static_cast<long>(server)));
    // answer() hid the detail pages when it tapped the first box, so being visible here means that
    // the renewal showed them again.
    EXPECT_TRUE(door->getPageControl()->isVisible());
    answer("node_btn_decision");
    EXPECT_EQ(door->getTimeCheckState(), Top::TimeIdle);
    manager->popAll();
    step(2);
  }
}

TEST_F(DoorTopTest, ServerTimeFailureKeepsTheKeyAndTheDoorUsable) {
  struct Case {
    const char* what;
    bool failLogin;  // else the login works and only the time request fails
  };
  for (const Case& c : {Case{"client not initialised", true}, Case{"request failed", false}}) {
    SCOPED_TRACE(c.what);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    const EveryKeySave s = EveryKeySave::make();
    expire(s.postGame);
    SynGame_SetEvtNumFlg(32, 4);
    // Where the error is set relative to open() makes the case. Set before, the login already
    // fails; set after, the login has gone through and only the time request meets the error.
    if (c.failLogin) Corvane::Network::Qen::setServiceErrorForTesting(-300);
    open();
    if (!c.failLogin) Corvane::Network::Qen::setServiceErrorForTesting(-300);
    selectKey(s.postGame);
    step();
    answer("node_btn_decision");
    step(3);
    // The box joins two messages with a blank line between them, and the comparison covers the
    // whole text.
    EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 85, 1) + "\n\n" + Corvane::Ui::Utils::message(4, 77, 1));
    const END_CONTENTS_KEY_DATA& d = SynGame_GetKeyInfo(s.postGame)->endcontents;
    // The date written by expire() and the number 4 must both survive, so a failed request leaves
    // the key as expired as it was.
    EXPECT_EQ(d.log_date.year, 2000) << "the validity stays";
    EXPECT_EQ(d.log_date.day, 2);
    EXPECT_EQ(SynGame_GetEvtNumFlg(32), 4);
    // The pages were hidden by answer() and a failed renewal does not bring them back, in contrast
    // to the successful one.
    EXPECT_FALSE(door->getPageControl()->isVisible());
    answer("node_btn_decision");
    EXPECT_EQ(door->getTimeCheckState(), Top::TimeIdle);
    // Still usable: another key is entered.
    selectKey(s.trial);
    door->onUseButton();
    step();
    EXPECT_EQ(SynGame_GetSelectKey(), s.trial);
    manager->popAll();
    step(2);
    // Without this the second case would open its door with the error already set and would repeat
    // the login failure.
    Corvane::Network::Qen::setServiceErrorForTesting(std::nullopt);
  }
}

TEST_F(DoorTopTest, RestoreBoxShowsPriceAndGoldAndShortGoldChangesNothing) {
  const EveryKeySave s = EveryKeySave::make();
  SynGame_AddGold(500);
  open();
  // Half an hour passes on the clock after opening, while MenuFixedTime stays at the opening time.
  // The price of 12000 is therefore still the one for two hours left, not for one and a half.
  setNow(kNow + 1800);  // the price stays that of the door's opening
  selectKey(s.network);
  door->onUseButton();
  step();
  const int price = Key::GetKeyRestorePrice(s.network, MenuFixedTime::GetTime());
  EXPECT_EQ(price, 12000) << "two hours left";
  {
    // The buffer is zero-filled, so the text ends properly wherever the name stops. The search for
    // the name directly followed by " for 12000" would fail if a level stood between them.
    std::vector<char16_t> name(Key::kKeyTextUnits, 0);
    Key::MakeKeyName(SynGame_GetKeyInfo(s.network), name.data(), false);
    EXPECT_NE(boxText().find(Corvane::Utility::String::toUtf8(name.data()) + " for 12000"), std::string::npos)
        << "only a custom key's level follows its name: " << boxText();
  }
  // Built only after the box has opened, because message 6 contains the price through a macro. The
  // wide spaces belong to the layout and are compared too; the first amount is the price, the
  // second the player's gold.
  const std::string expected = Corvane::Ui::Utils::message(21, 20, 6) + "\n\n" + Corvane::Ui::Utils::message(21, 0, 9) +
                               "　　:　　　　　G　12000\n" + Corvane::Ui::Utils::message(21, 0, 11) + ":　　　　　G　500";
  EXPECT_EQ(boxText(), expected);
  EXPECT_NE(Corvane::Ui::Utils::message(21, 20, 6).find("12000"), std::string::npos) << "the price macro";
  // With 500 gold against 12000, "yes" leads to a second box and to nothing else: gold, key and
  // entry flags keep their values.
  answer("node_btn_yes");
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(21, 20, 7));
  answer("node_btn_decision");
  EXPECT_EQ(SynGame_GetGold(), 500);
  EXPECT_FALSE(Key::IsActiveKey(s.network, tovix2d::Date::getCurrentLocal()));
  EXPECT_FALSE(entered());
  EXPECT_NE(door->getProc(), Corvane::Menu::Base::Close) << "the door stays open";
  EXPECT_FALSE(useButtonGrey()) << "the short-gold box gives the use button back";
  door->onUseButton();
  step();
  // The button is grey while the question is open, so the white button after "no" shows a real
  // change back.
  EXPECT_TRUE(useButtonGrey());
  answer("node_btn_no");
  EXPECT_FALSE(useButtonGrey()) << "a refused restore gives the use button back";
  EXPECT_EQ(SynGame_GetGold(), 500);
}

TEST_F(DoorTopTest, RestoredNetworkKeyEntersAtOnceAndCustomKeyOpensThePlayChoice) {
  const EveryKeySave s = EveryKeySave::make();
  SynGame_AddGold(100000);
  open();
  // A custom key takes two stages: paying makes it active again, and the play choice then decides
  // whether it is entered. The network key further down skips the choice.
  selectKey(s.platinum);
  door->onUseButton();
  step();
  const int platinumPrice = Key::GetKeyRestorePrice(s.platinum, MenuFixedTime::GetTime());
  EXPECT_NE(boxText().find(std::to_string(platinumPrice)), std::string::npos) << boxText();
  {
    // The key is named with its level after a space.
    std::vector<char16_t> name(Key::kKeyTextUnits, 0), level(Key::kKeyTextUnits, 0);
    Key::MakeKeyName(SynGame_GetKeyInfo(s.platinum), name.data(), false);
    Key::MakeKeyLevelString(level.data(), SynGame_GetKeyInfo(s.platinum), 0);
    const std::string named = Corvane::Utility::String::toUtf8(name.data()) + " " +
                              Corvane::Utility::String::toUtf8(level.data());
    EXPECT_NE(boxText().find(named), std::string::npos) << boxText();
  }
  answer("node_btn_yes");
  EXPECT_EQ(SynGame_GetGold(), 100000 - platinumPrice);
  EXPECT_TRUE(Key::IsActiveKey(s.platinum, tovix2d::Date::getCurrentLocal()));
  EXPECT_EQ(choices(), 1);
  EXPECT_FALSE(entered()) << "the choice decides";
  step(20);
  // The last index is the menu on top of the stack. From here on this local name hides the
  // fixture's open().
  auto* open = dynamic_cast<Door::Choice*>(manager->getMenu(manager->getMenuCount() - 1));
  ASSERT_NE(open, nullptr);
  ASSERT_NE(open->getCloseButton(), nullptr);
  open->getCloseButton()->onKeyBack();
  step(20);
  ASSERT_EQ(choices(), 0);

  // Leaving the choice gives no refund; the restored key stays paid for.
  EXPECT_EQ(SynGame_GetGold(), 100000 - platinumPrice);
  // Gold equal to the price is enough.
  const int networkPrice = Key::GetKeyRestorePrice(s.network, MenuFixedTime::GetTime());
  // The boundary case: gold equal to the price is accepted and leaves exactly 0.
  SynGame_SetGold(networkPrice);
  selectKey(s.network);
  door->onUseButton();
  step();
  answer("node_btn_yes");
  EXPECT_EQ(SynGame_GetGold(), 0);
  EXPECT_TRUE(entered());
  EXPECT_EQ(SynGame_GetSelectKey(), s.network);
  EXPECT_EQ(door->getProc(), Corvane::Menu::Base::Close);
}

TEST_F(DoorTopTest, UseRefusesWithoutSelectionAndForAClosedGapKeyAndOpensOneChoice) {
  const EveryKeySave s = EveryKeySave::make();
  const unsigned gap = EveryKeySave::scenarioKey(5);
  SynGame_SetEvtBitFlg(64, 1);
  open();
  door->onUseButton();
  step();
  // With no key selected the button does nothing at all, not even show a message.
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(choices(), 0);
  EXPECT_NE(door->getProc(), Corvane::Menu::Base::Close);

  selectKey(gap);
  door->onUseButton();
  step();
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(21, 20, 15));
  answer("node_btn_decision");
  EXPECT_FALSE(entered());

  selectKey(s.bronze);
  door->onUseButton();
  step(20);  // the choice stands open
  EXPECT_EQ(choices(), 1);
  selectKey(s.bronze);
  // Makes sure the selection took effect under the open choice. Otherwise the second use could do
  // nothing merely for want of a key, and the count of one would prove little.
  ASSERT_EQ(list().getSelectKeyUid(), s.bronze);
  door->onUseButton();
  step(3);
  EXPECT_EQ(choices(), 1) << "a second use opens none";
}

TEST_F(DoorTopTest, ScenarioKeyEntersWithoutUsingAKeyAndATakenDoorTakesNoOther) {
  const EveryKeySave s = EveryKeySave::make();
  open();
  selectKey(s.desert);
  door->onUseButton();
  // Read without a step in between: a scenario key is taken within the button's handler itself.
  EXPECT_EQ(SynGame_GetSelectKey(), s.desert);
  EXPECT_NE(SynGame_GetEvtBitFlg(1800), 0);
  for (int f : {617, 618, 1283}) EXPECT_EQ(SynGame_GetEvtBitFlg(f), 0) << "flag " << f << ": no key world rests";
  EXPECT_EQ(door->getProc(), Corvane::Menu::Base::Close);
  // Once the door is closing with a key, a further use must not overwrite the selected key, even
  // though the list still takes the selection.
  selectKey(s.trial);
  door->onUseButton();
  EXPECT_EQ(SynGame_GetSelectKey(), s.desert) << "the door took its key";
}

TEST_F(DoorTopTest, SortTogglesTheCaptionAndHidesTheDetail) {
  const EveryKeySave s = EveryKeySave::make();
  open();
  selectKey(s.bronze);
  EXPECT_TRUE(door->getPageControl()->isVisible());
  door->onSortButton();
  auto& caption = Tovix2dEx::child<tovix2d::Label>(*door, "node_btn_sort", "lab_sort_category");
  EXPECT_EQ(caption.getString(), "入手順");
  EXPECT_FALSE(door->getPageControl()->isVisible());
  // The sort has two states, so the second press returns to the first caption. The label found
  // above is read again, so it must be the same node throughout.
  door->onSortButton();
  EXPECT_EQ(caption.getString(), "ランク順");
}

TEST_F(DoorTopTest, DoorFreezesTheMenuClockUntilItGoes) {
  open();
  EXPECT_TRUE(MenuFixedTime::IsPaused());
  manager->popAll();
  step(20);
  // The fixture's own reference would keep the door object alive after the pop, so it is dropped
  // before the clock is checked.
  door = nullptr;
  step(2);
  EXPECT_FALSE(MenuFixedTime::IsPaused());
}

// What a player sees of the door: its title on the screen, and the detail pages' arrows at the
// bottom corners inside the detail frame.
TEST_F(DoorTopTest, TheTitleIsOnTheScreenAndThePagerSitsInTheDetailFrame) {
  const EveryKeySave s = EveryKeySave::make();
  open();
  selectKey(s.bronze);
  step(5);
  const tovix2d::Rect screen(0, 0, 750, 1334);
  bool titled = false;
  // The door has many labels, so the title is picked by its message text and by really showing.
  // Two opposite corners inside the screen are enough to place the whole upright rectangle within
  // it.
  Tovix2dEx::foreachChild<tovix2d::Label>(*door, [&](tovix2d::Label& l) {
    if (l.getString() != Corvane::Ui::Utils::message(21, 20, 3) || !Tovix2dEx::isShowing(l)) return false;
    const tovix2d::Rect box = worldBox(l);
    titled = screen.containsPoint(box.origin) && screen.containsPoint(tovix2d::Vec2(box.getMaxX(), box.getMaxY()));
    return titled;
  });
  EXPECT_TRUE(titled) << "the title is off the screen";

  const tovix2d::Rect frame = worldBox(Tovix2dEx::child(*door, "node_root", "node_win_detail"));
  tovix2d::Node& pager = Tovix2dEx::child(*door->getPageControl(), "node_pager");
  ASSERT_TRUE(Tovix2dEx::isShowing(pager));
  for (const char* name : {"node_btn_pager_l", "node_btn_pager_r"}) {
    SCOPED_TRACE(name);
    const tovix2d::Rect button = worldBox(Tovix2dEx::child(pager, name));
    // Half a unit of tolerance absorbs rounding in the world coordinates.
    EXPECT_GE(button.getMinX(), frame.getMinX() - 0.5f);
    EXPECT_LE(button.getMaxX(), frame.getMaxX() + 0.5f);
    EXPECT_GE(button.getMinY(), frame.getMinY() - 0.5f);
    // Y grows upwards, so the frame's minimum is its bottom edge. In a frame 400 high the button's
    // top may lie at most 100 above it.
    EXPECT_LE(button.getMaxY(), frame.getMinY() + frame.size.height / 4) << "not at the frame's bottom";
  }
  EXPECT_LT(worldBox(Tovix2dEx::child(pager, "node_btn_pager_l")).getMaxX(), frame.getMidX());
  EXPECT_GT(worldBox(Tovix2dEx::child(pager, "node_btn_pager_r")).getMinX(), frame.getMidX());
}

// The play choice over the door.
class PlayChoiceTest : public DoorTopTest {
protected:
  // Pushes the choice straight onto the manager with no door below it. The door pointer stays null
  // in these tests, so helpers that follow it, such as selectKey(), cannot be used.
  Door::Choice& openChoice(unsigned uid) {
    choice = Door::Choice::create(uid);
    manager->push(choice);
    for (int i = 0; i < 60 && manager->getState() != 7; ++i) step();
    step(2);
    return *choice;
  }
  void TearDown() override {
    choice = nullptr;
    DoorTopTest::TearDown();
  }
  tovix2d::RefPtr<Door::Choice> choice;
};

TEST_F(PlayChoiceTest, DecidingSetsFreeModeByRowAndEntersTheKey) {
  struct Case {
    const char* what;
    bool freeBefore;
    uint32_t row;
    bool freeAfter;
  };
  // Row 1 means free mode and row 0 normal play. The cases cover switching on, switching off and
  // staying off, so the row must set the mode, not toggle it.
  const Case cases[] = {
      {"row 1 turns free mode on", false, 1, true},
      {"row 0 turns it off", true, 0, false},
      {"row 0 keeps it off", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    const EveryKeySave s = EveryKeySave::make();
    SynGame_SetCustomKeyFreeMode(c.freeBefore);
    // Clears the silver key selected by the previous case, which would otherwise satisfy the check
    // below by itself.
    SynGame_ResetSelectKey();
    Door::Choice& ch = openChoice(s.silver);
    // A tap on a row selects it and decides it.
    ch.getOptionList()->select(c.row, true);
    ch.getOptionList()->getItems().at(c.row)->decideRequest();
    step();
    EXPECT_EQ(SynGame_IsCustomKeyFreeMode(), c.freeAfter);
    EXPECT_EQ(SynGame_GetSelectKey(), s.silver);
    EXPECT_TRUE(entered());
    EXPECT_FALSE(Key::IsActiveKey(s.silver, tovix2d::Date::getCurrentLocal())) << "the key rests";
    manager->popAll();
    step(20);
  }
}

TEST_F(PlayChoiceTest, SelectingShowsTheRowsHelpAndLeavingChangesNothing) {
  const EveryKeySave s = EveryKeySave::make();
  // Free mode starts on and row 0, which would turn it off, is the last one selected below. If
  // selecting alone already applied a row, the final check would notice.
  SynGame_SetCustomKeyFreeMode(true);
  Door::Choice& ch = openChoice(s.bronze);
  auto& help = Tovix2dEx::child(ch, "node_modal_help");
  EXPECT_FALSE(help.isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(ch, "lab_index").getString(), Door::makeKeyName(SynGame_GetKeyInfo(s.bronze)));
  EXPECT_FALSE(Tovix2dEx::child<tovix2d::Label>(ch, "lab_value").getString().empty());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(ch, "lab_index01").getString(), Corvane::Ui::Utils::message(21, 20, 3));
  EXPECT_FLOAT_EQ(Tovix2dEx::child(ch, "node_win_detail").getContentSize().height, 450.0f);
  for (uint32_t row : {0u, 1u}) {
    // The cast to a reference throws if a row is of another item type, so a wrong type fails the
    // test at once.
    auto& item = dynamic_cast<Corvane::Menu::Choice::Item::TwoTap&>(*ch.getOptionList()->getItems().at(row));
    auto* title = dynamic_cast<tovix2d::Label*>(item.getNode(Corvane::Menu::Choice::Item::TwoTap::TitleLeft));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), Corvane::Ui::Utils::message(21, 20, static_cast<unsigned short>(17 + row)));
  }
  // Row 1 first, then row 0, so the help has to change with the selection. Titles are messages 17
  // and 18, the help texts 21 and 22.
  for (uint32_t row : {1u, 0u}) {
    ch.getOptionList()->select(row, true);
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(help, "lab_text").getString(),
              Corvane::Ui::Utils::message(21, 20, static_cast<unsigned short>(21 + row)));
  }
  ASSERT_NE(ch.getCloseButton(), nullptr);
  ch.getCloseButton()->onKeyBack();  // the same callback as a tap
  step(20);
  EXPECT_EQ(choices(), 0);
  EXPECT_TRUE(SynGame_IsCustomKeyFreeMode());
  EXPECT_EQ(SynGame_GetSelectKey(), 0u);
  EXPECT_FALSE(entered());
  EXPECT_TRUE(Key::IsActiveKey(s.bronze, tovix2d::Date::getCurrentLocal()));
}

TEST_F(PlayChoiceTest, KeyWithoutLevelShowsAnEmptyValue) {
  const EveryKeySave s = EveryKeySave::make();
  Door::Choice& ch = openChoice(s.oddMaterial);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(ch, "lab_value").getString(), "");
}

}  // namespace
