#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Basic.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace Modal {

// A confirmation box with a text, a heading and either yes and no or one decide button. Its
// owner pushes it onto a menu manager and closes it from the buttons' callbacks.
class Infomation : public Menu::Base {
public:
  enum eBtn : int32_t { Yes = 0, No = 1, Decision = 2 };
  // 0 yes and no, 1 decide alone.
  enum eMode : int32_t { YesNo = 0, Decide = 1 };
  using TapCallback = std::function<void(const Button::CallbackInfo&)>;

  static tovix2d::RefPtr<Infomation> create(eMode mode);

  virtual void setText(const std::string& text) = 0;
  virtual void setIndex(const std::string& text) = 0;
  // The button must belong to the box's mode.
  virtual void setCallbackTap(eBtn button, const TapCallback& callback) = 0;
  // At the level above message windows (4).
  virtual void setBackKeyCallback(const std::function<void()>& callback) = 0;
  virtual void removeBackKeyCallback() = 0;

protected:
  Infomation() = default;
};

}  // namespace Modal
}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
