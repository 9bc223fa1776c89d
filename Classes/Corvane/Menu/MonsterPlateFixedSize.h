#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {

// The icon of fixed size of status pages: a kind, with an optional record, and its size class
// as a small icon only.
class MonsterPlateFixedSize : public Tovix2dEx::CreatorHelper {
public:
  // Shows kind 1 without record.
  static tovix2d::RefPtr<MonsterPlateFixedSize> create();

  // Kind 0 shows no icon; kinds outside 1 to 2047 show no size icon.
  virtual void setKind(int kind, const MONSTER_INFO* record, bool question, bool isEnemy) = 0;
  virtual void setVisibleSizeIcon(bool show) = 0;
  virtual void setVisibleFrame(bool show) = 0;

protected:
  MonsterPlateFixedSize() = default;
};

}  // namespace Menu
}  // namespace Corvane
