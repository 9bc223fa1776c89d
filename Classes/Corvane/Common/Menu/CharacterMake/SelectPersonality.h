#pragma once

#include <cstdint>

#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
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

namespace SelectPersonalityResult {
// -1: no sex chosen, drawn when the personality is confirmed.
enum eSex : int32_t { eSex_None = -1, eSex_0 = 0, eSex_1 = 1, eSex_2 = 2 };
}

// The seven personalities with a description; a decided one is asked once more, then the
// confirmation follows.
class SelectPersonality : public SequenceListWindowBase {
public:
  static tovix2d::RefPtr<SelectPersonality> create(Main* main, SelectPersonalityResult::eSex sex);

  virtual int32_t getSex() const = 0;
  virtual int32_t getPersonality() const = 0;
  virtual ::Corvane::Menu::Window::Modal::Infomation* getDecision() const = 0;

protected:
  explicit SelectPersonality(Main* main) : SequenceListWindowBase(main) {}
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
