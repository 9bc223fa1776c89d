#pragma once

#include <cstdint>

#include "Scene/SceneBase.h"

// A scene that shows one upper and one lower menu, named by their ids.
class SceneMenuBase : public Vop::SceneBase {
public:
  SceneMenuBase(int32_t upperId, int32_t lowerId);
  ~SceneMenuBase() override;

  bool OnInitialize() override;
  // Only the key-quest result scenes (86, 87) act here; the others hold their ids.
  void OnUpdate() override;

  int32_t upperId() const { return m_upperId; }
  int32_t lowerId() const { return m_lowerId; }

protected:
  // For scenes whose menus nothing runs: back to the field at once, with a warning.
  void leaveUnhandled();

private:
  int32_t m_upperId;
  int32_t m_lowerId;
  bool m_left = false;
};
