#include "Corvane/System/SignInCancelSave.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "Corvane/Sound/System.h"
#include "Corvane/System/SoundVolume.h"
#include "tovix2d/tovix2d.h"

namespace {

using Corvane::System::SignInCancelSave;

class SignInCancelSaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/corvane-signin-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    tovix2d::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
  }
  void TearDown() override {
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
  std::ifstream in(dir / "signin_save", std::ios::binary);
  unsigned char b[4] = {};
  in.read(reinterpret_cast<char*>(b), 4);
  EXPECT_EQ(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24, 0x012FCF73u);
  SignInCancelSave::store(false);
  EXPECT_FALSE(SignInCancelSave::read());
}

TEST_F(SignInCancelSaveTest, ShortFileReadsAsNotDeclined) {
  std::ofstream(dir / "signin_save", std::ios::binary).write("\x73\xCF\x2F\x01", 4);
  EXPECT_FALSE(SignInCancelSave::read());
}

TEST(SoundVolumeTest, StepsOutsideZeroToFourAreSilence) {
  struct Case {
    int step;
    float volume;
  };
  for (const Case& c : {Case{0, 0.0f}, Case{1, 0.25f}, Case{3, 0.75f}, Case{4, 1.0f}, Case{5, 0.0f}, Case{-1, 0.0f}}) {
    Corvane::System::SoundVolume::applyBgmVolume(c.step);
    Corvane::System::SoundVolume::applySeVolume(4 - c.step);
    EXPECT_EQ(Corvane::Sound::System::getInstance().getMasterVolumeBGM(), c.volume) << c.step;
  }
  EXPECT_EQ(Corvane::Sound::System::getInstance().getMasterVolumeSE(), 0.0f) << "step 5";
}

}  // namespace
