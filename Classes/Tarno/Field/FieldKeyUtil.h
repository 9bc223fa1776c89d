#pragma once

#include <vector>

#include "GameData/KeyTable.h"

// Searches around custom keys: a key with a wanted area, world or set of monsters is made by
// trying seeds until its world decision gives it. The searches work on the key record in the
// save and leave the last tried seed, material and keywords in it.
class FieldKeyUtil {
public:
  // 1 to 10000 tries stand; 0 or more than 10000 mean 10000.
  static unsigned ClampTries(unsigned tries);

  // Appends the key area rows that fit; with a world list, only rows of those worlds.
  static void MakeMapList(std::vector<int>* list, unsigned char categoryMask, unsigned char sizeMask,
                          const std::vector<int>* worlds);
  static bool SearchAreaByKeyword(int firstKeyword, int secondKeyword, int areaId);
  static bool SearchWorldByKeyword(int firstKeyword, int secondKeyword, int worldId);
  // Five wanted kinds; 0 or less is no wish.
  static bool SearchMonsterByKeyword(int firstKeyword, int material, const int* kinds);

  static bool SetupCustomKey_AreaID(int keyUid, int areaId, unsigned tries, unsigned seed);
  static bool SetupCustomKey_AreaID(int keyUid, int areaId, unsigned tries);
  static bool SetupCustomKey_WorldID(int keyUid, const std::vector<int>* worlds, unsigned tries, unsigned seed);
  static bool SetupCustomKey_WorldID(int keyUid, const std::vector<int>* worlds, unsigned tries);
  static bool SetupCustomKey_ClearWorld(int keyUid, unsigned tries, unsigned seed);
  static bool SetupCustomKey_ClearWorld(int keyUid, unsigned tries);
  static bool SetupCustomKey_Advanced(int keyUid, int material, int firstKeyword, int secondKeyword, int areaId,
                                      const int* kinds, unsigned tries);

  // The two keyword rows, or the open rows for ids of 0 or less; whether both masks are set.
  static bool GetKeywordData(int firstKeyword, Key::FirstKeywordData* first, int secondKeyword,
                             Key::SecondKeywordData* second);

  static int GetScenarioKeyUid(int mapId);
  static int GetWorldId_ScenarioKey(int index);
  static int GetEndContentsKeyUid();

  // World decisions made by the searches since the count was last cleared (benchmarks, tests).
  static unsigned DecisionCount();
  static void ClearDecisionCount();
};
