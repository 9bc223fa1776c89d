#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../SoundKit.h"
#include "Corvane/Sound/System.h"
#include "sound/KitLog.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

// The sample sound data in the search paths, the engine's clock pinned and the kit's log
// cleared; the sound system's user held for the test.
class SoundFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    m_paths = tovix2d::FileUtils::getInstance()->getSearchPaths();
    Corvane::Sound::System::getInstance().init(Corvane::Sound::System::kUserSoundSet);
    crikit::clearCalls();
  }
  void TearDown() override {
    Corvane::Sound::System::getInstance().removeData(Corvane::Sound::System::kUserSoundSet);
    tovix2d::FileUtils::getInstance()->setSearchPaths(m_paths);
    if (!m_broken.empty()) std::filesystem::remove_all(m_broken);
  }

  // A folder ahead of the sample data whose cue sheet of that name is damaged.
  void breakSheet(const std::string& name) {
    m_broken = corvane_test::makeTempFolder("badsound");
    std::filesystem::create_directories(m_broken / "Sound" / "WorkUnit_0");
    std::ofstream(m_broken / "Sound" / "WorkUnit_0" / (name + ".acb")) << "not a cue sheet";
    tovix2d::FileUtils::getInstance()->addSearchPath(m_broken.string() + "/", true);
  }
  // Calls of one kit function, as their argument texts.
  static std::vector<std::string> argsOf(const char* fn) {
    std::vector<std::string> out;
    for (const crikit::Call& c : crikit::callsOf(fn)) out.push_back(c.args);
    return out;
  }

  soundkit::PinnedClock clock;
  std::vector<std::string> m_paths;
  std::filesystem::path m_broken;
};
