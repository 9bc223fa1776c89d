/*
 * Plays through the battle order menu: pick a member, pick an action from the list, and pick a
 * target when the action needs one. An action table written to a sample file gives each kind of
 * target word one or more ids, and seated fighters decide which plates can be chosen. Touches, row
 * taps and back presses move the runner on, while a recording status keeps the arrows, highlights
 * and selectable plates for comparison. Once each ally able to take orders has one, the run ends
 * by itself and its result lands in `results`, so tests that must stay in the menu seat a second
 * ally.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Action.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/FighterFixture.h"
#include "Corvane/Battle/Menu/Logic/OrderSequence.h"
#include "Corvane/Battle/Menu/Object/ActList.h"
#include "Corvane/Battle/Menu/Logic/SequenceFixture.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "Corvane/Menu/DescriptAndButton.h"
#include "Corvane/Menu/MonsterPlateFixture.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/ActTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Order = Corvane::Battle::Menu::Logic::OrderSequence;
using Corvane::Battle::Menu::Logic::Objects;
using Corvane::Battle::Menu::Object::ActList;
using Corvane::Battle::Menu::Object::Status;
using Corvane::Battle::Menu::Object::TextWindow;

// Target words: class (bits 0-3), side (4-7), kind (8-11), top (12-15).
enum : int {
  // These ids are both the row numbers in the table written by SetUp and the values put into the
  // fighters' action lists.
  kAttack = 1,     // one enemy
  kGuard = 2,      // the user (class 2)
  kHeal = 10,      // one ally
  kRevive = 11,    // one fallen ally (kind 3)
  kStorm = 12,     // every enemy (top 1)
  kBless = 13,     // one ally, never the user (byte 30 = 4)
  kBolt = 14,      // one enemy, costs half the MP
  kChaos = 15,     // both sides (side 3)
  kDance = 16,     // every ally, fallen too (top 1, kind 0xA)
  kCurse = 17,     // one enemy and the user (side 5)
  kWholeSelf = 18, // class 2, top 1: every ally
  kSweep = 19,     // every enemy (side 4)
  // Ids from 8 up count as skills and those below as basic commands, so kLowSkill and kLastBasic
  // sit on either side of that border.
  kLowSkill = 8,   // the lowest skill id, one ally
  kLastBasic = 7,  // the highest basic command id, one ally
  kAllMp = 20,     // one enemy, costs all the MP
  kAllMpToo = 21,  // one enemy, the second all-MP code
};

// One runner serves a whole test. Tests that loop over cases therefore reseat the fighters, and
// clear the result where an earlier order would get in the way.
class BattleOrderSequenceTest : public MonsterPlateTest {
protected:
  // The sample data is built once and shared by the tests of this suite; SetUp writes the action
  // table into it afresh.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battle-order-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    romgen::ActTblWriter acts;
    // The parameters follow the target word, but the row's fields have other names: `side` goes to
    // range and `top` to scope. kStorm with 0, 1, 0, 1, 4 is class 0, enemy side, kind 0, whole
    // side, 4 MP.
    auto row = [&acts](int id, unsigned cls, unsigned side, unsigned kind, unsigned top, int mp = 0, int prmKind = 0,
                       uint32_t attr = 0) {
      romgen::ActRow r;
      r.attr = attr;
      r.actClass = cls;
      r.range = side;
      r.effectKind = kind;
      r.scope = top;
      r.mp = mp;
      r.prmKind = prmKind;
      acts.set(id, r);
    };
    row(kAttack, 0, 1, 0, 0);
    row(kGuard, 2, 0, 0, 0);
    row(kHeal, 0, 0, 0, 0, 2);
    row(kRevive, 0, 0, 3, 0, 5);
    row(kStorm, 0, 1, 0, 1, 4);
    row(kBless, 0, 0, 0, 0, 1, 4);
    // An MP value of 10000 or more in these rows is a code, not an amount: 10000 and 10002 take
    // all the MP and 10001 takes half.
    row(kBolt, 0, 1, 0, 0, 10001, 0, 0x2);  // a spell
    row(kChaos, 0, 3, 0, 0, 3);
    row(kDance, 0, 0, 0xA, 1, 3);
    row(kCurse, 0, 5, 0, 0, 3);
    row(kWholeSelf, 2, 0, 0, 1, 3);
    row(kSweep, 0, 4, 0, 0, 3);
    row(kLowSkill, 0, 0, 0, 0, 1);
    row(kLastBasic, 0, 0, 0, 0, 1);
    row(kAllMp, 0, 1, 0, 0, 10000);
    row(kAllMpToo, 0, 1, 0, 0, 10002);
    // The file has to be in place before Action_ReadActTbl, which loads the table that the
    // classification and the list work from.
    writeParam("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    clearBattleMonsters();

    root = tovix2d::Node::create();
    scene->addChild(root.get());
    help = TextWindow::create();
    scene->addChild(help.get());
    objects.status = status;
    objects.menuRoot = root.get();
    objects.helpWindow = tovix2d::RefPtr<tovix2d::Node>(help.get());
    objects.backButton = Corvane::Menu::Button::Back::create();
    scene->addChild(objects.backButton.get());
    runner = Order::Runner::create();
    runner->setup(scene, [this](bool ok, const Order::Result& r) { results.emplace_back(ok, r); }, objects);
  }
  void TearDown() override {
    // The runner is dropped first, while the nodes it was set up with still exist, and the action
    // table is released only once the fighters are gone.
    runner.reset();
    objects.backButton->removeFromParent();
    help->removeFromParent();
    objects = Objects{};
    root->removeFromParent();
    clearBattleMonsters();
    Action_ReleaseActTbl();
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  // A monster with the actions given, all of them also its skills.
  static BTLMNS& fighter(int side, int slot, std::vector<int> acts = {}, uint32_t uid = 0) {
    BTLMNS& m = seatFighter(side, slot);
    // Without a given uid each seat gets its own, for example 100 + 4 * 1 + 2 = 106 for enemy slot
    // 2. The list's input history is kept by uid, so tests about it pass their own.
    m.info->uid = uid != 0 ? uid : static_cast<uint32_t>(100 + 4 * side + slot);
    // The skill list ends at the first -1, so filling it first makes it stop right after the
    // actions copied in below.
    for (int16_t& a : m.info->act_list) a = -1;
    m.prm.hpmax = 80;
    m.prm.hp = 40;
    m.prm.mpmax = 20;
    m.prm.mp = 20;
    m.act_num = 0;
    for (size_t i = 0; i < acts.size(); ++i) {
      m.act_list[m.act_num++] = static_cast<uint16_t>(acts[i]);
      m.info->act_list[i] = static_cast<int16_t>(acts[i]);
    }
    return m;
  }
  // Sets the death flag as well as 0 HP, so the fighter counts as fallen whichever of the two is
  // read. The seat stays occupied.
  static void fall(int side, int slot) {
    BTLMNS& m = *BtlMns_GetBtlMns(side, slot);
    m.prm.death = 1;
    m.prm.hp = 0;
  }
  // Gives null when no action list is under the root, so callers check it before use.
  ActList* list() {
    ActList* found = nullptr;
    Tovix2dEx::foreachChild<ActList>(*root, [&found](ActList& l) {
      found = &l;
      return true;
    });
    return found;
  }
  // The cost labels of the list's rows, in row order.
  static std::vector<tovix2d::Label*> costLabels(ActList& l) {
    std::vector<tovix2d::Label*> costs;
    Tovix2dEx::foreachChild<tovix2d::Label>(l, [&costs](tovix2d::Label& n) {
      if (n.getName() == "lab_item_number") costs.push_back(&n);
      // Returning false keeps the walk going, so the labels of every row are gathered and not just
      // the first.
      return false;
    });
    return costs;
  }
  // The first fighter's action list, with a second fighter seated.
  ActList* openFirstList() {
    // The caller seats ally 0 beforehand. The enemy gives single-target actions something to hit,
    // and the emptied result keeps an order from an earlier pass from counting.
    fighter(1, 0);
    runner->setResult(Order::Result{});
    runner->start();
    status->touch(Status::Player, 0);
    return list();
  }
  // A tap on the row of `act` in the list shown.
  void pick(int act) {
    // Matches the shown position of the action to the row node at the same position in the tree.
    // The assertions only leave this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ActList* l = list();
    ASSERT_NE(l, nullptr);
    std::vector<tovix2d::Node*> rows;
    Tovix2dEx::foreachChild<tovix2d::Node>(*l, [&rows](tovix2d::Node& n) {
      if (n.getName() == "node_list_order") rows.push_back(&n);
      return false;
    });
    for (uint32_t i = 0; i < l->shownCount(); ++i) {
      if (l->actionOf(i) != act) continue;
      ASSERT_LT(i, rows.size());
      tapNode(*rows[i]);
      return;
    }
    FAIL() << act << " is not listed";
  }
  std::string helpText() {
    return Tovix2dEx::child<tovix2d::Label>(help->nodeTree(), "lab_player").getString();
  }

  tovix2d::RefPtr<tovix2d::Node> root;
  tovix2d::RefPtr<TextWindow> help;
  std::shared_ptr<RecordingStatus> status = std::make_shared<RecordingStatus>();
  Objects objects;
  std::shared_ptr<Order::Runner> runner;
  std::vector<std::pair<bool, Order::Result>> results;
};

TEST_F(BattleOrderSequenceTest, ActionsAreClassifiedByTheirTargetWord) {
  fighter(0, 0, {kAttack});
  struct Case {
    int act;
    Order::eTargetKind kind;
    bool set;
    int side;
  };
  // `set` tells whether the action alone settles the target. A single enemy or ally, and the user
  // itself, leave it open. kWholeSelf has class 2 like kGuard, but its top of 1 makes it a
  // whole-side action on side 0.
  const Case cases[] = {
      {kAttack, Order::EnemyOne, false, 0},    {kGuard, Order::Self, false, 0},
      {kHeal, Order::AllyOne, false, 0},       {kRevive, Order::AllyRevive, false, 0},
      {kStorm, Order::SideAll, true, 1},       {kChaos, Order::BothSides, true, 1},
      {kDance, Order::SideAllAny, true, 0},    {kCurse, Order::EnemyOneAndSelf, true, 1},
      {kWholeSelf, Order::SideAll, true, 0},   {kSweep, Order::SideAll, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.act);
    Order::Result::Action a;
    EXPECT_EQ(Order::classifyTarget(c.act, 0, a), c.kind);
    EXPECT_EQ(a.targetSet, c.set);
    EXPECT_EQ(a.targetSide, c.side);
  }
}

TEST_F(BattleOrderSequenceTest, AnActionIsValidOnlyWithTheTargetItsKindNeeds) {
  struct Case {
    Order::Result::Action action;
    bool invalid;
  };
  // The fields run act, member, targetSet, targetSide, targetSlot. Slot 5 is accepted for kStorm
  // because it covers a side, and kRevive is refused when aimed at side 1. kWholeSelf is valid
  // without a target while kGuard is not. Id 600 has no row among those written, so its complete
  // target does not help it.
  const Case cases[] = {
      {{-1, 0, false, 0, -1}, true},         {{kAttack, -1, false, 0, -1}, true},
      {{kAttack, 0, true, 1, 2}, false},     {{kStorm, 1, true, 1, 5}, false},
      {{kHeal, 0, true, 0, 1}, false},       {{kHeal, 0, false, 0, 1}, true},
      {{kHeal, 0, true, 0, -1}, true},       {{kGuard, 0, false, 0, -1}, true},
      {{kRevive, 0, true, 0, 3}, false},     {{kRevive, 0, true, 1, 3}, true},
      {{kWholeSelf, 2, false, 0, -1}, false}, {{600, 0, true, 1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.action.act) + " " + std::to_string(c.action.member));
    EXPECT_EQ(c.action.isInvalid(), c.invalid);
  }
}

TEST_F(BattleOrderSequenceTest, AnAllyWithoutOrdersLeavesTheResultComplete) {
  Order::Result empty;
  // With nobody seated there is no one to wait for, so even an empty result counts as complete.
  EXPECT_TRUE(Order::isInputedAllMember(empty));
  fighter(0, 0, {kAttack});
  EXPECT_FALSE(Order::isInputedAllMember(empty));
  fighter(0, 1, {kAttack}).sts.level[42] = 1;  // may not take orders this turn
  // Ally 0 now has a full order on enemy 0 and ally 1 is excused by its status, so nothing is left
  // to enter.
  empty.actions[0] = {kAttack, 0, true, 1, 0};
  EXPECT_TRUE(Order::isInputedAllMember(empty));
}

TEST_F(BattleOrderSequenceTest, AnEnemySkillNeedsATargetStepOnlyWithoutASingleTarget) {
  struct Case {
    int enemies;
    int fallen;
    bool step;
    int act = kBolt;
    // The recorder writes a line as user>side:slot, so "0>1:0" runs from ally 0 to enemy slot 0;
    // "clear 0" is the removal of that ally's old lines before it.
    std::vector<std::string> arrows = {"clear 0", "0>1:0"};
    const char* cost = "(Half MP)";  // the skill's cost as the target step's help shows it
  };
  // The cursed one also marks its user; a plain cost shows as its number.
  const Case cases[] = {{1, 0, false},
                        {2, 0, true},
                        {1, 1, true},
                        {1, 0, false, kCurse, {"clear 0", "0>1:0", "0>0:0"}},
                        {2, 0, true, kCurse, {}, "(3 MP)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.act) + " " + std::to_string(c.enemies) + " " + std::to_string(c.fallen));
    clearBattleMonsters();
    results.clear();
    fighter(0, 0, {kAttack, c.act});
    // A second ally without an order keeps the run open, so the menu returns to SelectMember
    // rather than finishing after the first choice.
    fighter(0, 1, {kAttack});
    for (int e = 0; e < c.enemies; ++e) fighter(1, e);
    for (int e = 0; e < c.fallen; ++e) fall(1, e);
    // Removes the order of the case before; ally 0 would otherwise start out with one.
    runner->setResult(Order::Result{});
    runner->start();
    status->touch(Status::Player, 0);
    ASSERT_EQ(runner->currentSequence(), Order::SelectAction);
    ActList* l = list();
    ASSERT_NE(l, nullptr);
    l->getInputHistory();
    // Show the battle actions, where kBolt is listed second.
    ASSERT_NO_FATAL_FAILURE(pick(c.act));
    if (!c.step) {
      EXPECT_EQ(runner->currentSequence(), Order::SelectMember);
      EXPECT_EQ(runner->result().actions[0].targetSlot, 0);
      EXPECT_EQ(status->arrows, c.arrows);
    } else {
      EXPECT_EQ(runner->currentSequence(), Order::SelectTarget);
      EXPECT_EQ(status->selectableCount(), c.enemies - c.fallen);
      EXPECT_NE(helpText().find(c.cost), std::string::npos) << helpText();
      if (c.fallen > 0) {
        EXPECT_EQ(helpText(), Corvane::Ui::Utils::message(1, 1, 22));
      }
    }
    status->arrows.clear();
    // Cases that stop in the target step still have a step current, so the run is closed before
    // the fighters are replaced.
    runner->finish(true);
  }
}

// An action on a whole side or more needs no target step and draws a line to each monster it hits.
TEST_F(BattleOrderSequenceTest, AWholeSideActionIsDecidedAtOnceWithItsLines) {
  struct Case {
    int act;
    std::vector<std::string> arrows;
  };
  // "living" lines skip the fallen and "all" lines include them: kDance also reaches fallen
  // allies, and kChaos draws to every monster on both sides, its own side first.
  const Case cases[] = {
      {kStorm, {"clear 0", "0>1:living"}},
      {kWholeSelf, {"clear 0", "0>0:living"}},
      {kDance, {"clear 0", "0>0:all"}},
      {kChaos, {"clear 0", "0>0:all", "0>1:all"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.act);
    clearBattleMonsters();
    status->arrows.clear();
    fighter(0, 0, {kAttack, c.act});
    // As ally 1 still lacks an order, the run goes back to SelectMember and the result can be read
    // there.
    fighter(0, 1, {kAttack});
    fighter(1, 0);
    fighter(1, 1);
    runner->setResult(Order::Result{});
    runner->start();
    status->touch(Status::Player, 0);
    ASSERT_NO_FATAL_FAILURE(pick(c.act));
    EXPECT_EQ(runner->currentSequence(), Order::SelectMember);
    EXPECT_EQ(runner->result().actions[0].act, c.act);
    // Slot 5 marks a target that is a whole side or more, as against 0 to 3 for one monster.
    EXPECT_EQ(runner->result().actions[0].targetSlot, 5);
    EXPECT_EQ(status->arrows, c.arrows);
    runner->finish(true);
  }
}

TEST_F(BattleOrderSequenceTest, ABasicCommandWithoutTargetsShowsMessage21) {
  fighter(0, 0, {kAttack});
  fighter(1, 0);
  fall(1, 0);
  runner->start();
  status->touch(Status::Player, 0);
  ASSERT_NO_FATAL_FAILURE(pick(kAttack));
  EXPECT_EQ(runner->currentSequence(), Order::SelectTarget);
  EXPECT_EQ(status->selectableCount(), 0);
  // Makes the next comparison mean something, since two missing messages would also be equal.
  EXPECT_FALSE(Corvane::Ui::Utils::message(1, 1, 21).empty());
  EXPECT_EQ(helpText(), Corvane::Ui::Utils::message(1, 1, 21));
  // Back from the target step goes up one level, to the action list, and not out to the member
  // choice.
  objects.backButton->callCancel();
  EXPECT_EQ(runner->currentSequence(), Order::SelectAction);
}

TEST_F(BattleOrderSequenceTest, RevivalOffersTheFallenAlliesItMayRaise) {
  fighter(0, 0, {kRevive});
  fighter(0, 1);
  fighter(0, 2);
  fall(0, 1);
  fall(0, 2);
  BtlMns_GetBtlMns(0, 2)->sts.level[70] = 1;  // may not come back
  fighter(1, 0);
  // The third argument is the target's slot. Slot 0 is refused because it is alive, slot 1 is
  // fallen and may be raised, and slot 2 is fallen but barred by its status.
  EXPECT_FALSE(Order::canTarget(0, 0, 0, kRevive));
  EXPECT_TRUE(Order::canTarget(0, 0, 1, kRevive));
  EXPECT_FALSE(Order::canTarget(0, 0, 2, kRevive));
  runner->start();
  status->touch(Status::Player, 0);
  ASSERT_NO_FATAL_FAILURE(pick(kRevive));
  ASSERT_EQ(runner->currentSequence(), Order::SelectTarget);
  EXPECT_EQ(status->selectableCount(), 1);
  status->touch(Status::Player, 1);
  // Fallen allies owe no order, so the one given to ally 0 completes the result and ends the run
  // without a return to SelectMember.
  ASSERT_EQ(results.size(), 1u) << "the only orderable ally has its order";
  EXPECT_TRUE(results[0].first);
  EXPECT_EQ(results[0].second.actions[0].act, kRevive);
  EXPECT_EQ(results[0].second.actions[0].targetSlot, 1);
  EXPECT_FALSE(runner->currentSequence().has_value());
}

TEST_F(BattleOrderSequenceTest, AnActionThatSparesItsUserKeepsTheUsersPlateHighlighted) {
  fighter(0, 0, {kBless});
  fighter(0, 1);
  runner->start();
  status->touch(Status::Player, 0);
  ASSERT_NO_FATAL_FAILURE(pick(kBless));
  ASSERT_EQ(runner->currentSequence(), Order::SelectTarget);
  EXPECT_FALSE(status->selectable(Status::Player, 0));
  EXPECT_TRUE(status->selectable(Status::Player, 1));
  // The highlight is separate from being selectable: the plate shows whose action is being aimed
  // although it cannot be chosen as a target. Leaving the step removes it again.
  EXPECT_TRUE((status->selected[{Status::Player, 0}]));
  objects.backButton->callCancel();
  EXPECT_FALSE((status->selected[{Status::Player, 0}]));
}

TEST_F(BattleOrderSequenceTest, BackInSelectMemberFinishesWithTheOrdersSoFar) {
  fighter(0, 0, {kGuard});
  fighter(0, 1, {kGuard});
  runner->start();
  EXPECT_TRUE(status->selectable(Status::Player, 0));
  // The help text follows the step: message 27 while a member is chosen, 26 once that member's
  // action list is open.
  EXPECT_EQ(helpText(), Corvane::Ui::Utils::message(1, 1, 27));
  status->touch(Status::Player, 0);
  EXPECT_EQ(helpText(), Corvane::Ui::Utils::message(1, 1, 26));
  ASSERT_NO_FATAL_FAILURE(pick(kGuard));
  EXPECT_EQ(runner->currentSequence(), Order::SelectMember);
  // Only the member still without an order blinks.
  EXPECT_FALSE((status->blinking[{Status::Player, 0}]));
  EXPECT_TRUE((status->blinking[{Status::Player, 1}]));
  EXPECT_TRUE(results.empty());
  objects.backButton->callCancel();
  ASSERT_EQ(results.size(), 1u);
  // Leaving by back still hands the result on as accepted, with the finished order kept and the
  // member not yet served left at act -1.
  EXPECT_TRUE(results[0].first);
  EXPECT_EQ(results[0].second.actions[0].act, kGuard);
  // kGuard needs no target step; the user's own slot is entered as its target.
  EXPECT_EQ(results[0].second.actions[0].targetSlot, 0);
  EXPECT_EQ(results[0].second.actions[1].act, -1);
}

TEST_F(BattleOrderSequenceTest, ANinthMonsterIsNotRememberedWhileEightKeptMonstersHoldTheHistory) {
  for (int i = 0; i < 9; ++i) keep(i, static_cast<uint32_t>(i + 1), 1);
  ASSERT_NE(SynGame_GetMonsterInfo(9), nullptr);
  fighter(1, 0);
  // Opens the action list for a monster with this uid, notes which list it opened on, switches
  // lists if asked, and leaves. A return of -1 means that no list appeared.
  auto order = [this](uint32_t uid, bool toBattleActions) -> int {
    clearBattleMonsters();
    fighter(0, 0, {kGuard, kHeal}, uid);
    fighter(1, 0);
    runner->setResult(Order::Result{});
    runner->start();
    status->touch(Status::Player, 0);
    ActList* l = list();
    // Read before the tap below, so the value is what the history or the default chose and not the
    // effect of the switch.
    const int shown = l != nullptr ? l->getInputHistory().listKind : -1;
    if (l != nullptr && toBattleActions) tapNode(Tovix2dEx::child(*l, "node_btn_sort"));
    objects.backButton->callCancel();
    runner->finish(true);
    return shown;
  };
  // Every monster with a skill starts on its skills; each switches to its battle actions.
  for (uint32_t uid = 1; uid <= 9; ++uid) EXPECT_EQ(order(uid, true), 1) << uid;
  // The eight remembered monsters reopen on their battle actions, kind 0. The ninth was switched
  // too, but found no free entry and opens on its default again, kind 1.
  for (uint32_t uid = 1; uid <= 8; ++uid) EXPECT_EQ(order(uid, false), 0) << uid;
  EXPECT_EQ(order(9, false), 1);
  // A remembered monster's own entry takes its next change though every entry is held.
  EXPECT_EQ(order(1, true), 0);
  // The call before this one switched monster 1 from its battle actions back to its skills, so its
  // own entry now says 1.
  EXPECT_EQ(order(1, false), 1);
}

// A monster never seen before opens the list on its skills when it knows one (id 8 or more).
TEST_F(BattleOrderSequenceTest, AFirstListOpensOnTheSkillsOnlyWhenTheMonsterKnowsOne) {
  struct Case {
    std::vector<int> acts;
    int listKind;
  };
  // Ids 2 and 1 are basic commands, so the first monster opens on its battle actions; id 8 is the
  // lowest that counts as a skill and moves the second one to kind 1.
  const Case cases[] = {{{kGuard, kAttack}, 0}, {{kGuard, kLowSkill}, 1}};
  // Each case raises the uid first, so the monsters are 41 and 42 and neither finds an entry left
  // by the other.
  uint32_t uid = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listKind);
    clearBattleMonsters();
    fighter(0, 0, c.acts, ++uid);
    fighter(1, 0);
    runner->setResult(Order::Result{});
    runner->start();
    status->touch(Status::Player, 0);
    ActList* l = list();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getInputHistory().listKind, c.listKind);
    objects.backButton->callCancel();
    runner->finish(true);
  }
}

TEST_F(BattleOrderSequenceTest, AHalfMpSkillShowsItsWordWhenUsableAndItsCostWhenNot) {
  for (bool silenced : {false, true}) {
    SCOPED_TRACE(silenced);
    clearBattleMonsters();
    // kBolt carries the spell attribute, so status 16 makes it unusable while the MP stays full.
    // The row is then greyed for the silence and not for its cost.
    fighter(0, 0, {kAttack, kBolt}).sts.level[16] = silenced ? 1 : 0;
    ActList* l = openFirstList();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->actionOf(1), kBolt);
    const std::vector<tovix2d::Label*> costs = costLabels(*l);
    ASSERT_GE(costs.size(), 2u);
    // A usable row shows the word for half; a greyed one shows the amount, half of 20 MP, which is
    // 10.
    EXPECT_EQ(costs[1]->getString(), silenced ? "10" : Corvane::Ui::Utils::message(4, 29, 1));
    EXPECT_EQ(Corvane::Ui::Utils::message(4, 29, 1), "Half");
    // A greyed row only shows its help, with the button off; nothing is decided.
    ASSERT_NO_FATAL_FAILURE(pick(kBolt));
    if (silenced) {
      EXPECT_EQ(runner->currentSequence(), Order::SelectAction);
      EXPECT_FALSE(help->isVisible()) << "the row's help takes the help window's place";
      Corvane::Menu::DescriptAndButton* panel = nullptr;
      Tovix2dEx::foreachChild<Corvane::Menu::DescriptAndButton>(*l, [&panel](Corvane::Menu::DescriptAndButton& p) {
        panel = &p;
        return true;
      });
      ASSERT_NE(panel, nullptr);
      EXPECT_TRUE(panel->isVisible());
      EXPECT_FALSE(panel->isEnable()) << "the choose button is off for a greyed row";
      tovix2d::Node& button = Tovix2dEx::child(Tovix2dEx::child(*l, "node_win_description_btn"), "node_btn");
      soundkit::freshSoundPlayer();
      // The button still takes the tap while it is off: it answers with the refusal sound and
      // leaves the step as it was.
      tapNode(button);
      EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Ng)})) << "the refusal sound";
      EXPECT_EQ(runner->currentSequence(), Order::SelectAction);
      runner->finish(true);
    } else {
      // The same tap on a usable row goes all the way through, because the single enemy needs no
      // target step and no other ally is waiting.
      EXPECT_FALSE(runner->currentSequence().has_value()) << "the only ally has its order";
    }
  }
}

// What a row's cost shows by the action's cost code, and where the skills begin.
TEST_F(BattleOrderSequenceTest, ARowShowsItsCostByTheCostCodeAndBasicCommandsShowNone) {
  struct Case {
    int act;
    int mp;
    bool costShown;
    std::string cost;
  };
  const std::string all = Corvane::Ui::Utils::message(4, 29, 0);
  // kLastBasic costs 1 MP in the table yet shows nothing, because the border between commands and
  // skills decides that, not the price. kAllMpToo shows its word at 200 MP but its need of 150 at
  // 100 MP.
  const Case cases[] = {
      {kLastBasic, 20, false, ""}, {kLowSkill, 20, true, "1"},  {kAllMp, 20, true, all},
      {kAllMpToo, 200, true, all}, {kAllMpToo, 100, true, "150"},  // the second code needs 150 MP
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.act);
    clearBattleMonsters();
    // One action per fighter gives one row, so the single cost label found belongs to the action
    // under test.
    BTLMNS& m = fighter(0, 0, {c.act});
    m.prm.mpmax = m.prm.mp = static_cast<decltype(m.prm.mp)>(c.mp);
    ActList* l = openFirstList();
    ASSERT_NE(l, nullptr);
    const std::vector<tovix2d::Label*> costs = costLabels(*l);
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0]->isVisible(), c.costShown);
    if (c.costShown) {
      EXPECT_EQ(costs[0]->getString(), c.cost);
    }
    objects.backButton->callCancel();
    runner->finish(true);
  }
}

// The skill list stops at the first invalid id and shows nothing when every id before it is 0.
TEST_F(BattleOrderSequenceTest, TheSkillToggleShowsTheLearnedSkillsAndNoneWhenAllAreZero) {
  struct Case {
    const char* name;
    bool learned;
    uint32_t skills;
  };
  // Two skills are expected for the learned case because the fighter helper copies both actions
  // into the skill list, kGuard included although it is a basic command.
  const Case cases[] = {{"learned", true, 2}, {"all zero", false, 0}};
  uint32_t uid = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearBattleMonsters();
    BTLMNS& m = fighter(0, 0, {kGuard, kHeal}, ++uid);
    if (!c.learned) {
      // Only the skill list is zeroed. The battle actions stay, so that view still shows two rows
      // in both cases.
      for (int16_t& a : m.info->act_list) a = 0;
    }
    fighter(1, 0);
    runner->setResult(Order::Result{});
    runner->start();
    status->touch(Status::Player, 0);
    ActList* l = list();
    ASSERT_NE(l, nullptr);
    auto& sortLabel = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*l, "node_btn_sort"), "lab_sort_on");
    const int first = l->getInputHistory().listKind;
    // The two cases open on different lists, one having a skill and the other none, so the view is
    // first brought to the battle actions.
    if (first == 1) tapNode(Tovix2dEx::child(*l, "node_btn_sort"));
    ASSERT_EQ(l->getInputHistory().listKind, 0);
    EXPECT_EQ(sortLabel.getString(), Corvane::Ui::Utils::message(4, 2, 6));
    EXPECT_EQ(l->shownCount(), 2u);
    tapNode(Tovix2dEx::child(*l, "node_btn_sort"));
    ASSERT_EQ(l->getInputHistory().listKind, 1);
    EXPECT_EQ(sortLabel.getString(), Corvane::Ui::Utils::message(4, 2, 5));
    // The zeros are not the -1 that ends the list, but they name no skill either, so the toggle
    // leads to an empty view.
    EXPECT_EQ(l->shownCount(), c.skills);
    objects.backButton->callCancel();
    runner->finish(true);
  }
}

// Under status 87 every skill costs 1 MP, and the list shows that 1 in yellow.
TEST_F(BattleOrderSequenceTest, AOneMpCostUnderStatus87IsYellow) {
  for (bool oneMp : {false, true}) {
    SCOPED_TRACE(oneMp);
    clearBattleMonsters();
    // kHeal costs 2 MP in the table, so the status changes both the number and the color, while
    // the other pass shows the plain 2 in white.
    fighter(0, 0, {kGuard, kHeal}).sts.level[87] = oneMp ? 1 : 0;
    ActList* l = openFirstList();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->actionOf(1), kHeal);
    const std::vector<tovix2d::Label*> costs = costLabels(*l);
    ASSERT_GE(costs.size(), 2u);
    EXPECT_EQ(costs[1]->getString(), oneMp ? "1" : "2");
    EXPECT_EQ(costs[1]->getTextColor(), oneMp ? tovix2d::Color4B(255, 255, 0, 255) : tovix2d::Color4B(255, 255, 255, 255));
    objects.backButton->callCancel();
    runner->finish(true);
  }
}

TEST_F(BattleOrderSequenceTest, TheDescriptionModeOutlivesTheList) {
  fighter(0, 0, {kGuard, kHeal});
  // With a second ally the run continues after the first order, so a second list can be opened to
  // see whether the mode survived.
  fighter(0, 1, {kGuard});
  runner->start();
  status->touch(Status::Player, 0);
  ActList* l = list();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(ActList::sharedDescriptionMode(), 0);
  tapNode(Tovix2dEx::child(*l, "node_btn_description"));
  EXPECT_EQ(ActList::sharedDescriptionMode(), 1);
  // A first tap only selects and shows the help; the second decides.
  ASSERT_NO_FATAL_FAILURE(pick(kGuard));
  EXPECT_EQ(runner->currentSequence(), Order::SelectAction);
  // In this mode the row's own help takes the place of the help window, which is hidden while a
  // row is selected.
  EXPECT_FALSE(help->isVisible());
  // Turning the mode off brings the help window back; on again, the row is picked afresh.
  tapNode(Tovix2dEx::child(*l, "node_btn_description"));
  EXPECT_TRUE(help->isVisible());
  // Turning the mode off and on drops the selected row, so the tap after it selects again and two
  // taps are needed before kGuard is decided.
  tapNode(Tovix2dEx::child(*l, "node_btn_description"));
  ASSERT_NO_FATAL_FAILURE(pick(kGuard));
  EXPECT_EQ(runner->currentSequence(), Order::SelectAction);
  ASSERT_NO_FATAL_FAILURE(pick(kGuard));
  EXPECT_EQ(runner->currentSequence(), Order::SelectMember);
  status->touch(Status::Player, 1);
  ASSERT_NE(list(), nullptr);
  EXPECT_EQ(ActList::sharedDescriptionMode(), 1);
  // The mode is shared by the action lists and not held by one of them, so the test switches it
  // back; left on, it would make a first tap in later tests only select.
  tapNode(Tovix2dEx::child(*list(), "node_btn_description"));
  EXPECT_EQ(ActList::sharedDescriptionMode(), 0);
}

}  // namespace
