#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Mobile/Base/SettingAnalysis.h"

namespace Resource {

class ModelSettingAnalysis;
class EnvSettingAnalysis;

// Selects the reader and the cache; the nine model kinds share a reader and differ only in
// having caches of their own.
enum eResourceSetting {
  ENV = 0,
  MONSTER = 1,
  PLAYER = 2,
  NPC = 3,
  EFFECT_MODEL = 4,
  MAP = 5,
  BATTLE_MAP = 6,
  RESERVED = 7,
  OBJECT = 8,
  ITEM = 9,
  MATERIAL_ANIM = 10,
  VISIBILITY_ANIM = 11,
};
constexpr int kResourceSettingNum = 12;

// The one place where JSON settings files are read: each file once per kind, shared with
// every caller while anyone holds it. Any thread may call it; every operation takes its lock.
class Manager {
public:
  using SettingPtr = std::shared_ptr<Vop::Mobile::Base::SettingAnalysis>;
  using SettingConstPtr = std::shared_ptr<const Vop::Mobile::Base::SettingAnalysis>;

  // Paths built from parts must fit this buffer (with its terminating zero).
  static constexpr std::size_t kPathBufferSize = 256;

  Manager();
  virtual ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // The cached reader, else a new one read from the file and cached when the file parsed;
  // never empty. A kind above 11 throws std::out_of_range "array::at".
  SettingPtr loadSetting(eResourceSetting kind, const std::string& path);
  // The path "directory/name suffix"; one too long for the buffer is refused (a new empty
  // reader, nothing read or cached).
  SettingPtr loadSetting(eResourceSetting kind, const char* directory, const char* name, const char* suffix);
  SettingPtr loadEnvSetting(const std::string& path);
  // The material and visibility animation files the model lists, in file order; false at the
  // first one that does not load.
  bool loadAnimationsFromModelSetting(const ModelSettingAnalysis& model);

  SettingPtr searchSettingAnalysisPtr(eResourceSetting kind, const std::string& path) const;
  SettingConstPtr searchSettingAnalysisConstPtr(eResourceSetting kind, const std::string& path) const;
  // Empty when the built path does not fit the buffer.
  SettingPtr searchSettingAnalysisPtr(eResourceSetting kind, const char* directory, const char* name,
                                      const char* suffix) const;
  SettingConstPtr searchSettingAnalysisConstPtr(eResourceSetting kind, const char* directory, const char* name,
                                                const char* suffix) const;
  SettingPtr searchEnvSettingAnalysis(const std::string& path) const;

  // Drops every reader that only the cache still holds; a kind's map goes with its last entry.
  void deleteUnusedCache();

private:
  using Cache = std::map<std::string, SettingPtr>;
  static std::size_t slot(eResourceSetting kind);
  SettingPtr searchLocked(eResourceSetting kind, const std::string& path) const;
  SettingPtr loadLocked(eResourceSetting kind, const std::string& path, bool& loaded);

  std::array<std::unique_ptr<Cache>, kResourceSettingNum> m_caches;
  mutable std::mutex m_mutex;
};

}  // namespace Resource
