#pragma once

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// The HP or MP gauge: the empty part "node_empty" covers what is missing of the maximum.
class HpMpBar : public tovix2d::Node {
public:
  enum eType : int32_t { Hp = 0, Mp = 1 };

  static tovix2d::RefPtr<HpMpBar> create(int32_t type);

  // A maximum not above 0 shows the bar empty.
  virtual void setValue(int current, int maximum) = 0;
  virtual int32_t type() const = 0;

protected:
  HpMpBar() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
