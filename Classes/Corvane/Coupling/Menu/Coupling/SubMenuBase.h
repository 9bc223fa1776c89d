#pragma once

#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// A breeding screen over the menu base B: it keeps the flow's record for its whole life; the
// flow root that owns the record outlives every screen it pushes.
template <class B>
class SubMenuBase : public B {
public:
  explicit SubMenuBase(CouplingData& data) : m_couplingData(data) {}
  ~SubMenuBase() override = default;

  CouplingData& getCouplingData() const { return m_couplingData; }

protected:
  CouplingData& m_couplingData;
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
