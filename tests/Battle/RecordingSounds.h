#pragma once

#include <cstdint>
#include <vector>

#include "Battle/BattleHooks.h"

// Records the battle's sound effects through its hooks while it lives, and puts the hooks back
// when it goes (also when an assertion ends the test early).
class RecordingSounds {
public:
  RecordingSounds() : m_saved(g_battleHooks) {
    played().clear();
    g_battleHooks.sePlay = [](uint32_t id) {
      played().push_back(id);
      return 1;
    };
    g_battleHooks.playSameHandle = [](uint32_t) { return BattleHooks::kNoHandle; };
  }
  ~RecordingSounds() { g_battleHooks = m_saved; }
  RecordingSounds(const RecordingSounds&) = delete;
  RecordingSounds& operator=(const RecordingSounds&) = delete;

  // The ids played since the recorder was made, oldest first.
  static std::vector<uint32_t>& played() {
    static std::vector<uint32_t> ids;
    return ids;
  }

private:
  BattleHooks m_saved;
};
