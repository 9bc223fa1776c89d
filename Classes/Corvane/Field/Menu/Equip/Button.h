#pragma once

#include <array>
#include <functional>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Tovix2dEx {
class EventListenerTouchOneByOne;
}

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

// The equipment window's strip of two buttons on a node of the caller's scene: 0 equips the
// strongest free piece ("node_btn_strong", with the attack gain and its arrow), 1 takes the
// worn piece off ("node_btn_remove"). A scene without the buttons gets a strip without them.
class Button : public Tovix2dEx::CreatorHelper {
public:
  enum eButton { Strongest = 0, Remove = 1 };

  static tovix2d::RefPtr<Button> create(const InitializationParameter& parameter);

  // Off greys the button and stops its taps; an index above 1 raises "array::at".
  virtual void setButtonEnable(int index, bool on);
  virtual void setButtonPause(int index, bool paused);
  virtual void setButtonCallback(int index, std::function<void()> callback);
  // The gain from current to strongest as a number with an up or down arrow; none when equal.
  virtual void setAttackDifference(int current, int strongest);

  explicit Button(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}
  InitializationParameter initializationParameter() override { return m_parameter; }
  void initializeCallback() override;

  tovix2d::Node* buttonNode(int index) const { return m_nodes.at(static_cast<size_t>(index)); }

private:
  InitializationParameter m_parameter;
  std::array<tovix2d::Node*, 2> m_nodes{};
  std::array<Tovix2dEx::EventListenerTouchOneByOne*, 2> m_listeners{};
  std::array<std::function<void()>, 2> m_callbacks;
};

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
