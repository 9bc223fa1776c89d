#pragma once

#include <memory>

#include "Scene/SceneBase.h"

// The title screen: plays an attract demo chosen by the saved world behind the title menu.
class SceneTitle : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  ~SceneTitle() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  int GetDemoNo() const;
  // 197 without a save, before the expansion files are delivered, or for an unknown world.
  static int DemoNoFor(bool noSave, bool delivered, int world);
  bool isNoSave() const { return m_noSave; }

private:
  bool m_noSave = false;
};
