#pragma once

#include <functional>

#include "Corvane/Menu/MonsterSearchCondition/Result.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

// The slots of a filter pair.
enum eResult : int32_t { First = 0, Second = 1 };

// The custom filter window: up to two conditions, each a family, a skill or a trait, picked on
// three pages and handed back in slot order when the player decides.
class CustomChoice : public WindowBase {
public:
  using Callback = std::function<void(const Result (&)[2])>;

  // With the library flag the trait page offers the traits of the kinds that have joined.
  static tovix2d::RefPtr<CustomChoice> create(bool library);

  virtual void setCallback(Callback f) = 0;

protected:
  CustomChoice() = default;
};

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
