#pragma once

#include <memory>

#include "App/SceneDemoBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
}  // namespace Corvane

// The title screen: plays an attract demo chosen by the saved world behind the title menu.
class SceneTitle : public SceneDemoBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  ~SceneTitle() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  int GetDemoNo() const;
  // 197 without a save, before the expansion files are delivered, or for an unknown world.
  static int DemoNoFor(bool noSave, bool delivered, int world);
  bool isNoSave() const { return m_noSave; }
  // None until the demo's field is ready.
  Corvane::Menu::Manager* GetMenuManager() const { return m_menuManager.get(); }

private:
  bool m_noSave = false;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_menuManager;
};
