#pragma once

#include <cstdint>

#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Base;
namespace Button {
class Basic;
}
namespace Window {
namespace Modal {
class Infomation;
}
}  // namespace Window
}  // namespace Menu
namespace Common {
namespace Menu {
namespace CharacterMake {
class Main;
namespace Create {
namespace Parts {

// The parts list of the maker: four part slots and the whole body's colour, a reset to the
// record the list opened with, and the decision that goes on through the sex choice to the
// personality.
class SelectDetails : public SequenceListWindowBase {
public:
  static constexpr int kRowNum = 5;
  // Steps between the decision and the personality window.
  enum eStep : int32_t { eStep_Idle = 0, eStep_Decided = 1, eStep_Sex = 2, eStep_Personality = 3 };

  static tovix2d::RefPtr<SelectDetails> create(Main* main);

  virtual void tapReset() = 0;
  virtual void tapDecide() = 0;
  virtual int32_t getStep() const = 0;
  virtual int32_t getSexResult() const = 0;
  virtual ::Corvane::Menu::Button::Basic* getResetButton() const = 0;
  virtual ::Corvane::Menu::Window::Modal::Infomation* getDecideBox() const = 0;
  virtual ::Corvane::Menu::Window::Modal::Infomation* getResetBox() const = 0;
  virtual ::Corvane::Menu::Base* getSexSelect() const = 0;

protected:
  explicit SelectDetails(Main* main) : SequenceListWindowBase(main) {}
};

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
