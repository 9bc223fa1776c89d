/*
 * Plays the result window of a finished breeding through its steps with taps, frame steps and a
 * pinned clock. The fixture writes the breeding into the live game record, opens the window on a
 * new HUD manager and lets reach() tap onward until getState() gives the wanted number. The tests
 * then compare texts, sounds, save data and the record. Kept monsters and the record must be in
 * place before the window opens. The states relied on are 1 for the first jingle, 3 for the prize
 * list, 5 for the born child, 6 for the full-farm question, 10 once the child has joined and 12
 * for the child-lost notice.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Result.h"

#include <cstring>
#include <vector>

#include "AutoCouplingScreenFixture.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Menu/Treasure.h"
#include "Corvane/Farm/Menu/MemberList.h"
#include "Corvane/Menu/Input/NameEditMonster.h"
#include "Corvane/Menu/Se.h"
#include "GameData/Item.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameItem.h"
#include "GameData/EnmyKindName.h"
#include "Script/MsgMacro.h"
#include "SoundKit.h"

namespace {

using Corvane::Coupling::Menu::AutoCoupling::Info;
using Corvane::Coupling::Menu::AutoCoupling::Menu::Treasure;
using Corvane::Coupling::Menu::AutoCoupling::Scene::Result;

class AutoCouplingResultTest : public AutoCouplingScreenTest {
protected:
  // The breeding screens open the list with a back button.
  void leaveMemberList() {
    // The screen pushes it on a manager of its own.
    Corvane::Farm::Menu::MemberList* list = nullptr;
    Tovix2dEx::foreachChild<Corvane::Farm::Menu::MemberList>(*scene, [&](Corvane::Farm::Menu::MemberList& m) {
      list = &m;
      return true;
    });
    // A failed ASSERT leaves only this helper, not the calling test, but that is enough to keep
    // the null pointer from being used below.
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getBackButton(), nullptr);
    list->setBackProc();
  }

  void SetUp() override {
    AutoCouplingScreenTest::SetUp();
    ASSERT_TRUE(Item_ReadItemTbl(0));
  }
  void TearDown() override {
    AutoCouplingScreenTest::TearDown();
    // The table goes after the base teardown, so item lookups still work while that runs.
    Item_ReleaseItemTbl();
  }
  // A finished breeding of a kind 1 child with these prizes, as the game record holds it.
  static AUTOCOUPLING_INFO& finished(std::initializer_list<AUTOCOUPLING_INFO::COMPENSATION_INFO> prizes) {
    // This is the record inside the game data, not a copy, so a test can watch through the
    // returned reference what the window clears.
    AUTOCOUPLING_INFO& info = *SynGame_GetAutocouplingInfo();
    // Emptying the record first leaves the slots beyond the given prizes with id 0.
    info = {};
    info.monster = 1;
    int i = 0;
    // The index is not checked, so the list must fit the item array.
    for (const auto& p : prizes) info.item[i++] = p;
    // The start is stamped with the clock set back by the whole duration, so that at kNow exactly
    // 0 seconds are left.
    setClock(kNow - Info::kDuration);
    Info::start(info);
    setClock(kNow);
    return info;
  }
  static void keepMany(int count) {
    for (int i = 0; i < count; ++i) keep(i);
  }
  Result& open(AUTOCOUPLING_INFO& info) {
    m_manager = hudManager();
    m_manager->push(Result::create(info));
    step(30);
    // The cast to a reference throws if the first menu on the manager is not a result window, so
    // callers need no null check.
    return dynamic_cast<Result&>(*m_manager->getMenu(0));
  }
  // The jingles end as a player's would; then a tap anywhere.
  void endMusic() {
    pass(60);
    step(5);
  }
  void touch() {
    tapNode(*scene);
    step(5);
  }
  // Steps and taps until the window reaches that state (or gives up).
  void reach(Result& r, int state) {
    // Forty rounds are the limit, so a window that gets stuck ends in the failed check below and
    // not in an endless loop. The state is compared for equality, so one that passes within a
    // round is missed.
    for (int i = 0; i < 40 && r.getState() != state; ++i) {
      endMusic();
      // The window may move on by itself when the music ends. Without this second look the round's
      // tap could push it past the wanted state.
      if (r.getState() == state) break;
      if (Treasure* list = find<Treasure>()) {
        tapNode(Tovix2dEx::child(*list, "node_btn_decision"));
        step(5);
      } else {
        touch();
      }
    }
    // This returns from reach() only, which is why the tests wrap their calls in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(r.getState(), state);
  }
};

TEST_F(AutoCouplingResultTest, TouchesDuringTheJingleAreIgnored) {
  AUTOCOUPLING_INFO& info = finished({{1, 2}});
  Result& r = open(info);
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 1);
  ASSERT_EQ(r.getState(), 1);
  touch();
  EXPECT_EQ(r.getState(), 1) << "still in the jingle";
  endMusic();
  EXPECT_EQ(r.getState(), 1) << "waits for a touch after it";
  touch();
  // The five frames after the tap may carry the window further than one state, so only the lower
  // bound is fixed.
  EXPECT_GE(r.getState(), 2);
}

// What the player reads and hears on the way: the touch prompt under the jingle, the prize
// rows with their counts, no going on while the item sound plays, then the child by name under
// its own jingle.
TEST_F(AutoCouplingResultTest, EachStepShowsItsTextAndPlaysItsSound) {
  ClearMcrMesBuf();
  keepMany(3);
  AUTOCOUPLING_INFO& info = finished({{1, 2}, {2, 5}});
  // Done before the window opens, so that the first id heard is the window's own.
  soundkit::freshSoundPlayer();
  Result& r = open(info);
  // The label is read anew on each call because it carries the touch prompt first and the birth
  // text later.
  const auto helpText = [&r] { return Tovix2dEx::child<tovix2d::Label>(r, "node_win_modal_help", "lab_text").getString(); };
  EXPECT_EQ(helpText(), text(14, 12));
  for (const char* hidden : {"lab_index02", "spr_icon_tribe", "node_icon_save_vub"}) {
    EXPECT_FALSE(Tovix2dEx::child(r, hidden).isVisible()) << hidden;
  }
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(r, "lab_index01").getString(), text(14, 0));
  pass(1);  // the music starts on the sound front's next turn
  const std::vector<uint32_t> first = soundkit::startedIds();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), 16778047u) << "the jingle";

  ASSERT_NO_FATAL_FAILURE(reach(r, 3));
  Treasure* list = find<Treasure>();
  ASSERT_NE(list, nullptr);
  // Each pair is an item id and its count. For {2, 5} the list must show the name of item 2 and
  // the digit 5 joined to the count text.
  for (const auto& [id, count] : std::vector<std::pair<int, int>>{{1, 2}, {2, 5}}) {
    EXPECT_TRUE(showsText(*list, Corvane::Ui::Utils::mesToUtf8(Item_GetItemName(id)))) << id;
    EXPECT_TRUE(showsText(*list, std::to_string(count) + text(26, 39))) << id;
  }
  EXPECT_TRUE(showsText(*list, text(14, 13))) << "the list's title";
  EXPECT_TRUE(showsText(*list, text(14, 14)));
  // The rows only show: a finger on one chooses nothing.
  tovix2d::Label* row = nullptr;
  // The row is found by its text, since its place depends on the list's sorting.
  Tovix2dEx::foreachChild<tovix2d::Label>(*list, [&](tovix2d::Label& l) {
    if (l.getString() == Corvane::Ui::Utils::mesToUtf8(Item_GetItemName(1))) row = &l;
    return row != nullptr;
  });
  ASSERT_NE(row, nullptr);
  // Clears the log so that what follows can only come from the tap on the row.
  crikit::clearCalls();
  tapNode(*row);
  step(2);
  EXPECT_TRUE(soundkit::startedIds().empty()) << "no sound from a row";
  // The item sound must still be playing here, or staying in state 3 after the next tap would
  // prove nothing.
  ASSERT_TRUE(Corvane::Menu::Se::checkPlaySame(Corvane::Menu::Se::ItemGet));
  tapNode(Tovix2dEx::child(*list, "node_btn_decision"));
  step(5);
  EXPECT_EQ(r.getState(), 3) << "the item sound plays out first";

  soundkit::freshSoundPlayer();
  ASSERT_NO_FATAL_FAILURE(reach(r, 5));
  unsigned char name[128] = {};
  // The kind is still in the record at this step; it is set to 0 only when the breeding has been
  // dealt with.
  EnmyKind_GetFullName(name, info.monster, 0);
  const std::string child = Corvane::Ui::Utils::mesToUtf8(name);
  ASSERT_FALSE(child.empty());
  EXPECT_EQ(helpText(), child + " was born!");
  pass(1);
  const std::vector<uint32_t> later = soundkit::startedIds();
  EXPECT_NE(std::find(later.begin(), later.end(), 16777261u), later.end()) << "the birth jingle";
}

// Each touch is answered with the decide sound between the jingle, the item sound and the
// birth jingle, in that order.
TEST_F(AutoCouplingResultTest, SoundsFollowTheStepsInOrder) {
  keepMany(3);
  AUTOCOUPLING_INFO& info = finished({{1, 2}});
  soundkit::freshSoundPlayer();
  Result& r = open(info);
  ASSERT_NO_FATAL_FAILURE(reach(r, 10));
  using Corvane::Menu::Se::getSeId;
  const uint32_t decide = getSeId(Corvane::Menu::Se::Decide);
  const std::vector<uint32_t> expected = {16778047u, decide, getSeId(Corvane::Menu::Se::ItemGet), decide, 16777261u, decide};
  const std::vector<uint32_t> heard = soundkit::startedIds();
  // The heard sounds hold the expected ones in order (a button may add its own).
  std::size_t at = 0;
  for (uint32_t id : heard) {
    // Moves on only at the next expected id, so extra sounds in between are skipped but a wrong
    // order is not. If the item sound came before the first decide, the match would stop at 2 of
    // 6. The bound is tested first because the index equals the size once everything has matched.
    if (at < expected.size() && id == expected[at]) ++at;
  }
  EXPECT_EQ(at, expected.size()) << "matched " << at << " of " << expected.size() << " among " << heard.size();
}

TEST_F(AutoCouplingResultTest, PrizesAreGrantedOnceAndZeroedInTheRecordAsGranted) {
  struct Case {
    std::vector<AUTOCOUPLING_INFO::COMPENSATION_INFO> prizes;
    int item1;
    int item2;
  };
  // No prizes, two kinds and one kind, each followed by the counts expected for items 1 and 2.
  const std::vector<Case> cases = {{{}, 0, 0}, {{{1, 3}, {2, 1}}, 3, 1}, {{{2, 4}}, 0, 4}};
  for (const Case& c : cases) {
    // Without this the 3 of item 1 from the second case would still be there in the third, which
    // expects 0.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    keepMany(3);
    AUTOCOUPLING_INFO& info = finished({});
    // finished() takes an initializer list, which a vector cannot be turned into, so the prizes go
    // into the record afterwards.
    for (std::size_t i = 0; i < c.prizes.size(); ++i) info.item[i] = c.prizes[i];
    Result& r = open(info);
    ASSERT_NO_FATAL_FAILURE(reach(r, 3));
    Treasure* list = find<Treasure>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entries().size(), c.prizes.size());
    EXPECT_EQ(SynGame_GetItemNum(1), c.item1);
    EXPECT_EQ(SynGame_GetItemNum(2), c.item2);
    // The child is not handled yet, but a save now holds no prize to grant again.
    EXPECT_EQ(info.monster, 1);
    for (const auto& entry : info.item) EXPECT_TRUE(entry.id == 0 && entry.rank == 0);
    // Each case opens its window on a new manager, so the old one is emptied and detached before
    // its pointer is dropped.
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

TEST_F(AutoCouplingResultTest, PrizeListFollowsTheItemSortNumberNotTheRecord) {
  // Two items whose sort numbers run against their ids.
  int first = 0;
  int second = 0;
  // Looks for a pair with a below b whose sort numbers run the other way, such as ids 4 and 9 with
  // sort numbers 12 and 7. Ids without a table entry give null and are passed over. The inner
  // break leaves one loop only; the test on first ends the outer one.
  for (int a = 1; a < 300 && first == 0; ++a) {
    for (int b = a + 1; b < 300; ++b) {
      const ITEMTBL_STRC* x = Item_GetItemInfo(a);
      const ITEMTBL_STRC* y = Item_GetItemInfo(b);
      if (x != nullptr && y != nullptr && x->kind_sort_id > y->kind_sort_id) {
        first = a;
        second = b;
        break;
      }
    }
  }
  ASSERT_NE(first, 0) << "the sample items all sort by id";
  keepMany(3);
  AUTOCOUPLING_INFO& info = finished({});
  // The record holds the pair in rising id order, so listing by record or by id would both put
  // first on top. Only the sort number brings second there.
  info.item[0] = {static_cast<uint16_t>(first), 1};
  info.item[1] = {static_cast<uint16_t>(second), 1};
  Result& r = open(info);
  ASSERT_NO_FATAL_FAILURE(reach(r, 3));
  Treasure* list = find<Treasure>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entries().size(), 2u);
  EXPECT_EQ(list->entries()[0].id, second);
  EXPECT_EQ(list->entries()[1].id, first);
}

TEST_F(AutoCouplingResultTest, ChildJoinsAtOnceWith999KeptAndTheRecordIsCleared) {
  keepMany(999);
  AUTOCOUPLING_INFO& info = finished({{1, 1}});
  // Read before the window opens, because the test checks for a rise of one and not for a fixed
  // number.
  const unsigned counted = SynGame_GetAutoCouplingCount();
  Result& r = open(info);
  ASSERT_NO_FATAL_FAILURE(reach(r, 10));
  EXPECT_EQ(SynGame_GetMonsterNum(), 1000);
  EXPECT_EQ(SynGame_GetAutoCouplingCount(), counted + 1);
  EXPECT_EQ(Info::getAutoCouplingProgress(), 0);
  EXPECT_EQ(SynGame_GetAutocouplingInfo()->monster, 0);
  step(20);
  EXPECT_NE(find<Corvane::Menu::Input::NameEditMonster>(), nullptr) << "the after-join sequence runs";
}

TEST_F(AutoCouplingResultTest, FullFarmAsksUntilThereIsRoomOrThePlayerGivesTheChildUp) {
  struct Case {
    bool yes;
    bool freeOne;
    int monsters;
  };
  // Both cases end at 1000 for different reasons: giving the child up leaves the farm as it was,
  // while freeing one place makes 999 and the child fills it again.
  const Case cases[] = {{false, false, 1000}, {true, true, 1000}};
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    keepMany(1000);
    AUTOCOUPLING_INFO& info = finished({});
    Result& r = open(info);
    ASSERT_NO_FATAL_FAILURE(reach(r, 6));
    ASSERT_EQ(notices().size(), 1u);
    if (!c.yes) {
      tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
      step(20);
      ASSERT_EQ(r.getState(), 12) << "the child-lost notice";
      EXPECT_EQ(SynGame_GetAutocouplingInfo()->monster, 1) << "kept until the notice is read";
      touch();
      step(20);
    } else {
      // Yes with the farm still full: the member list is left and the question comes back.
      tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
      step(5);
      leaveMemberList();
      step(30);
      EXPECT_EQ(r.getState(), 6);
      // Blanks the first slot in the save directly, in place of a release through the member list,
      // so the next yes finds room.
      SynGame_GetSaveData()->monster[0] = MONSTER_INFO{};
      tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
      step(5);
      leaveMemberList();
      step(30);
      endMusic();
      EXPECT_EQ(r.getState(), 10);
    }
    EXPECT_EQ(SynGame_GetMonsterNum(), c.monsters);
    EXPECT_EQ(SynGame_GetAutocouplingInfo()->monster, 0);
    // The save was zeroed for this case, so 1 means that this breeding was counted, even when the
    // child was given up.
    EXPECT_EQ(SynGame_GetAutoCouplingCount(), 1);
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

}  // namespace
