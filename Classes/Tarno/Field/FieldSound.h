#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SoundPlayer;

namespace Vop {
class ConstRes;
}

// Which BGM each field map plays, by day or night and clear or other weather, the flag
// overrides, and whether a map starts its BGM itself; read once from "bgm.nut".
class FieldSound {
public:
  // Map keys are compared on this many characters.
  static constexpr std::size_t kKeyLength = 15;
  static constexpr int kBgmHandleVolume = 12;

  using NameList = std::map<std::string, uint32_t>;

  explicit FieldSound(SoundPlayer* player = nullptr) : m_player(player) {}
  // The sound front may be replaced while the tables live; the owner hands in the current one.
  void SetPlayer(SoundPlayer* player) { m_player = player; }

  void Init();
  // The whole script, or nothing when it cannot be read.
  static std::vector<unsigned char> ReadData();
  bool Load(Vop::ConstRes* table);
  // Fills the tables from script text; a text that does not compile leaves them empty.
  void Build(const void* text, std::size_t size);

  uint32_t GetBgmId(const char* key, bool day, bool clear) const;
  float GetBgmVolume(const char* key, bool day, bool clear) const;
  uint32_t GetFlagBgmId(const char* key) const;
  bool GetAutoPlayEnabled(const char* key) const;
  // The map's BGM as a map change chooses it: a flag row first, then the time and weather row.
  uint32_t ChooseBgmId(const char* key, bool day, bool clear) const;
  static bool IsDay(float time) { return time < 15120.0f; }

  static uint32_t GetBgmIdFromList(const NameList& list, const char* name);
  static const NameList& BgmNameList();
  static int32_t FlagNumber(const char* name);

  void BgmPlay(unsigned int id);
  void BgmStop();
  void BgmPause(bool pause, int frames);
  void SetBgmVolume(float volume, int frames);

  std::size_t BgmRowCount() const { return m_bgm.size(); }
  std::size_t FlagRowCount() const { return m_flagBgm.size(); }

private:
  struct BgmRow {
    uint32_t ids[4] = {};
    float volumes[4] = {};
  };
  struct FlagRow {
    std::string key;
    int32_t flag = -1;
    uint32_t id = 0;
  };
  static std::string Key(const char* key);
  static int Column(bool day, bool clear) { return (day ? 0 : 1) + (clear ? 0 : 2); }
  void Fill(const Vop::ConstRes& table);

  SoundPlayer* m_player;
  std::map<std::string, bool> m_autoPlay;
  std::map<std::string, BgmRow> m_bgm;
  std::vector<FlagRow> m_flagBgm;
};
