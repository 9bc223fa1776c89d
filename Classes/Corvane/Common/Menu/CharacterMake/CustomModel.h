#pragma once

#include "Mobile/MathType.h"

struct CUSTOMMONSTER_PARAM;
class GfxRenderRoot;
namespace tovix2d {
class Node;
}
namespace Vop {
namespace Mobile {
namespace Base {
class CameraBase;
class FogBase;
}  // namespace Base
}  // namespace Mobile
}  // namespace Vop

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {
class TouchController;
}
namespace CharacterMake {

// The model of a custom monster, kept here until the custom monster maker's 3D stage exists:
// it draws nothing and keeps what it was given, so the views that show one can be tested.
class CustomModel {
public:
  CustomModel() = default;
  CustomModel(const CustomModel&) = delete;
  CustomModel& operator=(const CustomModel&) = delete;

  void setLibraryModel(bool on) { m_library = on; }
  void setCustomData(const CUSTOMMONSTER_PARAM* data) { m_data = data; }
  bool create(tovix2d::Node* root, const Vop::Mobile::Base::FogBase* fog, Vop::Mobile::Base::CameraBase* camera);
  void setEnableRotate(bool on) { m_rotate = on; }
  void setRotation(const Vop::Mobile::Vector3& r) { m_rotation = r; }
  void setPosition(const Vop::Mobile::Vector3& p) { m_position = p; }
  void setScale(float x, float y, float z) { m_scale = Vop::Mobile::Vector3(x, y, z); }
  void setVisible(bool on) { m_visible = on; }
  void setLibraryMotionView() { m_libraryMotion = true; }
  void update(GfxRenderRoot* root, ViewPlayer::TouchController* touch);
  void release() { m_root = nullptr; }

  bool isLibraryModel() const { return m_library; }
  bool isRotateEnabled() const { return m_rotate; }
  bool isLibraryMotionView() const { return m_libraryMotion; }
  bool isVisible() const { return m_visible; }
  const CUSTOMMONSTER_PARAM* customData() const { return m_data; }
  tovix2d::Node* root() const { return m_root; }
  const Vop::Mobile::Vector3& rotation() const { return m_rotation; }
  const Vop::Mobile::Vector3& position() const { return m_position; }
  const Vop::Mobile::Vector3& scale() const { return m_scale; }
  int updates() const { return m_updates; }

private:
  const CUSTOMMONSTER_PARAM* m_data = nullptr;
  tovix2d::Node* m_root = nullptr;
  Vop::Mobile::Vector3 m_rotation;
  Vop::Mobile::Vector3 m_position;
  Vop::Mobile::Vector3 m_scale{1.0f, 1.0f, 1.0f};
  bool m_library = false;
  bool m_rotate = false;
  bool m_libraryMotion = false;
  bool m_visible = false;
  int m_updates = 0;
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
