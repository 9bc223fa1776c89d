#pragma once

#include <cstdint>

#include "Corvane/Menu/Manager.h"
#include "Scene/SceneBase.h"
#include "tovix2d/base/RefPtr.h"

// A scene that shows one upper and one lower menu, named by their ids.
class SceneMenuBase : public Vop::SceneBase {
public:
  SceneMenuBase(int32_t upperId, int32_t lowerId);
  ~SceneMenuBase() override;

  bool OnInitialize() override;
  // Only the key-quest result scenes (86, 87) act here: they show the result and go back to
  // the field once it has closed. The others hold their ids.
  void OnUpdate() override;

  int32_t upperId() const { return m_upperId; }
  int32_t lowerId() const { return m_lowerId; }
  // The key-quest result's menus, once shown.
  Corvane::Menu::Manager* menuManager() const { return m_menuManager.get(); }

protected:
  // For scenes whose menus nothing runs: back to the field at once, with a warning.
  void leaveUnhandled();

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_menuManager;
  int32_t m_upperId;
  int32_t m_lowerId;
  bool m_left = false;
};
