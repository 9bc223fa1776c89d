#pragma once

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../Coupling/BreedingScreenFixture.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Math/Random.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/AutoCouplingWriter.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Clock.h"

// The automatic breeding screens over the sample data with the clock pinned; a test may put its
// own tables in place of the sample archive (put back afterwards).
class AutoCouplingScreenTest : public BreedingScreenTest {
protected:
  static constexpr long kNow = 1700000000;

  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData(
        "corvane-autobreed-screens-",
        {"scenes", "fonts", "textures", "param", "messages", "coupling", "autocoupling"}, &s_root));
  }
  void SetUp() override {
    BreedingScreenTest::SetUp();
    setClock(kNow);
    Vop::Random::SetSeed(99);
    std::ifstream in(archivePath(), std::ios::binary);
    m_sampleArchive.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void TearDown() override {
    if (m_manager != nullptr) {
      m_manager->popAll();
      m_manager->removeFromParent();
    }
    m_manager = nullptr;
    writeFile(archivePath(), m_sampleArchive);
    tovix2d::Clock::setNowForTesting(std::nullopt);
    BreedingScreenTest::TearDown();
  }

  static void setClock(long seconds) {
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(static_cast<std::time_t>(seconds)));
  }
  // Time moves on frame by frame (sounds end with it), the sound front running each frame.
  void pass(long seconds) {
    ::SoundPlayer* sound = Main::SoundPlayer();
    for (long i = 0; i < seconds * 30; ++i) {
      ++m_frames;
      tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(static_cast<std::time_t>(m_now)) +
                                       std::chrono::microseconds(m_frames * 1000000 / 30));
      if (sound != nullptr) sound->update();
    }
  }
  static std::filesystem::path archivePath() { return s_root / "Param" / "AutoCoupling.xbb"; }
  static void writeFile(const std::filesystem::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Tables where every formation gets power, a rank 1 child and `count` pieces of item 1;
  // without points the power is 0 and there is no child.
  static void writeTables(int count, bool points = true) {
    std::map<std::string, std::vector<unsigned char>> members;
    if (points) {
      romgen::RankPointWriter rank;
      for (int r = 1; r <= 9; ++r) rank.add(r, 10);
      romgen::LevelPointWriter level;
      level.add(1, 99, 10);
      members["RankPoint.bin"] = rank.bytes();
      members["LevelPoint.bin"] = level.bytes();
    }
    romgen::LotteryWriter lottery;
    romgen::LotteryWriter::Slots slots{};
    slots[0] = {1, count};
    lottery.add(0, 65535, slots);
    romgen::PrizeWriter prize;
    prize.add(1, 1);
    members["LotteryItem.bin"] = lottery.bytes();
    members["PrizeItem.bin"] = prize.bytes();
    const std::vector<unsigned char> bytes = romgen::autoCouplingArchive(members);
    writeFile(archivePath(), std::vector<char>(bytes.begin(), bytes.end()));
  }

  // A kept monster in place `place` with uid 100 + place.
  static MONSTER_INFO& keep(int place, int kind = 1, int level = 20) {
    MONSTER_INFO& m = SynGame_GetSaveData()->monster[place];
    m = MONSTER_INFO{};
    m.uid = static_cast<uint32_t>(100 + place);
    m.kind = static_cast<decltype(m.kind)>(kind);
    m.sex = static_cast<uint8_t>(place % 2);
    m.prm.level = static_cast<uint8_t>(level);
    m.prm.hp = 30;
    return m;
  }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_lastResult = m_manager->update();
      if (m_lastResult != 0) m_closed = true;
    }
  }
  template <class T>
  T* find() {
    T* found = nullptr;
    Tovix2dEx::foreachChild<T>(*scene, [&](T& t) {
      found = &t;
      return true;
    });
    return found;
  }
  // Whether a shown label of the tree reads exactly that text.
  static bool showsText(tovix2d::Node& tree, const std::string& text) {
    bool found = false;
    Tovix2dEx::foreachChild<tovix2d::Label>(tree, [&](tovix2d::Label& l) {
      found = l.isVisible() && l.getString() == text;
      return found;
    });
    return found;
  }
  static std::string text(int file, int number) { return Corvane::Ui::Utils::message(4, file, number); }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  long m_now = kNow;
  long long m_frames = 0;
  int32_t m_lastResult = 0;
  bool m_closed = false;
  std::vector<char> m_sampleArchive;
};
