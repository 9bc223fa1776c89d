/*
 * Hooks a plate under its place node and carries enable changes to the plate and the place's
 * colour.
 */
#include "Corvane/Battle/Menu/Member.h"

#include "Corvane/Menu/Utils.h"

namespace Corvane {
namespace Battle {
namespace Menu {

void Member::setup(tovix2d::Node* parent) {
  if (parent != nullptr) parent->addChild(this);
  // The parent link exists by now if one was given.
  onSetup();
}

void Member::setEnable(bool enable, bool keepParentColour) {
  if (m_plate) m_plate->setEnable(enable);
  if (!keepParentColour && getParent() != nullptr) Corvane::Menu::Utils::setColorDark(*getParent(), !enable);
}

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
