#pragma once

#include <cstdint>

// Orders of the trophy list.
class MenuTrophyUtil {
public:
  struct MenuData {
    int16_t id;
    uint8_t opened;
  };
  enum SORT { SORT_OPEN = 0, SORT_ID = 1, SORT_NAME = 2 };

  // True when a goes before b. Opened trophies first, then by id.
  static bool CompareOpen(const MenuData& a, const MenuData& b);
  static bool CompareID(const MenuData& a, const MenuData& b);
  // The name order of the trophy rows; an id without a row sorts as 0.
  static bool CompareName(const MenuData& a, const MenuData& b);
  // -1 for a sort outside the three.
  static int GetButtonGuideStart(int sort);
};
