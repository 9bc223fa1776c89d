#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

int CouplingData::childSex(int32_t chosenSex) {
  if (chosenSex == 1) return 0;
  if (chosenSex == 2) return 1;
  return 2;
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
