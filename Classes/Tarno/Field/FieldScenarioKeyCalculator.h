#pragma once

#include "Tarno/Field/FieldKeyCalculator.h"

// The calculator of a scenario key: the first map of its world.
class FieldScenarioKeyCalculator : public FieldKeyCalculator {
public:
  FieldScenarioKeyCalculator() : FieldKeyCalculator(KEY_CALCULATOR_SCENARIO) {}
  ~FieldScenarioKeyCalculator() override = default;

  void Init(const KEY_INFO* key) override { FieldKeyCalculator::Init(key); }
  // -1 for a world index past the eight worlds.
  int GetUseMapId() const override;
  // Index 0 is world 7; index i of 1-7 is world i - 1.
  int GetUseWorldId() const;
};
