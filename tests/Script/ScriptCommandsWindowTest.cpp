// The window and message commands of the second range over a message file written by the
// data builder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameData/PlayerRecords.h"
#include "GameData/SynGamePlayer.h"
#include "Script/MsgMacro.h"
#include "Script/SynMsg.h"
#include "ScriptFixture.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Drives the commands through the message loader itself: SetUp writes a small binary file into a
// temporary folder and loads it, a test sets registers and runs a one-command script, and the
// macro buffer then shows what the command wrote.
class ScriptCommandsWindowTest : public ::testing::Test, public ScriptFixture {
protected:
  void SetUp() override {
    m_root = corvane_test::makeTempFolder("window");
    fs::create_directories(m_root / "Message");
    // The root folder is held by a shared instance, so TearDown has to set it back to "." before
    // the temporary folder is deleted.
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
    // Message 0 of section 0 holds two parts; message 1 is the section's last.
    romgen::MessageFileWriter w;
    w.addSection({twoParts("Aa", "Bb"), twoParts("Cc", "Dd")});
    const std::vector<unsigned char> bytes = w.bytes();
    std::ofstream f(m_root / "Message" / "msg_common.binJ", std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so the bytes are in the file before the messages are loaded on
    // the next line.
    f.close();
    SynMsg_SetResident();
    ClearMcrMesBuf();
  }
  void TearDown() override {
    SynMsg_ReleaseResident();
    ClearMcrMesBuf();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    fs::remove_all(m_root);
  }
  // Each part ends with its own end code.
  static std::vector<unsigned char> twoParts(const char* a, const char* b) {
    std::vector<unsigned char> m = romgen::compileMessage(a);
    const std::vector<unsigned char> second = romgen::compileMessage(b);
    m.insert(m.end(), second.begin(), second.end());
    return m;
  }
  // Message part into macro slot 1; r0 afterwards.
  float part(int number, int skip) {
    // Clears what an earlier run left in r0 to r4. r0 then goes in as the macro slot and comes
    // back as the result, r3 carries the message number and r4 the parts to skip.
    for (int i = 0; i < 5; ++i) reg(i) = 0;
    reg(0) = 1;
    reg(3) = static_cast<float>(number);
    reg(4) = static_cast<float>(skip);
    load("block 0\n BossSoreRegistFlowSetMessage\n End\n");
    EXPECT_TRUE(start());
    processor->Update();
    return reg(0);
  }
  // Copies slot 1, which starts at byte 32, up to and including the end pair E3 1B, so the result
  // can be compared directly with the output of compileMessage.
  static std::vector<unsigned char> slot1() {
    const unsigned char* at = GetMcrMesBuf() + 32;
    size_t n = 0;
    while (n + 1 < kMcrSlotSize && !(at[n] == 0xE3 && at[n + 1] == 0x1B)) ++n;
    return std::vector<unsigned char>(at, at + n + 2);
  }

  fs::path m_root;
};

TEST_F(ScriptCommandsWindowTest, AMessagePartGoesIntoItsMacroAndTheSkipStopsAtTheMessageEnd) {
  struct Case {
    int number, skip;
    const char* text;  // empty: nothing written
    float last;
  };
  // Skip 1 in message 0 reaches "Bb", its last part, and gives 1. Skip 2 must not run on into "Cc"
  // of the next message, and message 5 does not exist.
  for (const Case& c : {Case{0, 0, "Aa", 0}, Case{0, 1, "Bb", 1}, Case{0, 2, "", 1}, Case{1, 1, "Dd", 1},
                        Case{1, 2, "", 1}, Case{1, 7, "", 1}, Case{5, 0, "", 1}}) {
    // Text left by the previous case would make the "nothing written" check on byte 32 fail.
    ClearMcrMesBuf();
    EXPECT_EQ(part(c.number, c.skip), c.last) << c.number << " skip " << c.skip;
    const std::vector<unsigned char> want =
        c.text[0] != '\0' ? romgen::compileMessage(c.text) : std::vector<unsigned char>{};
    if (want.empty())
      EXPECT_EQ(GetMcrMesBuf()[32], 0) << c.number << " skip " << c.skip << ": nothing written";
    else
      EXPECT_EQ(slot1(), want) << c.number << " skip " << c.skip;
  }
}

// Slots 1 and 3 land at slot times 32, bytes 32 and 96, while 4 and 7 fall back to slot 0 at
// offset 0.
TEST_F(ScriptCommandsWindowTest, ThePlayerNameGoesIntoTheMacroSlotOfR0) {
  const std::vector<unsigned char> name = romgen::compileMessage("Rua");
  // The setter takes a whole name field.
  std::vector<unsigned char> field(sizeof(PLAYER_INFO::name), 0);
  ASSERT_LE(name.size(), field.size());
  std::copy(name.begin(), name.end(), field.begin());
  // The name lives in the shared game data, so the whole old field is copied here and written back
  // at the end.
  std::vector<unsigned char> kept(SynGame_GetPlayerName(), SynGame_GetPlayerName() + field.size());
  SynGame_SetPlayerName(field.data());
  struct Case {
    float slot;
    int offset;
  };
  for (const Case& c : {Case{1, 32}, Case{3, 96}, Case{4, 0}, Case{7, 0}}) {
    ClearMcrMesBuf();
    reg(0) = c.slot;
    load("block 0\n SetPlayerName\n End\n");
    ASSERT_TRUE(start());
    processor->Update();
    // Compares the compiled name with its end code and leaves out the zero padding of the field.
    EXPECT_TRUE(std::equal(name.begin(), name.end(), GetMcrMesBuf() + c.offset)) << "slot " << c.slot;
  }
  SynGame_SetPlayerName(kept.data());
}

}  // namespace
