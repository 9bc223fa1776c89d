#pragma once

// The full recovery of the field menu. Its rules live with the older menus, which are not
// built yet: full recovery is always allowed.
class FullPower {
public:
  // 1 and 2 refuse full recovery; any other value allows it.
  static int CheckEnable() { return 0; }
};
