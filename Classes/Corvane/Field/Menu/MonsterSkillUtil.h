#pragma once

#include <vector>

#include "GameData/MonsterInfo.h"

// The rules for using learned actions outside battle: which count, who may use them, on whom,
// at what cost and with what effect. Works on the save image's records in place.
class MonsterSkillUtil {
public:
  // 0: has a field action and can act; 1: has none; 2: has one but is dead or cannot act.
  static int CheckFieldAction(const MONSTER_INFO* monster);
  // The usable field actions, each raised to its highest learned upgrade, in field order.
  static void GetFieldAction(const MONSTER_INFO* monster, std::vector<int>& out);
  static bool CheckTarget(const MONSTER_INFO* target, int action);
  static unsigned GetFieldUseMP(const MONSTER_INFO* user, int action);
  static void FieldUseMP(MONSTER_INFO* user, int action);
  static int GetFieldRecoverNum(const MONSTER_INFO* user, const MONSTER_INFO* target, int action);
  // 0: applied; 1: not applicable, nothing changed; 2: a revival failed. MP is not taken here.
  static int FieldAction(MONSTER_INFO* user, MONSTER_INFO* target, int action);
};
