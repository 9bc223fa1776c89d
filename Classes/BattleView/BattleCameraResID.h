#pragma once

#include <string>

struct CUSTOMMONSTER_PARAM;
struct OPTIONAL_FEAT;

// The camera resource ids: 0 "bc_a", 1 "bc_b", 2 "bc_common", and 3 + n the camera set of
// large-monster arrangement n, named by the arrangement table.
class BattleCameraResID {
public:
  static constexpr int kFixedNum = 3;
  // Empty for an id that names nothing.
  static std::string ResName(int id);
  static bool IsValid(int id);
  static int KindToResId(int kind, const OPTIONAL_FEAT* traits, const CUSTOMMONSTER_PARAM* custom);
  static int LargeResId(int n) { return n + kFixedNum; }
  // The arrangement names are read once, on first use, and kept for the run; a test that
  // writes its own table reads it again with this.
  static void ReloadNames();
};
