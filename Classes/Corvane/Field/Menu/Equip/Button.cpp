/*
 * Looks up the two button nodes by name, gives each one found a touch listener and passes taps on
 * to callbacks the owner can set later. Nodes, listeners and callbacks share one index. A node
 * missing from the scene leaves its listener null, and the setters pass over such a slot.
 */
#include "Corvane/Field/Menu/Equip/Button.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

namespace {
constexpr int kAllBits = -1;
constexpr const char* kNodeNames[2] = {"node_btn_strong", "node_btn_remove"};
}  // namespace

tovix2d::RefPtr<Button> Button::create(const InitializationParameter& parameter) {
  return Tovix2dEx::createNode<Button>(parameter);
}

void Button::initializeCallback() {
  setVisible(true);
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    m_nodes[i] = findChild(kNodeNames[i]);
    if (m_nodes[i] == nullptr) continue;
    // The lambda keeps the index and looks the callback up at tap time, so setButtonCallback may
    // come later or replace an earlier one. A tap with no callback set does nothing.
    m_listeners[i] = Corvane::Menu::Button::Utility::createAndAddEventListener(*m_nodes[i], [this, i](tovix2d::Node&) {
      if (m_callbacks[i]) m_callbacks[i]();
    });
  }
}

void Button::setButtonEnable(int index, bool on) {
  tovix2d::Node* node = m_nodes.at(static_cast<size_t>(index));
  if (node != nullptr) Corvane::Menu::Utils::setGrayOutNode(*node, !on);
  setButtonPause(index, !on);
}

void Button::setButtonPause(int index, bool paused) {
  Tovix2dEx::EventListenerTouchOneByOne* listener = m_listeners.at(static_cast<size_t>(index));
  if (listener != nullptr) listener->setDisable(paused, kAllBits);
}

void Button::setButtonCallback(int index, std::function<void()> callback) {
  m_callbacks.at(static_cast<size_t>(index)) = std::move(callback);
}

void Button::setAttackDifference(int current, int strongest) {
  // The number carries no sign: 120 to 150 and 150 to 120 both give 30, and the arrow alone tells
  // the direction.
  const int gain = static_cast<uint16_t>(std::abs(strongest - current));
  if (tovix2d::Node* number = findChild("lab_number")) {
    Ui::Utils::setLabelNum(*number, gain);
    number->setVisible(gain != 0);
  }
  if (auto* arrow = findChild<tovix2d::Sprite>("spr_icon_arrow_up")) {
    const std::string path = Corvane::Menu::ArrowUpDown::getIconPath(current, strongest);
    if (!path.empty()) Ui::Utils::changeSprite(*arrow, path);
    arrow->setVisible(!path.empty());
  }
}

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
