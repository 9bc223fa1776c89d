// The sound front's frame: a sound effect asked for every frame (the handles taken in
// rotation, every other one a stream) and the update, and the update with all 17 handles
// fading. Both report the heap allocations a frame makes, which should be none.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <vector>

#include "Corvane/Sound/SoundData.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "romgen/AcbWriter.h"
#include "romgen/AcfWriter.h"
#include "romgen/AwbWriter.h"
#include "sound/KitLog.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/platform/FileUtils.h"

namespace {
std::atomic<long long> s_allocations{0};
}  // namespace

// The counting operator new hands out malloc'ed memory, so free is its match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  s_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void write(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every cue of the sound table, 2 s long, in a temporary data folder on the search path; the
// engine's clock pinned and stepped a frame at a time; the kit's log off.
class SoundWorld {
public:
  SoundWorld() {
    using namespace Corvane::Sound;
    char pattern[] = "/tmp/corvane-sound-bench-XXXXXX";
    m_root = mkdtemp(pattern);
    romgen::AcfWriter acf;
    acf.addCategory(0, "BGM");
    acf.addCategory(1, "SE");
    write(m_root / "Sound" / "Corvane.acf", acf.bytes());
    soundDataTableInit();
    std::vector<romgen::AcbWriter> sheets(kCueSheetCount);
    for (uint32_t i = 0; i < kSoundTableRows; ++i) {
      const Info& row = soundTableRows()[i];
      sheets[row.cue_sheet].add({row.cue_id, 0, 1, 2000});
    }
    for (unsigned short i = 0; i < kCueSheetCount; ++i) {
      const CueSheetInfo& info = getSoundCueSheetInfo(i);
      const std::filesystem::path folder = m_root / "Sound" / "WorkUnit_0";
      if (info.has_awb) {
        sheets[i].setBankId(romgen::AcbWriter::bankIdOf(info.name));
        romgen::AwbWriter awb(romgen::AcbWriter::bankIdOf(info.name));
        for (uint16_t id : sheets[i].cueIds()) awb.add(id);
        write(folder / (std::string(info.name) + ".awb"), awb.bytes());
      }
      write(folder / (std::string(info.name) + ".acb"), sheets[i].bytes());
    }
    tovix2d::FileUtils::getInstance()->addSearchPath(m_root.string() + "/", true);
    crikit::setLogging(false);
    step(0);
    player = std::make_unique<SoundPlayer>();
  }
  ~SoundWorld() {
    player.reset();
    tovix2d::Clock::setNowForTesting(std::nullopt);
    std::filesystem::remove_all(m_root);
  }
  void step(int frames) {
    m_frames += frames;
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1800000000) +
                                     std::chrono::microseconds(m_frames * 1000000 / 30));
  }

  std::unique_ptr<SoundPlayer> player;

private:
  std::filesystem::path m_root;
  long long m_frames = 0;
};

void BM_SePlayRotationAndUpdate(benchmark::State& state) {
  SoundWorld world;
  SoundPlayer& sp = *world.player;
  // Ordinary effects of the battle and streams of the battle monsters; every sheet loaded first.
  const unsigned int ids[] = {0x1000050, 0x100038C, 0x1000051, 0x100038D, 0x1000052, 0x100038E};
  for (unsigned int id : ids) sp.sePlay(id);
  sp.update();
  std::size_t n = 0;
  const long long before = s_allocations.load();
  for (auto _ : state) {
    world.step(1);
    benchmark::DoNotOptimize(sp.sePlay(ids[n++ % 6]));
    sp.update();
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(s_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SePlayRotationAndUpdate);

void BM_UpdateWith17HandlesFading(benchmark::State& state) {
  SoundWorld world;
  SoundPlayer& sp = *world.player;
  for (int h = 0; h < SoundPlayer::kHandleCount; ++h) sp.play(h, 0x1000001 + static_cast<unsigned int>(h));
  sp.update();
  int frame = 0;
  const long long before = s_allocations.load();
  for (auto _ : state) {
    // A fade of 30 frames down or up on every handle, started again when it ends.
    if (frame % 30 == 0) {
      const float target = (frame / 30) % 2 == 0 ? 0.2f : 1.0f;
      for (unsigned int h = 0; h < SoundPlayer::kHandleCount; ++h) sp.Corvane::Sound::Main::setVolume(h, target, 30);
    }
    // The cues are 2 s long: start the ones that ended again, as the game would.
    if (frame % 50 == 49) {
      state.PauseTiming();
      for (int h = 0; h < SoundPlayer::kHandleCount; ++h) {
        if (!sp.isPlay(static_cast<unsigned int>(h))) sp.play(h, 0x1000001 + static_cast<unsigned int>(h));
      }
      state.ResumeTiming();
    }
    ++frame;
    world.step(1);
    sp.update();
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(s_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateWith17HandlesFading);

}  // namespace
