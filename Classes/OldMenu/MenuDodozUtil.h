#pragma once

class MenuDodozUtil {
public:
  // Maps of the categories below 10 allow it.
  static bool IsUsableDodozMap();
};
