#pragma once

#include <vector>

#include "Corvane/Coupling/Menu/MixBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {

// The breeding shop's top menu: breeding, search, reverse breeding, egg hatching and crest use,
// each listed while its event flag allows it.
class Main : public MixBase {
public:
  enum eChoice : int32_t { Breeding = 0, Search = 1, ReverseBreeding = 2, EggHatching = 3, Crest = 4 };
  static constexpr unsigned kHatchedMenuChoice = 253;

  static tovix2d::RefPtr<Main> create();

  // The choices listed, in row order.
  virtual const std::vector<eChoice>& choices() const = 0;
  // Acts on the row as a decision would.
  virtual void decide(unsigned row) = 0;

protected:
  Main() = default;
};

}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
