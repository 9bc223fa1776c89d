#pragma once

// The battle stages by map id: the model name and its folder (the five characters after
// "bf_").
class BattleMapID {
public:
  static constexpr int kNum = 157;
  static bool IsValid(int id);
  // Empty for an id outside the table.
  static const char* ModelName(int id);
  static const char* DirName(int id);
  // The first id with that model name; 0 when none has it.
  static int ModelNameToId(const char* name);
};
