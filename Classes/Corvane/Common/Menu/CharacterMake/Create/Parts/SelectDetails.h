#pragma once

#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
class Main;
namespace Create {
namespace Parts {

// The parts list of the maker. Its part, colour and sex windows are not built: it shows the
// monster's parts and goes on to the personality choice with the sex left to a draw.
class SelectDetails : public SequenceWindowBase {
public:
  static tovix2d::RefPtr<SelectDetails> create(Main* main);

  virtual void tapDecide() = 0;

protected:
  explicit SelectDetails(Main* main) : SequenceWindowBase(main) {}
};

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
