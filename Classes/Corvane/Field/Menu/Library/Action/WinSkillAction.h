#pragma once

#include "Corvane/Field/Menu/Library/WinSkillActionBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Action {

// The skill sets 0 to 511 whose levels teach the action, by their first sort key, eight rows at most.
class WinSkillAction : public WinSkillActionBase {
public:
  static tovix2d::RefPtr<WinSkillAction> create(int number);

protected:
  WinSkillAction() = default;
};

}  // namespace Action
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
