/*
 * Plays the sell and restore screens through a whole deal: a key is selected in the list, the
 * button or the row asks the question, the box is answered, and the gold, the key record, the list
 * and the labels are compared. Keys come from EveryKeySave or from restingKey(), and they must
 * exist before a screen is pushed in these tests, because the list is read right after the push.
 * Refusals are told by their sound and by the absence of any change. Tests that open several
 * screens in a loop empty the menu stack between rounds.
 */
#include <string>
#include <vector>

#include "Corvane/Field/Menu/Door/Detail/MenuFixedTime.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Door/KeyList.h"
#include "Corvane/KeyShop/Restore/Main.h"
#include "Corvane/KeyShop/Sell/Main.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "EveryKeySave.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "Script/MsgHooks.h"
#include "Script/MsgMacro.h"
#include "KeyShopFixture.h"
#include "SoundKit.h"
#include "tovix2d/base/Date.h"

namespace {

namespace Door = Corvane::Field::Menu::Door;
namespace Sell = Corvane::KeyShop::Sell;
namespace Restore = Corvane::KeyShop::Restore;

// The uids in row order, so that comparing two results also compares the sorting.
std::vector<unsigned> listed(const Door::KeyList& list) {
  std::vector<unsigned> out;
  for (unsigned i = 0; i < list.getKeyNum(); ++i) out.push_back(list.getKeyUid(i));
  return out;
}

bool has(const Door::KeyList& list, unsigned uid) {
  for (unsigned u : listed(list)) {
    if (u == uid) return true;
  }
  return false;
}

// The row index of the key; selecting it is what a tap does.
unsigned rowOf(const Door::KeyList& list, unsigned uid) {
  for (unsigned i = 0; i < list.getKeyNum(); ++i) {
    if (list.getKeyUid(i) == uid) return i;
  }
  // A missing key fails the test without stopping it, and row 0 is used instead, so further
  // failures in the same test may merely follow from this one.
  ADD_FAILURE() << "key " << uid << " not listed";
  return 0;
}

void selectKey(Door::KeyList& list, unsigned uid) { list.select(rowOf(list, uid), true); }

// Makes a new custom key whose time starts at the pinned clock and spans the given minutes and
// seconds. The price tests rest on it: 90 minutes cost 9000, which is 100 a minute, and 40 seconds
// cost the least price of 100.
unsigned restingKey(int minutes, int seconds) {
  const unsigned uid = EveryKeySave::customKey(1, 3, 1, 2);
  Corvane::ChangeCode::TimeSpan span;
  span.minutes = minutes;
  span.seconds = seconds;
  SynGame_SetKeyTime(uid, tovix2d::Date::getCurrentLocal(), span);
  return uid;
}

// Counts over the whole record of started sounds, so a test takes the count beforehand and
// compares the difference.
int ngSounds() {
  int n = 0;
  for (uint32_t id : soundkit::startedIds()) n += id == Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Ng) ? 1 : 0;
  return n;
}

class KeyShopSellTest : public KeyShopTest {
protected:
  // The box lies over the detail pages: its buttons take the tap with the pages in view.
  void answerSale(Sell::Main& /*screen*/, const char* button) { answer(button); }
};

TEST_F(KeyShopSellTest, SaleAddsTheKeysPriceAndGoldAtTheTopLosesTheRest) {
  const EveryKeySave s = EveryKeySave::make();
  SynGame_SetGold(100);
  Sell::Main& screen = push(Sell::Main::create());
  Door::KeyList& list = *screen.getKeyList();
  EXPECT_EQ(label(screen, "spr_win_left", "lab_index"), "カギを売る");
  EXPECT_EQ(label(screen, "spr_win_right", "lab_index"), "100");
  ASSERT_EQ(list.getKeyNum(), 4u) << "the custom keys only";
  EXPECT_FALSE(Tovix2dEx::child(screen, "node_win_keylist", "lab_txt_none").isVisible());

  // Read before the sale, as the key's record is gone afterwards. The price must be above 0, or
  // the gold checks could not tell a sale from a refusal.
  const int price = Key::GetKeyPrice(s.bronze);
  ASSERT_GT(price, 0);
  selectKey(list, s.bronze);
  EXPECT_TRUE(screen.getPageControl()->isVisible());
  screen.onDecideButton();
  step();
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(21, 0, 42));
  answerSale(screen, "node_btn_no");
  EXPECT_TRUE(has(list, s.bronze)) << "no keeps the key";
  EXPECT_EQ(SynGame_GetGold(), 100);

  // This time the row itself asks for the decision instead of the button, so both ways to the
  // question are covered, one answered with no and one with yes.
  selectKey(list, s.bronze);
  list.getItems()[rowOf(list, s.bronze)]->decideRequest();
  step();
  answerSale(screen, "node_btn_yes");
  EXPECT_EQ(SynGame_GetKeyInfo(s.bronze), nullptr);
  EXPECT_FALSE(has(list, s.bronze));
  EXPECT_EQ(SynGame_GetGold(), 100 + price);
  EXPECT_EQ(label(screen, "spr_win_right", "lab_index"), std::to_string(100 + price));
  EXPECT_FALSE(screen.getPageControl()->isVisible());
  EXPECT_EQ(Tovix2dEx::child(screen, "node_btn_decision").getColor(), tovix2d::Color3B(130, 130, 130));

  // One below the top: a price of 1 would just fill it, and anything more is cut off at 999999.
  // Bronze is already sold, so this second sale leaves 2 of the 4 keys.
  SynGame_SetGold(999999 - 1);
  selectKey(list, s.silver);
  screen.onDecideButton();
  step();
  answerSale(screen, "node_btn_yes");
  EXPECT_EQ(SynGame_GetGold(), 999999) << "the surplus is lost";
  EXPECT_EQ(list.getKeyNum(), 2u);
}

TEST_F(KeyShopSellTest, AfterTheLastKeyTheNoteShowsAndTheButtonOnlyRefuses) {
  const EveryKeySave s = EveryKeySave::make();
  Sell::Main& screen = push(Sell::Main::create());
  Door::KeyList& list = *screen.getKeyList();
  // These are the four custom keys of the save, so the loop empties the list. selectKey() looks up
  // the row anew each time, because a sale moves the rows behind it.
  for (unsigned uid : {s.bronze, s.silver, s.platinum, s.oddMaterial}) {
    SCOPED_TRACE(uid);
    selectKey(list, uid);
    screen.onDecideButton();
    step();
    answerSale(screen, "node_btn_yes");
  }
  EXPECT_EQ(list.getKeyNum(), 0u);
  auto& none = Tovix2dEx::child<tovix2d::Label>(screen, "node_win_keylist", "lab_txt_none");
  EXPECT_TRUE(none.isVisible());
  EXPECT_EQ(none.getString(), "売れるカギが　ありません。");
  const int before = ngSounds();
  screen.onDecideButton();
  step();
  EXPECT_EQ(ngSounds(), before + 1);
  EXPECT_EQ(box(), nullptr) << "no box without a key";
  EXPECT_NE(SynGame_GetKeyInfo(s.homeWorld), nullptr) << "scenario keys are not for sale";
}

TEST_F(KeyShopSellTest, SortingTwiceNamesRankOrderAgainAndHidesTheDetail) {
  const EveryKeySave s = EveryKeySave::make();
  Sell::Main& screen = push(Sell::Main::create());
  Door::KeyList& list = *screen.getKeyList();
  // The order at the opening is the reference: the first press changes to another order, and the
  // second has to bring back exactly this sequence.
  const std::vector<unsigned> rank = listed(list);
  selectKey(list, s.silver);
  screen.onSortButton();
  EXPECT_EQ(label(screen, "node_btn_sort", "lab_sort_category"), "入手順");
  EXPECT_FALSE(screen.getPageControl()->isVisible());
  screen.onSortButton();
  EXPECT_EQ(label(screen, "node_btn_sort", "lab_sort_category"), "ランク順");
  EXPECT_EQ(listed(list), rank);
}

TEST_F(KeyShopTest, RestorePriceIsTakenAtTheClockOfTheOpening) {
  const unsigned longRest = restingKey(90, 0);
  const unsigned shortRest = restingKey(0, 40);
  Restore::Main& screen = push(Restore::Main::create());
  Door::KeyList& list = *screen.getKeyList();
  EXPECT_EQ(listed(list).size(), 2u);
  selectKey(list, longRest);
  EXPECT_EQ(screen.getRestorePrice(), 9000);
  selectKey(list, shortRest);
  EXPECT_EQ(screen.getRestorePrice(), 100) << "at least 100";
  // Ten minutes on, only 80 of the 90 minutes would be left by the running clock. A price that
  // followed it could not be 9000 again, so this tells a fixed time from a live one.
  setNow(kNow + 600);
  step();
  selectKey(list, longRest);
  EXPECT_EQ(screen.getRestorePrice(), 9000) << "ten minutes later, still the opening's price";
}

TEST_F(KeyShopTest, RestoreWithGoldEqualToThePriceByTheButtonAndByTheRow) {
  ConnectMessageHooks();
  struct Case {
    const char* how;
    bool byRow;
    int gold;
  };
  // Gold of exactly 9000 is the boundary: it must pay and leave 0. The third case leaves 12345 -
  // 9000 = 3345, which shows that the price is subtracted and the gold not simply emptied.
  for (const Case& c : {Case{"button", false, 9000}, Case{"row", true, 9000}, Case{"more gold", false, 12345}}) {
    SCOPED_TRACE(c.how);
    // Each round needs a key of its own, since the one before has been restored and is no longer
    // listed. That is also why the list is empty again at the end of every round.
    const unsigned uid = restingKey(90, 0);
    SynGame_SetGold(c.gold);
    Restore::Main& screen = push(Restore::Main::create());
    Door::KeyList& list = *screen.getKeyList();
    selectKey(list, uid);
    EXPECT_EQ(Tovix2dEx::child(screen, "node_btn_decision").getColor(), tovix2d::Color3B(255, 255, 255)) << "paid in full";
    if (c.byRow) {
      list.getItems()[rowOf(list, uid)]->decideRequest();
    } else {
      screen.onDecideButton();
    }
    step();
    // Checked before the test fills the message buffers itself, so the price found here was put in
    // by the screen.
    EXPECT_NE(boxText().find("9000"), std::string::npos) << boxText();
    // The question with the key and its price, then the price and the gold carried.
    const KEY_INFO* key = SynGame_GetKeyInfo(uid);
    std::vector<char16_t> name(Key::kKeyTextUnits, 0);
    std::vector<char16_t> level(Key::kKeyTextUnits, 0);
    Key::MakeKeyName(key, name.data(), false);
    Key::MakeKeyLevelString(level.data(), key, 0);
    // The buffers have to be filled before message() is called below, because the expected text is
    // put together from what they hold at that moment.
    SetMcrMesBuf16_ExitMsg((std::u16string(name.data()) + level.data()).c_str(), 0);
    SetMcrMesBuf_Num(9000, 32);
    using Corvane::Ui::Utils::message;
    EXPECT_EQ(boxText(), message(21, 20, 6) + "\n\n" + message(21, 0, 9) + "　　:　　　　　G　9000\n" +
                             message(21, 0, 11) + ":　　　　　G　" + std::to_string(c.gold));
    answer("node_btn_yes");
    EXPECT_FALSE(screen.getPageControl()->isVisible());
    EXPECT_EQ(Tovix2dEx::child(screen, "node_btn_decision").getColor(), tovix2d::Color3B(130, 130, 130));
    EXPECT_EQ(SynGame_GetGold(), c.gold - 9000);
    EXPECT_TRUE(Key::IsActiveKey(uid, tovix2d::Date::getCurrentLocal()));
    EXPECT_FALSE(has(list, uid)) << "a restored key leaves the list";
    EXPECT_EQ(label(screen, "spr_win_right", "lab_index"), std::to_string(c.gold - 9000));
    EXPECT_TRUE(Tovix2dEx::child(screen, "node_win_keylist", "lab_txt_none").isVisible());
    // The next round pushes onto an empty stack; the frames let this screen go before that.
    manager->popAll();
    step(2);
  }
}

TEST_F(KeyShopTest, RestoreWithShortGoldRefusesAndChangesNothing) {
  const unsigned uid = restingKey(0, 40);
  // One short of the least price of 100, the closest case that must still be refused.
  SynGame_SetGold(99);
  Restore::Main& screen = push(Restore::Main::create());
  Door::KeyList& list = *screen.getKeyList();
  // Two refusals are counted from here, one without a selection and one for lack of gold. Each
  // must add exactly one sound, and only the second opens a box.
  const int before = ngSounds();
  screen.onDecideButton();
  EXPECT_EQ(ngSounds(), before + 1) << "no selection";
  selectKey(list, uid);
  EXPECT_EQ(Tovix2dEx::child(screen, "node_btn_decision").getColor(), tovix2d::Color3B(130, 130, 130)) << "short of gold";
  screen.onDecideButton();
  step();
  EXPECT_EQ(ngSounds(), before + 2);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(21, 20, 7));
  screen.getPageControl()->setVisible(false);
  // The screen's own button has the same node name. answer() searches under the box, so the box is
  // what gets closed.
  answer("node_btn_decision");
  EXPECT_EQ(SynGame_GetGold(), 99);
  EXPECT_TRUE(has(list, uid));
}

// Both screens open with the detail frame 450 high and the decision button greyed; a selected
// key's pages show the sale price on the sell screen and the restore price on the other.
TEST_F(KeyShopTest, OpeningSizesTheDetailAndItsPagesShowTheScreensOwnPrice) {
  const EveryKeySave s = EveryKeySave::make();
  struct Case {
    bool sell;
    unsigned uid;
    int price;
  };
  // Both prices are worked out before a screen opens. The clock stays pinned all through the test,
  // so the restore price here and the one on the screen rest on the same time.
  const Case cases[] = {{true, s.bronze, Key::GetKeyPrice(SynGame_GetKeyInfo(s.bronze))},
                        {false, s.special, Key::GetKeyRestorePrice(SynGame_GetKeyInfo(s.special), MenuFixedTime::GetTime())}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sell);
    ASSERT_GT(c.price, 0);
    // The cast on one arm gives both arms a common type, so the reference binds to the pushed
    // screen itself. It stays usable until popAll() below.
    Corvane::Menu::WindowBase& screen =
        c.sell ? static_cast<Corvane::Menu::WindowBase&>(push(Sell::Main::create())) : push(Restore::Main::create());
    Door::KeyList& list = c.sell ? *dynamic_cast<Sell::Main&>(screen).getKeyList() : *dynamic_cast<Restore::Main&>(screen).getKeyList();
    Door::Detail::PageControl& pages =
        c.sell ? *dynamic_cast<Sell::Main&>(screen).getPageControl() : *dynamic_cast<Restore::Main&>(screen).getPageControl();
    EXPECT_FLOAT_EQ(Tovix2dEx::child(screen, "node_win_detail").getContentSize().height, 450.0f);
    EXPECT_EQ(Tovix2dEx::child(screen, "node_btn_decision").getColor(), tovix2d::Color3B(130, 130, 130));
    selectKey(list, c.uid);
    tovix2d::Node* price = nullptr;
    // The price node is searched page by page, and the first hit is kept, so the test does not
    // depend on which page carries it.
    for (tovix2d::Node* page : pages.getPages()) {
      if (price == nullptr) price = Tovix2dEx::findChild(*page, "node_restoration");
    }
    ASSERT_NE(price, nullptr);
    EXPECT_TRUE(price->isVisible());
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*price, "lab_number02").getString(), std::to_string(c.price));
    manager->popAll();
    step(2);
  }
}

// The sort button sounds the decision.
TEST_F(KeyShopSellTest, SortingSoundsTheDecision) {
  EveryKeySave::make();
  Sell::Main& screen = push(Sell::Main::create());
  // The exact comparison below allows one sound only, so anything started by the opening must be
  // off the record first.
  soundkit::freshSoundPlayer();
  screen.onSortButton();
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide)}));
}

// The restore boxes name a key with its level only when it is a custom key.
TEST_F(KeyShopTest, RestoreNamesTheLevelOfCustomKeysOnly) {
  ConnectMessageHooks();
  const EveryKeySave s = EveryKeySave::make();
  // Without gold both restores are refused, so every round ends in the same box and leaves the
  // save as it was for the next.
  SynGame_SetGold(0);
  struct Case {
    unsigned uid;
    bool level;
  };
  // The network key has a level text of its own, which the box leaves out.
  for (const Case& c : {Case{s.network, false}, Case{s.platinum, true}}) {
    SCOPED_TRACE(c.uid);
    Restore::Main& screen = push(Restore::Main::create());
    selectKey(*screen.getKeyList(), c.uid);
    screen.onDecideButton();
    step();
    const KEY_INFO* key = SynGame_GetKeyInfo(c.uid);
    std::vector<char16_t> name(Key::kKeyTextUnits, 0);
    Key::MakeKeyName(key, name.data(), false);
    std::u16string text(name.data());
    std::vector<char16_t> level(Key::kKeyTextUnits, 0);
    Key::MakeKeyLevelString(level.data(), key, 0);
    // Guards the network case: if that key had no level text, leaving it out and putting it in
    // would give the same box, and the test would prove nothing.
    ASSERT_NE(level[0], 0) << "the key has a level text";
    if (c.level) text += level.data();
    SetMcrMesBuf16_ExitMsg(text.c_str(), 0);
    EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(21, 20, 7));
    answer("node_btn_decision");
    manager->popAll();
    step(2);
  }
}

// Two screens lie on the stack at once, and both must let go of the clock. A pause left behind by
// either one would still show after popAll() and the two frames.
TEST_F(KeyShopTest, SellAndRestoreReleaseTheMenuClockWhenTheyGo) {
  ASSERT_FALSE(MenuFixedTime::IsPaused());
  push(Sell::Main::create());
  EXPECT_TRUE(MenuFixedTime::IsPaused());
  push(Restore::Main::create());
  manager->popAll();
  step(2);
  EXPECT_FALSE(MenuFixedTime::IsPaused());
}

}  // namespace
