#pragma once

#include <vector>

#include "Tarno/Field/FieldKeyCalculator.h"

// The calculator of a special key: a fixed map by the key's id, and the meet-again battles.
class FieldSpecialKeyCalculator : public FieldKeyCalculator {
public:
  FieldSpecialKeyCalculator() : FieldKeyCalculator(KEY_CALCULATOR_SPECIAL) {}
  ~FieldSpecialKeyCalculator() override = default;

  void Init(const KEY_INFO* key) override { FieldKeyCalculator::Init(key); }
  // -1 for an id past the twelve special keys.
  int GetUseMapId() const override;
  int GetSpecialKeyID() const;
  // Ids 2-9 and 11.
  bool IsMeetAgainKey() const;
  // Appends the monsters of a meet-again battle: former companions of the key's rank (or
  // huge ones for id 11), shuffled, taken while the party's slots allow.
  void GetMeetAgainMonsterList(std::vector<int>* out) const;
};
