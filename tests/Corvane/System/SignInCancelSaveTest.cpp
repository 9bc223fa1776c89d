/*
 * Checks how the declined sign-in flag is kept in a small tagged file, what a reader makes of
 * damaged copies, and how volume steps turn into master volumes. Each test on the fixture gets its
 * own temporary folder as the writable path, so stored files never meet. The interruption test
 * passes a CuttableDisk to store and read instead, and cuts the store one step later on each round
 * until it completes.
 */
#include "Corvane/System/SignInCancelSave.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Corvane/Sound/System.h"
#include "Corvane/System/SoundVolume.h"
#include "CuttableDisk.h"
#include "tovix2d/tovix2d.h"

namespace {

using Corvane::System::SignInCancelSave;

class SignInCancelSaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/corvane-signin-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    tovix2d::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
  }
  void TearDown() override {
    // The shared FileUtils object would otherwise carry a writable path to a deleted folder into
    // the next test.
    tovix2d::FileUtils::destroyInstance();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(SignInCancelSaveTest, StoredFlagReadsBackAndFileHoldsTagAndWord) {
  EXPECT_FALSE(SignInCancelSave::read()) << "no file";
  SignInCancelSave::store(true);
  EXPECT_TRUE(SignInCancelSave::read());
  EXPECT_EQ(std::filesystem::file_size(dir / "signin_save"), 8u);
  EXPECT_FALSE(std::filesystem::exists(dir / "signin_save_temp"));
  std::ifstream in(dir / "signin_save", std::ios::binary);
  unsigned char b[4] = {};
  in.read(reinterpret_cast<char*>(b), 4);
  // The tag is stored lowest byte first: 73 CF 2F 01 reads as 0x012FCF73. The top byte is widened
  // to an unsigned type before the shift, because a signed int could overflow there.
  EXPECT_EQ(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24, 0x012FCF73u);
  SignInCancelSave::store(false);
  EXPECT_FALSE(SignInCancelSave::read());
}

TEST_F(SignInCancelSaveTest, ShortOrUntaggedFileReadsAsNotDeclined) {
  struct Case {
    std::string bytes;
    bool declined;
  };
  // The lengths are given because the bytes contain zeros; a string built from the pointer alone
  // would stop at the first one.
  const Case cases[] = {
      {std::string("\x73\xCF\x2F\x01", 4), false},                  // no flag word
      {std::string("\x73\xCF\x2F\x01\x01\x00\x00\x00", 8), true},   // the tag and a set flag
      {std::string("\x73\xCF\x2F\x01\x00\x01\x00\x00", 8), true},   // any word but 0 is declined
      {std::string("\x73\xCF\x2F\x01\x00\x00\x00\x00", 8), false},  // the tag and a clear flag
      {std::string("\x73\xCF\x2F\x02\x01\x00\x00\x00", 8), false},  // one byte of the tag wrong
      {std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8), false},  // no tag
  };
  for (const Case& c : cases) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // read opens the file.
    std::ofstream(dir / "signin_save", std::ios::binary | std::ios::trunc).write(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(SignInCancelSave::read(), c.declined) << c.bytes.size() << " bytes, tag byte 3 " << int(c.bytes[3]);
  }
}

TEST_F(SignInCancelSaveTest, InterruptedStoreLeavesTheOldFileOrTheNewOne) {
  const std::string path = SignInCancelSave::getSaveDataFilePath();
  const auto fileBytes = [&](CuttableDisk& disk) {
    // The buffer is larger than the 8 bytes expected, so a file that grew would show up as a
    // longer result.
    std::vector<unsigned char> bytes(16);
    bytes.resize(disk.Read(path, bytes.data(), bytes.size()).size);
    return bytes;
  };
  // Stays -1 while the store is still being cut. The first cut number that the store no longer
  // reaches ends the loop.
  int completedAt = -1;
  for (int cut = 0; completedAt < 0; ++cut) {
    ASSERT_LT(cut, 20) << "the store never completes";
    for (bool torn : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "cut at step " << cut << (torn ? ", torn" : ""));
      // A new disk for each pass, so nothing left by an earlier cut can help or hide a failure.
      CuttableDisk medium;
      SignInCancelSave::store(true, medium);
      const std::vector<unsigned char> oldFile = fileBytes(medium);
      ASSERT_EQ(oldFile.size(), 8u);
      // Armed only after the first store has finished, since the old file must be complete for the
      // comparison.
      medium.CutAt(cut);
      try {
        SignInCancelSave::store(false, medium);
      } catch (const PowerCut&) {
      }
      const bool cutHappened = medium.WasCut();
      medium.PowerBack(torn);
      std::vector<unsigned char> newFile = oldFile;
      // Byte 4 is the low byte of the flag word, right after the four tag bytes. Clearing it turns
      // the file for true into the file for false.
      newFile[4] = 0;
      const std::vector<unsigned char> now = fileBytes(medium);
      EXPECT_TRUE(now == oldFile || now == newFile) << "neither the old file nor the new one";
      EXPECT_EQ(SignInCancelSave::read(medium), now == oldFile);
      if (!cutHappened) {
        EXPECT_EQ(now, newFile);
        EXPECT_FALSE(medium.Exists(path + "_temp"));
        completedAt = cut;
      }
    }
  }
  // The value equals the number of cuts that took effect: 5 means that the cuts at steps 0 to 4
  // all interrupted the store.
  EXPECT_GE(completedAt, 5) << "every step of the store was interrupted once";
}

TEST(SoundVolumeTest, StepsOutsideZeroToFourAreSilence) {
  struct Case {
    int step;
    float volume;
  };
  for (const Case& c : {Case{0, 0.0f}, Case{1, 0.25f}, Case{2, 0.5f}, Case{3, 0.75f}, Case{4, 1.0f}, Case{5, 0.0f}, Case{-1, 0.0f}}) {
    Corvane::System::SoundVolume::applyBgmVolume(c.step);
    // Effects get the mirrored step, so the two volumes differ in most passes and a mix-up shows.
    // The last case, -1, leaves effects at step 5, which the check after the loop relies on.
    Corvane::System::SoundVolume::applySeVolume(4 - c.step);
    EXPECT_EQ(Corvane::Sound::System::getInstance().getMasterVolumeBGM(), c.volume) << c.step;
  }
  EXPECT_EQ(Corvane::Sound::System::getInstance().getMasterVolumeSE(), 0.0f) << "step 5";
}

}  // namespace
