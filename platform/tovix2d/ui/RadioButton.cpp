/*
 * Keeps a radio button and its group in step. A button in a group passes its changes to the group,
 * which sets the state back through setSelectedFromGroup; a button on its own changes itself. Taps
 * take the route that reports events, while setSelected takes the group's silent one.
 */
#include "tovix2d/ui/RadioButton.h"

#include "tovix2d/ui/RadioButtonGroup.h"

namespace tovix2d {
namespace ui {

RadioButton* RadioButton::create() { return createAutoreleased<RadioButton>(); }

RadioButton* RadioButton::create(const std::string& backGround, const std::string& cross, TextureResType type) {
  return create(backGround, "", cross, "", "", type);
}

RadioButton* RadioButton::create(const std::string& backGround, const std::string& backGroundSelected,
                                 const std::string& cross, const std::string& backGroundDisabled,
                                 const std::string& frontCrossDisabled, TextureResType type) {
  return createAutoreleasedBy<RadioButton>([&](RadioButton& r) {
    return r.init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
  });
}

void RadioButton::setSelected(bool selected) {
  if (m_group == nullptr) {
    AbstractCheckButton::setSelected(selected);
    return;
  }
  if (selected) {
    m_group->setSelectedButtonWithoutEvent(this);
  } else if (m_group->m_selected == this) {
    m_group->setSelectedButtonWithoutEvent(nullptr);
  } else {
    // This is not the group's selection, so m_selected needs no change.
    AbstractCheckButton::setSelected(false);
  }
}

void RadioButton::releaseUpEvent() {
  // The handlers called below may drop the last outside reference while members are still being
  // read.
  RefPtr<Widget> keep(this);
  Widget::releaseUpEvent();
  // Tapping a button that is already on reports no change.
  if (m_isSelected) return;
  if (m_group) {
    m_group->setSelectedButton(this);
  } else {
    AbstractCheckButton::setSelected(true);
    dispatchSelectChangedEvent(true);
  }
}

void RadioButton::dispatchSelectChangedEvent(bool selected) {
  if (m_radioButtonCallback) m_radioButtonCallback(this, selected ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace ui
}  // namespace tovix2d
