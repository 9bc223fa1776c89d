/*
 * Compiles short event scripts into the test's own event files and runs them frame by frame,
 * checking the demo commands for the map, the layout scroll and the battle effect. Each test calls
 * run for frame 0, steps further with UpdateScript where needed, and then reads the script's
 * fields or the shared script variables.
 */
#include <gtest/gtest.h>

#include <string>

#include "EventFiles.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMap.h"
#include "romgen/EventScriptCompiler.h"

namespace {

class ScriptCommandsDemoTest : public ::testing::Test {
protected:
  void SetUp() override { script.InitProcesParameter(); }
  // Runs the records' first frame; true while the block still runs.
  bool run(const std::string& records) {
    files.write("Field/m06.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m06"));
    EXPECT_TRUE(script.ReadData("m06"));
    script.StartFieldScript_StartNewArea();
    return script.UpdateScript();
  }
  static float v(int i) { return ScriptProcessor::Process::m_var[i]; }

  EventFiles files;
  sScript script;
};

TEST_F(ScriptCommandsDemoTest, DemoReadMapFallsBackToTheFirstMapAndKeepsTheFirstWorld) {
  const int first = FieldMap::GetMapId("MAA01");
  const int other = FieldMap::GetMapId("FDB01");
  ASSERT_GE(first, 0);
  ASSERT_GE(other, 0);
  ASSERT_NE(FieldMap::GetMapIdToWorldId(first), FieldMap::GetMapIdToWorldId(other));
  // The unknown name ZZZ99 resolves to the map of MAA01, and the second record is only reached by
  // the next UpdateScript.
  EXPECT_TRUE(run(" DemoReadMap \"ZZZ99\"\n DemoReadMap \"FDB01\"\n")) << "each ends the frame";
  EXPECT_EQ(script.mDemoMap, first);
  EXPECT_EQ(script.mDemoWorld, FieldMap::GetMapIdToWorldId(first));
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_EQ(script.mDemoMap, other);
  EXPECT_EQ(script.mDemoWorld, FieldMap::GetMapIdToWorldId(first)) << "the world of the first stays";
  EXPECT_FALSE(script.UpdateScript());
}

TEST_F(ScriptCommandsDemoTest, DemoScrollLytHoldsTheNextRecordForItsFramesAndOne) {
  ASSERT_TRUE(run(" Mov r0, 3\n DemoScrollLyt\n Mov v0, 1\n"));
  int frame = 0;
  // Counts the calls after frame 0 until Mov v0 has run. The limit of 10 ends the loop when the
  // variable never changes.
  while (v(0) == 0.0f && frame < 10) {
    ++frame;
    script.UpdateScript();
  }
  EXPECT_EQ(frame, 4) << "reached in frame 0, the next record runs in frame 3 + 1";
}

TEST_F(ScriptCommandsDemoTest, DemoBattleEffectChoosesTheWayBack) {
  EXPECT_FALSE(run(" Mov r0, 2\n DemoBattleEffect\n"));
  EXPECT_EQ(script.m_return_transition, 2);
}

}  // namespace
