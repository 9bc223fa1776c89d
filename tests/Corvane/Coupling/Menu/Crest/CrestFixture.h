#pragma once

#include <cstddef>

#include "Corvane/Coupling/Menu/Crest/Rules.h"
#include "GameData/SynGameMonster.h"

namespace cresttest {

// A kept monster of a sample kind with exactly n traits to strengthen; null when none.
inline MONSTER_INFO* keptWith(size_t n) {
  for (int kind = 1; kind < 400; ++kind) {
    MONSTER_INFO probe{};
    probe.kind = static_cast<decltype(probe.kind)>(kind);
    probe.step = 1;
    if (Corvane::Coupling::Menu::Crest::getSelectMonsterListNoSpFeat(probe).size() != n) continue;
    return SynGame_GetMonsterInfo(SynGame_AddMonster(kind, 0));
  }
  return nullptr;
}

}  // namespace cresttest
