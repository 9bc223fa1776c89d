#include "Mobile/SpecConfig.h"

namespace Vop {
namespace SpecConfig {

float CalcLowModeResolutionRate() { return 1.0f; }

}  // namespace SpecConfig
}  // namespace Vop
