/*
 * Runs the battle item menu's step runner and its list window against a recording status panel and
 * a small item table built in memory. Tests start the runner, choose rows through the list's
 * callbacks, touch plates or press back, and then read the outcome from `results`, which the
 * runner's finish callback fills. The item table, the scouting state and the item set for the turn
 * are global, so the fixture resets them before a runner exists. Two tests go around the runner:
 * one asks the scouting checks directly, the other uses a bare list window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Corvane/Battle/Menu/FighterFixture.h"
#include "Corvane/Battle/Menu/Logic/ItemSequence.h"
#include "Corvane/Battle/Menu/Logic/Util.h"
#include "Corvane/Battle/Menu/Object/ItemList.h"
#include "Corvane/Battle/Menu/Logic/SequenceFixture.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/Menu/Se.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tovix2dEx/Utility.h"

namespace {

namespace ItemSequence = Corvane::Battle::Menu::Logic::ItemSequence;
using Corvane::Battle::Menu::Logic::Objects;
using Corvane::Battle::Menu::Object::ItemList;
using Corvane::Battle::Menu::Object::Status;
namespace TwoColumnList = Corvane::Menu::TwoColumnList;

// The ids index the item table directly and run without a gap, because loops from kHeal to kSword
// add each item to the bag and ask the list about each one.
enum : int {
  kHeal = 1,       // one ally, kind 0
  kHealAll = 2,    // every ally
  kMeat = 3,       // one enemy, kind 3
  kFieldOnly = 4,  // no battle use
  kBomb = 5,       // kind 2
  kSeed = 6,       // kind 5
  kSword = 7,      // equipment, kind 6
};

// The runner, its window root and the back button are built afresh for each test, while the
// recording status stays reachable here after the runner has used it.
class BattleItemSequenceTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    // Every id starts as a zeroed record, so an id that is not defined below has no flags, no
    // amount and a stack limit of 0.
    m_items.assign(kItemIdNum, ITEMTBL_STRC{});
    auto define = [this](int id, uint8_t effect, uint8_t category, uint8_t side, uint8_t range, bool battle) {
      ITEMTBL_STRC& r = m_items[static_cast<size_t>(id)];
      r.effect_kind = effect;
      r.category = category;
      r.unused49 = side;
      r.range = range;
      // Bit 0 is set for each defined item and bit 1 marks battle use: kHeal gets 3, kFieldOnly
      // gets 1.
      r.item_flag = static_cast<uint8_t>(1 | (battle ? 2 : 0));
      r.value_min = r.value_max = 30;
      r.stack_limit = 99;
    };
    // The rows differ in as little as possible: kHealAll is kHeal with range 1 instead of 0, and
    // kFieldOnly is kHeal without the battle bit, so a differing answer can be pinned on that one
    // value.
    define(kHeal, 1, 2, 0, 0, true);
    define(kHealAll, 1, 2, 0, 1, true);
    define(kMeat, 30, 11, 1, 0, true);
    define(kFieldOnly, 1, 2, 0, 0, false);
    define(kBomb, 0, 9, 1, 1, true);
    define(kSeed, 0, 0, 0, 0, false);
    define(kSword, 0, 7, 0, 0, false);
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
    // A fatal failure here ends SetUp and keeps the test body from running with an item missing
    // from the bag.
    for (int id = kHeal; id <= kSword; ++id) ASSERT_GT(SynGame_AddItem(id, 1), 0) << id;
    clearBattleMonsters();
    BtlSct_InitStart();
    BtlItem_CleanData(false);
    // With a maximum of 80 HP, ally 0 is hurt at 40 and ally 1 is full at 80, so a healing item
    // has exactly one ally it can work on.
    fighter(0, 0, 40);
    fighter(0, 1, 80);
    fighter(1, 0, 50);

    root = tovix2d::Node::create();
    scene->addChild(root.get());
    objects.status = status;
    objects.menuRoot = root.get();
    objects.backButton = Corvane::Menu::Button::Back::create();
    scene->addChild(objects.backButton.get());
    runner = ItemSequence::Runner::create();
    // The callback stores a copy of the result, so tests can read it after the run has ended.
    runner->setup(scene, [this](bool ok, const ItemSequence::Result& r) { results.emplace_back(ok, r); }, objects);
  }
  // The runner goes first because its callback holds this fixture. The back button must leave the
  // scene before `objects` is cleared, since clearing drops the pointer used to reach it.
  void TearDown() override {
    runner.reset();
    objects.backButton->removeFromParent();
    objects = Objects{};
    root->removeFromParent();
    clearBattleMonsters();
    BtlSct_InitStart();
    Item_ReleaseItemTbl();
    MenuWidgetTest::TearDown();
  }
  static void fighter(int side, int slot, int hp) {
    BTLMNS& m = seatFighter(side, slot);
    m.prm.hpmax = 80;
    m.prm.hp = static_cast<int16_t>(hp);
  }
  // Needs an ItemList under `root`, as there is after a start. Returning true ends the walk at the
  // first one found.
  ItemList& list() {
    ItemList* found = nullptr;
    Tovix2dEx::foreachChild<ItemList>(*root, [&found](ItemList& l) {
      found = &l;
      return true;
    });
    return *found;
  }
  // Calls the list's decide callback directly, past the check that refuses unusable rows, so a
  // test can also choose an item the player could not.
  void choose(int item) { list().decideCallback(TwoColumnList::DecideCallbackInfo{item, 0}); }

  std::vector<ITEMTBL_STRC> m_items;
  tovix2d::RefPtr<tovix2d::Node> root;
  std::shared_ptr<RecordingStatus> status = std::make_shared<RecordingStatus>();
  Objects objects;
  std::shared_ptr<ItemSequence::Runner> runner;
  std::vector<std::pair<bool, ItemSequence::Result>> results;
};

TEST_F(BattleItemSequenceTest, MeatIsRefusedInTheListAndAsATargetWhileScoutingIsImpossible) {
  struct Case {
    bool angry;
    bool full;  // the bait already filled this fight's meat
    bool meat;
    int setBefore = 0;  // an item left set this turn, which the start clears
  };
  // The last case leaves kHeal set, which on its own would shut scouting and so refuse meat. Meat
  // is still expected to be usable, which holds only if the start clears the set item before the
  // check.
  for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                        Case{false, false, true, kHeal}}) {
    SCOPED_TRACE(testing::Message() << c.angry << c.full << c.setBefore);
    BtlSct_InitStart();
    if (c.setBefore != 0) BtlItem_SetItem(static_cast<uint16_t>(c.setBefore), 0, 0);
    if (c.angry) BtlSct_SetAngry();
    if (c.full) {
      // The second sure roll at 100 % fills it.
      BtlSct_CheckFullMeat(100);
      ASSERT_TRUE(BtlSct_CheckFullMeat(100));
    }
    runner->start();
    EXPECT_TRUE(runner->canUse(kHeal));
    EXPECT_FALSE(runner->canUse(kFieldOnly));
    EXPECT_EQ(runner->canUse(kMeat), c.meat);
    EXPECT_EQ(list().canUseItemCallback({list().getList()->getAdapter(), kMeat}), c.meat);
    // A refused row never reaches a choice; were it chosen, no plate would take it.
    choose(kMeat);
    EXPECT_EQ(status->selectable(Status::Enemy, 0), c.meat);
    EXPECT_FALSE(status->selectable(Status::Player, 0));
    // Ends the run in its target step, so the next case starts with no step current.
    runner->finish(false);
  }
}

// Scouting stays open beside meat, and only an item other than meat shuts it.
TEST_F(BattleItemSequenceTest, OnlyAnItemOtherThanMeatSetThisTurnShutsScouting) {
  namespace Util = Corvane::Battle::Menu::Logic::Util;
  struct Case {
    bool angry;
    int item;
    bool scout;
    bool other;
  };
  // The two checks are not opposites: with kHeal set, scouting is shut and `other` is true, but an
  // angry enemy with nothing set shuts scouting while `other` stays false.
  const Case cases[] = {
      {false, 0, true, false}, {false, kMeat, true, false}, {false, kHeal, false, true}, {true, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angry << " " << c.item);
    // Both resets come before the case's own state; otherwise the fourth case would still see the
    // kHeal that the third one set.
    BtlSct_InitStart();
    BtlItem_CleanData(false);
    if (c.angry) BtlSct_SetAngry();
    if (c.item != 0) BtlItem_SetItem(static_cast<uint16_t>(c.item), 1, 0);
    EXPECT_EQ(Util::checkScoutEnable(), c.scout);
    EXPECT_EQ(Util::checkUseOtherThanMeet(), c.other);
  }
  BtlItem_CleanData(false);
}

TEST_F(BattleItemSequenceTest, ASingleTargetItemOffersOnlyThePlatesItWorksOn) {
  // Opens the ally plates beforehand, so the disabled state seen after the start must come from
  // the start itself.
  status->setCanSelect(true, false);  // as an earlier menu may have left them
  runner->start();
  EXPECT_TRUE(status->arrowsGray);
  EXPECT_FALSE(status->enabled);
  EXPECT_TRUE(list().isVisible());
  choose(kHeal);
  EXPECT_EQ(runner->currentSequence(), ItemSequence::SelectItemTarget);
  EXPECT_FALSE(list().isVisible());
  EXPECT_TRUE(status->selectable(Status::Player, 0));
  EXPECT_FALSE(status->selectable(Status::Player, 1)) << "at full HP";
  EXPECT_FALSE(status->selectable(Status::Enemy, 0));
  // The target is the last choice to make, so this touch ends the run and hands over the result at
  // once.
  status->touch(Status::Player, 0);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].first);
  EXPECT_TRUE(results[0].second.decided);
  EXPECT_EQ(results[0].second.item, kHeal);
  EXPECT_EQ(results[0].second.target, 0);
  EXPECT_FALSE(status->arrowsGray);
  EXPECT_FALSE(objects.backButton->isVisible());
}

TEST_F(BattleItemSequenceTest, AWholeSideItemIsDecidedAtOnceWithTargetFour) {
  runner->start();
  choose(kHealAll);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].second.decided);
  EXPECT_EQ(results[0].second.item, kHealAll);
  // Target 4 lies past the slots 0 to 3 and stands for the whole side. The order sequence uses 5
  // for the same purpose.
  EXPECT_EQ(results[0].second.target, 4);
  EXPECT_FALSE(runner->currentSequence().has_value());
}

TEST_F(BattleItemSequenceTest, BackFromTheTargetsReturnsToTheListAndBackInTheListDecidesNothing) {
  runner->start();
  choose(kHeal);
  objects.backButton->callCancel();
  EXPECT_EQ(runner->currentSequence(), ItemSequence::SelectItem);
  EXPECT_TRUE(list().isVisible());
  // The plate callback is gone along with the target step, so a late touch on a plate cannot
  // choose a target while the list is shown.
  EXPECT_FALSE(status->callback);
  EXPECT_TRUE(results.empty());
  objects.backButton->callCancel();
  ASSERT_EQ(results.size(), 1u);
  // The pair's flag is true even when the player backs out; only `decided` and the item of -1 tell
  // that nothing was chosen.
  EXPECT_TRUE(results[0].first);
  EXPECT_FALSE(results[0].second.decided);
  EXPECT_EQ(results[0].second.item, -1);

  // The window is kept for the next run and its list reset.
  ItemList* first = &list();
  runner->start();
  EXPECT_EQ(&list(), first);
  EXPECT_TRUE(list().isVisible());
}

TEST_F(BattleItemSequenceTest, EachTabSetsItsFilterAndEquipmentIsNeverListed) {
  runner->start();
  BattleItemMenuAdapter adapter;
  // The tab callback sets the filter on the adapter and Init then builds the rows from it, so the
  // order of the two calls matters. The ids are sorted because the test is about which items are
  // listed, not their order.
  auto listed = [&adapter](ItemList& l, TwoColumnList::Tab::eIcon tab) {
    l.selectTabCallback({tab, adapter});
    adapter.Init();
    std::vector<int> out;
    for (int r = 0; r < adapter.GetItemNum(); ++r) out.push_back(static_cast<int>(adapter.GetListId(r)));
    std::sort(out.begin(), out.end());
    return out;
  };
  using Tab = TwoColumnList::Tab;
  // kFieldOnly is listed here and under recovery although battle refuses it: the filter goes by
  // kind, and usability is a separate question. kSword is in the bag too but appears under no tab.
  EXPECT_EQ(listed(list(), Tab::ItemAll), (std::vector<int>{kHeal, kHealAll, kMeat, kFieldOnly, kBomb, kSeed}));
  EXPECT_EQ(listed(list(), Tab::ItemRecovery), (std::vector<int>{kHeal, kHealAll, kFieldOnly}));
  EXPECT_EQ(listed(list(), Tab::ItemBattle), (std::vector<int>{kBomb}));
  EXPECT_EQ(listed(list(), Tab::ItemMeat), (std::vector<int>{kMeat}));
  EXPECT_EQ(listed(list(), Tab::ItemOther), (std::vector<int>{kSeed}));
  // The tab callback works on a battle adapter only and throws when it is handed the field one.
  FieldItemMenuAdapter plain;
  EXPECT_THROW(list().selectTabCallback({Tab::ItemAll, plain}), std::exception);
}

TEST_F(BattleItemSequenceTest, WithoutCallbacksTheWindowRefusesEveryRowAndChoosesNothing) {
  tovix2d::RefPtr<ItemList> bare = ItemList::create();
  root->addChild(bare.get());
  bare->setup();
  for (int id = kHeal; id <= kSword; ++id) {
    EXPECT_FALSE(bare->canUseItemCallback({bare->getList()->getAdapter(), id})) << id;
  }
  // Starting with an empty sound record means the ids read afterwards belong to the choices made
  // below.
  soundkit::freshSoundPlayer();
  bare->decideCallback({kHeal, 0});
  EXPECT_TRUE(soundkit::startedIds().empty());
  // With its owner's callback a choice reaches it and sounds as a decision.
  std::vector<int32_t> chosen;
  bare->setDecideCallback([&chosen](int32_t item) { chosen.push_back(item); });
  bare->decideCallback({kHeal, 0});
  EXPECT_EQ(chosen, (std::vector<int32_t>{kHeal}));
  EXPECT_EQ(soundkit::startedIds(),
            (std::vector<uint32_t>{Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide)}));
  bare->removeFromParent();
}

}  // namespace
