/*
 * Runs the sequence that follows a monster's joining through its menus: the name entry, then a
 * place in the party or standby row, or the organisation menu when neither has room or the caller
 * always wants it. A test fills the save data with arrange, creates the sequence with start and
 * steps it with run, then checks the save data and which menus are still on the manager. The
 * fixture's done flag stops run for good once the sequence is over. Tests that loop over cases
 * therefore wipe the save data and clear done before each case, and drop the sequence and the
 * menus after it.
 */
#include "tovix2d/base/Director.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/NameEditMonster.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MemberOrganizeOfMonsterJoin.h"
#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Ui/TutorialWindow.h"
#include "Tovix2dEx/Utility.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameParty.h"
#include "MonsterPlateFixture.h"
#include "Script/SynMsg.h"

namespace {

using Corvane::SequenceAfterMonsterJoin;
using Corvane::Menu::MemberOrganizeOfMonsterJoin;
using Corvane::Menu::Input::NameEditMonster;

// Must stay clear of the uids arrange hands out from 1 upwards: two full rows of four use 1 to 8.
constexpr uint32_t kNew = 9;

// A joining monster on a headless menu manager: kind 1 takes one slot, kind 2 two.
class MonsterJoinTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-monster-join-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    // The placement cases count slots from these two sizes, so a test stops here if the sample
    // data disagrees, instead of failing later with a puzzling placement.
    ASSERT_EQ(SynGame_GetMonsterSizeNum(1, nullptr), 1);
    ASSERT_EQ(SynGame_GetMonsterSizeNum(2, nullptr), 2);
    manager = Corvane::Menu::Manager::create();
    scene->addChild(manager.get());
  }
  void TearDown() override {
    // The sequence was given the manager, so it goes first, while the manager and its menus still
    // exist. The resident messages are released after the menus are gone.
    sequence.reset();
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }

  // Kinds of the party and standby monsters, then the joining monster's.
  void arrange(std::vector<int> party, std::vector<int> standby, int joining) {
    // Records and uids run on across both rows. For example, arrange({1, 1}, {1}, 1) puts uids 1
    // and 2 in the party and 3 in standby, in records 0 to 2, and the joining monster in record 3.
    int record = 0;
    uint32_t uid = 1;
    for (int kind : party) {
      keep(record++, uid, kind);
      // record has already moved on, so record - 1 is this monster's place in the party. That
      // works because the party is filled first; standby needs its own counter.
      SynGame_GetPlayerInfo()->party[record - 1] = uid++;
    }
    int slot = 0;
    for (int kind : standby) {
      keep(record++, uid, kind);
      SynGame_GetPlayerInfo()->standby[slot++] = uid++;
    }
    // The joining monster gets a record but no place in either row; finding it one is the
    // sequence's work.
    keep(record, kNew, joining);
  }
  void start(bool alwaysOrganize = false, bool fromKeep = false) {
    SequenceAfterMonsterJoin::Config config;
    config.uid = kNew;
    config.manager = manager;
    config.alwaysOrganize = alwaysOrganize;
    config.organizeFromKeep = fromKeep;
    sequence = SequenceAfterMonsterJoin::create(config);
    // Enough frames for the name entry to come up, which decideName relies on. A test that must
    // watch those frames has to create the sequence itself.
    run(20);
  }
  // The screen's frame: engine, manager, then the sequence; stops once the sequence is over.
  void run(int n) {
    // Once done is true this loop does nothing, so a generous run(120) never updates a finished
    // sequence. It also means a second sequence in the same test gets no frames until done is
    // cleared.
    for (int i = 0; i < n && !done; ++i) {
      frame();
      manager->update();
      done = sequence->update();
    }
  }
  template <class T>
  T* find() const {
    // Gives the first match by index, or null when no such menu is on the manager; the tests read
    // null as closed or not yet opened.
    for (int32_t i = 0; i < manager->getMenuCount(); ++i) {
      if (auto* menu = dynamic_cast<T*>(manager->getMenu(i))) return menu;
    }
    return nullptr;
  }
  void decideName(const std::string& text) {
    NameEditMonster* entry = find<NameEditMonster>();
    // A fatal assertion leaves only this helper, not the test that called it, so the caller still
    // runs its own checks afterwards.
    ASSERT_NE(entry, nullptr);
    Corvane::Menu::Input::NameEditBox& box = *entry->getTextInput()->getEditBox();
    while (!box.getText().empty()) box.deleteBackward();
    // The box is emptied first, since it may already hold a name and the check afterwards expects
    // exactly the text given here.
    box.insertText(text);
    box.closeKeyboard();
    frame();
    // Without a name edit mode the entry cannot be left unnamed: one decision button.
    tapNode(Tovix2dEx::child(*entry, "node_win_name_input", "node_btn_decision_center"));
    // Long enough for the name to be stored and the placement to run, so callers can look at the
    // rows or the organisation menu straight away.
    run(30);
  }
  static std::vector<uint32_t> party() {
    std::vector<uint32_t> uids;
    for (int i = 0; i < 4; ++i) {
      // A uid of 0 marks an empty slot and is skipped, so the result shows the order but not the
      // gaps: slots 1, 0, 3, 0 give {1, 3}. standby() packs its row the same way.
      if (SynGame_GetPartyMonsterUid(i) != 0) uids.push_back(SynGame_GetPartyMonsterUid(i));
    }
    return uids;
  }
  static std::vector<uint32_t> standby() {
    std::vector<uint32_t> uids;
    for (int i = 0; i < 4; ++i) {
      if (SynGame_GetStandbyMonsterUid(i) != 0) uids.push_back(SynGame_GetStandbyMonsterUid(i));
    }
    return uids;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  std::unique_ptr<SequenceAfterMonsterJoin> sequence;
  // Last answer of the sequence's update; true means it is over.
  bool done = false;
};

// Where the new monster goes after its name was decided.
TEST_F(MonsterJoinTest, PlacementByFreeSlots) {
  struct Case {
    const char* what;
    std::vector<int> party;
    std::vector<int> standby;
    int joining;
    bool inParty;
    bool inStandby;
    // True when neither row can take the monster, so the player has to choose.
    bool organize;
  };
  // The free slots must lie in one row. In the last case three of four slots are taken in both
  // rows, so two are free in all, yet a two-slot monster fits in neither and the menu opens. In
  // the second case the party is full and the one free standby slot is used.
  const Case cases[] = {
      {"three one-slot party members", {1, 1, 1}, {}, 1, true, false, false},
      {"four-slot party, three-slot standby", {1, 1, 1, 1}, {1, 1, 1}, 1, false, true, false},
      {"both full", {1, 1, 1, 1}, {1, 1, 1, 1}, 1, false, false, true},
      {"two slots against three and three", {1, 1, 1}, {1, 1, 1}, 2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    done = false;
    arrange(c.party, c.standby, c.joining);
    start();
    ASSERT_NE(find<NameEditMonster>(), nullptr);
    decideName("Mo");
    const std::vector<uint32_t> p = party();
    const std::vector<uint32_t> s = standby();
    // Counting, rather than just finding, also catches a monster placed twice in the same row.
    EXPECT_EQ(std::count(p.begin(), p.end(), kNew), c.inParty ? 1 : 0);
    EXPECT_EQ(std::count(s.begin(), s.end(), kNew), c.inStandby ? 1 : 0);
    EXPECT_EQ(find<MemberOrganizeOfMonsterJoin>() != nullptr, c.organize);
    // With the organisation menu open the sequence waits for the player, so only the placed cases
    // are run to their end.
    if (!c.organize) {
      run(60);
      EXPECT_TRUE(done) << "over once the name entry has closed";
      EXPECT_EQ(find<NameEditMonster>(), nullptr);
    }
    EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(SynGame_GetMonsterInfo(kNew)->name), "Mo");
    // Same order as in TearDown. The organise cases get here with their menu still open, and it
    // must not be found in the next case.
    sequence.reset();
    manager->popAll();
  }
}

// The name entry takes touches while it opens: its manager raises no block for it.
TEST_F(MonsterJoinTest, NameEntryOpensWithoutTheTouchBlock) {
  arrange({1}, {}, 1);
  SequenceAfterMonsterJoin::Config config;
  config.uid = kNew;
  config.manager = manager;
  sequence = SequenceAfterMonsterJoin::create(config);
  bool seen = false;
  // Steps the frames by hand instead of using start(), which would run past the opening before the
  // block layer could be looked at.
  for (int i = 0; i < 20; ++i) {
    frame();
    manager->update();
    sequence->update();
    if (find<NameEditMonster>() == nullptr) continue;
    seen = true;
    EXPECT_EQ(manager->getBlockLayer(), nullptr) << "frame " << i;
  }
  // Without this the test would also pass if the name entry never appeared, since such frames are
  // skipped above.
  EXPECT_TRUE(seen);
}

// With a name edit mode the entry can be left unnamed: the monster keeps its name and is placed.
TEST_F(MonsterJoinTest, LeavingTheNameEntryUnnamedKeepsTheNameAndPlaces) {
  arrange({1}, {}, 1);
  NameEditMonster::Name old{};  // the record's whole name field, zero padded
  const std::vector<unsigned char> text = Corvane::Ui::Utils::utf8toMes("Old");
  std::copy(text.begin(), text.end(), old.begin());
  // Set after arrange, which fills the record that this name goes into.
  SynGame_SetMonsterName(kNew, old.data());
  SequenceAfterMonsterJoin::Config config;
  config.uid = kNew;
  config.manager = manager;
  config.nameEditMode = 1;
  sequence = SequenceAfterMonsterJoin::create(config);
  run(20);
  NameEditMonster* entry = find<NameEditMonster>();
  ASSERT_NE(entry, nullptr);
  entry->getTextInput()->getEditBox()->closeKeyboard();
  frame();
  tapNode(Tovix2dEx::child(*entry, "node_win_name_input", "node_btn_return"));
  run(60);
  EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(SynGame_GetMonsterInfo(kNew)->name), "Old");
  // Uid 1 was already in the party, and the new monster takes a free slot beside it although no
  // name was decided.
  EXPECT_EQ(party(), (std::vector<uint32_t>{1, kNew}));
  EXPECT_TRUE(done);
}

// The shown path: name entry, the organisation menu (always asked), its decide.
TEST_F(MonsterJoinTest, OrganisationMenuDecidesTheFormation) {
  // Party 1 and 2, standby 3: both rows have room, so the menu opens only because start is told to
  // ask always.
  arrange({1, 1}, {1}, 1);
  start(true);
  decideName("Neo");
  MemberOrganizeOfMonsterJoin* organize = find<MemberOrganizeOfMonsterJoin>();
  ASSERT_NE(organize, nullptr) << "asked always, though the party has room";
  auto& window = organize->formation().formationWindow();
  tovix2d::Node& decision = Tovix2dEx::child(window, "node_win_button");
  {
    // The formation window lies wholly on the screen, so its plates and decision can be tapped.
    tovix2d::Node& frame = Tovix2dEx::child(organize->formation(), "node_root", "node_window_formation");
    // The local name frame hides the fixture's frame() until this block ends.
    const tovix2d::Vec2 low = frame.convertToWorldSpace(tovix2d::Vec2(0, 0));
    const tovix2d::Vec2 high = frame.convertToWorldSpace(
        tovix2d::Vec2(frame.getContentSize().width, frame.getContentSize().height));
    const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
    EXPECT_GE(low.x, 0.0f);
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LE(high.x, win.width);
    EXPECT_LE(high.y, win.height);
    // A window of no width could pass the four bounds above, so its width is checked as well.
    EXPECT_GT(high.x - low.x, 0.0f);
  }
  EXPECT_TRUE(decision.isVisible()) << "the decision button shows before any change";
  EXPECT_FALSE(window.isChanged());
  const std::vector<const MONSTER_INFO*> listed = organize->formation().monsterList().fullMonsterList();
  ASSERT_EQ(listed.size(), 1u) << "without organizeFromKeep only the new monster";
  EXPECT_EQ(listed[0]->uid, kNew);
  SynGame_GetPlayerInfo()->party[1] = 0;  // the decided window writes its own rows back
  tapNode(Tovix2dEx::child(decision, "node_btn_decision"));
  // Uid 2 is back although it was just cleared in the save data. The new monster was never moved
  // into a row, so deciding leaves it out of both.
  EXPECT_EQ(party(), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(standby(), (std::vector<uint32_t>{3}));
  run(120);
  EXPECT_TRUE(done);
  EXPECT_EQ(find<MemberOrganizeOfMonsterJoin>(), nullptr);
}

TEST_F(MonsterJoinTest, OrganisationFromKeepListsEveryKeptMonsterOutsideTheRows) {
  arrange({1}, {}, 1);
  // Record 5 and uid 20 lie beyond what arrange used, which was records 0 and 1 with uids 1 and 9.
  // This monster is kept but stands in no row.
  keep(5, 20, 1);
  start(true, true);
  decideName("Kit");
  MemberOrganizeOfMonsterJoin* organize = find<MemberOrganizeOfMonsterJoin>();
  ASSERT_NE(organize, nullptr);
  std::vector<uint32_t> listed;
  for (const MONSTER_INFO* m : organize->formation().monsterList().fullMonsterList()) listed.push_back(m->uid);
  // Sorted so that the test does not depend on the order of the list. Uid 1 is missing from it
  // because it is in the party.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<uint32_t>{kNew, 20}));
}

TEST_F(MonsterJoinTest, BackFromTheOrganisationMenuReturnsToTheNameEntry) {
  // Both rows are full, so the placement has to ask even without alwaysOrganize.
  arrange({1, 1, 1, 1}, {1, 1, 1, 1}, 1);
  start();
  decideName("Bo");
  MemberOrganizeOfMonsterJoin* organize = find<MemberOrganizeOfMonsterJoin>();
  ASSERT_NE(organize, nullptr);
  organize->setBackProc();
  run(60);
  EXPECT_EQ(sequence->state(), 1) << "waiting for the name again";
  EXPECT_EQ(find<MemberOrganizeOfMonsterJoin>(), nullptr);
  ASSERT_NE(find<NameEditMonster>(), nullptr);
  EXPECT_FALSE(done);
  // The rows have not changed and are still full, so deciding the name a second time must lead to
  // the organisation menu again.
  decideName("Bo");
  EXPECT_NE(find<MemberOrganizeOfMonsterJoin>(), nullptr) << "the placement runs again";
}

// With both rows full, closing the organisation menu keeps the rows as they were and leaves the
// new monster on the farm among the kept monsters.
TEST_F(MonsterJoinTest, ClosingTheOrganisationMenuLeavesTheNewMonsterOnTheFarm) {
  arrange({1, 1, 1, 1}, {1, 1, 1, 1}, 1);
  const std::vector<uint32_t> partyBefore = party();
  const std::vector<uint32_t> standbyBefore = standby();
  start();
  decideName("Fa");
  MemberOrganizeOfMonsterJoin* organize = find<MemberOrganizeOfMonsterJoin>();
  ASSERT_NE(organize, nullptr);
  // Closing ends the sequence, unlike the back request in the test before, which returns to the
  // name entry.
  organize->setCloseProc();
  run(120);
  EXPECT_TRUE(done);
  EXPECT_EQ(find<MemberOrganizeOfMonsterJoin>(), nullptr);
  EXPECT_EQ(party(), partyBefore);
  EXPECT_EQ(standby(), standbyBefore);
  ASSERT_NE(SynGame_GetMonsterInfo(kNew), nullptr) << "kept on the farm";
  EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(SynGame_GetMonsterInfo(kNew)->name), "Fa");
}

// A sleeping farm monster dragged into the party wakes; leaving the organisation menu by its
// back button puts it back to sleep and returns to the name entry, deciding keeps it awake in
// the party.
TEST_F(MonsterJoinTest, LeavingTheOrganisationMenuUndecidedPutsTheWokenBackToSleep) {
  struct Case {
    const char* how;
    int leave;  // 0 decide, 2 back
    bool asleep;
    std::vector<uint32_t> party;
  };
  // Deciding leaves uid 20 in the party in place of uid 1; going back leaves the saved party at
  // uid 1. The new monster is in neither result, since it is never dragged.
  const Case cases[] = {
      {"decide", 0, false, {20}},
      {"back", 2, true, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    done = false;
    arrange({1}, {}, 1);
    keep(5, 20, 1).sleep_flg = 1;
    start(true, true);
    decideName("Zz");
    MemberOrganizeOfMonsterJoin* organize = find<MemberOrganizeOfMonsterJoin>();
    ASSERT_NE(organize, nullptr);
    Corvane::Menu::MonsterPlate* farm = nullptr;
    organize->formation().monsterList().forEachMonsterPlate([&](Corvane::Menu::MonsterPlate& p, int, int) {
      // The uid is asked for only when the plate is visible and holds a monster.
      if (!p.isVisible() || p.monsterPlateInfo().field == nullptr || p.uid() != 20) return false;
      farm = &p;
      return true;
    });
    ASSERT_NE(farm, nullptr);
    Corvane::Menu::MonsterPlate& member = *organize->formation().formationWindow().rowPlates(0).at(0);
    const tovix2d::Vec2 from = middle(member.touchNode());
    const tovix2d::Vec2 to = middle(farm->touchNode());
    // The drag starts on the party's only member and ends on the farm plate, which exchanges the
    // two. It passes through the midpoint, with frames run after each step so that the menus see
    // the movement.
    down(5, from);
    run(1);
    move(5, (from + to) * 0.5f);
    run(2);
    move(5, to);
    run(2);
    up(5, to);
    run(2);
    // The monster wakes at the drop, before anything is decided. If it had never woken, the back
    // case would find it asleep at the end and prove nothing.
    ASSERT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 0) << "woken by the drop";
    if (c.leave == 0) {
      organize->decide();
    } else {
      ASSERT_NE(organize->getBackButton(), nullptr);
      organize->getBackButton()->callCancel();
    }
    run(60);
    EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, c.asleep ? 1 : 0);
    EXPECT_EQ(party(), c.party);
    if (c.leave == 2) {
      EXPECT_EQ(sequence->state(), 1) << "back at the name entry";
      EXPECT_NE(find<NameEditMonster>(), nullptr);
    }
    sequence.reset();
    manager->popAll();
  }
}

// The two-page tutorial shows once, and only while flags 0 and 1 read 0 and 18.
TEST_F(MonsterJoinTest, TutorialShowsOnceUnderItsFlags) {
  struct Case {
    int flag0;
    int flag1;
    bool bitSet;
    bool shows;
  };
  // Only the first row meets all three conditions. Each of the others breaks one: flag 1 is 17,
  // flag 0 is 1, or bit 1622 is already set.
  for (const Case& c : {Case{0, 18, false, true}, Case{0, 17, false, false}, Case{1, 18, false, false},
                        Case{0, 18, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.flag0 << " " << c.flag1 << " " << c.bitSet);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    done = false;
    // Full rows make the organisation menu open, and the tutorial is expected along with it.
    arrange({1, 1, 1, 1}, {1, 1, 1, 1}, 1);
    SynGame_SetEvtNumFlg(0, c.flag0);
    SynGame_SetEvtNumFlg(1, c.flag1);
    SynGame_SetEvtBitFlg(1622, c.bitSet ? 1 : 0);
    start();
    decideName("Ty");
    run(5);
    auto* tutorial = find<Corvane::Ui::TutorialWindow>();
    EXPECT_EQ(tutorial != nullptr, c.shows);
    if (tutorial != nullptr) {
      ASSERT_EQ(tutorial->pages().size(), 2u);
      EXPECT_EQ(tutorial->pages()[0].number, 11);
      EXPECT_EQ(tutorial->pages()[1].picture, "2D/textures/tutorial_img_04.png");
      // The bit is already set while the tutorial is still open, not only after its last page.
      EXPECT_EQ(SynGame_GetEvtBitFlg(1622), 1);
      run(30);
      // One tap of its decision button a page.
      for (int page = 0; page < 2; ++page) {
        // Looked up again for each page, so its position is current when the tap is made.
        const tovix2d::Node& decision = Tovix2dEx::child(*tutorial, "node_btn_decision");
        const tovix2d::Size size = decision.getContentSize();
        const tovix2d::Vec2 centre = decision.convertToWorldSpace(tovix2d::Vec2(size.width / 2, size.height / 2));
        down(1, centre);
        frame();
        up(1, centre);
        run(30);
      }
      run(30);
      EXPECT_EQ(find<Corvane::Ui::TutorialWindow>(), nullptr);
      // The organisation menu is still there once the tutorial has closed, waiting for the player.
      EXPECT_NE(find<MemberOrganizeOfMonsterJoin>(), nullptr);
      EXPECT_EQ(find<Corvane::Ui::TutorialWindow>(), nullptr) << "only once";
    }
    sequence.reset();
    manager->popAll();
  }
}

}  // namespace
