#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec3.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {

// The 3D player viewer, kept here until the player figures exist: it draws nothing and keeps
// what it was asked to show, and its area reports taps as the viewer's touch controller does.
class Base : public tovix2d::Node {
public:
  ~Base() override;

  // Builds the viewer for the area; the environment file is kept for the figure scene.
  void setup(tovix2d::Node& area, const std::string& environment);
  void changeCharacter(unsigned char avatar, unsigned char outfit);
  void changeCharacterAnimaiton(int32_t kind);
  // A tap on the area since the last call.
  bool takeTap();
  // Lets the figure's model go; the viewer stays.
  void releaseModel() { m_modelReleased = true; }
  bool isModelReleased() const { return m_modelReleased; }

  unsigned char getAvatar() const { return m_avatar; }
  unsigned char getOutfit() const { return m_outfit; }
  const std::vector<int32_t>& getAnimations() const { return m_animations; }
  const std::string& getEnvironment() const { return m_environment; }

  float m_effectScale = 1.0f;
  tovix2d::Vec3 m_cameraPosition;
  tovix2d::Vec3 m_cameraTarget;
  tovix2d::Vec3 m_figurePosition;
  tovix2d::Vec3 m_figureRotation;

protected:
  Base() = default;

private:
  std::string m_environment;
  unsigned char m_avatar = 0;
  unsigned char m_outfit = 0;
  std::vector<int32_t> m_animations;
  bool m_tapped = false;
  bool m_modelReleased = false;
  tovix2d::Node* m_area = nullptr;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
};

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
