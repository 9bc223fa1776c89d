#pragma once

#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
class Main;
namespace Create {

// The list of the six body types with a description of the one selected; a decided type goes on
// to the pattern choice with pattern 0 on the stage.
class FromType : public SequenceListWindowBase {
public:
  static tovix2d::RefPtr<FromType> create(Main* main);

protected:
  explicit FromType(Main* main) : SequenceListWindowBase(main) {}
};

}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
