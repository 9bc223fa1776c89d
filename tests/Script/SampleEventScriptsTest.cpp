// The sample event scripts as the data builder makes them: the title's demo keeps running
// until it is ended, and the default field script has the new-area block.
#include <gtest/gtest.h>

#include <filesystem>

#include "../SampleData.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"
#include "Script/sScript.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

TEST(SampleEventScriptsTest, TheTitleDemoRunsUntilItIsEndedAndTheDefaultScriptHasItsBlock) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-events-", {"events"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  {
    sScript script;
    script.CommonSetDemo(197);
    ASSERT_TRUE(script.IsRunning());
    EXPECT_FALSE(script.IsSkippable());
    for (int frame = 0; frame < 91; ++frame) ASSERT_TRUE(script.UpdateScript()) << frame;
    EXPECT_EQ(ScriptProcessor::Process::m_var[0], 3.0f) << "one count every 30 frames from frame 31";
    EXPECT_EQ(ScriptProcessor::Process::m_var[1], 6.0f) << "the child task counts every 15 frames";
    script.ForceEnd();
    EXPECT_EQ(ScriptProcessor::Process::m_var[3], 1.0f) << "the end block saw the forced end";
    EXPECT_TRUE(script.GetLastError().empty());

    ScriptReader reader;
    reader.ReadScriptFile("Field/DEFAULT.e");
    EXPECT_TRUE(reader.ExistEventBlock(143));
  }
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(out);
}

}  // namespace
