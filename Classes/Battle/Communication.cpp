#include "Battle/Communication.h"

namespace Communication {

namespace {

struct Slots {
  PLAYER_DATA data[kPlayerDataNum];
  Slots() : data{} {
    for (PLAYER_DATA& p : data) p.init_flag = true;
  }
};

Slots& slots() {
  static Slots s;
  return s;
}

}  // namespace

PLAYER_DATA* GetPlayerData(int slot) { return slot >= 0 && slot < kPlayerDataNum ? &slots().data[slot] : nullptr; }

// The command exchange is made by the online battle set-up, which nothing here starts.
bool IsInitialize() { return false; }

}  // namespace Communication
