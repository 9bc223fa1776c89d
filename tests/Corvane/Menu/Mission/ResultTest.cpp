/*
 * Plays the mission result screen from opening to closing with simulated taps, and checks its
 * labels, sounds, notices and what reaches the save. A test stores and selects a key, may fix the
 * prize through a calculator's SetPrizeSettingAnswer, and calls open, which already settles the
 * mission. run, until and tapScreen then carry the screen from one waiting point to the next. Its
 * states are compared as plain numbers, so a change to their order breaks these tests. Prize
 * answers, tables and play status are global, which is why TearDown resets them.
 */
#include "Corvane/Menu/Mission/Result.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Battle/BtlEnmyPrm.h"
#include "Corvane/EndContents/EndContents.h"
#include "Corvane/Farm/Menu/MemberList.h"
#include "GameData/KeyRecords.h"
#include "GameData/Item.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameKey.h"
#include "Script/MessageWindow.h"
#include "Script/MsgMacro.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/MessageCompiler.h"
#include "romgen/SecondKeywordTblWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "../../Field/Menu/Window/RootMenuFixture.h"
#include "PinnedClock.h"

namespace {

using Corvane::Menu::Mission::Result;

constexpr uint32_t kSuccessMe = 16777255;
constexpr uint32_t kFirstTapSe = 16778088;
constexpr uint32_t kStampSe = 16777585;
constexpr uint32_t kNoticeSe = 16777938;
constexpr uint32_t kLevelUpMe = 16777251;
constexpr uint32_t kFailureSe = 16777595;
constexpr uint32_t kCountUpSe = 16777945;

int played(uint32_t id) {
  // Lists the sounds started since the last reset; open makes that reset, so the counts belong to
  // one screen.
  const std::vector<uint32_t> ids = soundkit::startedIds();
  return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

// The result screen on the field's menu stack, over the sample scenes and texts, with the
// game's frame: the engine, the menus, then the sound player.
class MissionResultTest : public FieldMenuStackTest {
protected:
  void TearDown() override {
    // Takes back the fixed prizes, or a later test would draw the one set here.
    FieldCustomKeyCalculator::SetPrizeSettingAnswer(nullptr);
    FieldNetworkKeyCalculator::SetPrizeSettingAnswer(nullptr);
    BtlEnmyPrm_Release();
    Item_ReleaseItemTbl();
    FieldKeyPlayStatus::Current().Reset();
    FieldMenuStackTest::TearDown();
  }
  void run(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the menus and the player, so each sees the new time within the same
      // frame. Without this step no sound would end, and tapScreen would use up its whole bound.
      clock.advanceFrames(1);
      step();
      if (::SoundPlayer* sound = Main::SoundPlayer()) sound->update();
    }
  }
  // Frames until the screen reaches the step; false after a bound that no step needs.
  bool until(Result& result, int32_t state) {
    for (int i = 0; i < 900; ++i) {
      // Looks before running a frame: a screen already in the wanted state returns at once. After
      // a tap that should lead back to the same state, it matters that the tap has taken effect
      // first.
      if (result.getState() == state) return true;
      run();
    }
    // One more look, since the last frame run may be the one that reached the state.
    return result.getState() == state;
  }
  // Taps count only once no musical effect plays: the tap waits for it.
  void tapScreen() {
    // The bound keeps a sound that does not end from hanging the test; the tap is then sent anyway
    // and the checks after it fail.
    for (int i = 0; i < 900 && Main::SoundPlayer()->checkPlayMe(); ++i) run();
    down(7, tovix2d::Vec2(375, 300));
    run();
    up(7, tovix2d::Vec2(375, 300));
    run();
  }
  Result& open(bool success) {
    // Forgets the sounds of the screen before, so that tests opening several screens in a loop can
    // count from zero.
    soundkit::freshSoundPlayer();
    crikit::clearCalls();
    m_result = Result::create(success);
    push(m_result);
    return *m_result;
  }
  Corvane::Menu::Window::NoticeWindow* newestNotice() {
    Corvane::Menu::Window::NoticeWindow* found = nullptr;
    // Returning false lets the walk go on, so a later match replaces an earlier one and the last
    // window visited is returned. Null means no notice is in the scene.
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&found](Corvane::Menu::Window::NoticeWindow& w) {
      found = &w;
      return false;
    });
    return found;
  }
  // The characters the newest notice drew.
  std::string notice() {
    std::string shown = "<none>";
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&shown](Corvane::Menu::Window::NoticeWindow& w) {
      auto* text = Tovix2dEx::findChild<tovix2d::Label>(w, "lab_text");
      if (text == nullptr) return false;
      shown.clear();
      Tovix2dEx::foreachChild<tovix2d::Label>(*text, [&shown, text](tovix2d::Label& cell) {
        // The text label itself is left out, and only the labels below it, one for each drawn
        // piece of text, are joined.
        if (&cell != text) shown += cell.getString();
        return false;
      });
      return false;
    });
    return shown;
  }
  static std::string keyText(int file, int n) {
    // Expected texts are read from the same message data as the screen's, so the checks name a
    // text by its number and do not depend on its wording.
    return Corvane::Ui::Utils::message(21, static_cast<unsigned char>(file), static_cast<unsigned short>(n));
  }
  std::string recordValue(const char* row) {
    return Tovix2dEx::child<tovix2d::Label>(*m_result, "node_win_result_01", row, "lab_value").getString();
  }
  // The result is pushed on top of one menu, so a count of 1 means it has left the stack.
  bool closed() const { return manager->getMenuCount() == 1; }
  std::string prizeValue(const char* row, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(*m_result, "node_win_result_02", row, name).getString();
  }

  // Sounds end only as this clock moves: a frame a step.
  soundkit::PinnedClock clock;
  tovix2d::RefPtr<Result> m_result;
};

TEST_F(MissionResultTest, AnSNetworkKeyStampsSGainsItsLevelAndClosesAfterItsNotices) {
  // Type 3 is a network key and type 4, used further down, a custom one.
  const unsigned uid = SynGame_AddKey(3, 0);
  SynGame_GetKeyInfo(uid)->network.level = 10;
  SynGame_SetSelectKey(uid);
  SynGame_SetEvtBitFlg(1801, 1);
  Corvane::ChangeCode::TimeSpan time;
  // 299 s and 5 turns are the last figures tried that still rate S, so the rank here also shows
  // that both reach the rating.
  time.minutes = 4;
  time.seconds = 59;
  FieldKeyPlayStatus::Current().SetPlayTime(time);
  FieldKeyPlayStatus::Current().SetBtlTurnCount(5);

  Result& result = open(true);
  // The flag set above is cleared as part of opening, before any frame has run.
  EXPECT_EQ(SynGame_GetEvtBitFlg(1801), 0);
  const KEY_INFO& key = *SynGame_GetKeyInfo(uid);
  EXPECT_EQ(key.clear, 1);
  // S adds 18 to 22 levels to 10. The draw is not fixed, so the range is checked and later checks
  // read the level from the key.
  ASSERT_GE(key.network.level, 28);
  ASSERT_LE(key.network.level, 32);
  tovix2d::Node& stamp = Tovix2dEx::child(result, "node_win_result_01", "node_stamp");
  EXPECT_TRUE(shows(Tovix2dEx::child(stamp, "spr_stamp"), "rank_S.png"));
  EXPECT_TRUE(shows(Tovix2dEx::child(stamp, "spr_stamp_02"), "rank_S_02.png"));
  // The rank frames are already in place, but the stamp stays hidden until the window has slid in.
  EXPECT_FALSE(stamp.isVisible());
  EXPECT_TRUE(Tovix2dEx::child(result, "node_win_result_01", "node_mini_header", "spr_icon_star").isVisible()) << "cleared";
  // The level before; turns replace the play time on the first line.
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(result, "node_mini_header", "lab_value").getString(), "10");
  EXPECT_EQ(recordValue("node_list_01"), "5");
  EXPECT_EQ(recordValue("node_list_02"), "0");

  ASSERT_TRUE(until(result, 7)) << "the jingle ends, the prompt shows";
  EXPECT_EQ(played(kSuccessMe), 1);
  EXPECT_TRUE(Tovix2dEx::child(result, "node_next_tap").isVisible());
  run(10);
  // Ten frames without a tap must not move the screen on.
  EXPECT_EQ(result.getState(), 7) << "waits for a tap";
  tapScreen();
  EXPECT_EQ(played(kFirstTapSe), 1);
  ASSERT_TRUE(until(result, 2)) << "slid in and stamped";
  EXPECT_TRUE(stamp.isVisible());
  EXPECT_EQ(played(kStampSe), 1);

  tapScreen();
  ASSERT_TRUE(until(result, 2));
  EXPECT_EQ(notice(), keyText(18, 10)) << "the chance of the special prize";
  EXPECT_EQ(played(kNoticeSe), 1);
  tapScreen();
  // The tap has to leave state 2 first; otherwise the next wait would accept the old state without
  // the present having opened.
  EXPECT_NE(result.getState(), 2);
  ASSERT_TRUE(until(result, 2)) << "the present opened";
  tapScreen();
  ASSERT_TRUE(until(result, 3)) << result.getState();
  EXPECT_EQ(notice(), keyText(18, 0)) << "the prize notice";
  tapScreen();
  ASSERT_TRUE(until(result, 3));
  EXPECT_EQ(played(kLevelUpMe), 1);
  EXPECT_NE(notice().find(std::to_string(key.network.level)), std::string::npos) << notice();
  // The later notices still need the key, so the selection is dropped only on closing.
  EXPECT_EQ(SynGame_GetSelectKey(), uid) << "selected until the screen closes";
  tapScreen();
  for (int i = 0; i < 300 && !closed(); ++i) run();
  EXPECT_TRUE(closed());
  EXPECT_EQ(SynGame_GetSelectKey(), 0u);
}

// A network key at 95 rated S stops at 100; the notice shows the top level as its icon.
TEST_F(MissionResultTest, AKeyReachingLevelOneHundredShowsItsIcon) {
  const unsigned uid = SynGame_AddKey(3, 0);
  SynGame_GetKeyInfo(uid)->network.level = 95;
  SynGame_SetSelectKey(uid);
  Corvane::ChangeCode::TimeSpan time;
  time.minutes = 4;
  FieldKeyPlayStatus::Current().SetPlayTime(time);
  Result& result = open(true);
  // 95 plus at least 18 is cut to 100, whatever was drawn.
  ASSERT_EQ(SynGame_GetKeyInfo(uid)->network.level, 100);
  // Taps through the stops without naming them and ends as soon as the level-up sound has played.
  // The 200 frames after each tap let the slides and notices finish.
  for (int i = 0; i < 12 && played(kLevelUpMe) == 0; ++i) {
    tapScreen();
    run(200);
  }
  ASSERT_EQ(played(kLevelUpMe), 1);
  ASSERT_EQ(result.getState(), 3);
  const std::string shown = notice();
  // The old level appears as digits, but the new one must not, as it is drawn as an icon.
  EXPECT_EQ(shown.find("100"), std::string::npos) << shown;
  EXPECT_NE(shown.find("95"), std::string::npos) << shown;
  const unsigned char* held = GetMcrMesBuf() + 64;
  EXPECT_EQ(held[0], 0xE2) << "an icon code in the new level's place";
  EXPECT_EQ(held[1], 50);
}

// A custom key whose keyword rates battles alone shows and rates its battles.
TEST_F(MissionResultTest, ACustomKeyRatedByBattlesShowsThem) {
  romgen::SecondKeywordTblWriter second;
  romgen::SecondKeywordRow row;
  row.resultRate = 0x04;
  second.set(9, row);
  writeParam("SecondKeywordTbl.bin", second.bytes());
  Key::ReadAllData();
  const unsigned uid = SynGame_AddKey(4, 0);
  SynGame_GetKeyInfo(uid)->custom.second_keyword_id = 9;
  SynGame_SetSelectKey(uid);
  // 3 battles rate B, while 40 turns would rate C if they counted, so the stamp shows which figure
  // was used.
  FieldKeyPlayStatus::Current().SetBtlPlayCount(3);
  FieldKeyPlayStatus::Current().SetBtlTurnCount(40);
  Result& result = open(true);
  EXPECT_EQ(recordValue("node_list_01"), "3");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(result, "node_win_result_01", "node_list_01", "lab_category").getString(),
            keyText(19, 4));
  EXPECT_TRUE(shows(Tovix2dEx::child(result, "node_win_result_01", "node_stamp", "spr_stamp"), "rank_B.png"))
      << "3 battles rate B; the turns do not count";
  // Drops the keyword table loaded above, which would otherwise give later tests' custom keys its
  // criteria.
  Key::ClearAllData();
}

TEST_F(MissionResultTest, AFailureShowsItsBannerSoundAndNoticeAndATapCloses) {
  Result& result = open(false);
  EXPECT_FALSE(Tovix2dEx::child(result, "node_win_result_01").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(result, "node_win_result_02").isVisible());
  // A failure goes to a waiting state of its own, 29, with its notice already open; the record and
  // prize windows stay hidden.
  ASSERT_TRUE(until(result, 29));
  EXPECT_EQ(played(kFailureSe), 1);
  EXPECT_EQ(notice(), keyText(18, 2));
  EXPECT_EQ(played(kNoticeSe), 1);
  run(20);
  EXPECT_EQ(result.getState(), 29) << "waits for a tap";
  tapScreen();
  // One tap must be enough: no further taps are sent while waiting for the screen to close.
  for (int i = 0; i < 300 && !closed(); ++i) run();
  EXPECT_TRUE(closed());
  EXPECT_EQ(played(kFailureSe), 1) << "once";
}

// A success without any key settles nothing, rates C and still runs to its end.
TEST_F(MissionResultTest, ASuccessWithoutAKeyStampsCAndGivesNothing) {
  Result& result = open(true);
  tovix2d::Node& stamp = Tovix2dEx::child(result, "node_win_result_01", "node_stamp");
  EXPECT_TRUE(shows(Tovix2dEx::child(stamp, "spr_stamp"), "rank_C.png"));
  EXPECT_EQ(SynGame_GetKeyNum(), 0);
  // With no level gain there are fewer stops than usual, so the loop taps until the screen has
  // closed, with a bound of 20 taps.
  for (int i = 0; i < 20 && !closed(); ++i) {
    tapScreen();
    run(200);
  }
  EXPECT_TRUE(closed());
  EXPECT_EQ(played(kLevelUpMe), 0) << "no level gained";
}

// Gold and experience come as the special prize: its id word the total, its amount the base.
TEST_F(MissionResultTest, GoldAndExperienceCountUpToTheirTotalAndAreGiven) {
  struct Case {
    int kind;
    const char* value;  // the labels of the kind's rows
    int notice;
  };
  for (const Case& c : {Case{0, "lab_value", 3}, Case{1, "lab_value_exp", 4}}) {
    // Each round starts from an empty save, or the gold and the key of the round before would
    // still be there.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    member(0, 7).prm.level = 1;
    const unsigned uid = SynGame_AddKey(4, 0);
    SynGame_SetSelectKey(uid);
    Key::PrizeSetting prize;
    prize.reset();
    // Slot 1 is the special prize, and won = 1 picks it over the standard one in slot 0. The
    // figures agree with the multiplier of S: 10 × 25 = 250.
    prize.prize[1] = Key::PrizeData{c.kind, 250, 10};
    prize.won = 1;
    FieldCustomKeyCalculator::SetPrizeSettingAnswer(&prize);

    Result& result = open(true);
    // The save has the full amount before the screen counts it up, so the count is for show and
    // closing early loses no gold.
    EXPECT_EQ(SynGame_GetGold(), c.kind == 0 ? 250 : 0) << "gold is given in the setup";
    EXPECT_EQ(prizeValue("node_list_01", c.value), "10") << c.kind;
    EXPECT_TRUE(Tovix2dEx::child(result, "node_win_result_02", "node_list_04", c.value).isVisible());
    // The total row starts at 0 and is filled only by the count that the first tap sets off.
    EXPECT_EQ(prizeValue("node_list_04", c.value), "0");
    ASSERT_TRUE(until(result, 7));
    tapScreen();
    ASSERT_TRUE(until(result, 2)) << "counted up";
    // max((250 - 0) / 10, 2) a step: ten steps.
    EXPECT_EQ(played(kCountUpSe), 10) << c.kind;
    EXPECT_EQ(prizeValue("node_list_04", c.value), "250");
    tapScreen();
    ASSERT_TRUE(until(result, 3));
    EXPECT_EQ(notice(), keyText(18, c.notice));
    for (int i = 0; i < 20 && !closed(); ++i) {
      tapScreen();
      run(100);
    }
    EXPECT_TRUE(closed()) << c.kind;
  }
}

TEST_F(MissionResultTest, TheHeaderShowsTheLevelBeforeAndLevelOneHundredAsItsText) {
  struct Case {
    uint8_t level;
    std::string shown;
  };
  // Level 99 is the last one written as a number; 100 is replaced by a text from the message data.
  for (const Case& c : {Case{10, "10"}, Case{99, "99"}, Case{100, keyText(0, 35)}}) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    const unsigned uid = SynGame_AddKey(3, 0);
    SynGame_GetKeyInfo(uid)->network.level = c.level;
    SynGame_SetSelectKey(uid);
    Result& result = open(true);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(result, "node_mini_header", "lab_value").getString(), c.shown);
    EXPECT_LE(SynGame_GetKeyInfo(uid)->network.level, 100) << "a network key never passes 100";
    // The key below 100 must have gained at least one level, while the one at 100 must stay there,
    // hence the comparison with 99.
    EXPECT_GT(SynGame_GetKeyInfo(uid)->network.level, c.level == 100 ? 99 : c.level);
    // Closes without tapping through the notices. The frames and settle() after it let the screen
    // leave before the next round opens another.
    result.setCloseProc();
    step(2);
    settle();
  }
}

// A drawn item prize shows its odds: the base as "%.7f", the final as "%6g", both in percent.
TEST_F(MissionResultTest, AnItemPrizeShowsItsOddsAndGoesToTheBag) {
  const unsigned uid = SynGame_AddKey(4, 0);
  SynGame_SetSelectKey(uid);
  Key::PrizeSetting prize;
  prize.reset();
  prize.prize[1] = Key::PrizeData{3, 12, 2};
  prize.base_odds = 0.0125f;
  // Given apart from the base odds and shown as it is: 0.0125 times the multiplier 10 would be
  // 12.5 percent, but the row must read 50.
  prize.final_odds = 0.5f;
  prize.won = 1;
  FieldCustomKeyCalculator::SetPrizeSettingAnswer(&prize);
  // Item 12 stacks up to 99.
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  auto* row = reinterpret_cast<unsigned char*>(&items[12]);
  // Byte 40 of an item row is its stack limit; the rest of the table stays zero.
  row[40] = 99;
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  open(true);
  EXPECT_EQ(prizeValue("node_list_01", "lab_value"), "1.2500000");
  EXPECT_EQ(prizeValue("node_list_04", "lab_value"), "    50");
  EXPECT_EQ(prizeValue("node_list_03", "lab_value"), "10") << "the odds multiplier of S";
  EXPECT_FALSE(Tovix2dEx::child(*m_result, "node_win_result_02", "node_list_01", "lab_value_exp").isVisible());
  // The two items are in the bag as soon as the screen opens, before the notice tells of them.
  EXPECT_EQ(SynGame_GetItemNum(12), 2);
  ASSERT_TRUE(until(*m_result, 7));
  tapScreen();
  ASSERT_TRUE(until(*m_result, 2)) << "slid in and stamped";
  tapScreen();
  ASSERT_TRUE(until(*m_result, 2));
  EXPECT_EQ(notice(), keyText(18, 9)) << "a custom key's chance comes from its keywords";
}

// A custom key's prize monster joins with the skills its calculator gives; the field's talk
// window, whose field does not run under the result scene, still runs.
TEST_F(MissionResultTest, ACustomPrizeMonsterJoinsWithItsPrizeSkillsAndTheTalkWindowRuns) {
  const unsigned uid = SynGame_AddKey(4, 0);
  SynGame_SetSelectKey(uid);
  Key::PrizeSetting prize;
  prize.reset();
  prize.prize[1] = Key::PrizeData{4, 2, 1};
  prize.won = 1;
  FieldCustomKeyCalculator::SetPrizeSettingAnswer(&prize);
  StaticInstance::mFieldMain->mpMessageWindow = std::make_unique<MessageWindow>();
  MessageWindow& talk = *StaticInstance::mFieldMain->mpMessageWindow;
  // SetMessage gets only a pointer, so the compiled text is held in a local that lasts until after
  // the window is closed.
  const std::vector<unsigned char> text = romgen::compileMessage("ab");
  talk.RequestOpenWindow(90, false);
  talk.SetMessage(text.data());

  Result& result = open(true);
  run(3);
  // Nothing else in this test updates the talk window, so a state past the open request shows that
  // the result screen does.
  EXPECT_GT(talk.GetState(), MessageWindow::kOpenRequest) << "the result screen updates it";
  const MONSTER_INFO* joined = nullptr;
  for (int i = 0; i < 12 && joined == nullptr; ++i) {
    tapScreen();
    run(200);
    for (const MONSTER_INFO& m : SynGame_GetSaveData()->monster) {
      // A uid of 0 marks a free slot, and the kind alone is not enough, as a free slot may hold
      // old data.
      if (m.uid != 0 && m.kind == 2) joined = &m;
    }
  }
  ASSERT_NE(joined, nullptr) << "the prize monster joined";
  // The calculator's main prize skills, by rank.
  const std::set<int> mainSkills = {142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153,
                                    177, 178, 179, 180, 181, 182};
  bool prizeSkill = false;
  // One skill from the set is enough. The check does not ask for a certain one, because the
  // calculator chooses among them.
  for (const MONSTER_SKILL& k : joined->skill) prizeSkill = prizeSkill || mainSkills.count(k.id) != 0;
  EXPECT_TRUE(prizeSkill) << "skill 1: " << joined->skill[1].id;
  result.setCloseProc();
  run(3);
  settle();
  EXPECT_TRUE(closed());
  talk.ForceClose();
  // The window belongs to the global field object, so it is removed here and later tests start
  // without one.
  StaticInstance::mFieldMain->mpMessageWindow.reset();
}

// A monster prize with 1000 monsters kept asks first: the member list makes room and the monster
// joins, or the player lets it go.
TEST_F(MissionResultTest, AFullBoxAsksAndRetriesAfterTheMemberList) {
  struct Case {
    const char* button;
    bool joins;
  };
  for (const Case& c : {Case{"node_btn_yes", true}, Case{"node_btn_no", false}}) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    unsigned last = 0;
    // The box is filled with kind 1, so that the prize of kind 2 can be counted apart. The last
    // uid is kept to free a place later.
    for (int i = 0; i < 1000; ++i) last = SynGame_AddMonster(1, 0);
    ASSERT_EQ(SynGame_GetMonsterNum(), 1000);
    const unsigned uid = SynGame_AddKey(4, 0);
    SynGame_SetSelectKey(uid);
    Key::PrizeSetting prize;
    prize.reset();
    prize.prize[1] = Key::PrizeData{4, 2, 1};
    prize.won = 1;
    FieldCustomKeyCalculator::SetPrizeSettingAnswer(&prize);

    Result& result = open(true);
    for (int i = 0; i < 12 && result.getState() != 28; ++i) {
      tapScreen();
      run(200);
    }
    // State 28 waits for an answer on the notice's buttons, so from here the test taps a button
    // and not the middle of the screen.
    ASSERT_EQ(result.getState(), 28) << c.button;
    EXPECT_EQ(notice(), Corvane::Ui::Utils::message(4, 75, 12));
    Corvane::Menu::Window::NoticeWindow* box = newestNotice();
    ASSERT_NE(box, nullptr);
    tapNode(Tovix2dEx::child(*box, c.button));
    run(5);
    if (c.joins) {
      ASSERT_EQ(result.getState(), 27) << "the member list is open";
      run(30);
      EXPECT_EQ(result.getState(), 27) << "waits for it to close";
      // A uid of 0 frees the slot and leaves 999 monsters, as if the player had let one go in the
      // list.
      SynGame_GetMonsterInfo(last)->uid = 0;  // released there
      // The screen pushes it on a manager of its own.
      Corvane::Farm::Menu::MemberList* list = nullptr;
      Tovix2dEx::foreachChild<Corvane::Farm::Menu::MemberList>(*scene, [&](Corvane::Farm::Menu::MemberList& m) {
        list = &m;
        // Returning true ends the walk at the first list found.
        return true;
      });
      ASSERT_NE(list, nullptr);
      ASSERT_NE(list->getCloseButton(), nullptr) << "opened for room from the field: a close button";
      // Closing the list makes the screen try the prize again. The place freed above is taken by
      // it, which brings the number back to 1000.
      list->setCloseProc();
      run(30);
      EXPECT_EQ(SynGame_GetMonsterNum(), 1000);
      EXPECT_EQ(SynGame_GetMonsterKindNum(2, 3), 1) << "the prize monster joined";
    } else {
      // Refusing opens a second notice, and the prize monster does not join.
      ASSERT_TRUE(until(result, 3));
      EXPECT_EQ(notice(), Corvane::Ui::Utils::message(4, 75, 13));
      EXPECT_EQ(SynGame_GetMonsterKindNum(2, 3), 0);
    }
    result.setCloseProc();
    run(3);
    settle();
    EXPECT_TRUE(closed()) << c.button;
  }
}

// Post-game keys give their prize in their own form and send the dungeon back to its entrance;
// a network key's prize is the monster of its prize row, the rare row when drawn.
TEST_F(MissionResultTest, EndContentsAndNetworkKeysGiveTheirCalculatorsPrize) {
  // Enemy row 2 (parameter id 3) is the prize monster, of kind 2.
  romgen::BtlEnmyPrmWriter enemies;
  romgen::EnmyPrmRow e;
  e.level = 5;
  enemies.add(e);
  // Two rows of the same filler come first, so that the prize row has index 2 and a wrong index
  // would give another kind.
  enemies.add(e);
  e.kind = 2;
  enemies.add(e);
  writeParam("BtlEnmyPrm.bin", enemies.bytes());
  BtlEnmyPrm_Release();
  // The read takes two calls: the first answers -1 while it is under way and the second answers 1
  // when the table is there.
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);
  const int row = 2;
  const int monsterKind = 2;

  struct Case {
    const char* name;
    int keyType;
    Key::PrizeData standard;
    Key::PrizeData special;
    bool won;
    int items;    // of item 12 in the bag
    int flag850;  // the post-game special prize mark
    int notice;
    bool monster;
    int amountMacro = -1;  // the amount the prize notice names, when it names one
  };
  // The won flag picks between the standard and special prize, and the item count must equal the
  // amount of the one picked: 4 for the standard, 2, 5 or 3 for the specials. Flag 850 is expected
  // only for end contents keys with the special one drawn. The network rows leave both prizes
  // empty, as theirs comes from the key's own parameter ids.
  const Case cases[] = {
      {"end contents, standard item", 5, {3, 12, 4}, {4, 2, 1}, false, 4, 0, 11, false},
      {"end contents, special drawn", 5, {3, 12, 4}, {3, 12, 2}, true, 2, 1, 0, false},
      {"end contents, special item of kind 6", 5, {3, 12, 4}, {6, 12, 5}, true, 5, 1, 0, false, 5},
      {"custom, special item of kind 6", 4, {3, 12, 4}, {6, 12, 3}, true, 3, 0, 0, false, 3},
      {"custom, standard item", 4, {3, 12, 4}, {6, 12, 3}, false, 4, 0, 1, false, 4},
      {"network, rare monster", 3, {}, {}, true, 0, 0, 7, true},
      {"network, standard monster", 3, {}, {}, false, 0, 0, 8, true},
  };
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  reinterpret_cast<unsigned char*>(&items[12])[40] = 99;  // stacks up to 99
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // Both marks are set for all kinds, so the custom and network rows also show that those keys
    // leave them alone. An end contents key puts the progress back to 1 and clears flag 852.
    SynGame_SetEvtNumFlg(Corvane::EndContents::kProgressFlag, 5);
    SynGame_SetEvtBitFlg(852, 1);
    const unsigned uid = SynGame_AddKey(static_cast<uint8_t>(c.keyType), 0);
    KEY_INFO& key = *SynGame_GetKeyInfo(uid);
    if (c.keyType == 3) {
      // Parameter ids count from 1, so row 2 has id 3. The id that should not be used is left at
      // 0, so taking the wrong one could not give the expected monster.
      key.network.prize_param_id = static_cast<uint16_t>(c.won ? 0 : row + 1);
      key.network.rare_prize_param_id = static_cast<uint16_t>(c.won ? row + 1 : 0);
    }
    SynGame_SetSelectKey(uid);
    Key::PrizeSetting prize;
    prize.reset();
    prize.prize[0] = c.standard;
    prize.prize[1] = c.special;
    prize.won = c.won ? 1 : 0;
    // Both calculators get the same answer, so the loop need not know which one the key's kind
    // asks.
    FieldCustomKeyCalculator::SetPrizeSettingAnswer(&prize);
    FieldNetworkKeyCalculator::SetPrizeSettingAnswer(&prize);

    Result& result = open(true);
    EXPECT_EQ(Tovix2dEx::child(result, "node_win_result_02").isVisible(), c.keyType != 5) << c.name << ": no prize window after the post game";
    EXPECT_EQ(SynGame_GetItemNum(12), c.items) << c.name;
    EXPECT_EQ(SynGame_GetEvtBitFlg(850), c.flag850) << c.name;
    const bool cleared = c.keyType == 5;
    EXPECT_EQ(SynGame_GetEvtNumFlg(Corvane::EndContents::kProgressFlag), cleared ? 1 : 5) << c.name;
    EXPECT_EQ(SynGame_GetEvtBitFlg(852), cleared ? 0 : 1) << c.name;
    for (int i = 0; i < 12 && result.getState() != 3; ++i) {
      tapScreen();
      run(200);
    }
    ASSERT_EQ(result.getState(), 3) << c.name;
    EXPECT_EQ(notice(), keyText(18, c.notice)) << c.name;
    if (c.amountMacro >= 0) {
      // Keeps the 32 bytes the notice left, writes the expected amount to the same place and
      // compares the two. The test thus needs no knowledge of how numbers are encoded there, but
      // it overwrites the buffer, so the notice text is checked before.
      const std::vector<unsigned char> held(GetMcrMesBuf() + 32, GetMcrMesBuf() + 64);
      SetMcrMesBuf_Num(c.amountMacro, 32);
      EXPECT_EQ(std::vector<unsigned char>(GetMcrMesBuf() + 32, GetMcrMesBuf() + 64), held) << c.name << ": the amount";
    }
    for (int i = 0; i < 6 && !closed(); ++i) {
      tapScreen();
      run(100);
    }
    EXPECT_EQ(SynGame_GetMonsterNum(), c.monster ? 1 : 0) << c.name;
    if (c.monster) {
      EXPECT_EQ(SynGame_GetMonsterKindNum(monsterKind, 3), 1) << c.name;
    }
    // The join sequence after a monster prize is not played out here.
    if (!closed()) {
      result.setCloseProc();
      run(3);
      settle();
    }
    EXPECT_TRUE(closed()) << c.name;
  }
}

// An equipment prize, a custom key's drawn special or a post-game key's standard one, goes to
// the equipment store through the got-equipment flow, and the screen still runs to its end.
TEST_F(MissionResultTest, AnEquipmentPrizeGoesToTheStoreAndTheScreenEnds) {
  struct Case {
    const char* name;
    int keyType;
    Key::PrizeData standard;
    Key::PrizeData special;
    bool won;
    int notice;
  };
  // The same piece, id 7 with amount 2, comes once from the special slot and once from the
  // standard one. The other slot holds an item, so a wrong choice would add no equipment.
  const Case cases[] = {
      {"custom, special drawn", 4, {3, 12, 1}, {2, 7, 2}, true, 0},
      {"end contents, standard", 5, {2, 7, 2}, {3, 12, 1}, false, 12},
  };
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // One piece is already in the store, so the prize must be added beside it and be found by its
    // id.
    SynGame_AddEquip(5, 0, false);
    const int before = SynGame_GetEquipNum();
    const unsigned uid = SynGame_AddKey(static_cast<uint8_t>(c.keyType), 0);
    SynGame_SetSelectKey(uid);
    Key::PrizeSetting prize;
    prize.reset();
    prize.prize[0] = c.standard;
    prize.prize[1] = c.special;
    prize.won = c.won ? 1 : 0;
    FieldCustomKeyCalculator::SetPrizeSettingAnswer(&prize);

    Result& result = open(true);
    // Items are in the bag right after opening, but equipment waits for the flow that follows the
    // notice; closing early would skip that flow.
    EXPECT_EQ(SynGame_GetEquipNum(), before) << c.name << ": given after its notice, not at once";
    for (int i = 0; i < 12 && result.getState() != 3; ++i) {
      tapScreen();
      run(200);
    }
    ASSERT_EQ(result.getState(), 3) << c.name;
    EXPECT_EQ(notice(), keyText(18, c.notice)) << c.name;
    for (int i = 0; i < 6 && !closed(); ++i) {
      tapScreen();
      run(100);
    }
    EXPECT_TRUE(closed()) << c.name;
    ASSERT_EQ(SynGame_GetEquipNum(), before + 1) << c.name;
    bool found = false;
    for (int i = 0; i < SynGame_GetEquipNum(); ++i) {
      const EQUIP_INFO* e = SynGame_GetEquipInfoIndex(i);
      // The grade is read only from a piece with the prize's id; the piece stored beforehand has
      // id 5 and cannot pass for it.
      if (e->item_id == 7) found = e->grade == 2;
    }
    EXPECT_TRUE(found) << c.name << ": the prize piece with the amount as its grade";
    if (!closed()) {
      result.setCloseProc();
      run(3);
      settle();
    }
  }
}

}  // namespace
