/*
 * Drives the battle menu frame by frame and checks what it leaves in the engine's global state,
 * then does the same for the quick-result sequence. The fixture seats two allies and one enemy; a
 * menu test calls make(), then usually open() to request input, feeds in taps or finished sequence
 * results, and waits with untilHandedOver() where a turn is decided. Rules, items, flags and the
 * monster keep outlive a single test, so whatever the fixture does not reset is put back by the
 * test that changed it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMainState.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Battle/Communication.h"
#include "Corvane/Battle/Menu/FighterFixture.h"
#include "Corvane/Battle/Menu/Logic/SequenceFixture.h"
#include "Corvane/Battle/Menu/Main.h"
#include "Corvane/Battle/Menu/Object/MainCommand.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Battle/Menu/TimeLimit.h"
#include "Corvane/Ui/Utils.h"
#include "Corvane/Menu/MonsterPlateFixture.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/Item.h"
#include "Script/SynMsg.h"
#include "Script/WndMsg.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Battle/Auto/AutoBattleSeq.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "romgen/ActTblWriter.h"
#include "tovix2d/base/SteadyClock.h"

namespace {

using Corvane::Battle::Menu::Main;
using Corvane::Battle::Menu::Object::MainCommand;
namespace Logic = Corvane::Battle::Menu::Logic;
using Corvane::Menu::Button::eBehavior;
using Corvane::Battle::Menu::Object::Status;

constexpr int kAttack = 1;  // one enemy
constexpr uint64_t kRuleTimeUp = 1ull << 28;

// Holds at most one menu, in root. Tests that need a fresh menu for each case detach the old one,
// clear root and run a frame before calling make() again.
class BattleMenuMainTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    // The wrapper is needed because a failed ASSERT inside a helper returns from that helper
    // alone; without it the suite would go on with incomplete data.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battle-main-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    // The action table is written with a single action, so the number used by attackOrder() is one
    // the engine knows. The read has to return 1 before any test relies on it.
    romgen::ActTblWriter acts;
    romgen::ActRow attack;
    attack.range = 1;
    acts.set(kAttack, attack);
    writeParam("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    clearBattleMonsters();
    // These globals are set here and again in TearDown, so neither a value left by another suite
    // nor a test stopped halfway by a failed ASSERT decides the next result.
    Btl_SetRule(0);
    Btl_SetBtlType(0);
    BtlMain_SetCmdKind(0);
    BtlItem_CleanData(false);
    BtlMainDetail::state().cmdLimit = BtlMainDetail::CmdLimit{};
    Communication::BattleCmdTimeOutReset();
    // Two allies and one enemy. They have to be seated after clearBattleMonsters(), which would
    // wipe them.
    for (int slot = 0; slot < 2; ++slot) fighter(0, slot);
    fighter(1, 0);
  }
  void TearDown() override {
    // root is null when the test never made a menu or has already detached it. The menu goes
    // before the battle data is emptied, and a frame runs in between.
    if (root) root->removeFromParent();
    root = nullptr;
    frame();
    clearBattleMonsters();
    Btl_SetRule(0);
    Btl_SetBtlType(0);
    BtlMain_SetCmdKind(0);
    BtlItem_CleanData(false);
    BtlMainDetail::state().cmdLimit = BtlMainDetail::CmdLimit{};
    Action_ReleaseActTbl();
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  static BTLMNS& fighter(int side, int slot) {
    BTLMNS& m = seatFighter(side, slot);
    // Gives each seat its own id: ally slot 1 becomes 100 + 0 + 1 = 101 and enemy slot 0 becomes
    // 100 + 4 + 0 = 104. The party change test names the allies by these numbers.
    m.info->uid = static_cast<uint32_t>(100 + 4 * side + slot);
    m.prm.hpmax = 50;
    m.prm.hp = 50;
    return m;
  }
  void make() {
    root = Main::create();
    // The menu is put into the scene first and set up afterwards.
    scene->addChild(root.get());
    root->setup();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      root->update();
      frame();
    }
  }
  // Runs frames until the command input is open (the screen-in clip has ended).
  void open() {
    // Command kind 1 is the engine's request for input. The loop gives up after 300 frames, so a
    // menu that stays shut fails the test instead of hanging it.
    BtlMain_SetCmdKind(1);
    for (int i = 0; i < 300 && root->commandPanel()->isAllDisabled(); ++i) step();
    ASSERT_FALSE(root->commandPanel()->isAllDisabled()) << "the menu did not open";
  }
  // Runs frames until the turn has been handed to the engine.
  void untilHandedOver() {
    // isReadyForInput() is also true before the menu has opened, so this wait only means something
    // after open(); called earlier, it would return at once.
    for (int i = 0; i < 300 && !root->isReadyForInput(); ++i) step();
    ASSERT_TRUE(root->isReadyForInput()) << "the turn was not handed over";
  }
  static Logic::OrderSequence::Result attackOrder(int member) {
    Logic::OrderSequence::Result r;
    // Only this member's entry is filled and the others keep their defaults. Orders for two
    // members are therefore joined by copying one entry into the other result.
    Logic::OrderSequence::Result::Action& a = r.actions[static_cast<size_t>(member)];
    a.act = kAttack;
    a.member = member;
    a.targetSet = true;
    a.targetSide = 1;
    a.targetSlot = 0;
    return r;
  }
  static void clearAllyActions() {
    // Action number 6 differs from kAttack, so finding 6 after a hand-over proves that the slot
    // was not written.
    for (int slot = 0; slot < 4; ++slot) *BtlAI_GetActorAction(0, slot) = BTLAI_ACT{6, 0, -1, 0, 0};
  }

  tovix2d::RefPtr<Main> root;
};

TEST_F(BattleMenuMainTest, TheMenuOpensOnlyOnTheEnginesRequestAndFightHandsOverTheOrders) {
  make();
  step(5);
  // At rest the menu reports ready while its commands are disabled; once open, both answers are
  // reversed.
  EXPECT_TRUE(root->isReadyForInput());
  EXPECT_TRUE(root->commandPanel()->isAllDisabled());
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_FALSE(root->isReadyForInput());

  // Has to come before the hand-over, otherwise an action left in slot 0 could not be told from
  // one written by the menu.
  clearAllyActions();
  root->onOrderResult(true, attackOrder(1));
  EXPECT_FALSE(root->orders().actions[1].isInvalid());
  root->tapCommand(MainCommand::Fight);
  ASSERT_NO_FATAL_FAILURE(untilHandedOver());
  EXPECT_EQ(BtlMain_GetCmdKind(), Main::Fight);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kAttack);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->tgt_side, 1);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->fixed, 1);
  EXPECT_EQ(BtlAI_GetActorAction(0, 0)->act_no, 6) << "no order, no hand-over";
  // Once handed over, the command and the orders are forgotten, so the next turn starts without
  // them.
  EXPECT_EQ(root->commandKind(), Main::None);
  EXPECT_TRUE(root->orders().actions[1].isInvalid());

  // A hand-over alone does not reopen the menu.
  step(10);
  EXPECT_TRUE(root->commandPanel()->isAllDisabled());
  ASSERT_NO_FATAL_FAILURE(open());
}

TEST_F(BattleMenuMainTest, ATacticsChangeClearsTheOrderItOverrulesButAnUnchangedOneKeepsTheAI) {
  make();
  ASSERT_NO_FATAL_FAILURE(open());
  BtlMns_GetBtlMns(0, 0)->prm.tactics = 1;
  BtlMns_GetBtlMns(0, 1)->prm.tactics = 1;
  // Records the current tactics as the turn-start values, so both allies must already hold 1. The
  // later steps that go back to 1 are judged against this record.
  BtlMns_SetTurnInitTacticsAll();
  BtlMns_GetBtlMns(0, 0)->btl_flg = 4;
  Logic::OrderSequence::Result both = attackOrder(0);
  both.actions[1] = attackOrder(1).actions[1];
  root->onOrderResult(true, both);

  // Slot 1 takes new tactics: the AI thinks again and its order goes. Slot 0 is not changed.
  Logic::TacticsSequence::Result tactics;
  // One entry for each ally slot, with -1 where there is no value. Slot 0 carries 1 but is not
  // flagged as changed, so its order has to survive; slot 1 goes from 1 to 3.
  tactics.tactics = {1, 3, -1, -1};
  tactics.changed = {false, true, false, false};
  root->onTacticsResult(true, tactics);
  EXPECT_EQ(BtlMns_GetBtlMns(0, 1)->prm.tactics, 3);
  // Bit value 4 of btl_flg is the request for the AI to think again.
  EXPECT_NE(BtlMns_GetBtlMns(0, 1)->btl_flg & 4, 0);
  EXPECT_TRUE(root->orders().actions[1].isInvalid());
  EXPECT_FALSE(root->orders().actions[0].isInvalid()) << "not changed, not touched";

  // Back to the turn-start value with no order left: the re-think request is dropped.
  tactics.tactics = {-1, 1, -1, -1};
  // The changed flags still name slot 1 from the step before; only its value goes back from 3 to
  // 1. Its order was cleared by the first change, so nothing is left that would need a new
  // decision.
  root->onTacticsResult(true, tactics);
  EXPECT_EQ(BtlMns_GetBtlMns(0, 1)->prm.tactics, 1);
  EXPECT_EQ(BtlMns_GetBtlMns(0, 1)->btl_flg & 4, 0);

  clearAllyActions();
  root->tapCommand(MainCommand::Fight);
  ASSERT_NO_FATAL_FAILURE(untilHandedOver());
  EXPECT_EQ(BtlAI_GetActorAction(0, 0)->act_no, kAttack);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, 6) << "the order cleared by the tactics change";

  // Next turn: tactics set back to the turn-start value while an order stands still ask the AI
  // again, and the order goes.
  ASSERT_NO_FATAL_FAILURE(open());
  root->onOrderResult(true, attackOrder(0));
  // Cleared first, so that finding the bit afterwards proves this call set it.
  BtlMns_GetBtlMns(0, 0)->btl_flg = 0;
  tactics.tactics = {1, -1, -1, -1};
  tactics.changed = {true, false, false, false};
  root->onTacticsResult(true, tactics);
  // Slot 0 also returns to its turn-start value of 1, as slot 1 did above, but here an order was
  // standing. That alone turns the outcome round: the request is set instead of dropped.
  EXPECT_NE(BtlMns_GetBtlMns(0, 0)->btl_flg & 4, 0);
  EXPECT_TRUE(root->orders().actions[0].isInvalid());
}

TEST_F(BattleMenuMainTest, ScoutResetsTheOrdersFleeKeepsThemAndAChangeHandsBothRows) {
  make();
  struct Case {
    const char* name;
    int kind;
    bool orderKept;
  };
  // One menu goes through the three kinds as three turns in a row, so each case also shows that
  // the menu can be opened again after the previous decision.
  const Case cases[] = {{"scout", Main::Scout, false}, {"flee", Main::Flee, true}, {"change", Main::Change, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(open());
    // Without this, the attack handed over by an earlier turn could pass for an order kept in this
    // one.
    clearAllyActions();
    root->onOrderResult(true, attackOrder(0));
    if (c.kind == Main::Scout) {
      Logic::ScoutSequence::Result scout;
      scout.decided = true;
      scout.target = 2;
      // Starts from 0, so the 2 checked below can only have come from the scout result.
      BtlSct_SetTargetPartyNo(0);
      root->onScoutResult(true, scout);
    } else if (c.kind == Main::Flee) {
      Logic::EscapeSequence::Result flee;
      flee.decided = true;
      root->onEscapeResult(true, flee);
    } else {
      Logic::MemberSequence::Result change;
      change.decided = true;
      // The rows hold monster ids, with 0 for an empty place. 101 before 100 swaps the two allies
      // seated by SetUp, and 107 is an id that SetUp gives to nobody, so the checks show the
      // numbers arriving as they were given.
      change.party = {101, 100, 0, 0};
      change.standby = {107, 0, 0, 0};
      root->onMemberResult(true, change);
    }
    ASSERT_NO_FATAL_FAILURE(untilHandedOver());
    EXPECT_EQ(BtlMain_GetCmdKind(), c.kind);
    EXPECT_EQ(BtlAI_GetActorAction(0, 0)->act_no, c.orderKept ? kAttack : 6);
    if (c.kind == Main::Scout) {
      EXPECT_EQ(BtlSct_GetTargetPartyNo(), 2);
    }
    if (c.kind == Main::Change) {
      EXPECT_EQ(BtlChg_GetChangeParty(0), 101u);
      EXPECT_EQ(BtlChg_GetChangeParty(1), 100u);
      EXPECT_EQ(BtlChg_GetChangeParty(2), 0u);
      EXPECT_EQ(BtlChg_GetChangeStandby(0), 107u);
    }
  }
}

TEST_F(BattleMenuMainTest, EveryRunButTheEscapesLocksTheAutoButtons) {
  struct Case {
    MainCommand::eCommandType command;
    bool locked;
  };
  const Case cases[] = {{MainCommand::Escape, false}, {MainCommand::Scout, true}, {MainCommand::Strategy, true}};
  // A usable AUTO button is drawn in plain white and a locked one in some other colour, so the
  // colour is what tells the lock from outside.
  const tovix2d::Color3B white(255, 255, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    make();
    ASSERT_NO_FATAL_FAILURE(open());
    tovix2d::Node& autoOn = Tovix2dEx::child(root->nodeTree(), "node_btn_auto_01");
    // Checked before the tap, so that a colour change afterwards is due to the command.
    ASSERT_EQ(autoOn.getColor(), white) << "usable while the commands are open";
    root->tapCommand(c.command);
    EXPECT_EQ(autoOn.getColor() != white, c.locked);
    root->removeFromParent();
    root = nullptr;
    frame();
  }
}

TEST_F(BattleMenuMainTest, AnUndecidedRunReturnsToTheCommandsAndDecidesNothing) {
  make();
  ASSERT_NO_FATAL_FAILURE(open());
  root->tapCommand(MainCommand::Strategy);
  EXPECT_TRUE(root->commandPanel()->isAllDisabled());
  // Default results carry no decision. The leading flag is passed both as true and as false, and
  // in neither case may the turn's input end.
  root->onEscapeResult(true, Logic::EscapeSequence::Result{});
  root->onScoutResult(false, Logic::ScoutSequence::Result{});
  root->onMemberResult(true, Logic::MemberSequence::Result{});
  step(3);
  EXPECT_FALSE(root->commandPanel()->isAllDisabled());
  EXPECT_FALSE(root->isReadyForInput());
  EXPECT_EQ(root->commandKind(), Main::None);
}

TEST_F(BattleMenuMainTest, CommandBehavioursFollowTheRulesAndTheWholeTurnItem) {
  make();
  constexpr eBehavior on = Corvane::Menu::Button::Execute;
  constexpr eBehavior off = Corvane::Menu::Button::Disable;
  struct Case {
    const char* name;
    uint64_t rules;
    int item;
    eBehavior fight, escape, order, strategy;
  };
  // The bits are shifted from 1ull because bit 34 does not fit a 32-bit integer. Each row changes
  // one thing against the plain one, so a command that goes off has a single cause.
  const Case cases[] = {
      {"plain", 0, 0, on, on, on, on},
      {"item 411", 0, 411, off, off, off, off},
      {"bit 3 no flight", 1ull << 3, 0, on, off, on, on},
      {"bit 12 no flight", 1ull << 12, 0, on, off, on, on},
      {"bit 24 no orders", 1ull << 24, 0, on, on, off, on},
      {"bit 14 no tactics", 1ull << 14, 0, on, on, on, off},
      {"bit 34 no orders or tactics", 1ull << 34, 0, on, on, off, off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Btl_SetRule(c.rules);
    // Drops the item of the row before; otherwise item 411 would keep the commands off in the rows
    // after it.
    BtlItem_CleanData(false);
    if (c.item != 0) BtlItem_SetItem(static_cast<uint16_t>(c.item), 0, 0);
    EXPECT_EQ(root->getCommandBehavior(MainCommand::Fight), c.fight);
    EXPECT_EQ(root->getCommandBehavior(MainCommand::Escape), c.escape);
    EXPECT_EQ(root->getCommandBehavior(MainCommand::Order), c.order);
    EXPECT_EQ(root->getCommandBehavior(MainCommand::Strategy), c.strategy);
  }
  // No item usable in battle is held, and bits 1 and 34 forbid items anyway.
  Btl_SetRule(0);
  BtlItem_CleanData(false);
  EXPECT_EQ(root->getCommandBehavior(MainCommand::Item), off);
  // Changes need two members or a standby one: the engine counts none here.
  EXPECT_EQ(root->getCommandBehavior(MainCommand::Change), off);
  // None stands for no command, and neither the rules nor the missing items and members switch it
  // off.
  EXPECT_EQ(root->getCommandBehavior(MainCommand::None), on);
}

// Scouting, while the engine allows it, is off only once an item other than meat is set.
TEST_F(BattleMenuMainTest, ScoutIsOffWhileAnItemOtherThanMeatIsSetOrTheEnemyIsAngry) {
  constexpr int kHerb = 20;
  constexpr int kMeat = 21;
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  items[kHerb].effect_kind = 1;
  items[kMeat].effect_kind = 30;
  // The table is handed over as a bare pointer and a count, so the vector lives to the end of the
  // test and the table is released before the vector goes.
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  make();
  constexpr eBehavior on = Corvane::Menu::Button::Execute;
  constexpr eBehavior off = Corvane::Menu::Button::Disable;
  struct Case {
    const char* name;
    int item;
    bool angry;
    eBehavior scout;
  };
  const Case cases[] = {
      {"no item", 0, false, on}, {"meat", kMeat, false, on}, {"herb", kHerb, false, off}, {"angry", 0, true, off}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the scouting state afresh, so anger from one row cannot reach another. It is called
    // once more after the loop because the fixture does not reset it.
    BtlSct_InitStart();
    if (c.angry) BtlSct_SetAngry();
    BtlItem_CleanData(false);
    if (c.item != 0) BtlItem_SetItem(static_cast<uint16_t>(c.item), 0, 0);
    EXPECT_EQ(root->getCommandBehavior(MainCommand::Scout), c.scout);
  }
  BtlSct_InitStart();
  BtlItem_CleanData(false);
  Item_ReleaseItemTbl();
}

// Items need one held that is usable in battle, and neither rule bit 1 nor 34.
TEST_F(BattleMenuMainTest, TheItemCommandNeedsABattleItemAndNoRuleAgainstIt) {
  constexpr int kHerb = 20;
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  // This flag value makes the herb count as usable in battle; an entry left at zero would not.
  items[kHerb].item_flag = 2;
  items[kHerb].stack_limit = 99;
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  make();
  constexpr eBehavior on = Corvane::Menu::Button::Execute;
  constexpr eBehavior off = Corvane::Menu::Button::Disable;
  struct Case {
    const char* name;
    bool held;
    uint64_t rules;
    eBehavior item;
  };
  const Case cases[] = {
      {"held", true, 0, on},
      {"none held", false, 0, off},
      {"bit 1", true, 1ull << 1, off},
      {"bit 34", true, 1ull << 34, off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // AddItem takes a difference, not a total. Starting from none, the four rows add 1, -1, 1 and
    // 0, so each reaches its own count whatever the row before left behind.
    SynGame_AddItem(kHerb, static_cast<short>((c.held ? 1 : 0) - SynGame_GetItemNum(kHerb)));
    Btl_SetRule(c.rules);
    EXPECT_EQ(root->getCommandBehavior(MainCommand::Item), c.item);
  }
  // Gives back whatever is still held, since the bag is not emptied by the fixture.
  SynGame_AddItem(kHerb, static_cast<short>(-SynGame_GetItemNum(kHerb)));
  Item_ReleaseItemTbl();
}

// A change needs a second member in the party or one on standby, and no rule against it.
TEST_F(BattleMenuMainTest, TheChangeCommandNeedsASecondMemberOrAStandbyOne) {
  make();
  constexpr eBehavior on = Corvane::Menu::Button::Execute;
  constexpr eBehavior off = Corvane::Menu::Button::Disable;
  struct Case {
    const char* name;
    int party, standby;
    uint64_t rules;
    eBehavior change;
  };
  // The last row has two members and a standby one, which would be enough without a rule, so only
  // bit 25 can switch the command off.
  const Case cases[] = {
      {"one alone", 1, 0, 0, off},
      {"two", 2, 0, 0, on},
      {"one and a standby", 1, 1, 0, on},
      {"two under bit 25", 2, 1, 1ull << 25, off},
  };
  const auto seat = [](int party, int standby) {
    // Removes the fighters seated by SetUp, which would otherwise be counted too. Standby records
    // are not part of that clearing, so the loop below writes all four of them, taken or not.
    clearBattleMonsters();
    for (int slot = 0; slot < 4; ++slot) {
      BtlDlvr_GetPartyAllyInfo(slot)->info.kind = static_cast<int16_t>(slot < party ? 1 : 0);
      BtlDlvr_GetStnbyAllyInfo(slot)->info.kind = static_cast<int16_t>(slot < standby ? 1 : 0);
    }
    // The places are filled in the hand-over records and only then copied to the battle monsters;
    // the copy has to come last to see them.
    BtlMns_CopyDlvrToMns();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seat(c.party, c.standby);
    Btl_SetRule(c.rules);
    EXPECT_EQ(root->getCommandBehavior(MainCommand::Change), c.change);
  }
  // Leaves party and standby empty, as TearDown does not clear the standby records.
  seat(0, 0);
}

TEST_F(BattleMenuMainTest, ATimeOutUnwindsAnOpenOrderListDecidesFightAndNoticesOnce) {
  Btl_SetBtlType(2);
  Btl_SetRule(kRuleTimeUp);
  make();
  ASSERT_NO_FATAL_FAILURE(open());
  root->tapCommand(MainCommand::Order);
  // The visible back button shows that the order list is open, which is the state the time-out has
  // to unwind.
  EXPECT_TRUE(root->backButton()->isVisible());
  // One time-out already counted: this one reaches the limitation.
  Communication::BattleCmdTimeOut();
  // With a limit of 30 s and a start 31 s in the past, the time is already over at the next
  // update, so the test does not have to wait.
  BtlMainDetail::state().cmdLimit.limit = 30.0f;
  // An online duel's clock runs on steady time: 31 s since the command phase began.
  BtlMainDetail::state().cmdLimit.start = tovix2d::SteadyClock::now() - std::chrono::seconds(31);
  clearAllyActions();
  step();
  ASSERT_NO_FATAL_FAILURE(untilHandedOver());
  EXPECT_EQ(BtlMain_GetCmdKind(), Main::Fight);
  ASSERT_NE(root->noticeWindow(), nullptr);
  // Kept so that later checks can tell the same window from a newly made one, which a mere null
  // check could not.
  tovix2d::Node* notice = root->noticeWindow();
  step(5);
  EXPECT_EQ(root->noticeWindow(), notice) << "one notice while it is open";
  EXPECT_FALSE(root->backButton()->isVisible());

  // The next turn times out too while the notice is still open: no second notice.
  BtlMainDetail::state().cmdLimit.start = tovix2d::SteadyClock::now();
  // The start was moved to the present just above, because with the old one the 30 s would already
  // be over while the menu was still opening.
  ASSERT_NO_FATAL_FAILURE(open());
  Communication::BattleCmdTimeOut();
  BtlMainDetail::state().cmdLimit.start = tovix2d::SteadyClock::now() - std::chrono::seconds(31);
  step();
  ASSERT_NO_FATAL_FAILURE(untilHandedOver());
  EXPECT_EQ(root->noticeWindow(), notice);
}

TEST_F(BattleMenuMainTest, AFullKeepRejectsScoutWithAWarningThatBackCloses) {
  // An entry with a uid other than 0 counts as taken, so filling all 1000 leaves no room for a
  // scouted monster.
  for (int i = 0; i < 1000; ++i) SynGame_GetAllMonsterInfo()[i].uid = static_cast<uint32_t>(i + 1);
  make();
  ASSERT_NO_FATAL_FAILURE(open());
  // Reject differs from Disable: the button still accepts a tap and answers it with the warning,
  // which a disabled one would not.
  EXPECT_EQ(root->getCommandBehavior(MainCommand::Scout), Corvane::Menu::Button::Reject);
  // The first tap may only bring the scout button's group to the front.
  for (int tap = 0; tap < 2 && !root->helpWindow()->isVisible(); ++tap) {
    // The loop ends as soon as the warning is visible, so no second tap lands on a screen that
    // already shows it. The 40 frames leave time for the panel to move between taps.
    tapNode(*root->commandPanel()->button(MainCommand::Scout).getRoot());
    step(40);
  }
  EXPECT_TRUE(root->helpWindow()->isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*root->helpWindow(), "lab_player").getString(),
            Corvane::Ui::Utils::message(1, 1, 7));
  EXPECT_TRUE(root->commandPanel()->isAllDisabled());
  EXPECT_TRUE(root->backButton()->isVisible());
  root->backButton()->callCancel();
  EXPECT_FALSE(root->helpWindow()->isVisible());
  EXPECT_FALSE(root->backButton()->isVisible());
  EXPECT_FALSE(root->commandPanel()->isAllDisabled());
  EXPECT_FALSE(root->isReadyForInput()) << "still in this turn's input";
  // The keep is not reset by the fixture, and a full one would turn scouting away in later tests.
  for (int i = 0; i < 1000; ++i) SynGame_GetAllMonsterInfo()[i].uid = 0;
}

TEST_F(BattleMenuMainTest, APlateOpensTheStatusWindowWithItsOwnBackAndTimeInTimedBattles) {
  struct Case {
    int battleType;
    Status::eSide side;
    bool timed;
  };
  // Battle types 2 and 6 run against a clock and type 0 does not. The timed rows cover both a
  // plate of the player and one of the enemy.
  const Case cases[] = {{0, Status::Player, false}, {6, Status::Enemy, true}, {2, Status::Player, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.battleType);
    Btl_SetBtlType(c.battleType);
    make();
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(root->statusWindow(), nullptr);
    root->tapPlate(Status::toSynGameValue(c.side), 0);
    ASSERT_NE(root->statusWindow(), nullptr);
    ASSERT_NE(root->statusBackButton(), nullptr);
    EXPECT_NE(root->statusBackButton(), root->backButton());
    int times = 0;
    // Finds the clock by its type among the button's children, so the count shows both a missing
    // and a doubled one.
    for (tovix2d::Node* n : root->statusBackButton()->getChildren()) {
      times += dynamic_cast<Corvane::Battle::Menu::TimeLimit*>(n) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(times, c.timed ? 1 : 0);
    // An enemy's page tells no traits: that tab is dark.
    EXPECT_EQ(Tovix2dEx::child(*root->statusWindow(), "node_tab_battle", "node_tab_characteristic").getColor() !=
                  tovix2d::Color3B(255, 255, 255),
              c.side == Status::Enemy);
    EXPECT_TRUE(root->commandPanel()->isAllDisabled());
    root->statusBackButton()->callCancel();
    // The window is gone only after a further update, not at the moment of the cancel.
    step();
    EXPECT_EQ(root->statusWindow(), nullptr);
    EXPECT_FALSE(root->commandPanel()->isAllDisabled());
    root->removeFromParent();
    root = nullptr;
    frame();
  }
}

TEST_F(BattleMenuMainTest, WithRandomBattleOnEachTurnPressesFightAfterThePressClip) {
  make();
  root->commandPanel()->setRandomBattle(true);
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    // open() is not used here because the menu presses Fight by itself; the loop watches the
    // engine's command kind leave 1 instead. The second turn shows that the setting outlasts a
    // hand-over.
    BtlMain_SetCmdKind(1);
    for (int i = 0; i < 300 && BtlMain_GetCmdKind() == 1; ++i) step();
    EXPECT_EQ(BtlMain_GetCmdKind(), Main::Fight);
    EXPECT_TRUE(root->isReadyForInput());
  }
}

// The whole-turn item is set at once, marks its target and turns random battle off.
TEST_F(BattleMenuMainTest, TheWholeTurnItemIsSetAtOnceAndStopsRandomBattle) {
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  items[411].item_flag = 3;
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  make();
  root->commandPanel()->setRandomBattle(true);
  // Makes sure random battle was on, so that finding it off later is the work of the item.
  ASSERT_TRUE(root->commandPanel()->isRandomBattle());
  ASSERT_NO_FATAL_FAILURE(open());
  Logic::ItemSequence::Result item;
  item.decided = true;
  item.item = 411;
  item.target = 1;
  root->onItemResult(true, item);
  // The engine already has the item although no command has been decided and no hand-over has
  // taken place.
  EXPECT_EQ(BtlItem_GetItemNo(), 411);
  EXPECT_EQ(BtlItem_GetInfo().slot, 1);
  EXPECT_FALSE(root->commandPanel()->isRandomBattle());
  EXPECT_EQ(root->getCommandBehavior(MainCommand::Fight), Corvane::Menu::Button::Disable);
  EXPECT_EQ(root->commandKind(), Main::None) << "an item alone decides nothing";
  Item_ReleaseItemTbl();
}

// A whole-side item marks the side's living monsters; a revival (effect kind 3) marks the
// fallen ones too, whatever its first category.
TEST_F(BattleMenuMainTest, AWholeSideRevivalAlsoMarksTheFallenAllies) {
  constexpr int kHerb = 20;
  constexpr int kFeather = 21;
  constexpr int kSnare = 22;
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  // The three items share range and category, so differences between the rows come only from the
  // effect kind or from the side they are thrown at.
  for (int id : {kHerb, kFeather, kSnare}) {
    items[static_cast<size_t>(id)].item_flag = 2;
    items[static_cast<size_t>(id)].range = 1;
    items[static_cast<size_t>(id)].category = 8;
  }
  items[kHerb].effect_kind = 1;
  items[kFeather].effect_kind = 3;
  items[kSnare].unused49 = 1;  // thrown at the enemy
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  // The second ally is marked as fallen before the menu is made, so its plate is there from the
  // start in that state.
  fighter(0, 1).prm.death = 1;
  make();
  ASSERT_NO_FATAL_FAILURE(open());
  // Two allies sit in the middle places of the four-place row.
  const auto marked = [this](const char* place) {
    // Place a02 belongs to the living ally in slot 0 and a03 to the fallen one in slot 1.
    return Tovix2dEx::child(root->nodeTree(), place, "node_icon_item").isVisible();
  };
  struct Case {
    const char* name;
    int item, target, side;
    bool living, fallen;
  };
  // Target 4 lies past the last slot, 3, and goes with the whole ally side. The snare comes last
  // on purpose: the revival before it has lit both marks, so the row shows them being taken away.
  const Case cases[] = {{"recovery", kHerb, 4, 0, true, false},
                        {"revival", kFeather, 4, 0, true, true},
                        {"at an enemy, the allies' marks go", kSnare, 0, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Logic::ItemSequence::Result r;
    r.decided = true;
    r.item = c.item;
    r.target = c.target;
    root->onItemResult(true, r);
    EXPECT_EQ(BtlItem_GetItemNo(), c.item);
    EXPECT_EQ(BtlItem_GetInfo().side, c.side);
    EXPECT_EQ(marked("node_ms_a02"), c.living);
    EXPECT_EQ(marked("node_ms_a03"), c.fallen);
  }
  Item_ReleaseItemTbl();
}

// The quick result: a fade-in of at least 47 frames, then the outcome shown until a touch.
TEST_F(BattleMenuMainTest, TheQuickResultHoldsItsFadeInAndWaitsForATouch) {
  // The sequence is fed from the hand-over records filled below, so the fighters seated by SetUp
  // are removed first.
  clearBattleMonsters();
  BtlDlvr_SetEnmyOffsetHP(1.0f, 1.0f, 1.0f, 1.0f);
  BTLDLVR_PARTY& ally = *BtlDlvr_GetPartyAllyInfo(0);
  ally.info.kind = 1;
  // 200 HP against 10 makes the victory certain, so the test can look at timing alone.
  ally.info.prm.hpmax = ally.info.prm.hp = 200;
  BTLDLVR_PARTY& enemy = *BtlDlvr_GetPartyEnmyInfo(0);
  enemy.info.kind = 1;
  enemy.info.prm.hpmax = enemy.info.prm.hp = 10;
  BtlDlvr_SetFinMode(0);
  Corvane::Battle::AutoBattleSeq seq;
  seq.Start();
  int frames = 0;
  // Counts the updates until a touch is awaited. The limit of 400 ends the loop if that never
  // happens, and the ASSERT after it reports the failure.
  for (; frames < 400 && !seq.isWaitingTouch(); ++frames) {
    seq.Update();
    WndMsgManageUpdate_Main();
    frame();
  }
  ASSERT_TRUE(seq.isWaitingTouch());
  EXPECT_GE(frames, 47 + 2) << "the fade-in holds at least 47 frames";
  EXPECT_TRUE(seq.isVictory());
  EXPECT_EQ(seq.messageIndex(), 0);
  for (int i = 0; i < 10; ++i) seq.Update();
  EXPECT_EQ(seq.state(), Corvane::Battle::AutoBattleSeq::WaitTouch) << "no touch, no end";
  seq.onTouch();
  seq.Update();
  // The first update after the touch only removes the touch node. The state is still WaitTouch
  // then, so state() and isWaitingTouch() disagree for that moment.
  EXPECT_EQ(seq.state(), Corvane::Battle::AutoBattleSeq::WaitTouch);
  EXPECT_FALSE(seq.isWaitingTouch()) << "the touch node goes with the touch";
}

// Orders given earlier in the turn are shown again when the order list is reopened, so that
// ordering the rest completes the party.
TEST_F(BattleMenuMainTest, ReopeningTheOrdersStartsWithThoseAlreadyGiven) {
  make();
  ASSERT_NO_FATAL_FAILURE(open());
  // Only member 1 has an order, so the reopened list must show that one and leave member 0 open to
  // be ordered.
  root->onOrderResult(true, attackOrder(1));
  root->tapCommand(MainCommand::Order);
  EXPECT_FALSE(root->orderRunner().result().actions[1].isInvalid());
  EXPECT_TRUE(root->orderRunner().result().actions[0].isInvalid());
  // Leaving the list with the back button must not cost the order: the menu's own orders() is
  // checked, not the list's working result.
  root->backButton()->callCancel();
  EXPECT_FALSE(root->orders().actions[1].isInvalid());
}

// Closing the status window or the scout warning gives the AUTO buttons back, except while
// the whole-turn item is chosen.
TEST_F(BattleMenuMainTest, ClosingAWindowUnlocksAutoUnlessTheWholeTurnItemIsChosen) {
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  // Both items can be used in battle, but only 411 takes the whole turn. Item 20 is the
  // counterpart that shows an ordinary item does not keep the buttons locked.
  items[411].item_flag = 3;
  items[20].item_flag = 2;
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  const tovix2d::Color3B white(255, 255, 255);
  struct Case {
    const char* name;
    int item;
    bool warning;
    bool lockedAfter;
  };
  const Case cases[] = {{"status, plain item", 20, false, false},
                        {"status, item 411", 411, false, true},
                        {"warning, plain item", 20, true, false},
                        {"warning, item 411", 411, true, true}};
  // Filled for the warning rows, where scouting must be turned away. The status rows run with the
  // same full keep and do not depend on it.
  for (int i = 0; i < 1000; ++i) SynGame_GetAllMonsterInfo()[i].uid = static_cast<uint32_t>(i + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make();
    ASSERT_NO_FATAL_FAILURE(open());
    Logic::ItemSequence::Result item;
    item.decided = true;
    item.item = c.item;
    item.target = 0;
    root->onItemResult(true, item);
    tovix2d::Node& autoOn = Tovix2dEx::child(root->nodeTree(), "node_btn_auto_01");
    if (c.warning) {
      for (int tap = 0; tap < 2 && !root->helpWindow()->isVisible(); ++tap) {
        // An item other than meat normally switches scouting off, yet the warning has to appear
        // here with one set: the full keep is judged before the item.
        tapNode(*root->commandPanel()->button(MainCommand::Scout).getRoot());
        step(40);
      }
      ASSERT_TRUE(root->helpWindow()->isVisible());
      EXPECT_NE(autoOn.getColor(), white) << "locked while the warning is shown";
      root->backButton()->callCancel();
    } else {
      // The status rows open the window from the first ally's plate, and the cancel below goes to
      // the window's own back button, not to the shared one.
      root->tapPlate(0, 0);
      ASSERT_NE(root->statusWindow(), nullptr);
      EXPECT_NE(autoOn.getColor(), white) << "locked while the window is open";
      root->statusBackButton()->callCancel();
    }
    step();
    EXPECT_EQ(autoOn.getColor() != white, c.lockedAfter);
    root->removeFromParent();
    root = nullptr;
    frame();
    // Item 411 left in place would keep the next row's buttons locked from the start.
    BtlItem_CleanData(false);
  }
  for (int i = 0; i < 1000; ++i) SynGame_GetAllMonsterInfo()[i].uid = 0;
  Item_ReleaseItemTbl();
}

// The command panel's layout follows the story: flag 1707 before flag 1706.
TEST_F(BattleMenuMainTest, TheCommandLayoutFollowsTheEventFlags) {
  struct Case {
    bool f1706, f1707;
    int layout;
  };
  const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    // Both flags are written in each row, set or not, so no row inherits one from the row before.
    SynGame_SetEvtBitFlg(1706, c.f1706 ? 1 : 0);
    SynGame_SetEvtBitFlg(1707, c.f1707 ? 1 : 0);
    EXPECT_EQ(MainCommand::layoutOfSave(), c.layout);
  }
  // Event flags belong to the game's save state and are not reset by the fixture.
  SynGame_SetEvtBitFlg(1706, 0);
  SynGame_SetEvtBitFlg(1707, 0);
}

// A lost battle (finish mode 2) keeps the AUTO buttons locked while the commands are open.
TEST_F(BattleMenuMainTest, ALostBattleLocksTheAutoButtons) {
  const tovix2d::Color3B white(255, 255, 255);
  struct Case {
    uint8_t finMode;
    bool locked;
  };
  const Case cases[] = {{0, false}, {1, false}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.finMode));
    make();
    ASSERT_NO_FATAL_FAILURE(open());
    // The finish mode is set after opening, since the point is the lock while the commands are
    // already usable; the step lets the menu notice it. Mode 1 shows that a finished battle alone
    // does not lock.
    BtlFin_SetFinMode(c.finMode);
    step();
    EXPECT_EQ(Tovix2dEx::child(root->nodeTree(), "node_btn_auto_01").getColor() != white, c.locked);
    // Neither SetUp nor TearDown resets the finish mode, so it must not stay at 2 for the next
    // case.
    BtlFin_SetFinMode(0);
    root->removeFromParent();
    root = nullptr;
    frame();
  }
}

// The device back key answers the shared back button while a run is going on, and is off
// again once it has finished.
TEST_F(BattleMenuMainTest, TheDeviceBackKeyLeavesARunningCommand) {
  make();
  ASSERT_NO_FATAL_FAILURE(open());
  root->tapCommand(MainCommand::Strategy);
  step();
  // Confirms that the command is really running; otherwise open commands after the key press would
  // prove nothing.
  ASSERT_TRUE(root->commandPanel()->isAllDisabled());
  pressBackKey();
  step();
  EXPECT_FALSE(root->commandPanel()->isAllDisabled()) << "the key took the player back";
  EXPECT_FALSE(root->backButton()->isVisible());
}

}  // namespace

namespace {

TEST_F(BattleMenuMainTest, TheQuickResultShowsItsMessagesThenWritesTheOutcomeBack) {
  struct Case {
    int allyHp, enemyHp, fine;
    // Message indices in the order they appear: 0 for a win or 1 for a loss, then 5 when the fine
    // count is not zero. The finish mode that goes with them is 1 for a win and 2 for a loss.
    std::vector<int> messages;
    int finMode;
  };
  // The enemy of 98 HP counts 100 x 0.9: 88 HP ties and wins.
  const Case cases[] = {
      {87, 98, 0, {1}, 2},
      {88, 98, 0, {0}, 1},
      {200, 10, 1, {0, 5}, 1},
      {10, 500, 1, {1, 5}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.allyHp) + " " + std::to_string(c.enemyHp) + " " + std::to_string(c.fine));
    clearBattleMonsters();
    BtlDlvr_SetEnmyOffsetHP(1.0f, 1.0f, 1.0f, 1.0f);
    BTLDLVR_PARTY& ally = *BtlDlvr_GetPartyAllyInfo(0);
    ally.info.kind = 1;
    ally.info.prm.hpmax = ally.info.prm.hp = static_cast<int16_t>(c.allyHp);
    BTLDLVR_PARTY& enemy = *BtlDlvr_GetPartyEnmyInfo(0);
    enemy.info.kind = 1;
    enemy.info.prm.hpmax = enemy.info.prm.hp = static_cast<int16_t>(c.enemyHp);
    BtlDlvr_SetFinMode(0);
    // Set to 3 so that the 99 found at the end must have been written by the sequence.
    BtlDlvr_SetTurnCnt(3);
    BtlDlvr_SetFineCount(c.fine);
    // A free battle keeps the hand-over's enemies as they are, without an enemy table.
    const int type = Btl_SetBtlType(6);
    Corvane::Battle::AutoBattleSeq seq;
    seq.Start();
    // Type 6 is needed only while Start() runs. The setter returned the type in force before,
    // which is put back here so that it does not leak into the next case.
    Btl_SetBtlType(type);
    // The player taps the middle of the screen every few frames while a message is up.
    std::vector<int> shown;
    bool waited = false;
    const tovix2d::Vec2 middle(375.0f, 667.0f);
    for (int frames = 0; frames < 2000 && !seq.IsEnd(); ++frames) {
      const bool waiting = seq.isWaitingTouch();
      // Notes a message only on the change from not waiting to waiting; without that, the same
      // index would be recorded on every frame it stays up.
      if (waiting && !waited) {
        shown.push_back(seq.messageIndex());
        EXPECT_EQ(BtlDlvr_GetFinMode(), 0) << "nothing is written before the last touch";
      }
      waited = waiting;
      const bool up3 = seq.state() == Corvane::Battle::AutoBattleSeq::WaitTouch ||
                       seq.state() == Corvane::Battle::AutoBattleSeq::CloseMessage;
      // A tap is a press on a frame divisible by 8 and a release on the next one, for example 16
      // and 17, followed by six idle frames. Nothing is pressed outside these two states, so the
      // fade-in cannot swallow a tap.
      if (up3 && frames % 8 == 0) down(1, middle);
      if (up3 && frames % 8 == 1) up(1, middle);
      seq.Update();
      frame();
    }
    // The loop ends after 2000 frames at the latest, so a sequence that hangs is reported here
    // with its state and the number of messages it got through.
    ASSERT_TRUE(seq.IsEnd()) << "state " << seq.state() << " shown " << shown.size();
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(BtlDlvr_GetFinMode(), c.finMode);
    EXPECT_EQ(BtlDlvr_GetTurnCnt(), 99);
  }
  // The fine count is not part of the fixture's reset, and a leftover 1 would add message 5 to a
  // later run.
  BtlDlvr_SetFineCount(0);
}

}  // namespace
