/*
 * Holds the registered buttons and moves the single selection between them. All selection changes
 * pass through select, which enforces the rules and updates both buttons; setSelectedButton adds
 * the events on top. The group owns references to its buttons, while m_selected and each button's
 * m_group are plain pointers that must be cleared by hand.
 */
#include "tovix2d/ui/RadioButtonGroup.h"

#include <algorithm>

namespace tovix2d {
namespace ui {

RadioButtonGroup* RadioButtonGroup::create() { return createAutoreleased<RadioButtonGroup>(); }

RadioButtonGroup::~RadioButtonGroup() {
  // Buttons can outlive the group, so their back pointers are cleared.
  for (auto& button : m_buttons) button->m_group = nullptr;
}

int RadioButtonGroup::indexOf(const RadioButton* button) const {
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].get() == button) return static_cast<int>(i);
  }
  return -1;
}

void RadioButtonGroup::addRadioButton(RadioButton* button) {
  if (button == nullptr || indexOf(button) >= 0) return;
  if (button->m_group && button->m_group != this) button->m_group->removeRadioButton(button);
  m_buttons.emplace_back(button);
  // Registration must be complete before select, which refuses a button it cannot find in
  // m_buttons.
  button->m_group = this;
  if (button->isSelected()) {
    select(button);
  } else if (!m_allowedNoSelection && m_selected == nullptr) {
    select(button);
  }
}

void RadioButtonGroup::removeRadioButton(RadioButton* button) {
  const int index = indexOf(button);
  if (index < 0) return;
  // Erasing may drop the last reference, and the caller's pointer should last until this method
  // ends.
  RefPtr<RadioButton> keep(button);
  if (m_selected == button) m_selected = nullptr;
  button->m_group = nullptr;
  m_buttons.erase(m_buttons.begin() + index);
  // With A, B and C registered and A selected, removing A selects B. No event is raised for this.
  if (!m_allowedNoSelection && m_selected == nullptr && !m_buttons.empty()) select(m_buttons.front().get());
}

void RadioButtonGroup::removeAllRadioButtons() {
  for (auto& button : m_buttons) button->m_group = nullptr;
  m_buttons.clear();
  m_selected = nullptr;
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_buttons.size()) return nullptr;
  return m_buttons[static_cast<std::size_t>(index)].get();
}

int RadioButtonGroup::getSelectedButtonIndex() const { return m_selected ? indexOf(m_selected) : -1; }

bool RadioButtonGroup::select(RadioButton* button) {
  if (button == nullptr && !m_allowedNoSelection) return false;
  if (button != nullptr && indexOf(button) < 0) return false;
  if (m_selected && m_selected != button) m_selected->setSelectedFromGroup(false);
  m_selected = button;
  // setSelectedFromGroup goes straight to the base class; RadioButton::setSelected would call back
  // into the group.
  if (button) button->setSelectedFromGroup(true);
  return true;
}

// An index out of range becomes null, which clears the selection if the group permits that and
// changes nothing otherwise.
void RadioButtonGroup::setSelectedButton(int index) { setSelectedButton(getRadioButtonByIndex(index)); }

void RadioButtonGroup::setSelectedButton(RadioButton* button) {
  RadioButton* previous = m_selected;
  if (button == previous || !select(button)) return;
  // A callback may release the group. The order is the old button's event, the new button's, then
  // the group's.
  RefPtr<Widget> keep(this);
  if (previous) previous->dispatchSelectChangedEvent(false);
  if (button) button->dispatchSelectChangedEvent(true);
  if (m_groupCallback) m_groupCallback(button, getSelectedButtonIndex(), EventType::SELECT_CHANGED);
}

void RadioButtonGroup::setSelectedButtonWithoutEvent(int index) {
  setSelectedButtonWithoutEvent(getRadioButtonByIndex(index));
}

void RadioButtonGroup::setSelectedButtonWithoutEvent(RadioButton* button) {
  if (button != m_selected) select(button);
}

}  // namespace ui
}  // namespace tovix2d
