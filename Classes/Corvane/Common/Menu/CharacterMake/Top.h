#pragma once

#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Choice {
class Main;
}
}  // namespace Menu
namespace Common {
namespace Menu {
namespace CharacterMake {

// The maker's first window: making from an image or from a body type.
class Top : public SequenceWindowBase {
public:
  static tovix2d::RefPtr<Top> create(Main* main, Main::eCreateType createType);

  // The explanation for a create type (flags 1270 and 1250 add lines to a remaking).
  static std::string textOf(Main::eCreateType createType);
  virtual ::Corvane::Menu::Choice::Main* getChoice() const = 0;

protected:
  explicit Top(Main* main) : SequenceWindowBase(main) {}
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
