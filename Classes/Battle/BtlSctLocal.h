#pragma once

#include <cstdint>

#include "Battle/BtlSct.h"

// The scouting module's state, shared by its rules and its action.
namespace BtlSctDetail {

constexpr int kGaugeFull = 1000;
constexpr int kKeepFull = 1000;

struct Module {
  uint8_t state;
  int8_t atckCnt;
  int8_t actCnt;
  int8_t member;
  bool disabled;
  bool enableChanged;
  int gauge;
  int lastGain10;
  int meat;
  int meatChance;
  uint32_t scoutedUid;
  bool prepared;
  bool meatUsed;
  bool full;
  bool angry;
  SCT_MNS_INFO record;
};

Module& mod();
// The assist's gauge bonus: (draw below k + 1) x 10, k by the member's assist trait.
int AssistBonus(const BTLMNS* member);

}  // namespace BtlSctDetail
