#pragma once

#include "Corvane/Menu/TacticsSelect/Base.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {
namespace Select {

// The tactics choice of one kept monster, outside battle.
class Main : public Corvane::Menu::TacticsSelect::Base {
public:
  static tovix2d::RefPtr<Main> create(MONSTER_INFO& info);

protected:
  explicit Main(MONSTER_INFO& info) : Base(info, nullptr) {}
};

}  // namespace Select
}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
