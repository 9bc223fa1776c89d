#pragma once

#include <functional>
#include <string>

#include "tovix2d/ui/AbstractCheckButton.h"

namespace tovix2d {
namespace ui {

// A check box: a tap (a touch that ends inside) turns it on or off and reports which.
class CheckBox : public AbstractCheckButton {
public:
  enum class EventType { SELECTED, UNSELECTED };
  using CheckBoxCallback = std::function<void(Ref*, EventType)>;

  static CheckBox* create();
  // A box and its mark.
  static CheckBox* create(const std::string& backGround, const std::string& cross,
                          TextureResType type = TextureResType::LOCAL);
  static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                          const std::string& cross, const std::string& backGroundDisabled,
                          const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);

  void addEventListener(const CheckBoxCallback& callback) { m_checkBoxCallback = callback; }

protected:
  void releaseUpEvent() override;
  void dispatchSelectChangedEvent(bool selected) override;

private:
  CheckBoxCallback m_checkBoxCallback;
};

}  // namespace ui
}  // namespace tovix2d
