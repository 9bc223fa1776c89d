/*
 * Drives the egg screen with a clock the tests set themselves, from placing an egg to handing over
 * to the script that follows. Eggs are placed in the past, the screen is opened, and the clock is
 * then moved frame by frame or set back to see how the state of each place changes. Tapping a
 * hatched egg closes the screen, and tapping an empty place opens the choice of eggs over it. The
 * outcome is read from the shared game data: the egg places, the item counts, the menu choice and
 * index, and an event flag.
 */
#include "Corvane/Coupling/Menu/EggHatching/Look.h"

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "../AutoCoupling/AutoCouplingScreenFixture.h"
#include "App/StaticInstance.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Coupling/Menu/EggHatching/Select.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/Item.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "Script/ScriptCommands.h"
#include "SoundKit.h"
#include "sound/KitLog.h"
#include "tovix2d/2d/Sprite.h"
#include "Corvane/Menu/DrawnMessage.h"

namespace {

using Corvane::Coupling::Menu::EggHatching::Look;
using Corvane::Coupling::Menu::EggHatching::Select;

// Records the save requests; no save menu runs.
class RecordingAutoSave : public Corvane::Menu::SaveLoad::AutoSave {
public:
  // Only the third argument is kept, so a test can count the requests and see whether each one was
  // forced.
  void run(bool, float, bool force, bool) override { forced.push_back(force); }
  bool isRunAutoSave() const override { return false; }
  std::vector<bool> forced;
};

class EggHatchingTest : public AutoCouplingScreenTest {
protected:
  void SetUp() override {
    AutoCouplingScreenTest::SetUp();
    auto save = std::make_unique<RecordingAutoSave>();
    // The plain pointer is taken before ownership moves to StaticInstance; it is good until
    // TearDown resets that owner.
    m_save = save.get();
    StaticInstance::s_auto_save = std::move(save);
    ASSERT_TRUE(Item_ReadItemTbl(0));
    // Places, choice and index live in shared game data, so they are cleared here to keep one
    // test's eggs and handover from showing up in the next.
    for (int i = 0; i < EggHatchingUtil::kPlaceNum; ++i) SynGame_GetEggInfo(i)->egg_kind = EggHatchingUtil::kEmpty;
    EggHatchingUtil::SetHatchedMenuChoice(0);
    EggHatchingUtil::ClearHatchedMenuIndex();
  }
  void TearDown() override {
    // The base fixture is taken down while the save object and the item table still exist.
    AutoCouplingScreenTest::TearDown();
    StaticInstance::s_auto_save.reset();
    Item_ReleaseItemTbl();
  }
  // An egg of that kind placed `ago` seconds before now.
  static void place(int slot, int kind, long ago) {
    // The start time is taken from the clock, so the clock is turned back for the placing and then
    // returned to kNow. With 7199 for an egg that needs 7200 seconds, one second is left.
    setClock(kNow - ago);
    EggHatchingUtil::SetupEggHatchingFromKind(slot, kind);
    setClock(kNow);
  }
  Look& open() {
    m_manager = hudManager();
    m_manager->push(Look::create());
    step(30);
    // The cast to a reference throws if the first menu is something other than Look, so a test
    // does not go on with the wrong screen.
    return dynamic_cast<Look&>(*m_manager->getMenu(0));
  }
  // Moves the clock on by a thirtieth of a second before each frame, counted from m_now. m_frames
  // runs on over several calls: 31 frames from zero make about 1.03 seconds, just past a full
  // second.
  void tick(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++m_frames;
      tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(static_cast<std::time_t>(m_now)) +
                                       std::chrono::microseconds(m_frames * 1000000 / 30));
      step();
    }
  }
  static tovix2d::Node& slotNode(Look& l, int slot) {
    // The nodes are numbered from 01, so slot 0 is prefab_egg_detail_01.
    return Tovix2dEx::child(l, "prefab_egg_detail_0" + std::to_string(slot + 1));
  }
  static std::string time(Look& l, int slot) {
    return Tovix2dEx::child<tovix2d::Label>(slotNode(l, slot), "node_egg_hatching", "lab_time_value").getString();
  }
  static bool hatchedShown(Look& l, int slot) {
    // The text has to be checked as well as the nodes, because an empty place also uses
    // node_egg_hatched, with message 3 in place of 4.
    return Tovix2dEx::child(slotNode(l, slot), "node_egg_hatched").isVisible() &&
           !Tovix2dEx::child(slotNode(l, slot), "node_egg_hatching").isVisible() &&
           Tovix2dEx::child<tovix2d::Label>(slotNode(l, slot), "node_egg_hatched", "lab_egg").getString() ==
               text(16, 4);
  }
  // The notice's text as the game message draws it, piece by piece, without the spaces.
  static std::string drawnText(tovix2d::Node& notice) {
    return corvane_test::drawnLetters(Tovix2dEx::child<tovix2d::Label>(notice, "lab_text"));
  }
  static std::string letters(std::string s) {
    // Removes single bytes, which does no harm to UTF-8 text: a space or newline byte never occurs
    // inside a longer character.
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
    return s;
  }
  RecordingAutoSave* m_save = nullptr;
};

TEST_F(EggHatchingTest, TimeLeftByKindAndHatchingWhenItRunsOut) {
  struct Case {
    int kind;
    long ago;
    const char* shown;
    const char* image;
  };
  // The times add up to 2 hours for kind 0, 6 for kind 1, 12 for kind 2 and 24 for kinds 3 and 4.
  // For kind 3, 45296 seconds gone and 11:25:04 left make 86400.
  const Case cases[] = {{0, 7199, "00:00:01", "ic_egg_white.png"},
                        {1, 0, "06:00:00", "ic_egg_silver.png"},
                        {2, 3600, "11:00:00", "ic_egg_gold.png"},
                        {4, 86399, "00:00:01", "ic_egg_black.png"},
                        {3, 45296, "11:25:04", "ic_egg_rainbow.png"}};
  // The slot is the position in the table and not the kind: slot 3 holds kind 4 and slot 4 holds
  // kind 3.
  for (std::size_t i = 0; i < std::size(cases); ++i) place(static_cast<int>(i), cases[i].kind, cases[i].ago);
  Look& l = open();
  EXPECT_TRUE(showsText(l, text(16, 1))) << "the title";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(time(l, static_cast<int>(i)), cases[i].shown) << i;
    EXPECT_EQ(l.getSlotState(static_cast<int>(i)), Look::Incubating) << i;
    // Each kind has its own picture of the egg.
    auto* egg = Tovix2dEx::findChild<tovix2d::Sprite>(Tovix2dEx::child(slotNode(l, static_cast<int>(i)), "ic_egg"),
                                                      "spr_addsprite");
    ASSERT_NE(egg, nullptr) << i;
    ASSERT_NE(egg->getTexture(), nullptr) << i;
    EXPECT_NE(egg->getTexture()->getPath().find(cases[i].image), std::string::npos)
        << i << " " << egg->getTexture()->getPath();
  }
  // Just over one second passes, enough for slots 0 and 3, which had one second left, while slot 1
  // still has nearly six hours.
  tick(31);
  EXPECT_EQ(l.getSlotState(0), Look::Hatched) << "7200 s on";
  EXPECT_TRUE(hatchedShown(l, 0));
  EXPECT_EQ(l.getSlotState(3), Look::Hatched);
  EXPECT_EQ(l.getSlotState(1), Look::Incubating);
}

TEST_F(EggHatchingTest, ClockSetBackBeforeTheStartRestartsTheIncubation) {
  place(0, 0, 3600);
  place(1, 0, 7200);
  Look& l = open();
  EXPECT_EQ(time(l, 0), "01:00:00");
  ASSERT_EQ(l.getSlotState(1), Look::Hatched);
  // A day before kNow lies ahead of both starts, which were one and two hours before kNow.
  // m_frames is zeroed so that the next tick counts from the new time.
  m_now = kNow - 86400;
  m_frames = 0;
  tick(1);
  EXPECT_EQ(l.getSlotState(0), Look::Restarted);
  // The hour already spent is lost: the full two hours are shown again, where one hour was left
  // before.
  EXPECT_EQ(time(l, 0), "02:00:00");
  const auto [valid, elapsed] = EggHatchingUtil::GetEggHatchedElapsedSecond(0);
  EXPECT_TRUE(valid);
  EXPECT_EQ(elapsed, 0) << "the start is now";
  // The hatched egg is incubating again and no longer hands over when tapped.
  EXPECT_EQ(l.getSlotState(1), Look::Restarted);
  EXPECT_EQ(time(l, 1), "02:00:00");
  EXPECT_TRUE(Tovix2dEx::child(slotNode(l, 1), "node_egg_hatching").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(slotNode(l, 1), "node_egg_hatched").isVisible());
  tapNode(slotNode(l, 1));
  step(10);
  EXPECT_FALSE(m_closed);
  // The flag and the menu count together rule out both results a tap can have: the handover and
  // the opening of the egg choice.
  EXPECT_EQ(SynGame_GetEvtBitFlg(2042), 0);
  EXPECT_EQ(m_manager->getMenuCount(), 1) << "nor opens the egg choice";
}

TEST_F(EggHatchingTest, TappingAHatchedEggHandsOverToTheHatchingScript) {
  place(2, 0, 7200);
  Look& l = open();
  ASSERT_EQ(l.getSlotState(2), Look::Hatched);
  tapNode(slotNode(l, 2));
  step(30);
  EXPECT_TRUE(m_closed);
  // The handover leaves three things behind: the choice 253, the tapped slot as index, and the
  // flag set to 1. An empty place gives 254 instead.
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 253u);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), 2);
  EXPECT_EQ(SynGame_GetEvtBitFlg(2042), 1);
}

TEST_F(EggHatchingTest, AnIncubatingEggCannotBeTappedAndAnEmptyPlaceOpensTheChoice) {
  place(0, 1, 60);
  Look& l = open();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(slotNode(l, 3), "node_egg_hatched", "lab_egg").getString(), text(16, 3))
      << "the empty place";
  EXPECT_FALSE(Tovix2dEx::child(slotNode(l, 3), "node_egg_hatching").isVisible());
  // The incubating egg is tapped first, while only one menu is open, so a count still at 1 shows
  // that this tap did nothing.
  tapNode(slotNode(l, 0));
  step(10);
  EXPECT_EQ(m_manager->getMenuCount(), 1);
  tapNode(slotNode(l, 3));
  step(30);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Select*>(m_manager->getMenu(1)), nullptr);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), 3);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 254u);
}

TEST_F(EggHatchingTest, ChoiceCountsItemsAndPlacesTheConfirmedEgg) {
  const int counts[] = {0, 3, 1, 0, 12};
  // The position in this list is the kind of egg: item 265 is row 1 and becomes egg kind 1 when it
  // is placed.
  const int items[] = {264, 265, 266, 267, 600};
  for (int r = 0; r < 5; ++r) SynGame_AddItem(items[r], static_cast<short>(counts[r]));
  Look& l = open();
  tapNode(slotNode(l, 1));
  step(30);
  auto* select = dynamic_cast<Select*>(m_manager->getMenu(1));
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(showsText(*select, text(16, 2))) << "the title";
  // Counts are padded to two characters, so a single digit has a space before it.
  const char* shown[] = {" 0", " 3", " 1", " 0", "12"};
  const auto& rows = select->getChoice()->getItems();
  ASSERT_EQ(rows.size(), 5u);
  for (int r = 0; r < 5; ++r) {
    using Corvane::Menu::Choice::Item::TwoTap;
    auto* row = dynamic_cast<TwoTap*>(rows[static_cast<std::size_t>(r)].get());
    ASSERT_NE(row, nullptr);
    auto* count = dynamic_cast<tovix2d::Label*>(row->getNode(TwoTap::TitleLeftOfBtn));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), shown[r]) << r;
    auto* name = dynamic_cast<tovix2d::Label*>(row->getNode(TwoTap::TitleLeft));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), Corvane::Ui::Utils::message(3, 0, static_cast<unsigned short>(items[r]))) << r;
    // A row without eggs is greyed.
    EXPECT_EQ(name->getColor() == Corvane::Menu::Utils::kColorGray, counts[r] == 0) << r;
  }
  // Tapped as a player does: the second tap decides, and only the choice's own sound follows it.
  for (const auto& [row, second] : {std::pair<int, Corvane::Menu::Se::eID>{0, Corvane::Menu::Se::Ng},
                                    std::pair<int, Corvane::Menu::Se::eID>{1, Corvane::Menu::Se::Decide}}) {
    SCOPED_TRACE(row);
    // The log is cleared before the first of the two taps, so the counts below cover both: the
    // expected sound must come exactly once and the other not at all.
    crikit::clearCalls();
    tapNode(*rows[static_cast<std::size_t>(row)]->getRootNode());
    step(5);
    tapNode(*rows[static_cast<std::size_t>(row)]->getRootNode());
    step(5);
    const std::vector<uint32_t> ids = soundkit::startedIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), Corvane::Menu::Se::getSeId(second)), 1);
    for (Corvane::Menu::Se::eID other : {Corvane::Menu::Se::Ng, Corvane::Menu::Se::Decide}) {
      if (other != second) {
        EXPECT_EQ(std::count(ids.begin(), ids.end(), Corvane::Menu::Se::getSeId(other)), 0);
      }
    }
    // Row 1 has eggs and opens the question, which is answered with no here so that the checks
    // below start without a notice. Row 0 is refused and leaves none.
    if (!notices().empty()) {
      tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
      step(10);
    }
  }
  // From here the choice is called directly, without the two taps, to look at what a decision
  // does.
  select->decide(0);
  step(10);
  EXPECT_TRUE(notices().empty()) << "no white egg: refused";
  select->decide(1);
  step(20);
  ASSERT_EQ(notices().size(), 1u);
  // The question names the egg in its text and the choice in its title.
  const std::string silver = Corvane::Ui::Utils::message(3, 0, 265);
  const std::string question = text(16, 5);
  // Makes sure the expected text itself holds the egg's name; otherwise the comparison with the
  // drawn text could pass without it.
  EXPECT_NE(question.find(silver), std::string::npos) << question;
  EXPECT_EQ(drawnText(*notices().back()), letters(question));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_index").getString(), text(16, 2));
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  step(10);
  EXPECT_EQ(SynGame_GetEggInfo(1)->egg_kind, EggHatchingUtil::kEmpty) << "no keeps the place empty";
  EXPECT_TRUE(m_save->forced.empty()) << "nothing saved";
  // After a no the choice has to take input again, and the same row is decided a second time
  // below.
  EXPECT_TRUE(select->isEnable());
  select->decide(1);
  step(20);
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
  step(40);
  EXPECT_EQ(SynGame_GetEggInfo(1)->egg_kind, 1);
  // One of the three silver eggs is used up, and only by the yes: the earlier questions were
  // answered with no.
  EXPECT_EQ(SynGame_GetItemNum(265), 2);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 1u);
  EXPECT_EQ(SynGame_GetEvtBitFlg(2042), 1);
  // The list must hold exactly one entry, so a second request or one that is not forced would fail
  // too.
  EXPECT_EQ(m_save->forced, std::vector<bool>{true}) << "the placed egg is saved at once";
  EXPECT_TRUE(m_closed);
}

}  // namespace
