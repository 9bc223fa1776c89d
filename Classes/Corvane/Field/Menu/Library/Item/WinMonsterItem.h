#pragma once

#include "Corvane/Field/Menu/Library/WinMonsterSkillBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Item {

// The kinds that drop an item, of those the player has had at most two, in encyclopedia order.
class WinMonsterItem : public WinMonsterSkillBase {
public:
  static tovix2d::RefPtr<WinMonsterItem> create(int number);

protected:
  WinMonsterItem() = default;
};

}  // namespace Item
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
