#pragma once

#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Coupling {

// The marriage partner offered in the field: an id of the battle-enemy parameter table, and the
// event flag that marks the meeting as done.
class MarriageMeeting {
public:
  static constexpr int kMarriagedEventFlag = 2041;
  // The stored name is cut to this many bytes, at a whole character.
  static constexpr unsigned kNameBytes = 10;

  // Stores the partner and clears the done mark.
  static void setMonsterId(int id);
  static int monsterId();
  static void setMarriagedEventFlag(bool done);
  static bool isMarriaged();
  // Builds the partner's record from row id - 1; false (record cleared) when the id names no
  // row of the table.
  static bool loadMonsterInfo(MONSTER_INFO& out, int id);
  // The name message of a partner id (group 2, file 3).
  static int nameMessageOf(int id);
};

}  // namespace Coupling
}  // namespace Corvane
