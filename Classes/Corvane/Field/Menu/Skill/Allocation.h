#pragma once

#include <cstdint>

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {

// The skill point allocation of one kept monster. Kept here until the field menus exist: it
// keeps what it was opened with and shows nothing of its own.
class Allocation : public Corvane::Menu::Window::WithCreatorHelper {
public:
  static tovix2d::RefPtr<Allocation> create(uint32_t uid, bool fromCoupling);

  uint32_t uid() const { return m_uid; }
  bool fromCoupling() const { return m_fromCoupling; }

  // Made through create; public for the node factory.
  Allocation(uint32_t uid, bool fromCoupling) : m_uid(uid), m_fromCoupling(fromCoupling) {}

private:
  uint32_t m_uid;
  bool m_fromCoupling;
};

}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
