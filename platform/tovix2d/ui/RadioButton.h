#pragma once

#include <functional>
#include <string>

#include "tovix2d/ui/AbstractCheckButton.h"

namespace tovix2d {
namespace ui {

class RadioButtonGroup;

// A check button that a tap only turns on; in a group, turning one on turns the group's
// previous selection off.
class RadioButton : public AbstractCheckButton {
public:
  enum class EventType { SELECTED, UNSELECTED };
  using RadioButtonCallback = std::function<void(RadioButton*, EventType)>;

  static RadioButton* create();
  static RadioButton* create(const std::string& backGround, const std::string& cross,
                             TextureResType type = TextureResType::LOCAL);
  static RadioButton* create(const std::string& backGround, const std::string& backGroundSelected,
                             const std::string& cross, const std::string& backGroundDisabled,
                             const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);

  // In a group that needs a selection, its selected button cannot be turned off this way.
  void setSelected(bool selected) override;
  RadioButtonGroup* getGroup() const { return m_group; }
  void addEventListener(const RadioButtonCallback& callback) { m_radioButtonCallback = callback; }

protected:
  void releaseUpEvent() override;
  void dispatchSelectChangedEvent(bool selected) override;

private:
  friend class RadioButtonGroup;
  void setSelectedFromGroup(bool selected) { AbstractCheckButton::setSelected(selected); }

  RadioButtonGroup* m_group = nullptr;
  RadioButtonCallback m_radioButtonCallback;
};

}  // namespace ui
}  // namespace tovix2d
