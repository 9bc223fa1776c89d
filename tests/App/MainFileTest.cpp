/*
 * Checks path lookup, synchronous and background reads, and refused writes of the Main file
 * functions on a real file. The fixture makes a 100-byte file in which the byte at offset i is i +
 * 1, so a value found in a buffer names the file offset it came from. Reads answer a handle, and
 * the tests look at its State() before they trust sizes or data. A read without a caller's buffer
 * finishes only as frames run, while synchronous reads and reads into a caller's buffer are
 * finished on return.
 */
#include "App/MainFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "FrameFixture.h"

namespace {

class MainFileTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    std::vector<unsigned char> bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i + 1);
    write("Param/Hundred.bin", bytes);
  }
};

TEST_F(MainFileTest, RomPrefixIsTheDataRootAndOtherPathsPassUnchanged) {
  EXPECT_TRUE(Main::FileExist(u"rom:/data/Param/Hundred.bin", 3));
  EXPECT_TRUE(Main::FileExist(u"Param/Hundred.bin", 3));
  EXPECT_FALSE(Main::FileExist(u"rom:/data/Param/Missing.bin", 3));
  EXPECT_FALSE(Main::FileExist(u"rom:/Param/Hundred.bin", 3));
}

TEST_F(MainFileTest, CallerBufferGetsWhatFitsAndTheRealSize) {
  unsigned char buffer[64];
  std::memset(buffer, 0xEE, sizeof buffer);
  // Size 0 asks for as much as fits: 64 bytes of buffer less the offset 16 leave room for 48, so
  // file bytes 1 to 48 land in buffer[16] to buffer[63], while FileSize() still tells 100.
  Main::FileRPtr file = Main::FileReadSync(u"rom:/data/Param/Hundred.bin", buffer, 64, 16, 0, 3);
  ASSERT_EQ(file->State(), Vop::Mobile::FileR::kFinished);
  EXPECT_EQ(file->FileSize(), 100u);
  EXPECT_EQ(file->BufSize(), 48u);
  EXPECT_EQ(file->Buf(), buffer + 16);
  EXPECT_EQ(buffer[15], 0xEE);
  EXPECT_EQ(buffer[16], 1);
  EXPECT_EQ(buffer[63], 48);
}

TEST_F(MainFileTest, ASizePastTheBufferStopsAtItsEnd) {
  unsigned char buffer[80];
  std::memset(buffer, 0xEE, sizeof buffer);
  // Offset 16 plus size 60 would end at 76, past the 64 bytes named but inside the real array of
  // 80, so an overrun would show in buffer[64] without damaging other memory.
  Main::FileRPtr file = Main::FileReadSync(u"rom:/data/Param/Hundred.bin", buffer, 64, 16, 60, 3);
  ASSERT_EQ(file->State(), Vop::Mobile::FileR::kFinished);
  EXPECT_EQ(file->BufSize(), 48u);
  EXPECT_EQ(buffer[63], 48);
  EXPECT_EQ(buffer[64], 0xEE) << "nothing is written past the buffer the caller named";
}

TEST_F(MainFileTest, ReadWithACallerBufferIsDoneWhenItReturns) {
  unsigned char buffer[8] = {};
  Main::FileRPtr file = Main::FileRead(u"rom:/data/Param/Hundred.bin", buffer, 8, 0, 4, 3);
  ASSERT_EQ(file->State(), Vop::Mobile::FileR::kFinished);
  EXPECT_EQ(buffer[3], 4);
  EXPECT_EQ(buffer[4], 0);
}

TEST_F(MainFileTest, WholeFileIntoAnOwnedBuffer) {
  Main::FileRPtr file = Main::FileReadSync(u"rom:/data/Param/Hundred.bin", nullptr, 128, 0, 0, 3);
  ASSERT_EQ(file->State(), Vop::Mobile::FileR::kFinished);
  EXPECT_EQ(file->BufSize(), 100u);
  EXPECT_EQ(static_cast<const unsigned char*>(file->Buf())[99], 100);
  Main::FileDestroy(file);
  file.reset();
  Main::FileRPtr bare = Main::FileReadSync(u"rom:/data/Param/Hundred.bin", 0, 3);
  EXPECT_EQ(bare->FileSize(), 100u);
  Main::FileDestroy(bare.release());
}

TEST_F(MainFileTest, MissingOrUnnameablePathGivesAFailedHandle) {
  EXPECT_EQ(Main::FileReadSync(u"rom:/data/Param/Missing.bin", nullptr, 128, 0, 0, 3)->State(),
            Vop::Mobile::FileR::kFailed);
  EXPECT_EQ(Main::FileReadSync(nullptr, 0, 3)->State(), Vop::Mobile::FileR::kFailed);
  write("Param/Empty.bin", std::vector<unsigned char>());
  // An empty file fails just as a missing one does, so kFailed alone does not tell that the file
  // is absent.
  EXPECT_EQ(Main::FileReadSync(u"rom:/data/Param/Empty.bin", 0, 3)->State(), Vop::Mobile::FileR::kFailed);
}

TEST_F(MainFileTest, BackgroundReadCompletesInALaterFrame) {
  director->runWithScene(tovix2d::Scene::create());
  Main::FileRPtr file = Main::FileRead(u"rom:/data/Param/Hundred.bin", 0, 3);
  EXPECT_EQ(file->State(), Vop::Mobile::FileR::kRunning);
  // The wait is bounded to 200 frames with a short sleep each, so a read that never completes
  // fails the assertion below instead of hanging the test.
  for (int i = 0; i < 200 && file->State() == Vop::Mobile::FileR::kRunning; ++i) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(file->State(), Vop::Mobile::FileR::kFinished);
  EXPECT_EQ(file->FileSize(), 100u);
  // A handle let go before its data came is never touched again.
  Main::FileRPtr early = Main::FileRead(u"rom:/data/Param/Hundred.bin", 0, 3);
  early.reset();
  frames(5);
}

TEST_F(MainFileTest, WritesAnswerNoHandleAndMakeNoFile) {
  const unsigned char data[4] = {1, 2, 3, 4};
  EXPECT_EQ(Main::FileWrite(u"rom:/data/Param/Written.bin", data, 4, 0, 3), nullptr);
  EXPECT_EQ(Main::FileWriteSync(u"rom:/data/Param/Written.bin", data, 4, 0, 3), nullptr);
  EXPECT_FALSE(Main::FileExist(u"rom:/data/Param/Written.bin", 3));
}

}  // namespace
