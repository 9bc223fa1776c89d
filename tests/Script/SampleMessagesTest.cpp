// The sample game's message files: names come from the parameter sources, talk from the texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "../SampleData.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/SynMsg.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

class SampleMessagesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-messages-", {"messages"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    SynMsg_SetResident();
  }
  static void TearDownTestSuite() {
    SynMsg_ReleaseResident();
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  static std::filesystem::path s_out;
};
std::filesystem::path SampleMessagesTest::s_out;

std::u16string text(unsigned char g, unsigned char s, unsigned short m) {
  return CreateAnalysisMessage(GetMessageStartPoint(g, s, m), nullptr, true);
}

TEST_F(SampleMessagesTest, EveryResidentGroupLoads) {
  for (int g = 0; g < kMsgGroupNum; ++g) {
    if (g == 22) continue;
    EXPECT_NE(SynMsg_GetGroupFile(g), nullptr) << SynMsg_GroupBaseName(g);
  }
}

// A first keyword carries the space that parts it from the second in a key's name.
TEST_F(SampleMessagesTest, NamesReadFromTheParameterSources) {
  struct Case {
    unsigned char group, section;
    unsigned short number;
    std::u16string expected;
  } cases[] = {
      {2, 0, 1, u"Puddlewig"}, {3, 0, 1, u"Sprout Tonic"}, {5, 0, 10, u"Spark Bolt I"},
      {8, 0, 4, u"Twin Step"}, {6, 0, 1, u"Sparkcraft"},   {21, 6, 1, u"Sunny "},
      {21, 7, 1, u"Cave"},      {3, 1, 1, u"Keen I"},       {3, 1, 4, u"Sturdy II"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.group, c.section, c.number), c.expected) << c.number;
}

TEST_F(SampleMessagesTest, TalkTextsCarryTheirCodesAndMacros) {
  SetMcrItemNo(1);
  EXPECT_EQ(text(20, 0, 0), u"You found Sprout Tonic!");
  const std::u16string marked = CreateAnalysisMessage(GetMessageStartPoint(12, 0, 1), nullptr, false);
  EXPECT_NE(marked.find(std::u16string{0x8000, 0x15}), std::u16string::npos);
  EXPECT_NE(marked.find(std::u16string{0x8000, 0x12}), std::u16string::npos);
}

// The battle's endings name the team or player put in macro text 0 as UTF-16; the value
// texts hold numbers of other messages and must not show there.
TEST_F(SampleMessagesTest, BattleEndingsShowTheNameOfMacroText0) {
  ClearMcrMesBuf();
  SetMcrMesBuf_Num(7, 0);
  SetMcrMesBuf16_ExitMsg(u"Mira", 0);
  EXPECT_EQ(text(1, 0, 11), u"Mira won the battle!");
  EXPECT_EQ(text(1, 0, 12), u"Mira lost the battle...");
  EXPECT_EQ(text(1, 0, 14), u"The opponent gave up. Mira wins!");
  EXPECT_EQ(text(1, 0, 15), u"Mira gave up the battle.");
}

}  // namespace
