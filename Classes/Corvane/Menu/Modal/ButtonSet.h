#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Modal {

// A row of up to four touch buttons (yes, no, OK, next), each with its own sound and callback.
// OK and next are one node whose caption the shown button chooses.
class ButtonSet : public Tovix2dEx::CreatorHelper {
public:
  enum eButton : int32_t { Yes = 0, No = 1, Ok = 2, Next = 3 };
  using Callback = std::function<void(tovix2d::Node&)>;

  static tovix2d::RefPtr<ButtonSet> create();
  static tovix2d::RefPtr<ButtonSet> create(const InitializationParameter& parameter);

  // A button above 3 raises std::out_of_range in each of these.
  virtual void setSe(eButton button, int32_t seId) = 0;
  virtual void setButtonCallback(eButton button, Callback callback) = 0;
  virtual void setButtonVisible(bool visible, eButton button) = 0;
  virtual void setButtons(const std::vector<eButton>& buttons) = 0;
  // The button's callback must have been set.
  virtual void setButtonEnable(bool enable, eButton button) = 0;
  virtual void setEnable(bool enable) = 0;
  virtual bool isDisable() const = 0;

protected:
  ButtonSet() = default;
};

}  // namespace Modal
}  // namespace Menu
}  // namespace Corvane
