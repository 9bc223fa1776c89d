#pragma once

#include <memory>

#include "OldMenu/MenuBase.h"

// The two internal wireless test menus (lower 306 and 307): each hands its steps to a hidden
// menu of its own.
class MenuTestWifi_Internal_Base : public MenuLower {
public:
  explicit MenuTestWifi_Internal_Base(eMENU_ID_L id) : MenuLower(id) {}
};

class MenuTestWifi_Internal_Top : public MenuTestWifi_Internal_Base {
public:
  class Impl;
  explicit MenuTestWifi_Internal_Top(eMENU_ID_L id);
  ~MenuTestWifi_Internal_Top() override;
  bool OnCreate() override;
  void OnUpdate() override;
  bool OnDestroy() override;
  bool OnDecide() override;
  bool OnUp() override;
  bool OnDown() override;

private:
  std::unique_ptr<Impl> mpImpl;
};

class MenuTestWifi_Internal_Main : public MenuTestWifi_Internal_Base {
public:
  class Impl;
  explicit MenuTestWifi_Internal_Main(eMENU_ID_L id);
  ~MenuTestWifi_Internal_Main() override;
  bool OnCreate() override;
  void OnUpdate() override;
  bool OnDestroy() override;

private:
  std::unique_ptr<Impl> mpImpl;
};
