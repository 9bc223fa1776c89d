#pragma once

#include <cstdint>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// A gauge of current against maximum: the scene's "node_empty" covers the missing part and
// is scaled horizontally. Changes show at once; animated gauges are driven by their owners.
class HpMpBar : public Tovix2dEx::CreatorHelper {
public:
  // Any type other than Mp and HpLong is an HP bar.
  enum eType : int32_t { Hp = 0, Mp = 1, HpLong = 2 };

  static tovix2d::RefPtr<HpMpBar> create(int32_t type);

  // A maximum below 1 shows the bar empty.
  virtual void setValue(int current, int maximum) = 0;
  // 0 empty to 1 full.
  virtual void setRatio(float ratio) = 0;
  // The shown parameters, equipment included.
  virtual void setFromMonster(const MONSTER_INFO& monster) = 0;
  virtual int32_t type() const = 0;

protected:
  HpMpBar() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
