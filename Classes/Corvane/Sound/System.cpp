/*
 * Brings the audio kit up in two stages and takes the second one down again. The constructor
 * starts the library, the sheet loader and the id lookups once; init() registers the configuration
 * file and allocates the voices for the first user, and removeData() frees them with the last. Cue
 * sheets are loaded on request in between and are reached through the row of a sound.
 */
#include "Corvane/Sound/System.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Base/DataFileReport.h"
#include "Corvane/Sound/SoundData.h"
#include "sound/cri_atom_plugin.h"

namespace Corvane {
namespace Sound {

namespace {

float clamp01(float v) {
  // NaN fails both comparisons below and would pass through unchanged.
  if (std::isnan(v)) return 0.0f;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

constexpr uint32_t kCategoryBGM = 0;
constexpr uint32_t kCategorySE = 1;

class SoundSystemImpl : public System {
public:
  SoundSystemImpl() {
    criplugin::LibraryConfig config = criplugin::makeLibraryConfig(8, 8000000, 0, 0, 8);
    // The member initializers have run by now, so the mixer here and the pool in init() share one
    // voice count.
    config.hca_mx.max_voices = m_voices;
    config.hca_mx.max_sampling_rate = m_mixer_max_rate;
    config.hca_mx.output_sampling_rate = m_mixer_output_rate;
    config.atom_ex.max_voice_limit_groups = 1;
    config.atom_ex.max_categories = 46;
    config.atom_ex.categories_per_playback = 4;
    config.follow_engine_audio = false;
    m_context = criplugin::LibraryContext::create(config);
    m_loader = SoundCueSheetLoader::create();
    soundDataTableInit();
  }

  void registSound(Main* set, bool add) override {
    // Removed first, so registering twice leaves one entry. The pointer is not owned; a set must
    // take itself out before it goes.
    m_sets.erase(std::remove(m_sets.begin(), m_sets.end(), set), m_sets.end());
    if (add) m_sets.push_back(set);
  }

  void init(User user) override {
    // Users are bits, not a count: two calls with the same user are undone by one removeData().
    if (m_users == 0) {
      // Only noted, not sent: setting 1 straight after this changes nothing and makes no kit call.
      m_bgm = 1.0f;
      m_se = 1.0f;
      const std::string acf = getFilePathACF();
      // The kit says no more than that the file did not register.
      if (criAtomEx_RegisterAcfFile(nullptr, acf.c_str(), nullptr, 0) != CRI_TRUE) {
        // Only reported; the voices are allocated all the same.
        Vop::ReportDataFile(acf, "is no sound configuration (missing, cut short or damaged)");
      }
      CriAtomExStandardVoicePoolConfig pool{};
      pool.identifier = 0;
      pool.num_voices = m_voices;
      pool.player_config.max_channels = 2;
      pool.player_config.max_sampling_rate = m_pool_max_rate;
      pool.player_config.streaming_flag = CRI_TRUE;
      pool.player_config.sound_renderer_type = 2;
      pool.player_config.decode_latency = 0;
      m_pool = criAtomExVoicePool_AllocateStandardVoicePool(&pool, nullptr, 0);
    }
    m_users |= user;
  }

  void removeData(User user) override {
    m_users &= ~static_cast<uint32_t>(user);
    if (m_users != 0) return;
    // Voices go first, since they may still be reading from the sheets, and the configuration
    // last, since the cues of the sheets refer to it.
    criAtomExVoicePool_FreeAll();
    m_pool = nullptr;
    m_loader->clear();
    criAtomEx_UnregisterAcf();
  }

  CriAtomExAcbHn getAcbHandle(const Info* row) override {
    return row != nullptr ? m_loader->getAcbHandle(row->cue_sheet) : nullptr;
  }

  bool loadData(const Info* row) override { return row != nullptr && m_loader->load(row->cue_sheet); }

  void removeCueSize(int count) override { m_loader->removeSize(count); }
  int getLoadCueSize() override { return m_loader->size(); }

  void setMasterVolumeBGM(float volume) override { setCategory(m_bgm, kCategoryBGM, volume); }
  void setMasterVolumeSE(float volume) override { setCategory(m_se, kCategorySE, volume); }
  float getMasterVolumeBGM() override { return m_bgm; }
  float getMasterVolumeSE() override { return m_se; }

  void onApplicationDidEnterBackground() override {
    if (m_context) m_context->procBackground();
  }
  void onApplicationWillEnterForeground() override {
    if (m_context) m_context->procForeground();
  }

private:
  static void setCategory(float& stored, uint32_t category, float volume) {
    // Clamped before the comparison, so 1.5 on a stored 1 makes no kit call.
    volume = clamp01(volume);
    if (volume == stored) return;
    stored = volume;
    criAtomExCategory_SetVolumeById(category, volume);
  }

  int m_voices = 10;
  int m_mixer_output_rate = 48000;
  int m_mixer_max_rate = 48000;
  int m_pool_max_rate = 48000;
  uint32_t m_users = 0;
  CriAtomExVoicePoolHn m_pool = nullptr;
  std::unique_ptr<SoundCueSheetLoader> m_loader;
  std::unique_ptr<criplugin::LibraryContext> m_context;
  std::vector<Main*> m_sets;
  float m_bgm = 0.0f;
  float m_se = 0.0f;
};

}  // namespace

// Kept to the end of the process: a sound set still held by a slot when static destructors
// run would otherwise reach a system that is already gone.
System& System::getInstance() {
  static SoundSystemImpl* const s_system = new SoundSystemImpl();
  return *s_system;
}

}  // namespace Sound
}  // namespace Corvane
