#include "Corvane/Field/Menu/Skill/Allocation.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {

tovix2d::RefPtr<Allocation> Allocation::create(uint32_t uid, bool fromCoupling) {
  return Tovix2dEx::createNode<Allocation, Allocation>(uid, fromCoupling);
}

}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
