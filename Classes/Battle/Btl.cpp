#include "Battle/Btl.h"

namespace {

constexpr uint64_t kReverseRule = 1ull << 34;

int sBtlType = 0;
uint64_t sRule = 0;
int sReturnScene = 0;

}  // namespace

void Btl_SetBtlType(int type) { sBtlType = type; }

int Btl_GetBtlType() { return sBtlType; }

uint64_t Btl_SetRule(uint64_t rule) {
  const uint64_t before = sRule;
  sRule = rule;
  return before;
}

uint64_t Btl_GetRule(uint64_t mask) { return mask == 0 ? sRule : sRule & mask; }

// No online duel can be linked here, so only the rule bit reverses the sides.
bool Btl_IsNotReverse() { return (sRule & kReverseRule) == 0; }

void Btl_SetReturnScene(int scene) { sReturnScene = scene; }

int Btl_GetReturnScene() { return sReturnScene; }
