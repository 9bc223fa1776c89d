#pragma once

// The player's progress as the encyclopedia pages ask for it.
class MenuLibraryUtil {
public:
  // 2 once the further breeding stage is open, else 1.
  static int GetMaxStep();
  static bool IsEncountMonster(const unsigned short& kind);
  // No stage is counted as cleared.
  static bool IsClearStage(int stage);
  // True once the event flag of the map's area entry is set; false for an unknown map.
  static bool IsEnteredMap(const char* mapCode);
};
