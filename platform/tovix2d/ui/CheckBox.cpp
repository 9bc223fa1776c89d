#include "tovix2d/ui/CheckBox.h"

namespace tovix2d {
namespace ui {

CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type) {
  return create(backGround, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType type) {
  return createAutoreleasedBy<CheckBox>([&](CheckBox& c) {
    return c.init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
  });
}

void CheckBox::releaseUpEvent() {
  RefPtr<Widget> keep(this);
  Widget::releaseUpEvent();
  setSelected(!m_isSelected);
  dispatchSelectChangedEvent(m_isSelected);
}

void CheckBox::dispatchSelectChangedEvent(bool selected) {
  if (m_checkBoxCallback) m_checkBoxCallback(this, selected ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace ui
}  // namespace tovix2d
