#pragma once

#include <cstdint>

#include "OldMenu/MenuBase.h"

// Lower menu 300: the save check, which does nothing and never ends.
class MenuSaveCheck : public MenuLower {
public:
  explicit MenuSaveCheck(eMENU_ID_L id) : MenuLower(id) {}
  bool OnCreate() override { return true; }
  void OnUpdate() override {}
  void OnCloseFloatingWindow() override {}
  void ProcSaveCheck() {}
  const int32_t* GetValues() const { return mValues; }

private:
  int32_t mValues[6] = {1, 0, -1, 1, 0, 0};
};
