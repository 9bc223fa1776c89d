#include "Script/sScript.h"

#include <gtest/gtest.h>

#include <string>

#include "EventFiles.h"
#include "Script/ScriptProcessor.h"
#include "romgen/EventScriptCompiler.h"

namespace {

float& var(int i) { return ScriptProcessor::Process::m_var[i]; }

// Block 250 waits two frames; the end block records its parameter; the skip block marks v5.
const char* const kDemo =
    "block 250\n Mov v1, 1\n Wait 2\n End\n"
    "block 254\n Mov v3, p0\n Mov v4, 1\n End\n"
    "block 249\n Mov v5, 1\n End\n";

class sScriptTest : public ::testing::Test {
protected:
  void write(const std::string& name, const std::string& source) {
    files.write(name, romgen::compileEventScript(source, name));
  }
  EventFiles files;
  sScript script;
};

TEST_F(sScriptTest, ADemoRunsItsBlockThenItsEndBlockWithParameterZero) {
  write("Demo/demo005.e", kDemo);
  script.CommonSetDemo(5);
  ASSERT_TRUE(script.IsRunning());
  EXPECT_TRUE(script.IsSkippable());
  EXPECT_EQ(var(1), 0.0f) << "the block runs in the frames";
  int frames = 0;
  while (script.UpdateScript()) ++frames;
  EXPECT_EQ(frames, 3) << "Wait 2 reached in frame 1 lets the end run in frame 4";
  EXPECT_EQ(var(1), 1.0f);
  EXPECT_EQ(var(4), 1.0f);
  EXPECT_EQ(var(3), 0.0f);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(script.GetDemoReader().GetScriptPtr(), nullptr) << "the demo script is released";
  EXPECT_EQ(script.m_demo_no, -1);
}

TEST_F(sScriptTest, ForceEndRunsTheEndBlockWithParameterOne) {
  write("Demo/demo005.e", kDemo);
  script.CommonSetDemo(5);
  script.UpdateScript();
  script.ForceEnd();
  EXPECT_EQ(var(3), 1.0f);
  EXPECT_EQ(var(4), 1.0f);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_FALSE(script.UpdateScript());
}

TEST_F(sScriptTest, TheSkipRunsTheSkipBlockAndEndsTheDemo) {
  write("Demo/demo005.e", kDemo);
  script.CommonSetDemo(5);
  script.UpdateScript();
  script.Shutdown();
  EXPECT_EQ(var(5), 1.0f);
  EXPECT_EQ(var(3), 1.0f);
  EXPECT_EQ(script.mEndFlag, 1);
  EXPECT_FALSE(script.IsRunning());
}

TEST_F(sScriptTest, SkippingDependsOnTheDemoNumber) {
  EXPECT_FALSE(script.IsSkippable()) << "no demo";
  write("Demo/demo197.e", kDemo);
  script.CommonSetDemo(197);
  EXPECT_TRUE(script.IsRunning());
  EXPECT_FALSE(script.IsSkippable());
}

TEST_F(sScriptTest, AMissingDemoFallsBackToTheDefaultScriptAndWithoutItsBlockNothingRuns) {
  write("Field/DEFAULT.e", "block 143\n End\n");
  script.CommonSetDemo(9);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_FALSE(script.UpdateScript());
  write("Field/DEFAULT.e", "block 250\n Mov v6, 1\n End\n");
  script.CommonSetDemo(9);
  EXPECT_TRUE(script.IsRunning());
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(var(6), 1.0f);
}

TEST_F(sScriptTest, ADamagedDemoStopsWithItsReasonKept) {
  romgen::EventScriptWriter w;
  w.block(250);
  w.record(1045, {}, 3);
  w.block(254);
  w.end();
  files.write("Demo/demo005.e", w.bytes());
  script.CommonSetDemo(5);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_FALSE(script.IsRunning());
  EXPECT_NE(script.GetLastError().find("length 3"), std::string::npos) << script.GetLastError();
}

TEST_F(sScriptTest, AFieldMapsScriptIsNotReadWhileADemoIsLoaded) {
  write("Field/m02.e", "block 143\n End\n");
  write("Demo/demo005.e", kDemo);
  script.CommonSetDemo(5);
  EXPECT_FALSE(script.ReadData("m02"));
  EXPECT_FALSE(script.GetFieldReader().ExistEventBlock(143));
  script.ForceEnd();
  EXPECT_TRUE(script.ReadData("m02"));
  EXPECT_TRUE(script.GetFieldReader().ExistEventBlock(143));
}

TEST_F(sScriptTest, AnAreaChangeEndsTheFieldBlockAndClearsTheParametersButLeavesADemo) {
  write("Field/m02.e", "block 143\n Mov v6, 1\n Wait 5\n End\n");
  write("Demo/demo005.e", kDemo);
  ASSERT_TRUE(script.ReadData("m02"));
  script.StartFieldScript_StartNewArea();
  script.UpdateScript();
  ASSERT_TRUE(script.IsRunning());
  EXPECT_EQ(var(6), 1.0f);
  script.AreaChangeRelease();
  EXPECT_FALSE(script.IsRunning()) << "leaving the area ends the field block";
  script.AreaChangeInit();
  EXPECT_EQ(var(6), 0.0f) << "entering an area starts the parameters afresh";

  script.CommonSetDemo(5);
  script.UpdateScript();
  ASSERT_EQ(var(1), 1.0f);
  script.AreaChangeRelease();
  EXPECT_TRUE(script.IsRunning()) << "a loaded demo is not the field's to end";
  script.AreaChangeInit();
  EXPECT_EQ(var(1), 1.0f);
  script.ForceEnd();
}

}  // namespace
