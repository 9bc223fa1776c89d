/*
 * Tests the window in which monsters are picked for an automatic breeding, from the plates in the
 * list to the record written on sending. Monsters reach the formation either by addMonster() with
 * a drop point or by a real finger drag, and each change draws a new preview of child and prizes.
 * onDecide() then opens a warning or a question, and a yes sends the monsters and stores the last
 * preview with its start time. keepTen() has to run before open() for the list to have anyone to
 * offer, and each further open() in a test needs the former manager taken down.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Select.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "AutoCouplingScreenFixture.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Main.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Menu/Formation.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "GameData/EnmyKindName.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/MonsterSearchCondition/Type.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "SoundKit.h"

namespace {

using Corvane::Coupling::Menu::AutoCoupling::Info;
using Corvane::Coupling::Menu::AutoCoupling::Main;
using Corvane::Coupling::Menu::AutoCoupling::Select;
using Corvane::Coupling::Menu::AutoCoupling::Menu::Formation;
using Corvane::Menu::MonsterPlate;

class AutoCouplingSelectTest : public AutoCouplingScreenTest {
protected:
  void TearDown() override {
    // Blanks the slots filled by keepTen(), so that the next test starts without these monsters.
    for (int i = 0; i < kKept; ++i) SynGame_GetSaveData()->monster[i] = MONSTER_INFO{};
    AutoCouplingScreenTest::TearDown();
  }
  static constexpr int kKept = 10;
  // The preview as it stood when the decision was made, kept here because the window that owns it
  // may be gone once the yes has been answered.
  AUTOCOUPLING_INFO m_confirmed{};
  // 109 travels in the party, so a formation without it leaves someone behind.
  void keepTen() {
    // The monsters get the uids 100 to 109; the even ones are of kind 1 and the odd ones of kind
    // 11.
    for (int i = 0; i < kKept; ++i) keep(i, i % 2 == 0 ? 1 : 11);
    SynGame_AddParty(109);
  }
  Select& open() {
    m_manager = hudManager();
    m_manager->push(Main::create());
    step(40);
    Select* select = find<Select>();
    // Throws where other helpers assert, because ASSERT macros need a function that returns void
    // and this one has to give a reference.
    if (select == nullptr) throw std::runtime_error("no select window");
    return *select;
  }
  MonsterPlate& listPlate(Select& s, uint32_t uid) {
    MonsterPlate* found = nullptr;
    s.monsterList().forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      if (p.uid() != uid) return false;
      found = &p;
      return true;
    });
    if (found == nullptr) {
      // Before giving up, gathers the size of the full list and the uids of the plates that exist,
      // so that the message tells a missing monster from one without a plate.
      std::string seen = std::to_string(s.monsterList().fullMonsterList().size()) + ":";
      s.monsterList().forEachMonsterPlate([&](MonsterPlate& p, int, int) {
        seen += " " + std::to_string(p.uid());
        // False keeps the walk going, so each plate's uid gets into the message.
        return false;
      });
      throw std::runtime_error("no plate of " + std::to_string(uid) + " among " + seen);
    }
    return *found;
  }
  // Slots are counted from 1 as in the node names, so 8 gives node_monster_plate_party08, while
  // plate() on the formation counts from 0.
  static tovix2d::Vec2 slot(Select& s, int n) {
    char name[40];
    std::snprintf(name, sizeof(name), "node_monster_plate_party%02d", n);
    return middle(Tovix2dEx::child(s, name));
  }
  // A finger drags the list's plate of `uid` onto the point.
  void drag(Select& s, uint32_t uid, const tovix2d::Vec2& to) {
    // The start point is worked out before the finger goes down, since the plate moves with the
    // drag.
    const tovix2d::Vec2 from = middle(listPlate(s, uid).touchNode());
    down(1, from);
    step();
    // Moves in quarters of the way with a frame after each. Over 100 points the finger is seen at
    // 25, 50, 75 and 100, where a single jump might not be taken for a drag.
    for (int k = 1; k <= 4; ++k) {
      move(1, from + (to - from) * (static_cast<float>(k) / 4.0f));
      step();
    }
    up(1, to);
    step(3);
  }
  bool listShows(Select& s, uint32_t uid) {
    bool shown = false;
    s.monsterList().forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      // The value is written anew for each plate, so the walk must end at the match or a later
      // plate would set it back to false. A plate that exists but is hidden does not count as
      // shown.
      shown = p.uid() == uid && p.isVisible();
      return shown;
    });
    return shown;
  }
  // Whether the sound kit started that sound since its log was last cleared.
  static bool heard(Corvane::Menu::Se::eID id) {
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return std::find(ids.begin(), ids.end(), Corvane::Menu::Se::getSeId(id)) != ids.end();
  }
  // Keeps the order of the formation, so that the tests can check places as well as members.
  static std::vector<uint32_t> uids(Formation& f) {
    std::vector<uint32_t> out;
    for (const MONSTER_INFO* m : f.formation()) out.push_back(m->uid);
    return out;
  }
  // Sends these monsters and answers the confirmation with yes; the window may be gone after.
  void confirm(Select& s, std::initializer_list<uint32_t> sent) {
    // Adds to what is already in the formation. Slot 8 stays empty until seven others are in, so
    // the monsters are appended in the order given.
    for (uint32_t uid : sent) ASSERT_TRUE(s.formation().addMonster(listPlate(s, uid), slot(s, 8)));
    // Has to come after the last monster and before onDecide(), because each change draws a new
    // preview and the yes may close the window.
    m_confirmed = s.formation().preview();
    s.formation().onDecide();
    step(20);
    ASSERT_FALSE(notices().empty());
    tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
    step(40);
  }
};

TEST_F(AutoCouplingSelectTest, FormationInsertsAtTheHitSlotAndRefusesANinth) {
  keepTen();
  Select& s = open();
  Formation& f = s.formation();
  crikit::clearCalls();
  EXPECT_FALSE(f.addMonster(listPlate(s, 100), tovix2d::Vec2(-1000, -1000))) << "outside the formation";
  EXPECT_FALSE(heard(Corvane::Menu::Se::MonsterSet)) << "a refused drop is silent";
  EXPECT_TRUE(f.addMonster(listPlate(s, 100), slot(s, 8)));
  EXPECT_TRUE(heard(Corvane::Menu::Se::MonsterSet));
  // Only slot 1 is filled at this point, so slots 5 and 3 are both empty and the monster goes to
  // the end, not to the slot that was hit.
  EXPECT_TRUE(f.addMonster(listPlate(s, 101), slot(s, 5)));
  EXPECT_TRUE(f.addMonster(listPlate(s, 102), slot(s, 3)));
  EXPECT_EQ(uids(f), (std::vector<uint32_t>{100, 101, 102})) << "an empty slot appends";
  // Slot 2 holds 101 here, so 103 takes its place and 101 and 102 move one back.
  EXPECT_TRUE(f.addMonster(listPlate(s, 103), slot(s, 2)));
  EXPECT_EQ(uids(f), (std::vector<uint32_t>{100, 103, 101, 102})) << "the second slot's place";
  // Each goes in at the front and pushes the others back, so the last one added, 107, ends up
  // first.
  for (uint32_t uid : {104u, 105u, 106u, 107u}) EXPECT_TRUE(f.addMonster(listPlate(s, uid), slot(s, 1)));
  EXPECT_EQ(f.formation().size(), 8u);
  // Slot 1 is a valid drop point, so it is the full formation alone that refuses this one.
  EXPECT_FALSE(f.addMonster(listPlate(s, 108), slot(s, 1))) << "a ninth";
  EXPECT_EQ(f.formation().size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(f.plate(i).isVisible()) << i;
  f.removeMonster(*SynGame_GetMonsterInfo(103));
  // Taking out 103 closes the gap. The seven left fill the plates 0 to 6, and the last plate is
  // hidden.
  EXPECT_EQ(uids(f), (std::vector<uint32_t>{107, 106, 105, 104, 100, 101, 102}));
  EXPECT_FALSE(f.plate(7).isVisible());
}

TEST_F(AutoCouplingSelectTest, DraggedPlatesMoveFromTheListAndANinthStaysInIt) {
  keepTen();
  Select& s = open();
  for (uint32_t uid = 100; uid < 108; ++uid) {
    drag(s, uid, slot(s, 8));
    EXPECT_TRUE(s.formation().hasMonster(*SynGame_GetMonsterInfo(uid))) << uid;
    EXPECT_FALSE(listShows(s, uid)) << uid;
  }
  // The drop lands on a filled slot, which would insert if there were room.
  drag(s, 108, slot(s, 1));
  EXPECT_EQ(s.formation().formation().size(), 8u);
  EXPECT_TRUE(listShows(s, 108)) << "refused, so still offered";

  // A formation plate dropped on the list goes back into it.
  const uint32_t first = s.formation().formation().front()->uid;
  const tovix2d::Vec2 from = middle(s.formation().plate(0).touchNode());
  const tovix2d::Vec2 to = middle(Tovix2dEx::child(s, "node_farm_list"));
  crikit::clearCalls();
  down(1, from);
  step();
  for (int k = 1; k <= 4; ++k) {
    move(1, from + (to - from) * (static_cast<float>(k) / 4.0f));
    step();
  }
  up(1, to);
  step(3);
  EXPECT_EQ(s.formation().formation().size(), 7u);
  EXPECT_FALSE(s.formation().hasMonster(*SynGame_GetMonsterInfo(first)));
  EXPECT_TRUE(listShows(s, first));
  EXPECT_TRUE(heard(Corvane::Menu::Se::MonsterSet)) << "taken back into the list";
}

// A finger on a formation plate shows its monster and lifts the plate above the list for the
// drag; letting go puts both back.
TEST_F(AutoCouplingSelectTest, TouchingAFormationPlateShowsItAndLiftsItAboveTheList) {
  const auto statusShown = [](Select& s) {
    return Tovix2dEx::child(Tovix2dEx::child(s, "node_status_mini"), "node_root").isVisible();
  };
  // Opened before any monster is kept, which covers the empty list; the window is then taken down
  // so that the second one is built with ten.
  EXPECT_FALSE(statusShown(open())) << "nobody to offer: no status page";
  m_manager->popAll();
  m_manager->removeFromParent();
  m_manager = nullptr;
  keepTen();
  Select& s = open();
  tovix2d::Node& farm = Tovix2dEx::child(s, "node_farm_list");
  MonsterPlate* selected = s.monsterList().selectedMonsterPlate();
  EXPECT_EQ(statusShown(s), selected != nullptr && selected->monsterPlateInfo().field != nullptr);
  s.monsterList().clearSelection();  // the page keeps showing the list's pick (109, of another kind)
  ASSERT_TRUE(s.formation().addMonster(listPlate(s, 102), slot(s, 1)));
  MonsterPlate& plate = s.formation().plate(0);
  ASSERT_NE(plate.getParent(), nullptr);
  // Finger down and finger up use the same point, so the touch never becomes a drop on the list.
  const tovix2d::Vec2 at = middle(plate.touchNode());
  down(1, at);
  step(2);
  EXPECT_TRUE(statusShown(s));
  unsigned char name[128] = {};
  EnmyKind_GetFullName(name, SynGame_GetMonsterInfo(102)->kind, 0);
  EXPECT_TRUE(showsText(Tovix2dEx::child(s, "node_status_mini"), Corvane::Ui::Utils::mesToUtf8(name)))
      << "the touched monster's status";
  // The list goes from 1 to -1 and the formation's layer from 0 to 1. Both have to change back on
  // release, or the list would stay drawn underneath.
  EXPECT_EQ(farm.getLocalZOrder(), -1) << "the dragged plate is drawn above the list";
  EXPECT_EQ(plate.getParent()->getLocalZOrder(), 1);
  up(1, at);
  step(2);
  EXPECT_EQ(farm.getLocalZOrder(), 1);
  EXPECT_EQ(plate.getParent()->getLocalZOrder(), 0);
  EXPECT_TRUE(s.formation().hasMonster(*SynGame_GetMonsterInfo(102))) << "released inside: it stays";
}

TEST_F(AutoCouplingSelectTest, TouchingAFormationPlateTwiceOpensItsMonstersStatus) {
  keepTen();
  Select& s = open();
  ASSERT_TRUE(s.formation().addMonster(listPlate(s, 104), slot(s, 1)));
  step(20);
  // Makes sure that the status window is not there yet, so that finding it below is owed to the
  // two taps.
  ASSERT_EQ(find<Corvane::Menu::Window::TitleAndMonsterStatus>(), nullptr);
  // No frames are stepped by the test between the taps, so that they count as one double touch.
  tapNode(s.formation().plate(0).touchNode());
  tapNode(s.formation().plate(0).touchNode());
  step(20);
  EXPECT_NE(find<Corvane::Menu::Window::TitleAndMonsterStatus>(), nullptr);
  EXPECT_FALSE(s.isEnable()) << "the window below waits";
  EXPECT_TRUE(s.formation().hasMonster(*SynGame_GetMonsterInfo(104)));
}

// The list's search button opens the filter over the window; a family chosen there filters the list.
TEST_F(AutoCouplingSelectTest, TheFilterChosenNarrowsTheOfferedMonsters) {
  keepTen();  // even places kind 1 (family 1), odd places kind 11 (family 2)
  Select& s = open();
  ASSERT_TRUE(listShows(s, 101));
  tapNode(Tovix2dEx::child(s.monsterList(), "node_btn_sort01"));
  step(40);
  auto* root = find<Corvane::Menu::MonsterSearchCondition::Root>();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(s.isEnable());
  // Choice 0 of the first page leads on to the page of families, and choice 0 there is the family
  // of kind 1, so the odd uids must drop out.
  root->getChoice()->select(0, true);
  root->getChoice()->decide();
  step(40);
  auto* type = find<Corvane::Menu::MonsterSearchCondition::Type>();
  ASSERT_NE(type, nullptr);
  type->getChoice()->select(0, true);
  type->getChoice()->decide();
  step(60);
  EXPECT_TRUE(listShows(s, 100));
  EXPECT_FALSE(listShows(s, 101)) << "another family";
}

TEST_F(AutoCouplingSelectTest, PreviewNamesTheAmountOfPrizesByTheirTotal) {
  struct Case {
    int total;
    int message;
  };
  // The totals sit on both sides of each border. Up to 19 gives message 3, 20 to 29 gives 4, 30 to
  // 998 gives 5, and 999 falls back to 3.
  const Case cases[] = {{19, 3}, {20, 4}, {29, 4}, {30, 5}, {998, 5}, {999, 3}};
  keepTen();
  for (const Case& c : cases) {
    // The tables are written before the window opens, so that the preview is drawn from this
    // total.
    writeTables(c.total);
    Select& s = open();
    ASSERT_TRUE(s.formation().addMonster(listPlate(s, 100), slot(s, 1)));
    ASSERT_NE(s.formation().preview().monster, 0);
    EXPECT_EQ(s.formation().preview().item[0].rank, c.total);
    const std::string reward = Tovix2dEx::child<tovix2d::Label>(s, "lab_reward").getString();
    for (int m : {3, 4, 5}) {
      // Exactly one of the three texts may appear, so the two others are checked for absence as
      // well.
      EXPECT_EQ(reward.find(text(14, m)) != std::string::npos, m == c.message) << c.total << " " << m << ": " << reward;
    }
    const std::string rank = Corvane::Coupling::Menu::Coupling::MonsterInfo::getDefaultRankMsg(s.formation().preview().monster);
    EXPECT_EQ(reward, "Child: rank " + rank + "   Prizes: " + text(14, c.message)) << "the child's rank goes first";
    EXPECT_TRUE(s.formation().isDecideEnabled());
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

TEST_F(AutoCouplingSelectTest, DecideStaysDisabledWhileThePreviewHasNoChild) {
  keepTen();
  // With these tables a monster can be added but gives no child, which tells this case from the
  // empty formation above.
  writeTables(5, false);
  Select& s = open();
  EXPECT_FALSE(s.formation().isDecideEnabled()) << "empty formation";
  ASSERT_TRUE(s.formation().addMonster(listPlate(s, 100), slot(s, 1)));
  EXPECT_EQ(s.formation().preview().monster, 0);
  EXPECT_FALSE(s.formation().isDecideEnabled());
}

TEST_F(AutoCouplingSelectTest, SendingTheWholePartyOnlyWarns) {
  struct Case {
    std::vector<uint32_t> sent;
    int message;
    bool asks;
  };
  // The party is 100 and 101. Sending both only warns, with message 6. Sending 100 alone, or 100
  // with 102, leaves 101 behind and so asks, with message 7.
  const Case cases[] = {{{100, 101}, 6, false}, {{100}, 7, true}, {{100, 102}, 7, true}};
  keepTen();
  // Takes out 109, which keepTen() put in the party. With it left in, sending 100 and 101 would no
  // longer be the whole party.
  SynGame_DelParty(0);
  SynGame_AddParty(100);
  SynGame_AddParty(101);
  for (const Case& c : cases) {
    Select& s = open();
    // Real drags are used here because they also take the plates out of the list, which the check
    // for being offered again depends on.
    for (uint32_t uid : c.sent) drag(s, uid, slot(s, 8));
    ASSERT_EQ(s.formation().formation().size(), c.sent.size());
    crikit::clearCalls();
    s.formation().onDecide();
    step(20);
    EXPECT_TRUE(heard(Corvane::Menu::Se::OpenWindow)) << c.message;
    ASSERT_EQ(notices().size(), 1u) << c.message;
    EXPECT_TRUE(showsText(*notices().back(), text(14, 0))) << "titled";
    // The warning may have no such button at all, so it is searched for first and its visibility
    // asked only if it exists.
    EXPECT_EQ(Tovix2dEx::findChild(*notices().back(), "node_btn_yes") != nullptr &&
                  Tovix2dEx::child(*notices().back(), "node_btn_yes").isVisible(),
              c.asks);
    crikit::clearCalls();
    // The question is declined with no, while the warning has only its decision button to close
    // it; the sound differs with the button.
    tapNode(Tovix2dEx::child(*notices().back(), c.asks ? "node_btn_no" : "node_btn_decision"));
    step(20);
    EXPECT_TRUE(heard(c.asks ? Corvane::Menu::Se::Cancel : Corvane::Menu::Se::Decide)) << c.message;
    EXPECT_NE(SynGame_GetMonsterInfo(100), nullptr) << "nothing sent";
    EXPECT_EQ(SynGame_GetAutocouplingInfo()->monster, 0);
    if (c.asks) {
      EXPECT_TRUE(s.formation().formation().empty()) << "declining empties the formation";
      for (uint32_t uid : c.sent) EXPECT_TRUE(listShows(s, uid)) << uid << " is offered again";
    }
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

TEST_F(AutoCouplingSelectTest, ConfirmingStoresTheLastPreviewWithItsStartAndSendsTheMonsters) {
  keepTen();
  Select& s = open();
  Formation& f = s.formation();
  ASSERT_TRUE(f.addMonster(listPlate(s, 102), slot(s, 8)));
  // Copied by value, as the formation draws a new preview on each change.
  const AUTOCOUPLING_INFO first = f.preview();
  f.removeMonster(*SynGame_GetMonsterInfo(102));
  // The same monster goes into the same empty formation, so a difference between the two previews
  // can only come from the new draw.
  ASSERT_TRUE(f.addMonster(listPlate(s, 102), slot(s, 8)));
  const AUTOCOUPLING_INFO last = f.preview();
  EXPECT_NE(std::memcmp(&first, &last, sizeof(first)), 0) << "every change draws anew";
  // Monster 102 is already in the formation, so 102 and 103 are sent together.
  ASSERT_NO_FATAL_FAILURE(confirm(s, {103}));
  AUTOCOUPLING_INFO expected = m_confirmed;
  // The clock is pinned, so stamping the expected copy now gives the same start as the window did,
  // and the whole record can be compared byte for byte.
  Info::start(expected);
  EXPECT_EQ(std::memcmp(SynGame_GetAutocouplingInfo(), &expected, sizeof(expected)), 0);
  EXPECT_EQ(SynGame_GetMonsterInfo(102), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(103), nullptr);
  EXPECT_NE(SynGame_GetMonsterInfo(104), nullptr);
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 1);
  EXPECT_EQ(Info::getAutoCouplingProgress(), 1);
  EXPECT_TRUE(m_closed);
}

TEST_F(AutoCouplingSelectTest, BackKeepsEverythingAndLeavesTheChoiceAtZero) {
  keepTen();
  // Set to 1 beforehand, so that the 0 read after opening shows that the menu resets it.
  Info::setAutoCouplingMenuChoice(1);
  Select& s = open();
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 0);
  ASSERT_TRUE(s.formation().addMonster(listPlate(s, 100), slot(s, 1)));
  ASSERT_TRUE(s.formation().isDecideEnabled());
  // Holds a reference of its own, so that the window can still be asked after the menu has let go
  // of it.
  const tovix2d::RefPtr<Select> held(&s);
  ASSERT_NE(s.getBackButton(), nullptr);
  s.getBackButton()->callCancel();
  step(40);
  EXPECT_TRUE(m_closed);
  EXPECT_FALSE(held->formation().isDecideEnabled()) << "no decide while the window closes";
  EXPECT_NE(SynGame_GetMonsterInfo(100), nullptr);
  EXPECT_EQ(SynGame_GetAutocouplingInfo()->monster, 0);
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 0);
}

TEST_F(AutoCouplingSelectTest, ABreedingUnderWayOrFinishedIsNeverOverwritten) {
  struct Case {
    long startedAgo;
    int progress;
  };
  // One breeding began 60 seconds ago and is under way, the other ended 5 seconds ago and waits to
  // be collected; both must survive.
  const Case cases[] = {{60, 1}, {Info::kDuration + 5, 2}};
  keepTen();
  for (const Case& c : cases) {
    AUTOCOUPLING_INFO held{};
    held.monster = 7;
    held.item[0] = {1, 3};
    // The start is stamped while the clock is set back, and the copy then goes into the record, so
    // that held stays as the pattern to compare with.
    setClock(kNow - c.startedAgo);
    Info::start(held);
    setClock(kNow);
    *SynGame_GetAutocouplingInfo() = held;
    ASSERT_EQ(Info::getAutoCouplingProgress(), c.progress);
    Select& s = open();
    // The yes is answered as usual, but the record is taken: nothing is stored, monster 100 stays
    // and the menu remains open.
    ASSERT_NO_FATAL_FAILURE(confirm(s, {100}));
    EXPECT_EQ(std::memcmp(SynGame_GetAutocouplingInfo(), &held, sizeof(held)), 0) << c.progress;
    EXPECT_NE(SynGame_GetMonsterInfo(100), nullptr) << c.progress;
    EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 0);
    EXPECT_FALSE(m_closed);
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

}  // namespace
