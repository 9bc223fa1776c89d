// Message files read into their groups and the lookup over them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Script/MsgData.h"
#include "Script/SynMsg.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The loaded groups are global and outlive a test, so they are released both before and after each
// one. The demand-loaded group needs a release of its own because it is not one of the resident
// groups.
class SynMsgTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_root = corvane_test::makeTempFolder("synmsg");
    fs::create_directories(m_root / "Message");
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
    SynMsg_ReleaseResident();
    SynMsg_ReleaseGroup(kMsgDemandLoadIndex);
  }
  void TearDown() override {
    SynMsg_ReleaseResident();
    SynMsg_ReleaseGroup(kMsgDemandLoadIndex);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    fs::remove_all(m_root);
  }
  void write(const std::string& name, const Bytes& bytes) {
    std::ofstream f(m_root / "Message" / name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Each inner list becomes a section and each string a message, so {{"Aa"}, {}} gives a section
  // with one message and an empty section.
  static Bytes file(const std::vector<std::vector<std::string>>& sections) {
    romgen::MessageFileWriter w;
    for (const auto& s : sections) {
      std::vector<romgen::MessageFileWriter::Message> messages;
      for (const auto& text : s) messages.push_back(romgen::compileMessage(text));
      w.addSection(std::move(messages));
    }
    return w.bytes();
  }
  // Reads four bytes, low byte first. The top byte is widened to unsigned before its shift, since
  // 0x80 or more moved up by 24 would not fit an int.
  static uint32_t word(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
  }
  // A lookup that finds nothing answers a message starting with E3 1B instead of null, so a null
  // counts as a failure here.
  static bool isEmpty(const unsigned char* m) { return m != nullptr && m[0] == 0xE3 && m[1] == 0x1B; }
  fs::path m_root;
};

// The file starts with a 4-byte section count and one 4-byte word per section, so with three
// sections the message offsets begin at 16. They are numbered on through the sections: message 1
// of section 2 comes after the two of section 0 and one of its own, which makes it entry 3, read
// at 16 + 12 = 28.
TEST_F(SynMsgTest, LookupAnswersTheFileOffsetOfEveryMessage) {
  const Bytes bytes = file({{"Aa", "Bbb"}, {}, {"C", "Dd", "E"}});
  write("msg_common.binJ", bytes);
  MsgFile loaded;
  ASSERT_TRUE(SynMsg_ReadMessage("msg_common.binJ", loaded));
  // The empty section shares its table offset with the next one.
  EXPECT_EQ(word(Bytes(loaded.base, loaded.base + 12), 4), word(Bytes(loaded.base, loaded.base + 12), 8));
  SynMsg_SetResident();
  const uint32_t tables = 4 + 4 * 3;
  struct Case {
    unsigned char section;
    unsigned short number;
    std::size_t entry;  // index into the offset tables
  } cases[] = {{0, 0, 0}, {0, 1, 1}, {2, 0, 2}, {2, 1, 3}, {2, 2, 4}};
  const MsgFile* group = SynMsg_GetGroupFile(0);
  ASSERT_NE(group, nullptr);
  for (const Case& c : cases) {
    const unsigned char* m = GetMessageStartPoint(0, c.section, c.number);
    // The base points past the section count, so the file starts four bytes before it, and the
    // stored offsets count from that start.
    EXPECT_EQ(m - (group->base - 4), word(bytes, tables + 4 * c.entry)) << int(c.section) << " " << c.number;
  }
  EXPECT_EQ(GetMessageStartPoint(0, 2, 1)[0], romgen::compileMessage("Dd")[0]);
}

TEST_F(SynMsgTest, NumbersBeyondTheCountsAndUnloadedGroupsAnswerAnEmptyMessage) {
  write("msg_common.binJ", file({{"Aa"}, {}}));
  SynMsg_SetResident();
  EXPECT_FALSE(isEmpty(GetMessageStartPoint(0, 0, 0)));
  // In turn: a number past the section's count, an empty section, a section past the last, a group
  // whose file is absent and a group number far out of range.
  for (const unsigned char* m : {GetMessageStartPoint(0, 0, 1), GetMessageStartPoint(0, 1, 0),
                                 GetMessageStartPoint(0, 2, 0), GetMessageStartPoint(1, 0, 0),
                                 GetMessageStartPoint(200, 0, 0)}) {
    EXPECT_TRUE(isEmpty(m));
  }
  EXPECT_FALSE(MsgData_CheckMsgExist(GetMessageStartPoint(0, 0, 1)));
  EXPECT_TRUE(MsgData_CheckMsgExist(GetMessageStartPoint(0, 0, 0)));
  const unsigned char zeroLead[] = {0, 0x10, 0xE3, 0x1B};
  EXPECT_FALSE(MsgData_CheckMsgExist(zeroLead)) << "a zero first byte is no message";
  EXPECT_FALSE(MsgData_CheckMsgExist(nullptr));
}

// The load index picks the file, while lookups go by group number: index 1 reads msg_actionname
// into group 5, and index 5 reads msg_menu into group 4. Each text contains its file's name, so a
// mix-up of two groups shows in the bytes.
TEST_F(SynMsgTest, EachLoadIndexReadsItsFileIntoTheGroupLookupsName) {
  // Load order and group numbers part for the groups 1 to 5.
  struct Case {
    int loadIndex;
    const char* file;
    unsigned char group;
  };
  for (const Case& c : {Case{0, "msg_common", 0}, Case{1, "msg_actionname", 5}, Case{2, "msg_battle", 1},
                        Case{3, "msg_monstername", 2}, Case{4, "msg_itemname", 3}, Case{5, "msg_menu", 4},
                        Case{6, "msg_skillname", 6}, Case{22, "msg_monhelp", 22}, Case{24, "msg_staffroll", 24}}) {
    SCOPED_TRACE(c.file);
    const std::string text = std::string("T") + c.file;
    write(std::string(c.file) + ".binJ", file({{text}}));
    ASSERT_NE(SynMsg_SetGroup(c.loadIndex), nullptr);
    const Bytes want = romgen::compileMessage(text);
    const unsigned char* got = GetMessageStartPoint(c.group, 0, 0);
    EXPECT_EQ(Bytes(got, got + want.size()), want);
    // Releasing goes by load index again, the lookup after it by group.
    EXPECT_EQ(SynMsg_ReleaseGroup(c.loadIndex), 1);
    EXPECT_TRUE(isEmpty(GetMessageStartPoint(c.group, 0, 0)));
  }
}

// A count of zero is a valid file: the base is set, though no lookup can find a message in it.
TEST_F(SynMsgTest, AFileWithNoSectionLoadsAndKeepsOnlyItsBase) {
  write("msg_common.binJ", file({}));
  SynMsg_SetResident();
  ASSERT_NE(msg_common, nullptr);
  EXPECT_TRUE(isEmpty(GetMessageStartPoint(0, 0, 0)));
}

TEST_F(SynMsgTest, TheLanguageLetterIsAlwaysReadAsJ) {
  write("msg_common.binJ", file({{"Aa"}}));
  MsgFile loaded;
  // Just the binJ file was written, so reading the binE name can succeed only with its last letter
  // replaced.
  EXPECT_TRUE(SynMsg_ReadMessage("msg_common.binE", loaded));
  EXPECT_FALSE(SynMsg_ReadMessage("", loaded));
  char name[32];
  EXPECT_STREQ(SynMsg_GetMessageBinName(name, "msg_key", -1), "msg_key.binJ");
}

TEST_F(SynMsgTest, ResidentDivisionLoadsOneGroupAStepAndSkipsTheHelpGroup) {
  write("msg_common.binJ", file({{"Aa"}}));
  write("msg_monhelp.binJ", file({{"Help"}}));
  // Each step answers -1, and the call after the last step answers 1. Groups without a file do not
  // stop the steps.
  for (int i = 0; i < kMsgResidentNum; ++i) EXPECT_EQ(SynMsg_SetResidentDivision(), -1) << i;
  EXPECT_EQ(SynMsg_SetResidentDivision(), 1);
  EXPECT_NE(msg_common, nullptr);
  // The help file does exist in the folder, so a null here means that the group was skipped, not
  // that its file could not be read.
  EXPECT_EQ(msg_monhelp, nullptr);
  ASSERT_NE(SynMsg_SetGroup(kMsgDemandLoadIndex), nullptr);
  EXPECT_FALSE(isEmpty(GetMessageStartPoint(22, 0, 0)));
  EXPECT_EQ(SynMsg_ReleaseGroup(kMsgDemandLoadIndex), 1);
  // A release answers 1 when it freed a loaded group and 0 when there was nothing left to free.
  EXPECT_EQ(SynMsg_ReleaseGroup(kMsgDemandLoadIndex), 0);
}

TEST_F(SynMsgTest, ReleasingAGroupClearsItsBaseSoLookupsFindNothingFreed) {
  write("msg_battle.binJ", file({{"Aa"}}));
  SynMsg_SetResident();
  ASSERT_NE(msg_battle, nullptr);
  EXPECT_EQ(SynMsg_ReleaseGroup(2), 1);  // load index 2 is group 1
  EXPECT_EQ(msg_battle, nullptr);
  EXPECT_TRUE(isEmpty(GetMessageStartPoint(1, 0, 0)));
}

// In this file of one section, bytes 0 to 3 are the section count, 4 to 7 the section's word and 8
// to 11 the first message's offset. Each copy breaks one of them: a count of 255 would need a
// table up to byte 1024, an offset with the low bytes F0 FF lies at 65520 or beyond, and an offset
// of 0 points into the count.
TEST_F(SynMsgTest, FilesWhoseCountsOrOffsetsLeaveTheFileAreRefused) {
  const Bytes good = file({{"Aa", "Bb"}});
  Bytes manySections = good;
  manySections[0] = 0xFF;
  Bytes manyMessages = good;
  manyMessages[4] = 0x40;
  Bytes offsetOut = good;
  offsetOut[8] = 0xF0;
  offsetOut[9] = 0xFF;
  Bytes offsetZero = good;
  std::memset(offsetZero.data() + 8, 0, 4);
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {{"short", {1, 0}},
               {"sections", manySections},
               {"messages", manyMessages},
               {"offset past the end", offsetOut},
               {"offset before the tables", offsetZero}};
  for (const Case& c : cases) {
    MsgFile loaded;
    EXPECT_FALSE(SynMsg_LoadMessageBytes(c.bytes.data(), c.bytes.size(), loaded)) << c.what;
    EXPECT_EQ(loaded.buffer, nullptr) << c.what;
  }
  // The same refusal seen through the resident load: the group's base stays null and lookups give
  // the empty message.
  write("msg_common.binJ", offsetOut);
  SynMsg_SetResident();
  EXPECT_EQ(msg_common, nullptr);
  EXPECT_TRUE(isEmpty(GetMessageStartPoint(0, 0, 0)));
}

}  // namespace
