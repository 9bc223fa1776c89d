#pragma once

#include <algorithm>
#include <vector>

#include "BattleFixture.h"
#include "Battle/BtlD2d.h"

// What the attack and skill sequence tests share: the acting monster, its target, and the
// queries on the message window and the states passed.
class BtlSeqTest : public BattleTest {
protected:
  static bool inPath(const std::vector<int>& path, int state) {
    return std::find(path.begin(), path.end(), state) != path.end();
  }

  static void lastMsg(int* group, int* number) {
    int file = 0, palette = 0;
    D2BtlGetLastWndMsg(group, &file, number, &palette);
  }

  BTLMNS* a = nullptr;
  BTLMNS* t = nullptr;
};
