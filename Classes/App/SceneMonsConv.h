#pragma once

#include "Scene/SceneBase.h"

class MenuManager;

// The monster conversion, on the older menus. It holds the conversion in progress from its
// first initialisation to its end.
class SceneMonsConv : public Vop::SceneBase {
public:
  SceneMonsConv();
  ~SceneMonsConv() override;
  bool OnInitialize() override;
  void OnUpdate() override;

private:
  MenuManager* m_menuManager;
};
