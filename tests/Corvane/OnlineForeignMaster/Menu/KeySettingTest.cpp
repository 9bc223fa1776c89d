/*
 * Drives the key list screen in both its modes, choosing a key for a caller and throwing one away,
 * by pushing it onto the fixture's menu manager and tapping its nodes. Tests that need keys fill
 * the save with EveryKeySave::make() before they create the screen, then turn the uids into rows
 * with rowOf, because the row order belongs to the screen's sort. A press on the action goes
 * through tapAction; its effect is read from the callback, the started sounds, the box text or
 * getProc(). Where a test opens the screen again, popAll() and a few steps come between.
 */
#include "Corvane/OnlineForeignMaster/Menu/KeySetting.h"

#include <string>
#include <vector>

#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Door/KeyList.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "EveryKeySave.h"
#include "KeyShopFixture.h"
#include "SoundKit.h"

namespace {

using Corvane::OnlineForeignMaster::Menu::KeySetting;
using Corvane::OnlineForeignMaster::Menu::ResultInfo;

std::vector<unsigned> listed(const Corvane::Field::Menu::Door::KeyList& list) {
  std::vector<unsigned> out;
  for (unsigned i = 0; i < list.getKeyNum(); ++i) out.push_back(list.getKeyUid(i));
  return out;
}

// A missing uid records a non-fatal failure and still yields row 0, so the test runs on with the
// first row; look for the "not listed" message before trusting later mismatches.
unsigned rowOf(const Corvane::Field::Menu::Door::KeyList& list, unsigned uid) {
  for (unsigned i = 0; i < list.getKeyNum(); ++i) {
    if (list.getKeyUid(i) == uid) return i;
  }
  ADD_FAILURE() << "key " << uid << " not listed";
  return 0;
}

// Counts everything startedIds() holds at the time of the call, so callers subtract a reading
// taken just before the tap.
int decideSounds() {
  int n = 0;
  for (uint32_t id : soundkit::startedIds()) n += id == Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide) ? 1 : 0;
  return n;
}

class KeySettingTest : public KeyShopTest {
protected:
  // Select a row before calling this, since the action is disabled until then. The mode picks the
  // node because only one of the two buttons is visible in each mode.
  void tapAction(KeySetting& screen) {
    // The detail pages may lie over a box's buttons: only the list and the action matter here.
    screen.pages().setVisible(false);
    tapNode(Tovix2dEx::child(screen, screen.isThrowAway() ? "node_btn_throw_away" : "node_btn_used"));
    step(10);
  }
};

TEST_F(KeySettingTest, TheModesListTheirKeysAndShowTheirOwnHeaderAndButton) {
  EveryKeySave::make();
  // A Config without a callback opens the choosing mode; create(true) further down opens the
  // throw-away mode.
  KeySetting& choose = push(KeySetting::create(KeySetting::Config{}));
  EXPECT_TRUE(Tovix2dEx::child(choose, "node_header").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(choose, "node_btn_used").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(choose, "node_btn_throw_away").isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(choose, "node_header", "lab_index01").getString(),
            Corvane::Ui::Utils::message(4, 74, 81));
  const std::vector<unsigned> custom = listed(choose.keyList());
  EXPECT_EQ(custom.size(), 4u) << "the custom keys only";
  for (unsigned uid : custom) EXPECT_EQ(SynGame_GetKeyInfo(uid)->type, Key::kCustom);
  EXPECT_TRUE(choose.pages().isVisible()) << "the first key's details show at once";
  // Both sides are pointers, so this checks that the pages show the save's own record and not a
  // copy.
  EXPECT_EQ(choose.pages().getKeyInfo(), SynGame_GetKeyInfo(custom[0]));
  EXPECT_FALSE(choose.isActionEnabled()) << "until a row is selected";
  EXPECT_FLOAT_EQ(Tovix2dEx::child(choose, "node_win_detail").getContentSize().height, 450.0f);
  manager->popAll();
  step(5);

  KeySetting& away = push(KeySetting::create(true));
  EXPECT_FALSE(Tovix2dEx::child(away, "node_header").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(away, "node_btn_throw_away").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(away, "node_btn_used").isVisible());
  for (unsigned uid : listed(away.keyList())) EXPECT_TRUE(Key::IsDeletable(uid)) << uid;
}

TEST_F(KeySettingTest, WithoutKeysNoDetailsShowAndTheActionStaysDisabled) {
  // EveryKeySave::make() is left out here, so there is no first key whose details could show on
  // opening.
  KeySetting& screen = push(KeySetting::create(KeySetting::Config{}));
  EXPECT_EQ(screen.keyList().getKeyNum(), 0u);
  EXPECT_FALSE(screen.pages().isVisible());
  EXPECT_FALSE(screen.isActionEnabled());
}

TEST_F(KeySettingTest, EveryOpeningSortsFirstByLevelAndASortHidesTheDetailsUntilTheNextSelection) {
  const EveryKeySave s = EveryKeySave::make();
  // The second pass proves that the sort is not carried over: had the first tap been remembered,
  // the next tap would move on to a different caption.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    KeySetting& screen = push(KeySetting::create(KeySetting::Config{}));
    Corvane::Field::Menu::Door::KeyList& list = screen.keyList();
    list.select(rowOf(list, s.silver), true);
    EXPECT_TRUE(screen.isActionEnabled());
    tapNode(Tovix2dEx::child(screen, "node_btn_sort"));
    step(2);
    EXPECT_EQ(label(screen, "node_btn_sort", "lab_sort_category"), Corvane::Ui::Utils::message(4, 38, 30));
    EXPECT_FALSE(screen.pages().isVisible());
    EXPECT_FALSE(screen.isActionEnabled());
    // The row is looked up after the sort, since an index taken before it may point at another
    // key.
    list.select(rowOf(list, s.bronze), true);
    EXPECT_TRUE(screen.isActionEnabled());
    EXPECT_EQ(screen.pages().getKeyInfo(), SynGame_GetKeyInfo(s.bronze));
    manager->popAll();
    step(5);
  }
}

TEST_F(KeySettingTest, ChoosingHandsTheKeyToTheCallbackOrWithoutOneLeavesSilently) {
  const EveryKeySave s = EveryKeySave::make();
  std::vector<int> chosen;
  KeySetting::Config config;
  // A null result is stored as -1, which keeps it apart from a missing call, where the vector
  // stays empty.
  config.callback = [&chosen](const ResultInfo* r) { chosen.push_back(r != nullptr ? r->number : -1); };
  KeySetting& screen = push(KeySetting::create(config));
  screen.keyList().select(rowOf(screen.keyList(), s.platinum), true);
  const int before = decideSounds();
  tapAction(screen);
  EXPECT_EQ(chosen, std::vector<int>{static_cast<int>(s.platinum)});
  EXPECT_EQ(decideSounds() - before, 1);
  EXPECT_EQ(screen.getProc(), Corvane::Menu::Base::Back);
  manager->popAll();
  step(5);

  // create(false) is the choosing mode with no callback: the screen still goes back, but without
  // the decide sound.
  KeySetting& silent = push(KeySetting::create(false));
  silent.keyList().select(rowOf(silent.keyList(), s.bronze), true);
  const int beforeSilent = decideSounds();
  tapAction(silent);
  EXPECT_EQ(decideSounds() - beforeSilent, 0);
  EXPECT_EQ(silent.getProc(), Corvane::Menu::Base::Back);
  EXPECT_NE(SynGame_GetKeyInfo(s.bronze), nullptr) << "choosing deletes nothing";
}

// Two yes answers, then the key goes; the screen leaves only with the final OK.
TEST_F(KeySettingTest, ThrowingAwayNeedsTwoYesAndLeavesWithTheFinalOk) {
  EveryKeySave::make();
  // A null second answer means that the first box ends the matter. With yes then no, message 3 is
  // followed by message 5 and the key stays; only yes twice deletes it.
  struct Case {
    const char* first;
    const char* second;
    bool deleted;
  } cases[] = {{"node_btn_no", nullptr, false}, {"node_btn_yes", "node_btn_no", false}, {"node_btn_yes", "node_btn_yes", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + (c.second != nullptr ? c.second : "-"));
    KeySetting& screen = push(KeySetting::create(true));
    // Taken before the action, because after a deletion row 0 no longer leads to this key.
    const unsigned uid = screen.keyList().getKeyUid(0);
    screen.keyList().select(0, true);
    tapAction(screen);
    EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 47, 3));
    // A fatal failure inside answer() would only leave that helper; the wrapper stops the test
    // here too.
    ASSERT_NO_FATAL_FAILURE(answer(c.first));
    if (c.second != nullptr) {
      EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 47, 5));
      ASSERT_NO_FATAL_FAILURE(answer(c.second));
    }
    EXPECT_EQ(SynGame_GetKeyInfo(uid) == nullptr, c.deleted);
    if (c.deleted) {
      // The key is already gone at this point, yet Back is set only by the OK on message 6.
      EXPECT_NE(screen.getProc(), Corvane::Menu::Base::Back) << "the last box is still open";
      EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 47, 6));
      ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
      EXPECT_EQ(screen.getProc(), Corvane::Menu::Base::Back);
    } else {
      EXPECT_NE(screen.getProc(), Corvane::Menu::Base::Back);
    }
    manager->popAll();
    step(5);
  }
}

}  // namespace
