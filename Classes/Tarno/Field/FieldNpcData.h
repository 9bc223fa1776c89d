#pragma once

// The NPC parameters of the stage (walk speeds and sizes). Until the NPCs read their table
// the stage build's read finds nothing and every NPC keeps its defaults.
class FieldNpcData {
public:
  FieldNpcData() = default;
  virtual ~FieldNpcData() = default;
  FieldNpcData(const FieldNpcData&) = delete;
  FieldNpcData& operator=(const FieldNpcData&) = delete;

  void ReadNpcParamFile() {}
};
