#pragma once

#include <functional>

#include "Corvane/Menu/MonsterSearchCondition/Result.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
namespace MonsterSearchCondition {

// The family page of the custom filter: eight check entries. A pick reports {1, entry + 1}
// and locks the other entries; tapping the picked one again releases it.
class CustomChoiceType : public Tovix2dEx::CreatorHelper {
public:
  using DecidedCallback = std::function<void(const Result&)>;
  using CanceledCallback = std::function<void()>;

  static tovix2d::RefPtr<CustomChoiceType> create();

  virtual void setDecidedCallback(DecidedCallback f) = 0;
  virtual void setCanceledCallback(CanceledCallback f) = 0;
  virtual void setEnable(bool enable) = 0;
  virtual void selectAll(bool on) = 0;
  virtual void decide() = 0;
  // Every entry's mark set to on, both of its buttons hidden; no callback runs.
  virtual void resetItems(bool on) = 0;
  // The family entries, for owners and tests.
  virtual List::RadioButton* getChoice() const = 0;

protected:
  CustomChoiceType() = default;
};

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
