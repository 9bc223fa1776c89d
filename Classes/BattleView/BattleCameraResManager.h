#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Resource/EnvSettingAnalysis.h"

// The camera animation files of each camera resource id: up to 40 per id, read from
// "Battle/Camera/<name>/<name>_NN.json". A file is read once per run and shared by the
// battles after it, until the file look-ups are forgotten.
class BattleCameraResManager {
public:
  static constexpr int kAnimNum = 40;
  using Slots = std::array<std::shared_ptr<Resource::CameraAnimSettingAnalysis>, kAnimNum>;

  virtual ~BattleCameraResManager() = default;
  // Drops every file and makes room for the fixed ids and the arrangements' ids.
  int Init(int arrangements);
  bool isValidId(int id) const { return id >= 0 && static_cast<std::size_t>(id) < m_entries.size(); }
  // Loads the slots still empty; false for an id outside the entries. Missing files stay empty.
  bool Read(int id);
  bool Release(int id);
  void Exit() {}
  // Null for an id outside the entries.
  const Slots* Get(int id) const;

private:
  std::vector<Slots> m_entries;
  // Per id, the file look-ups' generation plus one when its files were last read (0 never):
  // until it moves, a read finds nothing new.
  std::vector<std::uint64_t> m_readAt;
};
