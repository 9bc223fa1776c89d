#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Window/Modal/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {

// The two-button question whether the typed name is the one; the back key answers as button 0
// would be reported to the back call-back.
class DecideWindowModalButton : public Corvane::Menu::Window::Modal::ButtonBase {
public:
  using BackCallback = std::function<void(const Corvane::Menu::Button::CallbackInfo&)>;

  static tovix2d::RefPtr<DecideWindowModalButton> create(BackCallback back);

  virtual void setNameText(const std::string& name) = 0;
  virtual void close() = 0;
  virtual void setButtonBehavior(eBtn button, Corvane::Menu::Button::eBehavior behavior) = 0;

protected:
  DecideWindowModalButton() = default;
};

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
