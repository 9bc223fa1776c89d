#pragma once

#include <cstdint>

// A monster walking in the field, kept here until the field monsters exist: only what its join
// event is started with.
class FieldMonster {
public:
  int32_t mKind = 0;
  // The battle enemy id of its single-monster record.
  int32_t mEnemyId = 0;
  int32_t mSex = 0;
};
