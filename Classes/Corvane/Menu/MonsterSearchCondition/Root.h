#pragma once

#include <functional>

#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/MonsterSearchCondition/Result.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
namespace MonsterSearchCondition {

// The monster filter window: family, skill, trait, custom and clear. What the player picks
// comes back once as a filter pair, just before the window closes itself; back reports nothing.
class Root : public Window::WithCreatorHelper {
public:
  using Callback = std::function<void(const Result (&)[2])>;

  // The encyclopedia opens it with the library flag: its trait entry then offers the traits
  // of the kinds that have joined instead of the traits found.
  static tovix2d::RefPtr<Root> create(const Result& current, bool library);

  virtual void setCallback(Callback f) = 0;
  // The five entries, for owners and tests.
  virtual List::RadioButton* getChoice() const = 0;

protected:
  Root() = default;
};

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
