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

// The family window of the filter: eight families, one tap reports {1, entry + 1} and closes.
class Type : public Window::WithCreatorHelper {
public:
  using Callback = std::function<void(const Result&)>;

  // A family record of 1-8 preselects its entry.
  static tovix2d::RefPtr<Type> create(const Result& current);

  virtual void setCallback(Callback f) = 0;
  // The family list, for owners and tests.
  virtual List::RadioButton* getChoice() const = 0;

protected:
  Type() = default;
};

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
