#pragma once

#include <cstddef>
#include <cstdint>

// The conversion record through which monsters come over from the earlier title, and the
// small checks on it.

struct VORLA_MONSTER_INFO {
  int16_t number;  // monster number, 0 = no monster in this entry
  uint8_t byte1;
  uint8_t byte2;
  uint8_t name[28];
  uint16_t value[5];

  bool operator==(const VORLA_MONSTER_INFO& other) const;
};
static_assert(sizeof(VORLA_MONSTER_INFO) == 42, "VORLA_MONSTER_INFO");
static_assert(offsetof(VORLA_MONSTER_INFO, number) == 0, "VORLA_MONSTER_INFO.number");
static_assert(offsetof(VORLA_MONSTER_INFO, byte1) == 2, "VORLA_MONSTER_INFO.byte1");
static_assert(offsetof(VORLA_MONSTER_INFO, byte2) == 3, "VORLA_MONSTER_INFO.byte2");
static_assert(offsetof(VORLA_MONSTER_INFO, name) == 4, "VORLA_MONSTER_INFO.name");
static_assert(offsetof(VORLA_MONSTER_INFO, value) == 32, "VORLA_MONSTER_INFO.value");

struct VORLA_CNVDATA {
  static constexpr int kMonsterCount = 500;

  VORLA_MONSTER_INFO monster[kMonsterCount];
  uint8_t trailer[32];  // not compared; cleared by the decoding step

  // Equal when all entries are; the trailer does not count.
  bool operator==(const VORLA_CNVDATA& other) const;
};
static_assert(sizeof(VORLA_CNVDATA) == 21032, "VORLA_CNVDATA");
static_assert(offsetof(VORLA_CNVDATA, monster) == 0, "VORLA_CNVDATA.monster");
static_assert(offsetof(VORLA_CNVDATA, trailer) == 21000, "VORLA_CNVDATA.trailer");

// Zeroes the record and marks it invalid (first monster number -1).
void SetInvalidConvertData(VORLA_CNVDATA& data);
// 0 for null or for a record marked invalid, else 1.
int IsValidConvertData(const VORLA_CNVDATA* data);
// 0 for null or for an entry without a monster, else 1.
int IsValidConvertedMonster(const VORLA_MONSTER_INFO* monster);
// Leaves the entries as they are and clears the trailer; 1, or 0 for null.
int DecryptVorlaCnvData(VORLA_CNVDATA* data);
