/*
 * Runs small scripts through the script processor one frame at a time and checks what they leave
 * behind. A test loads script text, or an image built record by record, starts block 0 and calls
 * Update once per frame. Results are read from the variable and register stores, the task slots,
 * the error flag and the finished state. Update returns true in the frame that finishes the block.
 * Tests that loop over cases reuse one fixture, so they clear the stores before loading the next
 * script.
 */
#include "Script/ScriptProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Script/ScriptFieldControl.h"
#include "ScriptFixture.h"

namespace {

class ScriptProcessorTest : public ::testing::Test, public ScriptFixture {};

// The field's talk window, counted where the processor closes it.
class WindowField : public ScriptFieldControl {
public:
  void ForceCloseMessageWindow() override { ++closed; }
  void EndScreenMsg() override { ++captionsEnded; }
  // Counters rather than flags, so that a second close can be told from the first: the shutdown
  // test expects 1 and then 2.
  int closed = 0;
  int captionsEnded = 0;
};

// The frame (1 = the first Update) in which variable 1 is set, or 0 within n frames.
int frameOfMark(ScriptFixture& s, int n) {
  for (int f = 1; f <= n; ++f) {
    s.processor->Update();
    if (s.var(1) != 0.0f) return f;
  }
  return 0;
}

// A wait of n reached in frame 1 lets the next record run in frame n + 2: Wait 3 gives frame 5.
// Zero and negative counts still cost one frame, hence frame 2 for both 0 and -4.
TEST_F(ScriptProcessorTest, WaitLetsTheNextRecordRunNPlusOneFramesLater) {
  struct Case {
    const char* wait;
    float r2;
    int frame;
  };
  for (const Case& c : {Case{"1", 0, 3}, Case{"3", 0, 5}, Case{"r2", 2, 4}, Case{"0", 0, 2}, Case{"-4", 0, 2}}) {
    // Without this, v1 would still be 1 from the case before and frameOfMark would report its very
    // first frame.
    clearStores();
    reg(2) = c.r2;
    load(std::string("block 0\n Wait ") + c.wait + "\n Mov v1, 1\n Wait 100\n End\n");
    ASSERT_TRUE(start());
    processor->Update();  // frame 1: the Wait is reached
    reg(2) = 50;          // read when the wait began, so this changes nothing
    // The 1 added is the frame already run above. If the mark never comes, the sum is 1, which
    // matches no case.
    EXPECT_EQ(frameOfMark(*this, 10) + 1, c.frame) << "Wait " << c.wait;
  }
}

// Mod drops the fractions and keeps the sign of the left operand: 7.9 and 2.5 become 7 and 2,
// leaving 1. A zero divisor returns the left operand, and the lowest int with -1 must give 0, a
// division that is undefined in plain C++. The bit operations clamp to the unsigned 32-bit range
// instead, so -1 and NaN count as 0 and 5e9 as the maximum.
TEST_F(ScriptProcessorTest, ArithmeticAndLogicFollowTheirIntegerRules) {
  struct Case {
    const char* op;
    float a, b, result;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"Mod", -7, 2, -1},  {"Mod", -7, 0, -7},          {"Mod", 7.9f, 2.5f, 1},   {"Mod", -2147483648.0f, -1, 0},
      {"And", 6, 3, 2},    {"And", -1, 3, 0},           {"Or", 6, 3, 7},          {"Xor", 6, 3, 5},
      {"Or", 5e9f, 0, 4294967295.0f}, {"And", nan, 7, 0}, {"Add", 1.5f, 2, 3.5f}, {"Sub", 1, 3, -2},
      {"Mul", 4, -2.5f, -10},         {"Div", 7, 2, 3.5f},
  };
  for (const Case& c : cases) {
    clearStores();
    // The operands go through variables, not script text, so that NaN and the large values reach
    // the operator unchanged.
    var(10) = c.a;
    var(11) = c.b;
    load(std::string("block 0\n ") + c.op + " v0, v10, v11\n End\n");
    ASSERT_TRUE(start());
    EXPECT_TRUE(processor->Update());
    EXPECT_EQ(var(0), c.result) << c.op << " " << c.a << " " << c.b;
  }
}

TEST_F(ScriptProcessorTest, ComparisonsSetTheFlagThatTheJumpsTest) {
  struct Case {
    const char* cmp;
    float a, b;
    bool flag;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{"CmpLe", 3, 3, true}, Case{"CmpLt", 3, 3, false}, Case{"CmpGe", 2, 3, false},
                        Case{"CmpGe", 3, 3, true}, Case{"CmpGt", 3, 3, false},
                        Case{"CmpGt", 4, 3, true}, Case{"CmpEq", 1, 1, true}, Case{"CmpNe", 1, 1, false},
                        Case{"CmpNe", nan, nan, true}, Case{"CmpEq", nan, nan, false}, Case{"CmpLe", nan, 1, false}}) {
    // Each comparison is run with both jumps, so a flag that is stuck at one value fails in either
    // direction.
    for (const char* jump : {"Je", "Jne"}) {
      clearStores();
      var(10) = c.a;
      var(11) = c.b;
      load(std::string("block 0\n ") + c.cmp + " v10, v11\n " + jump +
           " taken\n Mov v0, 1\n End\ntaken:\n Mov v0, 2\n End\n");
      ASSERT_TRUE(start());
      processor->Update();
      // Je jumps on a set flag and Jne on a clear one. For CmpLt 3, 3 the flag is false, so Je
      // falls through to store 1 and Jne jumps to store 2.
      const bool taken = (std::string(jump) == "Je") == c.flag;
      EXPECT_EQ(var(0), taken ? 2.0f : 1.0f) << c.cmp << " " << jump;
    }
  }
}

TEST_F(ScriptProcessorTest, MovStoresByKindAndAnUnknownDestinationStoresNothing) {
  reg(3) = 9;
  load("block 0\n Mov v5, r3\n Mov p2, 4\n Mov r15, v5\n Mov _, 7\n Mov v300, 1\n Mov v0, 1\n End\n");
  ASSERT_TRUE(start());
  EXPECT_TRUE(processor->Update());
  EXPECT_EQ(var(5), 9.0f);
  // m_prm is a static member, so this store is shared by the tasks and is read without naming a
  // slot.
  EXPECT_EQ(ScriptProcessor::Process::m_prm[2], 4.0f);
  EXPECT_EQ(reg(15), 9.0f);
  EXPECT_EQ(var(0), 1.0f) << "the records after the empty stores ran";
}

TEST_F(ScriptProcessorTest, CallsReturnInReverseOrderAndTheLastEndFinishesTheBlock) {
  load("block 0\n Call a\n Add v0, v0, 100\n End\n"
       "a:\n Call b\n Add v0, v0, 10\n End\n"
       "b:\n Add v0, v0, 1\n End\n");
  ASSERT_TRUE(start());
  EXPECT_TRUE(processor->Update());
  // Each routine adds its own decimal digit, 1 in b, 10 in a and 100 in the block, so a missing
  // digit shows which return failed.
  EXPECT_EQ(var(0), 111.0f);
  EXPECT_FALSE(processor->HasError());
}

TEST_F(ScriptProcessorTest, ChildTasksRunInSlotOrderInTheFrameTheyStart) {
  load("block 0\n Task one\n Task two\n Wait 5\n End\n"
       "one:\n Mov v1, 1\n Wait 100\n End\n"
       "two:\n Mov v2, 1\n Wait 100\n End\n");
  ASSERT_TRUE(start());
  EXPECT_FALSE(processor->Update());
  EXPECT_EQ(var(1), 1.0f);
  EXPECT_EQ(var(2), 1.0f) << "slot 2 runs after slot 0 in the same frame";
  EXPECT_EQ(processor->GetEmptyPrcs(), 3);
  // Slot 0 ends while the children still wait: the block has finished.
  EXPECT_EQ(run(10), 6);
  EXPECT_TRUE(processor->m_process[1].m_active);
}

// Slots run in ascending order within a frame. Slot 1 has had its turn, and ended, before slot 3
// starts the new task there, so that task has to wait for the next pass.
TEST_F(ScriptProcessorTest, ATaskStartedIntoAnEarlierSlotFirstRunsInTheNextFrame) {
  load("block 0\n Task quick\n Task idle\n Task starter\n Wait 10\n End\n"
       "quick:\n End\n"
       "idle:\n Wait 100\n End\n"
       "starter:\n Task late\n Wait 100\n End\n"
       "late:\n Mov v1, 1\n Wait 100\n End\n");
  ASSERT_TRUE(start());
  EXPECT_FALSE(processor->Update()) << "a child task's end does not finish the block";
  EXPECT_TRUE(processor->m_process[1].m_active) << "slot 3 started it in the slot that slot 1 left";
  EXPECT_EQ(var(1), 0.0f);
  processor->Update();
  EXPECT_EQ(var(1), 1.0f);
}

TEST_F(ScriptProcessorTest, ATaskWithNoFreeSlotStartsNothingAndTheParentGoesOn) {
  load("block 0\n Task t\n Task t\n Task t\n Task t\n Mov v0, 1\n Wait 10\n End\n"
       "t:\n Add v1, v1, 1\n Wait 100\n End\n");
  ASSERT_TRUE(start());
  processor->Update();
  // There are four slots and the block holds slot 0, so three of the four Task records succeed.
  // The fourth is passed over without an error.
  EXPECT_EQ(var(1), 3.0f);
  EXPECT_EQ(var(0), 1.0f);
  EXPECT_EQ(processor->GetEmptyPrcs(), -1);
}

TEST_F(ScriptProcessorTest, OpcodesWithoutAHandlerAreSkippedByTheirLength) {
  for (const char* op : {"op 600 1 2 3", "op 777", "op 1023 9 9", "op 1054 5", "op 4000000000 1", "op 565 7 7 7 7",
                         "GetShopDataDownload", "op 0", "op 1025 3"}) {
    clearStores();
    load(std::string("block 0\n ") + op + "\n Mov v0, 1\n End\n");
    ASSERT_TRUE(start());
    EXPECT_TRUE(processor->Update()) << op;
    // The Mov is reached only if the skip lands exactly on the next record, whatever number of
    // operands the unknown one carries.
    EXPECT_EQ(var(0), 1.0f) << op;
    EXPECT_FALSE(processor->HasError()) << op;
  }
}

TEST_F(ScriptProcessorTest, ADamagedScriptStopsTheBlockWithAnError) {
  struct Case {
    const char* what;
    void (*build)(romgen::EventScriptWriter&);
  };
  const Case cases[] = {
      {"length 0", [](romgen::EventScriptWriter& w) { w.record(1045, {}, 0); }},
      {"length 4", [](romgen::EventScriptWriter& w) { w.record(5, {}, 4); }},
      {"length past the end", [](romgen::EventScriptWriter& w) { w.record(5, {1, 2, 3, 4}, 4000); }},
      {"wait without its operand", [](romgen::EventScriptWriter& w) { w.record(1035); }},
      {"arith cut short", [](romgen::EventScriptWriter& w) { w.words(1046, {0, 0, 0, 0}); }},
      {"jump out of the area", [](romgen::EventScriptWriter& w) { w.jumpTo(1036, 100000); }},
      {"negative jump", [](romgen::EventScriptWriter& w) { w.jumpTo(1036, -8); }},
      {"task at a bad offset", [](romgen::EventScriptWriter& w) {
         w.jumpTo(1034, 5000);
         // This wait would keep the block's own task alive beyond the three frames allowed below,
         // so the stop has to come from the child's error.
         w.wait(romgen::EventScriptWriter::imm(10));
       }},
      {"endless recursion", [](romgen::EventScriptWriter& w) {
         w.label("again");
         w.call("again");
       }},
      {"a loop that never waits", [](romgen::EventScriptWriter& w) {
         w.label("spin");
         w.jmp("spin");
       }},
      {"no block end", [](romgen::EventScriptWriter& w) { w.mov(romgen::EventScriptWriter::var(0), romgen::EventScriptWriter::imm(1)); }},
  };
  for (const Case& c : cases) {
    clearStores();
    romgen::EventScriptWriter w;
    w.block(0);
    c.build(w);
    loadImage(w.image());
    ASSERT_TRUE(start()) << c.what;
    // State 2 is the finished state. The recursion and the loop without a wait show that the
    // processor cuts off a runaway script itself; otherwise Update would not return.
    EXPECT_TRUE(run(3) <= 3 && processor->m_state == 2) << c.what;
    EXPECT_TRUE(processor->HasError()) << c.what;
    EXPECT_EQ(processor->GetEmptyPrcs(), 0) << c.what << ": every task has ended";
  }
}

TEST_F(ScriptProcessorTest, ForceEndEndsEveryTaskAlsoInsideACall) {
  load("block 0\n Task t\n Call sub\n End\nsub:\n Wait 100\n End\nt:\n Wait 100\n End\n");
  ASSERT_TRUE(start());
  WindowField field;
  processor->m_control = &field;
  // After this frame slot 0 is waiting one call deep in sub and slot 1 is waiting in t, so
  // ForceEnd has to end a nested task and a child.
  processor->Update();
  EXPECT_EQ(field.closed, 0);
  processor->ForceEnd();
  EXPECT_EQ(processor->m_state, 2);
  EXPECT_EQ(processor->GetEmptyPrcs(), 0);
  EXPECT_FALSE(processor->m_process[1].m_active) << "the child task ended too";
  EXPECT_EQ(field.closed, 1) << "the talk window is closed with the block";
  EXPECT_EQ(processor->CreateChildTask(0), 0) << "no child task without the block's own";
  EXPECT_EQ(processor->GetEmptyPrcs(), 0);
}

TEST_F(ScriptProcessorTest, ShutdownRunsTheSkipBlockAtOnceInAFreeSlot) {
  load("block 0\n Wait 100\n End\nblock 249\n Mov v7, 1\n Wait 1\n Mov v8, 1\n End\n");
  ASSERT_TRUE(start());
  WindowField field;
  processor->m_control = &field;
  processor->Update();
  // With -1 there is no block to run, but the window and the screen message are still ended. The
  // waiting block keeps slot 0, which is why the skip block below lands in slot 1.
  processor->Shutdown(-1);
  EXPECT_EQ(field.closed, 1) << "a demo without a skip block still closes its window";
  EXPECT_EQ(field.captionsEnded, 1) << "and ends its screen message";
  EXPECT_EQ(var(7), 0.0f);
  processor->Shutdown(reader.GetStartScriptCounter(249));
  EXPECT_EQ(field.closed, 2);
  // No Update lies between, so Shutdown itself gave the skip block its first turn.
  EXPECT_EQ(var(7), 1.0f);
  EXPECT_EQ(var(8), 0.0f) << "its turn ends at its first wait";
  EXPECT_TRUE(processor->m_process[1].m_active);
}

// The skip block starts afresh in the slot it takes: a slot left by an ended task still holds
// its stop, and a task abandoned in slot 3 its wait count.
TEST_F(ScriptProcessorTest, ShutdownStartsTheSkipBlockAfreshInTheSlotItTakes) {
  struct Case {
    const char* what;
    const char* block0;
    int slot;
    bool storesCleared;
  };
  const Case cases[] = {
      {"every slot busy", "block 0\n Task w\n Task w\n Task w\n Wait 100\n End\nw:\n Wait 100\n End\n", 3, true},
      {"a child task that ended", "block 0\n Task q\n Wait 100\n End\nq:\n End\n", 1, false},
  };
  for (const Case& c : cases) {
    clearStores();
    load(std::string(c.block0) + "block 249\n Mov v7, 1\n Wait 1\n Mov v8, 1\n End\n");
    ASSERT_TRUE(start()) << c.what;
    processor->Update();
    processor->Update();
    // Marker values that the scripts never touch, so a change in them can come only from Shutdown.
    var(9) = 5;
    reg(4) = 3;
    processor->Shutdown(reader.GetStartScriptCounter(249));
    EXPECT_TRUE(processor->m_process[c.slot].m_active) << c.what;
    EXPECT_EQ(var(9), c.storesCleared ? 0.0f : 5.0f) << c.what;
    EXPECT_EQ(reg(4), c.storesCleared ? 0.0f : 3.0f) << c.what;
    EXPECT_EQ(var(7), 1.0f) << c.what << ": the skip block ran at once";
    // The skip block reached its Wait 1 inside Shutdown, which counts as its first frame, so v8 is
    // set by the second Update. A leftover stop or wait count in the slot would hold it back
    // longer.
    processor->Update();
    EXPECT_EQ(var(8), 0.0f) << c.what;
    processor->Update();
    EXPECT_EQ(var(8), 1.0f) << c.what << ": its one-frame wait ended two frames on";
  }
}

}  // namespace
