#pragma once

// The sample sound data for tests that play sounds, and readings of the audio kit
// stand-in's call log in terms of the game's sound ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundData.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "PinnedClock.h"
#include "SampleData.h"
#include "sound/KitLog.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/platform/FileUtils.h"

namespace soundkit {

// The configuration and cue sheets built once per test program from data/sample, at the front
// of the engine's search paths; removed when the program ends.
class SampleSound {
public:
  static void use() {
    static SampleSound s_sound;
    ASSERT_FALSE(s_sound.m_folder.empty()) << "the sound data was not built";
    tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
    const std::string entry = s_sound.m_folder.string() + "/";
    const auto& paths = files->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), entry) == paths.end()) files->addSearchPath(entry, true);
  }

private:
  SampleSound() {
    std::filesystem::path out;
    buildSampleData("corvane_sound_", {"sound"}, &out);
    if (!::testing::Test::HasFatalFailure()) m_folder = out;
  }
  ~SampleSound() {
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
  }
  std::filesystem::path m_folder;
};

// The sound id of a cue of a sheet.
inline uint32_t soundIdOf(const std::string& sheet, int cue) {
  static const std::map<std::pair<std::string, int>, uint32_t> s_ids = [] {
    std::map<std::pair<std::string, int>, uint32_t> ids;
    const Corvane::Sound::Info* rows = Corvane::Sound::soundTableRows();
    for (uint32_t i = 0; i < Corvane::Sound::kSoundTableRows; ++i) {
      ids.emplace(std::make_pair(std::string(Corvane::Sound::getSoundCueSheetInfo(rows[i].cue_sheet).name),
                                 static_cast<int>(rows[i].cue_id)),
                  rows[i].id);
    }
    return ids;
  }();
  const auto it = s_ids.find({sheet, cue});
  return it != s_ids.end() ? it->second : 0;
}

// The sounds the kit started since its log was last cleared, in order, with the serial of
// the player each started on.
struct Started {
  uint32_t id;
  int player;
  bool operator==(const Started& o) const { return id == o.id && player == o.player; }
};
inline std::vector<Started> started() {
  std::map<int, std::pair<std::string, int>> cueOf;
  std::vector<Started> out;
  for (const crikit::Call& c : crikit::calls()) {
    const std::string fn = c.fn;
    if (fn == "criAtomExPlayer_SetCueId" && c.error.empty()) {
      const std::size_t space = c.args.find(' ');
      cueOf[c.player] = {c.args.substr(0, space), std::stoi(c.args.substr(space + 1))};
    } else if (fn == "criAtomExPlayer_Prepare" && c.error.empty()) {
      const auto& cue = cueOf[c.player];
      out.push_back({soundIdOf(cue.first, cue.second), c.player});
    }
  }
  return out;
}
inline std::vector<uint32_t> startedIds() {
  std::vector<uint32_t> ids;
  for (const Started& s : started()) ids.push_back(s.id);
  return ids;
}

// The kit player behind handle i of the newest sound set: sets make their players in index
// order, so it is the i-th of the last `count` live players.
inline crikit::PlayerView playerOf(int handle, int count = 17) {
  const std::vector<crikit::PlayerView> all = crikit::players();
  if (all.size() < static_cast<std::size_t>(count)) return {};
  return all[all.size() - static_cast<std::size_t>(count) + static_cast<std::size_t>(handle)];
}

// A new sound front in the slot, after the old one is gone: the two share the sound system's
// user, so the old one leaving last would free what the new one registered.
inline void freshSoundPlayer() {
  Main::SetSoundPlayer(nullptr);
  Main::SetSoundPlayer(std::make_unique<SoundPlayer>());
  crikit::clearCalls();
}

// A BGM that loops, for fixtures that check whether a scene stops the music.
constexpr uint32_t kLoopingBgm = 0x1000001;

// Whether the BGM started with kLoopingBgm was asked to stop.
inline bool bgmStopAsked() { return Main::SoundPlayer()->getBgmId() == 0; }

// Whether the BGM is fading out to a stop over that many frames: still heard a frame before
// the end, gone at it. Runs the sound front to the end of the fade.
inline bool bgmFadedOut(PinnedClock& clock, int frames) {
  SoundPlayer* sp = Main::SoundPlayer();
  if (!bgmStopAsked() || !sp->checkPlayBgm()) return false;
  clock.advanceFrames(frames - 1);
  sp->update();
  const bool heard = sp->checkPlayBgm();
  clock.advanceFrames(1);
  sp->update();
  return heard && !sp->checkPlayBgm();
}

}  // namespace soundkit
