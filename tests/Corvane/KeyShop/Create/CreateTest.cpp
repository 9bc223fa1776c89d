/*
 * Checks the key creation screen and its confirmation window, from the candidate lists to the
 * stored key. On the screen, onSelected makes a row of the current tab pending and onDecided turns
 * it into a choice; once the material and both keywords are chosen, the confirmation takes over
 * with a preview key and a price. Tests of that window alone create it from an item and two trophy
 * numbers. Gold, items, trophies and keys live in the global save data, so tests that loop over
 * cases either zero it or have to bear what earlier rounds left.
 */
#include "Corvane/KeyShop/Create/Main.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Battle/ItemTbl.h"
#include "Corvane/KeyShop/Create/Confirm.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "Corvane/KeyShop/KeyShopFixture.h"
#include "Script/MsgMacro.h"
#include "Script/SynMsg.h"
#include "SoundKit.h"
#include "Tarno/Field/FieldMain.h"
#include "Text/Utf16String.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::KeyShop::Create::Confirm;
using Corvane::KeyShop::Create::Main;
using Corvane::Menu::Window::NoticeWindow;

// Trophies of the sample key table: 1 and 2 offer first keywords (grades 1 and 2), 17 and 18
// second ones (grades 2 and 0); 17 costs 450 and 1 costs 200.
class KeyCreateTest : public KeyShopTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-key-create-", {"scenes", "fonts", "messages", "keys", "param"}, &s_root));
  }
  // Gives one of each item and the trophies for two first and two second keywords. Items 1 and 484
  // are there to be left out: only 323, 324, 325 and 406 count as materials. Calling it again adds
  // to the item counts.
  static void hold() {
    for (int item : {1, 323, 324, 325, 406, 484}) SynGame_AddItem(item, 1);
    for (int t : {1, 2, 17, 18}) SynGame_SetTrophyBitFlg(t, 1);
  }
  std::string boxText() {
    std::string text = "(no box)";
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&text](NoticeWindow& w) {
      text = Tovix2dEx::child<tovix2d::Label>(w, "lab_text").getString();
      return false;  // the last one opened
    });
    return text;
  }
  // Reads the text of one of the three choice rows; an empty string means that the row shows
  // neither a choice nor a candidate.
  std::string row(Main& m, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(m, "node_win_key", "node_win_list", name, "lab_material").getString();
  }
};

TEST_F(KeyCreateTest, CandidatesAreKeyBlanksAndEarnedKeywordsInSortOrder) {
  hold();
  SynGame_SetTrophyBitFlg(29, 1);  // grade 3: no trophy
  // Second keywords 24 (grade 0, name sort 9) and 28 (grade 1, name sort 8).
  for (int t : {24, 28}) SynGame_SetTrophyBitFlg(t, 1);
  Main& m = push(Main::create());
  EXPECT_EQ(m.getCandidates(Main::Material), (std::vector<int32_t>{323, 324, 325, 406}))
      << "the key ring and items without a key icon are no materials";
  EXPECT_EQ(m.getCandidates(Main::FirstKeyword), (std::vector<int32_t>{1, 2}));
  // The tab is shown before its candidates are read, because the order by grade is only there once
  // it has been shown.
  m.selectTab(Main::SecondKeyword);
  // The grades are 0 for 18 and 24, 1 for 28 and 2 for 17. The tie at grade 0 goes to the lower
  // id, so 18 precedes 24.
  EXPECT_EQ(m.getCandidates(Main::SecondKeyword), (std::vector<int32_t>{18, 24, 28, 17}))
      << "by grade once shown, ties by id";
  m.onSortButton();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(m, "node_win", "node_btn_sort", "lab_sort_category").getString(),
            Corvane::Ui::Utils::message(4, 38, 25));
  // By name, 28 (name sort 8) comes before 24 (name sort 9), the reverse of their order by grade.
  EXPECT_EQ(m.getCandidates(Main::SecondKeyword), (std::vector<int32_t>{17, 18, 28, 24})) << "by the keywords' names";
  m.onSortButton();
  EXPECT_EQ(m.getCandidates(Main::SecondKeyword), (std::vector<int32_t>{18, 24, 28, 17})) << "twice restores the order";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(m, "node_win", "node_btn_sort", "lab_sort_category").getString(),
            Corvane::Ui::Utils::message(4, 38, 24));
  EXPECT_FALSE(Tovix2dEx::child(m, "lab_txt_none").isVisible());
}

// A keyword is offered by the trophy set that counts as earned, not by the first trophy flag.
TEST_F(KeyCreateTest, KeywordsFollowTheEarnedTrophySet) {
  struct Case {
    const char* what;
    bool flag, earned;  // first trophy flag, earned set, of trophy 2
    std::vector<int32_t> first;
  };
  // Trophy 1 is earned in each case, so keyword 1 stays on offer and only trophy 2 comes and goes.
  // The two middle cases set flag and earned set against each other, and the earned set decides.
  const Case cases[] = {
      {"both", true, true, {1, 2}},
      {"earned, its first flag cleared", false, true, {1, 2}},
      {"only the first flag", true, false, {1}},
      {"neither", false, false, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the trophies of the previous case would still be set.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_SetTrophyBitFlg(0, 1);  // trophy 0 offers no keyword
    SynGame_SetTrophyBitFlg(1, 1);
    SynGame_SetTrophyBitFlg(2, c.flag ? 1 : 0);
    // Has to follow SynGame_SetTrophyBitFlg, which marks a trophy as earned too: trophy 1 is
    // offered after that call alone. In the third case this line takes the earned mark away again
    // and leaves the first flag set.
    SynGame_SetTrophyBitFlg_new(2, c.earned ? 1 : 0);
    Main& m = push(Main::create());
    EXPECT_EQ(m.getCandidates(Main::FirstKeyword), c.first);
    manager->popAll();
    step(2);
  }
}

TEST_F(KeyCreateTest, EmptyTabShowsItsText) {
  // Nothing is held or earned here, as hold() is not called, so each of the three tabs is empty.
  Main& m = push(Main::create());
  // One label serves all tabs, so the reference stays good while its text changes from 26 for the
  // material to 28 for the second and 27 for the first keyword.
  auto& none = Tovix2dEx::child<tovix2d::Label>(m, "lab_txt_none");
  EXPECT_TRUE(none.isVisible());
  EXPECT_EQ(none.getString(), Corvane::Ui::Utils::message(21, 0, 26));
  m.selectTab(Main::SecondKeyword);
  EXPECT_EQ(none.getString(), Corvane::Ui::Utils::message(21, 0, 28));
  m.selectTab(Main::FirstKeyword);
  EXPECT_EQ(none.getString(), Corvane::Ui::Utils::message(21, 0, 27));
}

// A candidate shows in green with its description, a decided choice in white without; the tab
// shown stands in front at its own height, the others behind and 15 lower.
TEST_F(KeyCreateTest, CandidateShowsGreenWithItsDescriptionAndTheDecisionWhite) {
  using Corvane::Ui::Utils::message;
  hold();
  Main& m = push(Main::create());
  const char* const tabs[3] = {"node_pnl_key", "node_pnl_name01", "node_pnl_name02"};
  float home[3];
  // The screen opens on the material tab, which already stands at its own height. The other two
  // start 15 lower, so 15 is added to get the height they have when shown.
  for (int i = 0; i < 3; ++i) home[i] = Tovix2dEx::child(m, tabs[i]).getPositionY() + (i == 0 ? 0.0f : 15.0f);
  // Starts with a fresh player, so that heard() below counts only the sounds of the tap that
  // follows.
  soundkit::freshSoundPlayer();
  // A touch on the tab's sprite rather than selectTab(), to cover the way from the finger to the
  // tab change.
  tapNode(Tovix2dEx::child(m, tabs[1], "spr_tab"));
  step(2);
  ASSERT_EQ(m.getCurrentTab(), Main::FirstKeyword) << "a touched tab is shown";
  const auto heard = [](Corvane::Menu::Se::eID se) {
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return std::count(ids.begin(), ids.end(), Corvane::Menu::Se::getSeId(se));
  };
  EXPECT_EQ(heard(Corvane::Menu::Se::PageFeed), 1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(tabs[i]);
    const tovix2d::Node& tab = Tovix2dEx::child(m, tabs[i]);
    EXPECT_EQ(tab.getLocalZOrder(), i == 1 ? 1 : -1);
    // Tab 1 has risen to its own height. The material tab has dropped by 15, and the third stays
    // where it was.
    EXPECT_FLOAT_EQ(tab.getPositionY(), i == 1 ? home[i] : home[i] - 15.0f);
  }

  // The argument is the row in the list, not a trophy number: row 1 of the candidates {1, 2} is
  // trophy 2.
  m.onSelected(1);  // trophy 2
  auto& label = Tovix2dEx::child<tovix2d::Label>(m, "node_win_key", "node_win_list", "node_list_02", "lab_material");
  tovix2d::Node& box = Tovix2dEx::child(m, "node_win_text");
  // Trophy 2 gives the first keyword with id 3, which is also the number of its text. Trophy 1
  // likewise gives keyword 2.
  EXPECT_EQ(label.getString(), message(21, 6, 3));
  EXPECT_EQ(label.getTextColor(), tovix2d::Color4B(0, 255, 0, 255));
  EXPECT_TRUE(box.isVisible());
  // The description joins two texts with a line break. Both are looked up by the trophy's number
  // 2, not by the keyword's id 3.
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(box, "lab_description").getString(),
            message(21, 3, 2) + "\n" + message(21, 4, 2));
  soundkit::freshSoundPlayer();
  m.onDecided();
  EXPECT_EQ(heard(Corvane::Menu::Se::Decide), 1);
  // The choice is kept as the trophy's number, neither as the row 1 that was selected nor as the
  // keyword id 3. A value of 0 means no choice.
  EXPECT_EQ(m.getChosen(Main::FirstKeyword), 2u);
  EXPECT_EQ(label.getString(), message(21, 6, 3));
  EXPECT_EQ(label.getTextColor(), tovix2d::Color4B::WHITE);
  EXPECT_FALSE(box.isVisible());

  // The sort button drops a candidate and empties its row, the decided choice stays stored.
  m.selectTab(Main::FirstKeyword);
  m.onSelected(0);
  // Trophy 1 is pending at this point and is dropped. The row goes blank although trophy 2 is
  // still the stored choice, so the row's text alone does not tell whether a choice exists.
  m.onSortButton();
  EXPECT_EQ(label.getString(), "");
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(m.getChosen(Main::FirstKeyword), 2u);
  m.selectTab(Main::SecondKeyword);
  // Leaving a tab clears its choice only while a candidate is pending, and the sort button has
  // just removed that candidate.
  EXPECT_EQ(m.getChosen(Main::FirstKeyword), 2u) << "nothing was pending when the tab was left";
}

// Keyword rows show their trophy's rank.
TEST_F(KeyCreateTest, KeywordRowsShowTheRankOfTheirTrophy) {
  const char* const ranks[3] = {"icon_title_bronze.png", "icon_title_silver.png", "icon_title_gold.png"};
  std::vector<tovix2d::RefPtr<tovix2d::Texture2D>> pictures;
  for (const char* name : ranks) {
    // A texture of its own for each rank lets the check below tell the icons apart by pointer. The
    // vector holds a reference to each until the comparison is done.
    pictures.push_back(tovix2d::adoptRef(new tovix2d::Texture2D()));
    ASSERT_TRUE(pictures.back()->initWithSize(16, 16, tovix2d::Texture2D::PixelFormat::RGBA8888));
    // Registered under the names of the rank icons before the screen is made, so that its rows
    // find these frames in the cache.
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(
        tovix2d::SpriteFrame::createWithTexture(pictures.back().get(), tovix2d::Rect(0, 0, 16, 16)), name);
  }
  // Second keywords 18, 28 and 17: grades 0, 1 and 2.
  for (int t : {17, 18, 28}) SynGame_SetTrophyBitFlg(t, 1);
  Main& m = push(Main::create());
  m.selectTab(Main::SecondKeyword);
  // The comparison below pairs row i with ranks[i]. That holds only while the rows are sorted by
  // grade, bronze for 0 to gold for 2.
  ASSERT_EQ(m.getCandidates(Main::SecondKeyword), (std::vector<int32_t>{18, 28, 17}));
  const auto& rows = m.getList()->getItems();
  ASSERT_GE(rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(ranks[i]);
    auto* row = dynamic_cast<Corvane::Menu::Choice::Item::TwoTap*>(rows[i].get());
    ASSERT_NE(row, nullptr);
    // The node called IconMale carries the rank picture in these rows.
    EXPECT_EQ(static_cast<tovix2d::Sprite*>(row->getNode(Corvane::Menu::Choice::Item::TwoTap::IconMale))->getTexture(),
              pictures[i].get());
  }
}

TEST_F(KeyCreateTest, UndecidedCandidateOnALeftTabForgetsThatTabsChoice) {
  hold();
  Main& m = push(Main::create());
  m.selectTab(Main::FirstKeyword);
  m.onSelected(0);
  m.onDecided();
  ASSERT_EQ(m.getChosen(Main::FirstKeyword), 1u);
  EXPECT_EQ(m.getCurrentTab(), Main::SecondKeyword);
  m.selectTab(Main::FirstKeyword);
  // Makes trophy 2 pending while trophy 1 is still the stored choice.
  m.onSelected(1);
  EXPECT_FALSE(row(m, "node_list_02").empty()) << "the candidate shows";
  m.selectTab(Main::SecondKeyword);
  // Neither trophy is left: the pending 2 was never decided, and the earlier choice 1 goes with
  // it.
  EXPECT_EQ(m.getChosen(Main::FirstKeyword), 0u);
  EXPECT_EQ(row(m, "node_list_02"), "");
}

TEST_F(KeyCreateTest, DecisionsMoveToTheNextMissingTabAndTheThirdOpensTheConfirmation) {
  // Nothing is chosen at first. Deciding the first keyword leads to the second, and from there the
  // search wraps round to the material.
  hold();
  Main& m = push(Main::create());
  m.selectTab(Main::FirstKeyword);
  m.onSelected(0);
  m.onDecided();
  EXPECT_EQ(m.getCurrentTab(), Main::SecondKeyword);
  // Row 0 is trophy 18, whose grade 0 sorts before the grade 2 of trophy 17.
  m.onSelected(0);
  m.onDecided();
  EXPECT_EQ(m.getCurrentTab(), Main::Material) << "only the material is missing";
  EXPECT_EQ(m.getConfirm(), nullptr);
  // Row 2 of the materials {323, 324, 325, 406} is item 325.
  m.onSelected(2);
  m.onDecided();
  ASSERT_NE(m.getConfirm(), nullptr);
  EXPECT_EQ(m.getChosen(Main::Material), 0u) << "the screen's choices are reset";
  EXPECT_EQ(m.getCurrentTab(), Main::Material);
  step(30);
  EXPECT_EQ(m.getConfirm()->getPreviewKey().material, 2) << "item 325";
  // The price is the sum of the two keywords: 200 for trophy 1 and 600 for trophy 18. The material
  // adds nothing to it.
  EXPECT_EQ(m.getConfirm()->getPrice(), 200 + 600);
}

TEST_F(KeyCreateTest, DecideWithNothingPendingKeepsATabWhoseChoiceIsMissing) {
  struct Case {
    const char* what;
    std::vector<Main::LIST_TYPE> decidedOn;  // a candidate chosen and decided on each, in turn
    Main::LIST_TYPE expected;                // after one more decide with nothing pending
    // An int and not a LIST_TYPE, so that -1 can stand for staying on the tab the last decision
    // led to.
    int on = -1;                             // the tab touched before that decide; -1 none
  };
  // The rule behind the expected tabs: a tab whose own choice is missing stays, otherwise the next
  // missing one in the order material, first keyword, second keyword is shown, wrapping at the
  // end. With material and second keyword chosen, a decide on the second passes over the material
  // and lands on the first.
  const Case cases[] = {
      {"nothing chosen, on the material", {}, Main::Material},
      {"the material chosen, on the first keyword", {Main::Material}, Main::FirstKeyword},
      {"the first keyword chosen, on the second", {Main::FirstKeyword}, Main::SecondKeyword},
      {"the second keyword chosen, back on the material", {Main::SecondKeyword}, Main::Material},
      {"the material chosen, on the second keyword", {Main::Material}, Main::SecondKeyword, Main::SecondKeyword},
      {"the first keyword chosen, on the material", {Main::FirstKeyword}, Main::Material, Main::Material},
      {"the second keyword chosen, on the first", {Main::SecondKeyword}, Main::FirstKeyword, Main::FirstKeyword},
      {"both keywords chosen, on the first", {Main::FirstKeyword, Main::SecondKeyword}, Main::Material,
       Main::FirstKeyword},
      {"the material and the second keyword chosen, on the material", {Main::Material, Main::SecondKeyword},
       Main::FirstKeyword, Main::Material},
      {"the material and the second keyword chosen, on the second", {Main::Material, Main::SecondKeyword},
       Main::FirstKeyword, Main::SecondKeyword},
      {"the material and the first keyword chosen, on the material", {Main::Material, Main::FirstKeyword},
       Main::SecondKeyword, Main::Material},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The save data is not zeroed between the cases, so the item counts grow. That does no harm
    // here, as only row 0 of each tab is used.
    hold();
    Main& m = push(Main::create());
    for (Main::LIST_TYPE tab : c.decidedOn) {
      m.selectTab(tab);
      // Selecting before deciding matters: a decide without a pending candidate would only move
      // between the tabs and store nothing.
      m.onSelected(0);
      m.onDecided();
    }
    // Changing the tab here keeps the earlier choices, because nothing is pending after the last
    // decision.
    if (c.on >= 0) m.selectTab(static_cast<Main::LIST_TYPE>(c.on));
    // At most two of the three choices are made, so the confirmation must not have opened.
    ASSERT_EQ(m.getConfirm(), nullptr);
    const Main::LIST_TYPE before = m.getCurrentTab();
    m.onDecided();
    EXPECT_EQ(m.getCurrentTab(), c.expected) << "from " << before;
    manager->popAll();
    step(2);
  }
}

// Each material covers ten levels, starting at 11 + 10 * material: item 325 is material 2 and
// gives 31 to 40.
TEST_F(KeyCreateTest, MaterialsGiveTheirLevelRanges) {
  struct Case {
    int item;
    int material, low, high;
  };
  for (const Case& c : {Case{323, 0, 11, 20}, Case{324, 1, 21, 30}, Case{325, 2, 31, 40}, Case{406, 3, 41, 50}}) {
    SCOPED_TRACE(c.item);
    // The level is drawn anew for each window, so several draws per item give a value outside the
    // range more chances to show.
    for (int i = 0; i < 8; ++i) {
      tovix2d::RefPtr<Confirm> w = Confirm::create(static_cast<unsigned>(c.item), 1, 17);
      Confirm& conf = push(w);
      // A reference into the window, so it is read before the window is popped; w holds the window
      // until the round ends.
      const KEY_INFO& k = conf.getPreviewKey();
      EXPECT_EQ(k.type, Key::kCustom);
      EXPECT_EQ(k.material, c.material);
      EXPECT_GE(k.custom.level, c.low);
      EXPECT_LE(k.custom.level, c.high);
      EXPECT_LT(k.custom.rand_seed, 2147483647u);
      // The key stores keyword ids, not the trophy numbers passed to create: first trophy 1
      // becomes keyword 2, second trophy 17 becomes keyword 1.
      EXPECT_EQ(k.custom.first_keyword_id, 2);
      EXPECT_EQ(k.custom.second_keyword_id, 1);
      manager->popAll();
      step(2);
    }
  }
}

TEST_F(KeyCreateTest, YesPaysTakesOneMaterialAndStoresTheKey) {
  hold();
  SynGame_AddGold(1000);
  Confirm& conf = push(Confirm::create(324, 1, 17));
  // 200 for trophy 1 and 450 for trophy 17. The 1000 gold therefore drop to 350 below.
  EXPECT_EQ(conf.getPrice(), 650);
  // A copy, so that the stored key can be compared with what the window showed before the button
  // was pressed.
  const KEY_INFO preview = conf.getPreviewKey();
  const int keys = SynGame_GetKeyNum();
  conf.onCreateButton();
  EXPECT_TRUE(conf.isCreate());
  EXPECT_EQ(SynGame_GetGold(), 350);
  EXPECT_EQ(static_cast<int16_t>(SynGame_GetItemNum(324)), 0);
  ASSERT_EQ(SynGame_GetKeyNum(), keys + 1);
  const KEY_INFO* made = nullptr;
  for (int i = 0; i < kKeyNum; ++i) {
    const KEY_INFO& k = SynGame_GetAllKeyInfo()[i];
    // A uid of 0 marks an empty place. The type check passes over keys of other kinds, so made
    // points at the key created here.
    if (k.uid != 0 && k.type == Key::kCustom) made = &k;
  }
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->material, 1);
  EXPECT_EQ(made->custom.first_keyword_id, preview.custom.first_keyword_id);
  EXPECT_EQ(made->custom.second_keyword_id, preview.custom.second_keyword_id);
  EXPECT_EQ(made->custom.level, preview.custom.level);
  // Seed and level must come from the preview and not from a second draw, or the player would get
  // another key than the one shown.
  EXPECT_EQ(made->custom.rand_seed, preview.custom.rand_seed);
  EXPECT_NE(made->date.year, 0) << "stamped when made";
  EXPECT_EQ(SynGame_GetKeyCreateCount(), 1);
  // The box is looked for only after one more step.
  step();
  EXPECT_EQ(boxText().find("has been made") != std::string::npos, true) << boxText();
}

// Through the window's own buttons: what it shows of the key, the tapped Yes paying with the
// money sound, the key-made box closing the window and the field's auto-save reserved; a
// refused Yes keeps the window open.
TEST_F(KeyCreateTest, TappedYesMakesTheKeyAndTheKeyMadeBoxClosesTheWindow) {
  using Corvane::Ui::Utils::message;
  struct Case {
    int gold;
    bool made;
  };
  // The key costs 650, so 1000 gold pay for it and 100 do not.
  for (const Case& c : {Case{1000, true}, Case{100, false}}) {
    SCOPED_TRACE(c.gold);
    // The gold is added and not set, so the zeroed save data makes the sum exact. It also removes
    // the key made in the first round.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    hold();
    SynGame_AddGold(c.gold);
    // A new instance for each case, so that the auto-save reserved by the first does not show up
    // in the second.
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    Confirm& conf = push(Confirm::create(324, 1, 17));
    const KEY_INFO& key = conf.getPreviewKey();
    const std::string first = message(21, 6, key.custom.first_keyword_id);
    const std::string second = message(21, 7, key.custom.second_keyword_id);
    tovix2d::Node& details = Tovix2dEx::child(conf, "node_win_details");
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(details, "node_win_key", "node_win_list", "node_list_04", "lab_key_name")
                  .getString(),
              first + second + message(21, 0, 19));
    EXPECT_EQ(label(details, "node_modal_help", "lab_text"), message(21, 0, 40));
    // The long name for the messages: keywords, the area, the suffix and the level.
    const std::u16string longName = GetMcrMesBuf16();
    const std::u16string head = Corvane::Utility::String::toUtf16(first + second + message(21, 0, 18));
    const std::u16string tail = Corvane::Utility::String::toUtf16(message(21, 0, 19) + message(21, 0, 21) +
                                                                  std::to_string(key.custom.level));
    EXPECT_EQ(longName.compare(0, head.size(), head), 0);
    // Head and tail must both fit without overlapping. This also protects the subtraction below,
    // which would wrap around if the name were shorter than the tail. What stands between the two
    // is not compared.
    ASSERT_GE(longName.size(), head.size() + tail.size());
    EXPECT_EQ(longName.compare(longName.size() - tail.size(), tail.size(), tail), 0);

    soundkit::freshSoundPlayer();
    tapNode(Tovix2dEx::child(details, "node_modal_help", "node_button_set", "win_button_set", "node_btn_yes"));
    step(2);
    const std::vector<uint32_t> heard = soundkit::startedIds();
    const auto money = std::count(heard.begin(), heard.end(),
                                  Corvane::Menu::Se::getSeId(Corvane::Menu::Se::MoneyClink));
    EXPECT_EQ(conf.isCreate(), c.made);
    EXPECT_EQ(money, c.made ? 1 : 0);
    // Text 41 reports the finished key, and text 25 is the refusal for short gold.
    EXPECT_EQ(boxText(), message(21, 0, c.made ? 41 : 25));
    // The gold shown in the window must follow the payment, not keep the amount it opened with.
    EXPECT_EQ(label(conf, "spr_win_right", "lab_index"), std::to_string(SynGame_GetGold()));
    EXPECT_EQ(SynGame_GetGold(), c.made ? 1000 - 650 : 100);
    EXPECT_EQ(StaticInstance::mFieldMain->isReserveAutoSaveContinue(), c.made);
    answer("node_btn_decision");
    step(20);
    // Counted before popAll(), which would hide whether the window closed by itself.
    EXPECT_EQ(manager->getMenuCount(), c.made ? 0 : 1) << "only the key-made box closes the window";
    manager->popAll();
    step(20);
    StaticInstance::mFieldMain.reset();
  }
}

TEST_F(KeyCreateTest, RefusalsNameTheReasonAndChangeNothing) {
  struct Case {
    const char* what;
    int gold;
    bool fullKeys;
    unsigned short text;
    int customKeys = 0;  // held before, with places left
  };
  // The price is 650. With short gold and no room the gold text 25 comes first. 5000 gold are
  // plenty, so the last two cases are refused for the keys alone: once with no place left, once
  // with a hundred custom keys although places remain.
  const Case cases[] = {
      {"short gold", 100, false, 25},
      {"short gold and no room", 100, true, 25},
      {"no key place left", 5000, true, 30},
      {"a hundred keys that can go", 5000, false, 30, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    hold();
    SynGame_AddGold(c.gold);
    if (c.fullKeys) {
      // SynGame_AddKey returns 0 once no place is left, which ends the loop. Scenario keys fill
      // the places here, so this case does not depend on the limit for custom keys.
      while (SynGame_AddKey(Key::kScenario, 0) != 0) {
      }
    }
    for (int i = 0; i < c.customKeys; ++i) SynGame_AddKey(Key::kCustom, 323);
    // Counted after the filling above, so the comparison at the end sees only what the window did.
    const int keys = SynGame_GetKeyNum();
    Confirm& conf = push(Confirm::create(323, 1, 17));
    // Even when the create button's handler runs despite the refusal, it must not pay, take the
    // material or store a key. The reason is then asked for through onRejectButton.
    conf.onCreateButton();
    EXPECT_FALSE(conf.isCreate());
    conf.onRejectButton();
    step();
    EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(21, 0, c.text));
    EXPECT_EQ(SynGame_GetGold(), c.gold);
    EXPECT_EQ(static_cast<int16_t>(SynGame_GetItemNum(323)), 1);
    EXPECT_EQ(SynGame_GetKeyNum(), keys);
    manager->popAll();
    step(20);
  }
}

TEST_F(KeyCreateTest, NoThenTheSameChoicesDrawsANewSeed) {
  hold();
  Confirm& first = push(Confirm::create(406, 2, 18));
  // Copied, because the window it comes from is closed before the second one opens.
  const KEY_INFO a = first.getPreviewKey();
  first.onNoButton();
  step(20);
  // The No button closes the window by itself; nothing is popped by hand here.
  EXPECT_EQ(manager->getMenuCount(), 0);
  Confirm& second = push(Confirm::create(406, 2, 18));
  // The arguments are the same both times, so the seed cannot be derived from the item and the
  // trophies alone.
  EXPECT_NE(second.getPreviewKey().custom.rand_seed, a.custom.rand_seed);
  EXPECT_EQ(SynGame_GetKeyNum(), 0) << "nothing stored";
}

}  // namespace
