#pragma once

#include <memory>

#include "Scene/SceneBase.h"

// A scene whose screens are not built yet: it goes back to the field rather than stall.
class ScenePending : public Vop::SceneBase {
public:
  explicit ScenePending(const char* name) : m_name(name) {}
  bool OnInitialize() override { return true; }
  void OnUpdate() override;

private:
  const char* m_name;
  bool m_left = false;
};
