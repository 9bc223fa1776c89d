#include "Battle/Communication.h"

namespace Communication {

namespace {

struct Slots {
  PLAYER_DATA data[kPlayerDataNum];
  // The marker of the command exchange: it holds nothing else yet.
  bool initialized = false;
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

void Initialize() { slots().initialized = true; }

void Finalize() { slots().initialized = false; }

bool IsInitialize() { return slots().initialized; }

}  // namespace Communication
